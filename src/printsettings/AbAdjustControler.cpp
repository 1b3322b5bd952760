/*
 * Keeps a table of the presets in one folder, where a null pointer means the name is listed but
 * not loaded. Construction has two stages: the constructor prepares an environment copy for the
 * model, then _initialize sets the folder, makes sure it exists and fills the table. Afterwards
 * callers save, remove or release presets by name. Methods that touch both table and disk copy
 * what they need under i_oLock and do the file work after releasing it. A backup file stands in
 * for a lost preset, both in listing and in existence checks.
 */
#include "printsettings/AbAdjustControler.h"

#include "settings/AbTextProperty.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/ExtensionFilenameFilter.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <stdexcept>

namespace kelp::printsettings {

namespace {

foundation::AbExceptionHandler &adjustHandler()
{
    return foundation::SimpleExceptionHandler::getInstance();
}

// "a.b.properties" -> "a.b"; with two extensions "a.properties.bak" -> "a".
QString adjustStripExtensions(const QString &fileName, int count)
{
    QString name = fileName;
    for (int i = 0; i < count; ++i) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // A name without a dot is left as it is, so asking for more extensions than the name has
        // does no harm.
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

} // namespace

AbAdjustControler::AbAdjustControler(const settings::ModelItem &model) : i_itmModel(model)
{
    settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        throw std::runtime_error("no environment document for the adjustment presets");
    // changeModel below acts on a clone, so the shared environment is not switched to this
    // controller's model.
    std::unique_ptr<settings::AbXmlProperty> copy = env->clone();
    i_envApp.reset(dynamic_cast<settings::XmlEnv *>(copy.release()));
    if (!i_envApp)
        throw std::logic_error("BUG(environment clone)");
    i_envApp->changeModel(model);
}

AbAdjustControler::~AbAdjustControler() = default;

void AbAdjustControler::_initialize()
{
    // Must come first, since it sets i_sDirProp, which the folder check and the listing both read.
    // The check precedes the listing so that a folder missing until now is created before it is
    // read.
    _initConcrete();
    // Both have reported their failure; a controller without its folder is not made.
    if (!_checkDirectory() || !_listupProperties())
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no preset folder ") + i_sDirProp);
}

bool AbAdjustControler::saveProperty(const QString &name)
{
    // The shared pointer copied under the lock keeps the preset alive during the save, even if
    // another thread disposes of the entry meanwhile. It stays null for an unknown name and for
    // one that is only listed, and both give false.
    std::shared_ptr<settings::AbTextProperty> preset;
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_propAdj_m.find(name);
        if (found != i_propAdj_m.end())
            preset = found->second;
    }
    return preset && preset->saveProperty();
}

bool AbAdjustControler::removeProperty(const QString &name)
{
    std::shared_ptr<settings::AbTextProperty> preset;
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_propAdj_m.find(name);
        // An unknown name counts as removed, so removing the same preset twice succeeds both
        // times.
        if (found == i_propAdj_m.end())
            return true;
        // Copied before the erase, which destroys the table's own reference. The object is still
        // needed to delete the files and, if that fails, to enter it again.
        preset = found->second;
        i_propAdj_m.erase(found);
    }
    // A preset that was only listed keeps its file: callers open a preset before removing it.
    if (!preset)
        return true;
    bool existed = false;
    if (_removeFiles(*preset, existed))
        return true;
    // Its file stays, so it stays listed.
    _addProperty(name, preset);
    return false;
}

void AbAdjustControler::listupProperties()
{
    _listupProperties();
}

bool AbAdjustControler::isExistProperty(const QString &name)
{
    return _isExistOrRestore(getPropertyPath(name));
}

QString AbAdjustControler::getPropertyPath(const QString &name) const
{
    return _pathOf(i_sDirProp, name);
}

QString AbAdjustControler::getSubDirPath(const QString &subName) const
{
    return i_sDirProp + QDir::separator() + subName;
}

