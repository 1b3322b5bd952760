// The table of one localisation file, read with the java.util.Properties grammar, like
// java.util.PropertyResourceBundle. Immutable once read; any thread.
#pragma once

#include "foundation/lang/PropertiesCodec.h"
#include "foundation/logging/ResourceBundle.h"

#include <memory>

namespace kelp::foundation {

class PropertyResourceBundle final : public ResourceBundle {
public:
    // The table of the file, or nullptr when it cannot be opened or read (a malformed \uXXXX
    // escape spoils the whole file, as it does for Java).
    static std::shared_ptr<const PropertyResourceBundle> load(const QString &path,
                                                              const QString &bundleName);
    PropertyResourceBundle(PropertiesCodec::Table table, const QString &bundleName);

    QStringList getKeys() const override { return i_oTable.keys(); }
    bool containsKey(const QString &key) const override { return i_oTable.contains(key); }

protected:
    std::optional<QString> handleGetObject(const QString &key) const override;
    QString _getBundleName() const override { return i_sBundleName; }

private:
    const PropertiesCodec::Table i_oTable;
    const QString i_sBundleName;
};

} // namespace kelp::foundation
