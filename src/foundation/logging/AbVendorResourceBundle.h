// Base of the vendor tables: wraps the table read from the localisation files (its parent) and
// rewrites its texts for one vendor, language and country. Its keys are the parent's. Built by
// the localiser that loads the parent; immutable afterwards, so any thread may read it.
#pragma once

#include "foundation/logging/ResourceBundle.h"

#include <memory>

namespace kelp::foundation {

class AbVendorResourceBundle : public ResourceBundle {
public:
    QStringList getKeys() const override { return i_oParent->getKeys(); }
    bool containsKey(const QString &key) const override { return i_oParent->containsKey(key); }

    // The vendor table made for the class name "rip.localize.<vendor>_<language>_<country>_
    // ResourceBundle" round parent, or nullptr when no such table exists. Only the vendor
    // tables compiled into this program are known: the name never reaches anything else.
    static std::unique_ptr<AbVendorResourceBundle>
    forName(const QString &className, std::shared_ptr<const ResourceBundle> parent);

protected:
    // parent must not be null.
    explicit AbVendorResourceBundle(std::shared_ptr<const ResourceBundle> parent);

    const ResourceBundle &_getParent() const { return *i_oParent; }

private:
    const std::shared_ptr<const ResourceBundle> i_oParent;
};

} // namespace kelp::foundation
