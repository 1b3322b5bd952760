// Base of the controllers whose presets lie flat in the model folder and that always hold
// built-in default entries (device adjustment, flatbed print areas): the defaults are created
// when missing, are read-only and cannot be removed, and the first of them is the kind's
// default name. Made and kept by its kind's registry; thread use as AbAdjustControler.
#pragma once

#include "printsettings/AbAdjustControler.h"

#include <functional>
#include <set>

namespace kelp::printsettings {

class AbDefaultAdjustControler : public AbAdjustControler {
public:
    ~AbDefaultAdjustControler() override;

    // Whether the name is one of the default entries. Letter case is ignored, as the entry
    // table ignores it, so a differently spelt name cannot stand in for a default.
    bool isReadonlyProperty(const QString &name) const;
    QString getDefaultPropertyName() const override;
    // A default entry stays: removing one answers false and changes nothing.
    bool removeProperty(const QString &name) override;
    // As the base, with the spelling listed on disk; false for a name that is no single file
    // name (names come from documents).
    bool isExistProperty(const QString &name) override;
    QString getPropertyPath(const QString &name) const override;

protected:
    explicit AbDefaultAdjustControler(const settings::ModelItem &model);

    // The loaded preset of that name; otherwise the kind's new object for it (the file loaded
    // when it exists, else the kind's defaults), entered and returned, not saved. nullptr for a
    // name that is no single file name.
    std::shared_ptr<settings::AbTextProperty> _openProperty(const QString &name);
    // The kind's preset object for a name that may be the spelling on disk.
    virtual std::shared_ptr<settings::AbTextProperty> _createProperty(const QString &name) = 0;
    // A new preset refuses the default names (logged); otherwise as _openProperty.
    std::shared_ptr<settings::AbTextProperty> _newUserProperty(const QString &name);
    // When neither the file nor its backup exists, makes the entry with make, enters and saves
    // it; the name becomes read-only either way.
    void _ensureDefault(const QString &name,
                        const std::function<std::shared_ptr<settings::AbTextProperty>()> &make);
    // The listed spelling of name, or name itself when it is not listed.
    QString _listedName(const QString &name) const;

    std::set<QString, foundation::IgnoreCaseComparator> i_sReadonly_s;
    QString i_sPropDefault;
};

} // namespace kelp::printsettings
