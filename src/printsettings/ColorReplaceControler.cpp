/*
 * Keeps colour replace presets by profile and ink set code and spares reading unchanged files
 * again. Public calls join profile and code into one sub-folder key and hand it to the base, whose
 * tables hold the presets. Beside them, i_oKept_m remembers the content last read from each path
 * with the stamps of the file and its backup, and _load reuses it while both stamps match. The
 * lock covers only the access to that map, not the reading of files.
 */
#include "printsettings/ColorReplaceControler.h"

#include "printsettings/PropColorReplace.h"
#include "printsettings/SpecialInksetKeys.h"

#include "settings/BackupCopy.h"
#include "settings/DeviceProfile.h"
#include "settings/SortedProperties.h"
#include "settings/ProfileUtil.h"
#include "settings/SpecialInksetItem.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"


namespace kelp::printsettings {

ColorReplaceControler::ColorReplaceControler(const settings::ModelItem &model)
    : AbSubDirAdjustControler(model)
{
    // Has to run in this constructor: during the base's construction, virtual calls would not
    // reach _initConcrete and _listupProperties of this class.
    _initialize();
}

ColorReplaceControler::~ColorReplaceControler() = default;

void ColorReplaceControler::_initConcrete()
{
    i_sDirProp = i_envApp->queryColorReplaceDir();
}

bool ColorReplaceControler::_listupProperties()
{
    {
        // The inner block releases the lock before _listupWith starts, since that moves files and
        // looks through folders.
        std::scoped_lock guard(i_oLock);
        i_oKept_m.clear();
    }
    return _listupWith([this](const QString &name) { PropColorReplace moved(this, name); },
                       [](const QString &subName) {
                           // A folder "Glossy_0012" is listed when the profile "Glossy" is
                           // installed; a folder without "_" gives a null text and is passed over.
                           const QString profile = _getProfileNameFromKey(subName);
                           return !profile.isNull() &&
                                  settings::ProfileUtil::isExistDeviceProfile(profile);
                       });
}

QString ColorReplaceControler::getSubKey(const QString &profileName, int inksetCode)
{
    // Profile "Glossy" with code 12 gives "Glossy_0012". _getProfileNameFromKey has to be able to
    // undo this form.
    return profileName + QLatin1Char('_') + SpecialInksetKeys::codeText(inksetCode);
}

QString ColorReplaceControler::_getProfileNameFromKey(const QString &key)
{
    // The last "_" is the one that getSubKey put in, so a profile name may contain others:
    // "Matt_A_0012" gives "Matt_A".
    const qsizetype at = key.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? QString() : key.left(at);
}

bool ColorReplaceControler::removeProperty(const QString &profileName, const Inkset &inkset,
                                           const QString &name)
{
    // The path takes its spelling from the tables, so it is worked out before _removeProperty
    // takes the entry out. If the deletion then fails, the only cost is one more read.
    forgetContent(getPropertyPath(profileName, inkset, name));
    return _removeProperty(getSubKey(profileName, SpecialInksetKeys::codeOf(inkset)), name);
}

std::shared_ptr<PropColorReplace>
ColorReplaceControler::newProperty(const QString &name, const settings::DeviceProfile &profile,
                                   const Inkset &inkset)
{
    std::shared_ptr<PropColorReplace> result;
    try {
        // Both names become parts of a path, so they are checked before anything is made. A
        // refusal ends in the handler below and the caller gets nullptr.
        if (!foundation::NameCheck::isSingleComponent(name) ||
            !foundation::NameCheck::isSingleComponent(profile.getName()))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") +
                                                      name);
        result = std::make_shared<PropColorReplace>(this, name, profile, inkset);
        _addProperty(getSubKey(profile.getName(), SpecialInksetKeys::codeOf(inkset)), name, result);
    } catch (...) {
        // When entering the preset fails, the finished object is dropped too; the caller must not
        // get a preset that no table knows.
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool ColorReplaceControler::isExistProperty(const QString &profileName, const Inkset &inkset,
                                            const QString &name)
{
    return isExistProperty(profileName, SpecialInksetKeys::codeOf(inkset), name);
}

bool ColorReplaceControler::isExistProperty(const QString &profileName, int inksetCode,
                                            const QString &name)
{
    return _isExistProperty(getSubKey(profileName, inksetCode), name);
}

QString ColorReplaceControler::getPropertyPath(const QString &profileName, const Inkset &inkset,
                                               const QString &name) const
{
    return getPropertyPath(profileName, SpecialInksetKeys::codeOf(inkset), name);
}

QString ColorReplaceControler::getPropertyPath(const QString &profileName, int inksetCode,
                                               const QString &name) const
{
    return _getPropertyPath(getSubKey(profileName, inksetCode), name);
}

QStringList ColorReplaceControler::getPropertyIterator(const QString &profileName,
                                                       const Inkset &inkset) const
{
    return _getPropertyIterator(getSubKey(profileName, SpecialInksetKeys::codeOf(inkset)));
}

std::shared_ptr<PropColorReplace> ColorReplaceControler::getProperty(const QString &profileName,
                                                                     const Inkset &inkset,
                                                                     const QString &name)
{
    const int code = SpecialInksetKeys::codeOf(inkset);
    // The unchecked cast holds because this class enters only PropColorReplace objects, from
    // newProperty and _load. A nullptr passes through unchanged.
    return std::static_pointer_cast<PropColorReplace>(_getProperty(
        getSubKey(profileName, code), name, [this, &profileName, code](const QString &listed) {
            // The listed spelling can differ from the requested name in letter case; using it
            // keeps the path, and with it the key in i_oKept_m, the same for every spelling.
            return _load(profileName, code, listed);
        }));
}

std::shared_ptr<PropColorReplace> ColorReplaceControler::_load(const QString &profileName,
                                                               int inksetCode, const QString &name)
{
    const QString path = getPropertyPath(profileName, inksetCode, name);
    const QString bakPath = settings::BackupCopy::pathOf(path);
    // Both stamps are taken before the read, so that a write during the read shows as a difference
    // when they are compared afterwards.
    const FileStamp file = FileStamp::of(path);
    const FileStamp backup = FileStamp::of(bakPath);
    std::shared_ptr<const settings::SortedProperties> kept;
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_oKept_m.find(path);
        if (found != i_oKept_m.end()) {
            // A missing file counts as changed even if its stamp equals the kept one. Copying the
            // shared pointer lets the table outlive the lock, also when another thread erases the
            // entry.
            if (file.bExists && found->second.oFile == file && found->second.oBackup == backup)
                kept = found->second.pTable;
            else
                i_oKept_m.erase(found);
        }
    }
    if (kept) {
        auto preset = std::make_shared<PropColorReplace>(this, profileName, inksetCode, name, *kept);
        // If the object made from the kept table does not report itself as loaded as stored, the
        // entry is dropped and the file is read below.
        if (preset->isLoadedAsStored())
            return preset;
        forgetContent(path);
    }
    auto preset = std::make_shared<PropColorReplace>(this, profileName, inksetCode, name);
    // Kept only when the read took the file as stored and nothing wrote it or its backup
    // meanwhile: then the same stamps mean the same bytes a new read would take.
    if (preset->isLoadedAsStored() && preset->getPath() == path && FileStamp::of(path) == file &&
        FileStamp::of(bakPath) == backup && file.bExists) {
        // A separate table is made, so later edits of the preset do not reach the kept content. It
        // is built before locking, which leaves only the map entry to the lock.
        auto table = std::make_shared<const settings::SortedProperties>(preset->getProperty());
        std::scoped_lock guard(i_oLock);
        i_oKept_m[path] = KeptContent{std::move(table), file, backup};
    }
    return preset;
}

void ColorReplaceControler::disposeProperty(const PropColorReplace *preset)
{
    // The kept content stays, so opening the preset again can do without a read.
    _disposeObject(preset);
}

void ColorReplaceControler::forgetContent(const QString &path)
{
    std::scoped_lock guard(i_oLock);
    i_oKept_m.erase(path);
}

void ColorReplaceControler::disposeAll()
{
    {
        std::scoped_lock guard(i_oLock);
        // Without this, presets opened after the call could still be built from content read
        // before it.
        i_oKept_m.clear();
    }
    AbSubDirAdjustControler::disposeAll();
}

} // namespace kelp::printsettings
