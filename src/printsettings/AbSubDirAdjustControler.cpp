/*
 * Keeps presets in a table of two levels, sub-folder and then preset name, held in i_oProp_mm and
 * guarded by i_oLock. A listing enters the names found on disk with null pointers, _getProperty
 * loads a preset when it is first asked for, and disposing sets the pointer back to null while the
 * name stays listed. Names are looked up without regard to letter case, and the spelling held in
 * the table is the one used for paths. Loading, listing and deleting files happen outside the
 * lock. Operations that get a preset name without its sub-folder are logged and refused.
 */
#include "printsettings/AbSubDirAdjustControler.h"

#include "settings/AbTextProperty.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

namespace kelp::printsettings {

using foundation::ExceptionUtil;

AbSubDirAdjustControler::AbSubDirAdjustControler(const settings::ModelItem &model)
    : AbAdjustControler(model)
{
}

AbSubDirAdjustControler::~AbSubDirAdjustControler() = default;

QString AbSubDirAdjustControler::getDefaultPropertyName() const
{
    // A null text: there is no single default preset across the sub-folders.
    return QString();
}

bool AbSubDirAdjustControler::checkPropertyCount() const
{
    // The limit applies to all sub-folders together, and names that are listed but not loaded
    // count as well. The comparison is strict, so true means there is room for at least one more.
    std::scoped_lock guard(i_oLock);
    std::size_t count = 0;
    for (const auto &sub : i_oProp_mm)
        count += sub.second.size();
    return count < std::size_t(MAX_PROPERTY);
}

void AbSubDirAdjustControler::disposeProperty(const QString &name)
{
    if (name.isNull())
        return;
    std::scoped_lock guard(i_oLock);
    // The same name may occur in several sub-folders, and the name alone cannot tell them apart,
    // so each match is released.
    for (auto &sub : i_oProp_mm) {
        const auto found = sub.second.find(name);
        // Only the table's reference goes. Code that still holds the preset keeps it, and the next
        // _getProperty loads the file again.
        if (found != sub.second.end())
            found->second.reset();
    }
}

void AbSubDirAdjustControler::_refuseNameOnly(const char *operation)
{
    // The exception ends here after being logged, so the refused operation can go on to return its
    // own negative answer.
    try {
        ExceptionUtil::bugAbort(
            QStringLiteral("%1 needs a sub-folder").arg(QLatin1String(operation)));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool AbSubDirAdjustControler::removeProperty(const QString &)
{
    _refuseNameOnly("removeProperty");
    return false;
}

bool AbSubDirAdjustControler::isExistProperty(const QString &)
{
    _refuseNameOnly("isExistProperty");
    return false;
}

QString AbSubDirAdjustControler::getPropertyPath(const QString &) const
{
    _refuseNameOnly("getPropertyPath");
    return QString();
}

void AbSubDirAdjustControler::_addProperty(const QString &,
                                           std::shared_ptr<settings::AbTextProperty>)
{
    _refuseNameOnly("_addProperty");
}

QString AbSubDirAdjustControler::getSubDirPath(const QString &subName) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_oProp_mm.find(subName);
    // Still under the lock, because found->first refers to a key inside the table. A request for
    // "photo" with "Photo" listed yields the path of "Photo", which matters where the file system
    // tells the two apart.
    return AbAdjustControler::getSubDirPath(found == i_oProp_mm.end() ? subName : found->first);
}

bool AbSubDirAdjustControler::_removeProperty(const QString &subKey, const QString &name)
{
    bool result = false;
    try {
        // This reference keeps the preset alive after its entry is erased, as its path is needed
        // for the file work below.
        std::shared_ptr<settings::AbTextProperty> preset;
        bool lastOfSub = false;
        {
            std::scoped_lock guard(i_oLock);
            const auto sub = i_oProp_mm.find(subKey);
            if (sub != i_oProp_mm.end()) {
                const auto entry = sub->second.find(name);
                if (entry != sub->second.end()) {
                    preset = entry->second;
                    sub->second.erase(entry);
                }
                // An emptied sub-folder leaves the table at once. Its directory is dealt with
                // later, outside the lock, and only if the preset's file existed.
                if (sub->second.empty()) {
                    i_oProp_mm.erase(sub);
                    lastOfSub = true;
                }
            }
        }
        // A preset that was only listed keeps its file: callers open a preset before removing
        // it.
        if (!preset)
            return true;
        bool existed = false;
        if (!_removeFiles(*preset, existed))
            ExceptionUtil::abnormalReturn(QStringLiteral("not removed: ") + preset->getPath());
        // The emptied sub-folder lists no preset; one that stays was reported.
        if (lastOfSub && existed)
            (void)foundation::FileOperation::removePathsLater(
                QFileInfo(preset->getPath()).absolutePath(),
                foundation::SimpleExceptionHandler::getInstance());
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbSubDirAdjustControler::_isExistProperty(const QString &subKey, const QString &name)
{
    const QString path = _getPropertyPath(subKey, name);
    // A null path means that one of the names was refused, and the disk is then not touched.
    return !path.isNull() && _isExistOrRestore(path);
}

QString AbSubDirAdjustControler::_getPropertyPath(const QString &subKey, const QString &name) const
{
    // Both names may come from documents that arrived inside a restored job archive.
    if (!foundation::NameCheck::isSingleComponent(subKey) ||
        !foundation::NameCheck::isSingleComponent(name))
        return QString();
    // The caller's spelling stands unless the table knows the name; a preset not yet listed can
    // therefore still get a path.
    QString sub = subKey;
    QString preset = name;
    {
        std::scoped_lock guard(i_oLock);
        const auto table = i_oProp_mm.find(subKey);
        if (table != i_oProp_mm.end()) {
            // Copied out under the lock, so the texts stay valid after other threads change the
            // table.
            sub = table->first;
            const auto entry = table->second.find(name);
            if (entry != table->second.end())
                preset = entry->first;
        }
    }
    return _pathOf(AbAdjustControler::getSubDirPath(sub), preset);
}

QStringList AbSubDirAdjustControler::_getPropertyIterator(const QString &subKey) const
{
    // The names are copied under the lock, so the caller can walk through them while the table
    // changes. An unknown sub-folder gives an empty list.
    std::scoped_lock guard(i_oLock);
    QStringList names;
    const auto table = i_oProp_mm.find(subKey);
    if (table != i_oProp_mm.end()) {
        for (const auto &entry : table->second)
            names.append(entry.first);
    }
    return names;
}

// Answers the loaded preset if there is one, else runs the loader and stores what it returns. An
// unknown sub-folder or a refused name is logged and gives null.
std::shared_ptr<settings::AbTextProperty>
AbSubDirAdjustControler::_getProperty(const QString &subKey, const QString &name,
                                      const Loader &load)
{
    std::shared_ptr<settings::AbTextProperty> result;
    try {
        if (!foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no preset ") + name);
        QString listedName = name;
        {
            std::scoped_lock guard(i_oLock);
            const auto table = i_oProp_mm.find(subKey);
            if (table == i_oProp_mm.end())
                ExceptionUtil::abnormalReturn(QStringLiteral("no presets of ") + subKey);
            const auto entry = table->second.find(name);
            if (entry != table->second.end()) {
                if (entry->second)
                    return entry->second;
                // The file is opened under the spelling found on disk.
                listedName = entry->first;
            }
        }
        // Called without the lock, so reading a file does not block other lookups and the loader
        // may itself use methods that take the lock. A name missing from the table is passed on in
        // the caller's spelling.
        result = load(listedName);
        if (result)
            _addProperty(subKey, listedName, result);
    } catch (...) {
        // Also covers a failure while storing: a preset that is not in the table is not handed
        // out.
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbSubDirAdjustControler::_addProperty(const QString &subKey, const QString &name,
                                           std::shared_ptr<settings::AbTextProperty> preset)
{
    std::scoped_lock guard(i_oLock);
    // Creates the sub-folder's table if this is its first preset. An existing sub-folder keeps the
    // spelling it already has.
    PropertyTable &table = i_oProp_mm[subKey];
    const auto found = table.find(name);
    // The table keeps the letter case of the latest creation.
    if (found != table.end() && found->first != name)
        table.erase(found);
    // Assigning through an existing key would leave that key's old spelling in place, which is why
    // the entry was erased above. With "photo" in the table, adding "Photo" leaves one entry named
    // "Photo".
    table[name] = std::move(preset);
}

void AbSubDirAdjustControler::_disposeObject(const settings::AbTextProperty *preset)
{
    if (!preset)
        return;
    std::scoped_lock guard(i_oLock);
    for (auto &sub : i_oProp_mm) {
        for (auto &entry : sub.second) {
            // Found by address, as the caller has no names to give. The entry stays listed with a
            // null pointer.
            if (entry.second.get() == preset)
                entry.second.reset();
        }
    }
}

bool AbSubDirAdjustControler::_listupWith(const std::function<void(const QString &name)> &migrate,
                                          const std::function<bool(const QString &subName)> &accept)
{
    bool result = false;
    try {
        // Taken as a complete list before anything moves, so the migration does not disturb the
        // listing it works from.
        const std::optional<QStringList> flat = _listPresetNames(i_sDirProp);
        if (!flat)
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot list ") + i_sDirProp);
        // Older installations kept the presets directly in the model folder.
        if (migrate) {
            for (const QString &name : *flat)
                migrate(name);
        }
        // Must follow the migration, so that presets just moved into their sub-folders are found
        // by this listing.
        if (!_listupSubDirs(accept))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot list the sub-folders of ") +
                                          i_sDirProp);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    std::scoped_lock guard(i_oLock);
    // Emptied after success and failure alike, because the presets of this registry live in
    // i_oProp_mm.
    i_propAdj_m.clear();
    return result;
}

bool AbSubDirAdjustControler::_listupSubDirs(
    const std::function<bool(const QString &subName)> &accept)
{
    const std::optional<QStringList> dirs = foundation::FileOperation::getDirList(
        i_sDirProp, foundation::SimpleExceptionHandler::getInstance());
    if (!dirs)
        return false;
    // Filled aside and swapped in at the end, so a failed directory listing leaves the current
    // table as it was.
    std::map<QString, PropertyTable, foundation::IgnoreCaseComparator> subs;
    for (const QString &subName : *dirs) {
        // Sub-folders this kind does not take stay on disk untouched.
        if (accept && !accept(subName))
            continue;
        const std::optional<QStringList> names =
            _listPresetNames(AbAdjustControler::getSubDirPath(subName));
        // One unreadable sub-folder is left out without failing the listing of the others.
        if (!names)
            continue;
        PropertyTable &table = subs[subName];
        // A null pointer marks a preset that is known by name but not opened yet.
        for (const QString &name : *names)
            table.emplace(name, nullptr);
    }
    std::scoped_lock guard(i_oLock);
    // Replaces the whole table, so presets loaded earlier are released from it and read again on
    // the next request.
    i_oProp_mm = std::move(subs);
    return true;
}

} // namespace kelp::printsettings
