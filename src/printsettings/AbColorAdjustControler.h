// Base of the controllers whose presets are kept per device profile (colour adjustment of "Cl",
// separation adjustment of "Ap" and "Rp"): the model folder holds one sub-folder per installed
// device profile, and each sub-folder the presets of that profile. Listing moves presets of the
// older flat layout into their profile's sub-folder. Made and kept by its kind's registry; used
// from the GUI thread and the job backup and restore threads, with the tables under the base's
// lock (never held around file work or questions).
#pragma once

#include "printsettings/AbAdjustControler.h"

#include "foundation/IfColorAdjustControler.h"

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::printsettings {

class AbPropCurve;

class AbColorAdjustControler : public AbAdjustControler, public foundation::IfColorAdjustControler {
public:
    // Preset name (letter case ignored) to the loaded preset, or nullptr while only listed.
    using CurveTable =
        std::map<QString, std::shared_ptr<AbPropCurve>, foundation::IgnoreCaseComparator>;

    ~AbColorAdjustControler() override;

    // These kinds have no default entry: the editor's standard entry is not a file.
    QString getDefaultPropertyName() const override;
    // true while the presets of all profiles together number fewer than MAX_PROPERTY.
    bool checkPropertyCount() const override;
    // Drops the loaded preset of that name in every profile; the names stay listed.
    void disposeProperty(const QString &name) override;
    // Presets are named by profile and name here: the name-only forms are programming errors
    // (bug abort).
    bool removeProperty(const QString &name) override;
    bool isExistProperty(const QString &name) override;
    QString getPropertyPath(const QString &name) const override;
    QString getSubDirPath(const QString &subName) const override;

    // Takes the entry out of the profile's table; deletes the file when the preset was loaded,
    // and the profile's sub-folder with its last preset. false when the deletion failed.
    bool removeProperty(const QString &profileName, const QString &name);
    // A new preset of the profile with its defaults, entered but not saved; nullptr when the
    // profile cannot supply its default curves or the name is no single file name.
    std::shared_ptr<AbPropCurve>
    newProperty(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile);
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
    std::shared_ptr<AbPropCurve>
    _loadProperty(const QString &name, std::shared_ptr<const settings::DeviceProfile> profile);
    // Moves the flat presets into their profiles' folders, then lists the sub-folders.
    bool _listupProperties() override;
    bool _listupSubDirs();
    QString _getPropertyPath(const QString &profileName, const QString &name) const;
    void _addProperty(const QString &profileName, const QString &name,
                      std::shared_ptr<AbPropCurve> preset);
    // A programming error here (bug abort).
    void _addProperty(const QString &name,
                      std::shared_ptr<settings::AbTextProperty> preset) override;

    std::map<QString, CurveTable, foundation::IgnoreCaseComparator> i_oProp_mm;

private:
    // Ends a call of a name-only form.
    static void _refuseNameOnly(const char *operation);
};

} // namespace kelp::printsettings
