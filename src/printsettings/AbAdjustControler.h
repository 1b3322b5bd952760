// Base of the adjustment preset controllers: one controller per preset kind and printer model
// owns the kind's folder of that model ("Adjust/<kind>/<code><sub>"), lists the presets found
// there (a preset whose file was lost but whose backup survived included), checks new names,
// and saves, removes and releases the presets it holds. Made and kept by its kind's registry;
// used from the GUI thread and from the job backup and restore threads, so the entry table is
// guarded by the controller's lock (held only around table access, never around file work).
#pragma once

#include "settings/ModelItem.h"

#include "foundation/lang/IgnoreCaseComparator.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
class STRING;
}

namespace kelp::settings {
class AbTextProperty;
class XmlEnv;
} // namespace kelp::settings

namespace kelp::printsettings {

class AbAdjustControler {
public:
    // A kind's folder holds at most this many presets.
    static constexpr int MAX_PROPERTY = 300;
    static constexpr const char *FILE_EXTENSION = "properties";
    static constexpr const char *BACK_EXTENSION = "bak";

    // Preset name (letter case ignored) to the loaded preset, or nullptr while only listed.
    using PropertyTable = std::map<QString, std::shared_ptr<settings::AbTextProperty>,
                                   foundation::IgnoreCaseComparator>;

    virtual ~AbAdjustControler();
    AbAdjustControler(const AbAdjustControler &) = delete;
    AbAdjustControler &operator=(const AbAdjustControler &) = delete;

    // Saves the loaded preset of that name; false when it is not loaded or the save failed.
    [[nodiscard]] virtual bool saveProperty(const QString &name);
    // Takes the entry out of the table; deletes its file (and backup) only when it was loaded.
    // false, the entry kept, when its file could not be tested or deleted.
    [[nodiscard]] virtual bool removeProperty(const QString &name);
    // Lists the folder again.
    virtual void listupProperties();
    // Whether the preset's file exists; a surviving backup is copied back first.
    virtual bool isExistProperty(const QString &name);
    // <folder>/<name>.properties
    virtual QString getPropertyPath(const QString &name) const;
    // The preset's file name without its last extension.
    virtual QString getPropertyName(const settings::AbTextProperty &preset) const;
    // The entry names in table order (letter case ignored).
    virtual QStringList getPropertyIterator() const;
    virtual QString getPropertyDir() const;
    // The environment copy addressing this controller's model.
    virtual std::shared_ptr<const settings::XmlEnv> getEnv() const;
    // The kind's default entry name; empty for kinds without one.
    virtual QString getDefaultPropertyName() const;
    // Drops the loaded preset of that name and keeps the name listed.
    virtual void disposeProperty(const QString &name);
    virtual void disposeAll();
    // false with the localised reason in message when the name cannot name a preset file here.
    virtual bool checkPropertyName(foundation::STRING &message, const QString &name) const;
    // true while fewer than MAX_PROPERTY presets are listed.
    virtual bool checkPropertyCount() const;

    settings::ModelItem getModelItem() const { return i_itmModel; }
    // <folder>/<sub-folder name>; kinds that list their sub-folders answer with the spelling
    // found on disk when the name matches one ignoring letter case.
    virtual QString getSubDirPath(const QString &subName) const;

protected:
    // Stores the model and makes the environment copy. The leaf constructor then calls
    // _initialize(), which runs the kind's steps (they cannot run from this constructor).
    explicit AbAdjustControler(const settings::ModelItem &model);

    // _initConcrete, _checkDirectory and _listupProperties, in that order; ends through an
    // abnormal return (the controller is not made) when the folder cannot be made or listed.
    void _initialize();

    virtual bool _listupProperties();
    // Sets i_sDirProp (and the kind's own fields).
    virtual void _initConcrete() = 0;
    virtual bool _checkDirectory();
    // Enters the preset, replacing an entry whose name differs only in letter case.
    virtual void _addProperty(const QString &name,
                              std::shared_ptr<settings::AbTextProperty> preset);

    // The preset names in folder (.properties files, then backup-only names); none when the
    // folder cannot be listed (reported to the central handler).
    static std::optional<QStringList> _listPresetNames(const QString &folder);
    // Whether path exists; when only its backup does, the backup is copied back first.
    static bool _isExistOrRestore(const QString &path);
    // Asks the preset whether its file exists, removes its backup and then the file.
    static bool _removeFiles(settings::AbTextProperty &preset, bool &fileExisted);
    // "{0}{1}{2}.{3}": folder, separator, name, "properties".
    static QString _pathOf(const QString &folder, const QString &name);

    mutable std::recursive_mutex i_oLock;
    PropertyTable i_propAdj_m;
    settings::ModelItem i_itmModel;
    std::shared_ptr<settings::XmlEnv> i_envApp;
    QString i_sDirProp;
};

} // namespace kelp::printsettings
