// The controller of the colour replace presets of one printer model, one sub-folder per device
// profile and special ink set ("<profile>_<set as at least 4 digits>") in
// "Adjust/Replace/<code><sub>/". Sub-folders of profiles that are not installed are not listed
// and stay on disk. Made and kept by ColorReplaceControlers; thread use as
// AbSubDirAdjustControler.
#pragma once

#include "printsettings/AbSubDirAdjustControler.h"
#include "printsettings/FileStamp.h"

#include <map>
#include <optional>

namespace kelp::settings {
class DeviceProfile;
class SortedProperties;
class SpecialInksetItem;
} // namespace kelp::settings

namespace kelp::printsettings {

class PropColorReplace;

class ColorReplaceControler final : public AbSubDirAdjustControler {
public:
    using Inkset = std::optional<settings::SpecialInksetItem>;

    // Makes the model's folder when missing, moves presets of the older flat layout into their
    // sub-folders and lists the sub-folders of installed profiles.
    explicit ColorReplaceControler(const settings::ModelItem &model);
    ~ColorReplaceControler() override;

    using AbSubDirAdjustControler::disposeProperty;
    using AbSubDirAdjustControler::getPropertyPath;
    using AbSubDirAdjustControler::isExistProperty;
    using AbSubDirAdjustControler::removeProperty;

    bool removeProperty(const QString &profileName, const Inkset &inkset, const QString &name);
    // A new preset of the profile and ink set with its defaults, entered but not saved; nullptr
    // for a name that is no single file name.
    std::shared_ptr<PropColorReplace>
    newProperty(const QString &name, const settings::DeviceProfile &profile, const Inkset &inkset);
    bool isExistProperty(const QString &profileName, const Inkset &inkset, const QString &name);
    bool isExistProperty(const QString &profileName, int inksetCode, const QString &name);
    QString getPropertyPath(const QString &profileName, const Inkset &inkset,
                            const QString &name) const;
    QString getPropertyPath(const QString &profileName, int inksetCode, const QString &name) const;
    using AbAdjustControler::getPropertyIterator;
    // The names of the sub-folder; empty without one.
    QStringList getPropertyIterator(const QString &profileName, const Inkset &inkset) const;
    // The loaded preset, loading it on first use; nullptr when the sub-folder has no table.
    // A preset given back and opened again is not read again while its file and backup stay
    // as they were (size and times): the new object gets the content read last time.
    std::shared_ptr<PropColorReplace> getProperty(const QString &profileName, const Inkset &inkset,
                                                  const QString &name);
    // Sets every entry holding this object back to listed; the next getProperty gives a new
    // object with the file's content (edits not saved are gone).
    void disposeProperty(const PropColorReplace *preset);
    // Forgets the content kept of the preset file at path: it was saved, moved or removed.
    void forgetContent(const QString &path);
    void disposeAll() override;

    // "{0}_{1,number,####0000}" of the profile name and the set's code (0 without a set).
    static QString getSubKey(const QString &profileName, int inksetCode);
    // The text before the last "_"; a null text for a key without "_".
    static QString _getProfileNameFromKey(const QString &key);

protected:
    void _initConcrete() override;
    bool _listupProperties() override;

private:
    // The content of a preset file as read last, with the stamps of the file and its backup
    // then (both the same bytes).
    struct KeptContent {
        std::shared_ptr<const settings::SortedProperties> pTable;
        FileStamp oFile;
        FileStamp oBackup;
    };
    std::shared_ptr<PropColorReplace> _load(const QString &profileName, int inksetCode,
                                            const QString &name);

    // By preset path; under the base's lock.
    std::map<QString, KeptContent> i_oKept_m;
};

} // namespace kelp::printsettings