QString AbAdjustControler::getPropertyName(const settings::AbTextProperty &preset) const
{
    return adjustStripExtensions(QFileInfo(preset.getPath()).fileName(), 1);
}

QStringList AbAdjustControler::getPropertyIterator() const
{
    // The names are copied under the lock, so the caller can walk the list, and even remove
    // presets on the way, without holding it.
    std::scoped_lock guard(i_oLock);
    QStringList names;
    for (const auto &entry : i_propAdj_m)
        names.append(entry.first);
    return names;
}

QString AbAdjustControler::getPropertyDir() const
{
    return i_sDirProp;
}

std::shared_ptr<const settings::XmlEnv> AbAdjustControler::getEnv() const
{
    return i_envApp;
}

QString AbAdjustControler::getDefaultPropertyName() const
{
    return QString();
}

void AbAdjustControler::disposeProperty(const QString &name)
{
    if (name.isNull())
        return;
    // Only the table's reference is dropped; code that still holds the preset keeps a valid
    // object.
    std::scoped_lock guard(i_oLock);
    const auto found = i_propAdj_m.find(name);
    if (found != i_propAdj_m.end())
        found->second.reset();
}

void AbAdjustControler::disposeAll()
{
    std::scoped_lock guard(i_oLock);
    // Unlike disposeProperty, this forgets the names as well, so the table stays empty until the
    // folder is listed again or a preset is added.
    i_propAdj_m.clear();
}

bool AbAdjustControler::checkPropertyName(foundation::STRING &message, const QString &name) const
{
    using foundation::MsgLocalizer;
    using foundation::NameCheck;
    if (name.isEmpty()) {
        message.setString(MsgLocalizer::getString(QStringLiteral("EJ0_PRP000_NO_NAME")));
        return false;
    }
    QString found;
    // The check is given the complete file name, extension included. A trailing dot or blank is
    // then no longer at the end ("a." becomes "a..properties"), which is why the bare name is
    // tested separately below.
    const QString fileName = name + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
    const int code = NameCheck::checkPathName(fileName, i_sDirProp, found);
    // A preset name is also a file name on file systems that drop a trailing dot or blank, so
    // "a." would be "a" there; like condition names, such names and "." and ".." are refused.
    if (code != NameCheck::ERR_INVALID_CHAR) {
        if (name == QLatin1String(".") || name == QLatin1String("..") ||
            name.endsWith(QLatin1Char('.')))
            found = QStringLiteral(".");
        else if (name.endsWith(QLatin1Char(' ')))
            found = QStringLiteral(" ");
    }
    // found serves as message argument and as flag: the tests above fill it even when the path
    // check itself raised no objection. As this comes before the length test, a name that is too
    // long and also ends in a dot is reported for the dot.
    if (code == NameCheck::ERR_INVALID_CHAR || !found.isEmpty()) {
        message.setString(MsgLocalizer::getFormatString(QStringLiteral("EJ1_PRP002_INVALID_CHAR"),
                                                        QVariantList{found}));
        return false;
    }
    if (code == NameCheck::ERR_MAX_OVER) {
        message.setString(MsgLocalizer::getString(QStringLiteral("EJ0_PRP001_TOO_LONG")));
        return false;
    }
    return true;
}

bool AbAdjustControler::checkPropertyCount() const
{
    std::scoped_lock guard(i_oLock);
    // Names that are only listed count too. With 299 entries another preset is allowed, with 300
    // it is not.
    return i_propAdj_m.size() < std::size_t(MAX_PROPERTY);
}

