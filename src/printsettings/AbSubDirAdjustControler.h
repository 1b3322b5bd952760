// Base of the controllers whose presets are kept in sub-folders of the model folder, one per
// device profile, special ink set, or profile and ink set (colour, separation, special colour
// and colour replace adjustment). The sub-folder tables are built when the controller is made
// and follow its own operations afterwards; the limit of presets counts all sub-folders. Made
// and kept by its kind's registry; used from the GUI thread and the job backup and restore
// threads, with the tables under the base's lock (never held around file work or questions).
#pragma once

#include "printsettings/AbAdjustControler.h"

#include <functional>

namespace kelp::printsettings {

class AbSubDirAdjustControler : public AbAdjustControler {
public:
    ~AbSubDirAdjustControler() override;

    // These kinds have no default entry: the editor's standard entry is not a file.
    QString getDefaultPropertyName() const override;
    // true while the presets of all sub-folders together number fewer than MAX_PROPERTY.
    bool checkPropertyCount() const override;
    // Drops the loaded preset of that name in every sub-folder; the names stay listed.
    void disposeProperty(const QString &name) override;
    // Presets are named by sub-folder and name here: the name-only forms are programming errors
    // (bug abort).
    bool removeProperty(const QString &name) override;
    bool isExistProperty(const QString &name) override;
    QString getPropertyPath(const QString &name) const override;
    QString getSubDirPath(const QString &subName) const override;
    using AbAdjustControler::getPropertyIterator;

protected:
    using Loader = std::function<std::shared_ptr<settings::AbTextProperty>(const QString &name)>;

    explicit AbSubDirAdjustControler(const settings::ModelItem &model);

    // Takes the entry out of the sub-folder's table; deletes the file when the preset was
    // loaded, and the sub-folder with its last preset. false when the deletion failed.
    bool _removeProperty(const QString &subKey, const QString &name);
    // Whether the preset's file exists; a surviving backup is copied back first. false for a
    // name that is no single file name.
    bool _isExistProperty(const QString &subKey, const QString &name);
    // <folder>/<sub-folder>/<name>.properties, with the spellings listed on disk; a null text
    // when either name is no single path component.
    QString _getPropertyPath(const QString &subKey, const QString &name) const;
    // The preset names of the sub-folder (letter case ignored); empty without one.
    QStringList _getPropertyIterator(const QString &subKey) const;
    // The loaded preset; otherwise load (called with the listed spelling) makes it and it is
    // entered. nullptr, logged, when the sub-folder has no table or the name is unsafe.
    std::shared_ptr<settings::AbTextProperty> _getProperty(const QString &subKey,
                                                           const QString &name, const Loader &load);
    // Enters the preset in the sub-folder's table (made when missing), keeping the letter case
    // of the latest creation.
    void _addProperty(const QString &subKey, const QString &name,
                      std::shared_ptr<settings::AbTextProperty> preset);
    // A programming error here (bug abort).
    void _addProperty(const QString &name,
                      std::shared_ptr<settings::AbTextProperty> preset) override;
    // Sets every entry holding this object back to listed.
    void _disposeObject(const settings::AbTextProperty *preset);
    // Moves the presets found directly in the model folder (migrate), then lists the
    // sub-folders that accept takes; the base's table is empty afterwards.
    bool _listupWith(const std::function<void(const QString &name)> &migrate,
                     const std::function<bool(const QString &subName)> &accept);
    // Ends a call of a name-only form.
    static void _refuseNameOnly(const char *operation);

    // Sub-folder (letter case ignored) to its table of preset names.
    std::map<QString, PropertyTable, foundation::IgnoreCaseComparator> i_oProp_mm;

private:
    bool _listupSubDirs(const std::function<bool(const QString &subName)> &accept);
};

} // namespace kelp::printsettings
