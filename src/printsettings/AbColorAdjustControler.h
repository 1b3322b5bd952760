// Base of the controllers whose presets are kept per device profile (colour adjustment of "Cl",
// separation adjustment of "Ap" and "Rp"): the model folder holds one sub-folder per installed
// device profile, and each sub-folder the presets of that profile. Listing moves presets of the
// older flat layout into their profile's sub-folder. Made and kept by its kind's registry; thread
// use as AbSubDirAdjustControler.
#pragma once

#include "printsettings/AbSubDirAdjustControler.h"

#include "foundation/IfColorAdjustControler.h"

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::printsettings {

class AbPropCurve;

class AbColorAdjustControler : public AbSubDirAdjustControler,
                               public foundation::IfColorAdjustControler {
public:
    ~AbColorAdjustControler() override;

    using AbSubDirAdjustControler::disposeProperty;
    using AbSubDirAdjustControler::getPropertyPath;
    using AbSubDirAdjustControler::isExistProperty;
    using AbSubDirAdjustControler::removeProperty;

    // Takes the entry out of the profile's table; deletes the file when the preset was loaded,
    // and the profile's sub-folder with its last preset. false when the deletion failed.
    bool removeProperty(const QString &profileName, const QString &name);
    // A new preset of the profile with its defaults, entered but not saved; nullptr when the
    // profile cannot supply its default curves or the name is no single file name.
    std::shared_ptr<AbPropCurve>
    newProperty(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile);
    // A preset of the profile with its defaults that is neither entered nor ever saved: what the
    // colour tab shows, read-only, for the standard entry. nullptr as for newProperty.
    std::shared_ptr<AbPropCurve>
    newStandardView(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile);
    // Whether the preset's file exists; a surviving backup is copied back first. false for a
    // name that is no single file name.
    bool isExistProperty(const QString &profileName, const QString &name);
    // <folder>/<profile>/<name>.properties, with the spellings listed on disk; a null text when
    // either name is no single path component.
    QString getPropertyPath(const QString &profileName, const QString &name) const;
    using AbAdjustControler::getPropertyIterator;
    // The preset names of the profile (letter case ignored); empty without a sub-folder.
    QStringList getPropertyIterator(const QString &profileName) const;
    // The loaded preset, loading it on first use; nullptr when the profile has no presets.
    std::shared_ptr<AbPropCurve> getProperty(std::shared_ptr<const settings::DeviceProfile> profile,
                                             const QString &name);
    // Sets every entry holding this object back to listed.
    void disposeProperty(const AbPropCurve *preset);

protected:
    explicit AbColorAdjustControler(const settings::ModelItem &model);

    // The kind's preset classes: a new preset, an existing one loaded, and the move of a preset
    // found directly in the model folder.
    virtual std::shared_ptr<AbPropCurve>
    _createNew(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile) = 0;
    virtual std::shared_ptr<AbPropCurve>
    _createLoaded(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile) = 0;
    virtual void _migrate(const QString &name) = 0;

    std::shared_ptr<AbPropCurve>
    _newProperty(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile);
    // Moves the flat presets into their profiles' folders, then lists the sub-folders of the
    // installed profiles.
    bool _listupProperties() override;
};

} // namespace kelp::printsettings