bool AbAdjustControler::_listupProperties()
{
    bool result = false;
    try {
        // The folder is read before the lock is taken and before the table is cleared, so a failed
        // listing leaves the former entries in place.
        const std::optional<QStringList> names = _listPresetNames(i_sDirProp);
        if (!names)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("cannot list ") + i_sDirProp);
        std::scoped_lock guard(i_oLock);
        // Loaded presets are released here as well, and every name starts again as listed only. If
        // two files differ only in letter case, emplace keeps the first.
        i_propAdj_m.clear();
        for (const QString &name : *names)
            i_propAdj_m.emplace(name, nullptr);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbAdjustControler::_checkDirectory()
{
    using foundation::FileOperation;
    foundation::BOOLEAN exists;
    // When the existence test itself fails, no attempt is made to create the folder; exists is
    // read only after a successful test.
    if (!FileOperation::isExistRetry(i_sDirProp, exists, adjustHandler()))
        return false;
    return exists.booleanValue() || FileOperation::makeDirsRetry(i_sDirProp, adjustHandler());
}

void AbAdjustControler::_addProperty(const QString &name,
                                     std::shared_ptr<settings::AbTextProperty> preset)
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_propAdj_m.find(name);
    // The table keeps the letter case of the latest creation.
    if (found != i_propAdj_m.end() && found->first != name)
        i_propAdj_m.erase(found);
    // operator[] keeps the key of an entry it finds. Without the erase above, adding "photo" over
    // "Photo" would replace the preset but leave the old spelling.
    i_propAdj_m[name] = std::move(preset);
}

std::optional<QStringList> AbAdjustControler::_listPresetNames(const QString &folder)
{
    using foundation::FileOperation;
    const QString ext = QLatin1String(FILE_EXTENSION);
    const auto files = FileOperation::getFilteredList(
        folder, foundation::ExtensionFilenameFilter(ext), adjustHandler());
    const auto backups = FileOperation::getFilteredList(
        folder,
        foundation::ExtensionFilenameFilter(ext + QLatin1Char('.') + QLatin1String(BACK_EXTENSION)),
        adjustHandler());
    // One failed listing discards both, so a partial result is never taken for the folder's whole
    // content.
    if (!files || !backups)
        return std::nullopt;
    QStringList names;
    for (const QString &file : *files)
        names.append(adjustStripExtensions(file, 1));
    // A preset whose file was lost but whose backup survived is listed too; its file comes back
    // the first time its existence is asked.
    for (const QString &backup : *backups) {
        const QString name = adjustStripExtensions(backup, 2);
        bool listed = false;
        // Compared without regard to letter case, as in the table: "Photo.properties" and
        // "photo.properties.bak" yield the single name "Photo".
        for (const QString &known : names)
            listed = listed || foundation::IgnoreCaseComparator::compare(known, name) == 0;
        if (!listed)
            names.append(name);
    }
    return names;
}

bool AbAdjustControler::_isExistOrRestore(const QString &path)
{
    using foundation::FileOperation;
    bool result = false;
    try {
        foundation::BOOLEAN exists;
        if (FileOperation::isExist(path, exists, adjustHandler()) && exists.booleanValue())
            return true;
        const QString bak = path + QLatin1Char('.') + QLatin1String(BACK_EXTENSION);
        foundation::BOOLEAN bakExists;
        // A preset with neither file nor backup takes the same path as a failed copy: the catch
        // block hands it to the central handler, whose answer becomes the result.
        if (!FileOperation::isExist(bak, bakExists, adjustHandler()) || !bakExists.booleanValue())
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no preset ") + path);
        if (!FileOperation::copyFile(bak, path))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("not restored: ") + path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbAdjustControler::_removeFiles(settings::AbTextProperty &preset, bool &fileExisted)
{
    foundation::BOOLEAN exists;
    fileExisted = false;
    // A file whose existence cannot be told is not gone.
    if (!preset.isExistProperty(exists))
        return false;
    fileExisted = exists.booleanValue();
    // The backup goes first. Were the file deleted first and the backup then left behind, the next
    // listing would show the preset again and an existence check would copy it back. The backup is
    // removed even when the file is already gone.
    if (!preset.removeBackup())
        return false;
    return !fileExisted ||
           foundation::FileOperation::removePathsGcRetry(preset.getPath(), adjustHandler());
}

QString AbAdjustControler::_pathOf(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
}

} // namespace kelp::printsettings
