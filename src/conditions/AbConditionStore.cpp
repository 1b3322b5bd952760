/*
 * Keeps the conditions of one printer and method as folders under a root directory, with a map
 * from folder name to loaded properties beside them. The constructor fills the map from disk;
 * later lookups ask the disk first, through _findEntry, and then take the held object or load it.
 * Names are compared without regard to letter case throughout. i_oLock guards the map for short
 * accesses and is not held while a condition is read. Hot folders are tied to a condition by a
 * port number in its properties, and unbinding clears that number only after the folder is gone.
 */
#include "conditions/AbConditionStore.h"

#include "jobmodel/PropCondition.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/XmlEnv.h"

#include "foundation/AbHotControler.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/ClassUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kelp::conditions {

using foundation::BOOLEAN;
using foundation::FileOperation;
using foundation::MsgLocalizer;
using foundation::NameCheck;
using jobmodel::PropCondition;

namespace {

foundation::AbExceptionHandler &storeHandler()
{
    return foundation::SimpleExceptionHandler::getInstance();
}

QString storeKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Puts one argument, such as a condition name or the offending character, into the localized
// message of the key.
QString storeText(const char *key, const QString &argument)
{
    return MsgLocalizer::getFormatString(storeKey(key), QVariantList{argument});
}

} // namespace

// Loads every usable condition folder at once. When the root is empty, is no directory or cannot
// be listed, the store simply starts without conditions.
AbConditionStore::AbConditionStore(int printerNo, int method)
    : i_nmPrn(printerNo), i_idxMethod(method)
{
    if (const settings::AbModelControler *models = settings::Controlers::getModelControler())
        i_propModel = models->getModelProperty(printerNo);
    const QString root = _getConditionRootDir();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    const std::optional<QStringList> names = FileOperation::getDirList(root, storeHandler());
    if (!names)
        return;
    for (const QString &name : *names) {
        // Two folders that differ only in case are one condition: the first listed stays.
        if (_find(name) || !NameCheck::isSingleComponent(name))
            continue;
        _putCondition(name, std::make_shared<PropCondition>(printerNo, root + QLatin1Char('/') + name));
    }
}

AbConditionStore::~AbConditionStore() = default;

QString AbConditionStore::_getConditionRootDir() const
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    return env ? env->queryConditionDir(i_nmPrn, i_idxMethod) : QString();
}

// An empty root stays empty here; adding the slash regardless would turn "no directory" into "/",
// the root of the file system.
QString AbConditionStore::_getConditionRootDir_() const
{
    const QString root = _getConditionRootDir();
    return root.isEmpty() ? root : root + QLatin1Char('/');
}

// Two answers come back: the return value says whether the question could be settled, and found
// holds the entry's name or is null when there is none. Callers must test both, since false also
// leaves found null. With retry the existence test goes through isExistRetry.
bool AbConditionStore::_findEntry(const QString &folder, const QString &name, QString &found,
                                  bool retry)
{
    found = QString();
    if (folder.isEmpty())
        return false;
    // A name that is not one path component names no entry of the folder.
    if (!NameCheck::isSingleComponent(name))
        return true;
    BOOLEAN exists;
    const QString path = folder + QLatin1Char('/') + name;
    const bool tested = retry ? FileOperation::isExistRetry(path, exists, storeHandler())
                              : FileOperation::isExist(path, exists, storeHandler());
    if (!tested)
        return false;
    // On a direct hit found takes the spelling that was asked for, not one read from the
    // directory.
    if (exists.booleanValue()) {
        found = name;
        return true;
    }
    // The same name in another letter case is the same condition (and hot folder).
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Looking for "Draft" when the folder holds "DRAFT" gives found = "DRAFT", so callers go on
    // with the spelling on disk. Plain files and hidden entries count as well, because they occupy
    // the name too.
    for (const QString &entry : entries) {
        if (foundation::IgnoreCaseComparator::compare(entry, name) == 0) {
            found = entry;
            break;
        }
    }
    return true;
}

QString AbConditionStore::_getConditionDir(const QString &name) const
{
    return _getConditionRootDir_() + name;
}

// Null means either an unknown name or a known one whose properties were disposed; both make
// getProperty load from disk.
std::shared_ptr<PropCondition> AbConditionStore::_find(const QString &name) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_propCnd_m.find(name);
    return found == i_propCnd_m.end() ? nullptr : found->second;
}

void AbConditionStore::_putCondition(const QString &name, std::shared_ptr<PropCondition> condition)
{
    std::scoped_lock guard(i_oLock);
    // Erased first so that the key takes the new spelling.
    i_propCnd_m.erase(name);
    i_propCnd_m.emplace(name, std::move(condition));
}

void AbConditionStore::_dropCondition(const QString &name)
{
    std::scoped_lock guard(i_oLock);
    i_propCnd_m.erase(name);
}

// Takes back a condition that could not be completed. The map entry goes first, so the name is no
// longer listed even if its folder cannot be removed.
void AbConditionStore::_discardNew(const QString &name, const QString &folder)
{
    _dropCondition(name);
    // Clean-up after a failure already reported; the handler has seen a folder that stays.
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        (void)FileOperation::removePaths(folder, storeHandler());
}

// A test that could not be carried out also gives false, so false does not prove that the name is
// free.
bool AbConditionStore::isExistCondition(const QString &name)
{
    QString found;
    return _findEntry(_getConditionRootDir(), name, found, false) && !found.isNull();
}

// The disk decides: a condition still held in the map but without its folder gives null, while a
// folder added after construction is loaded and enters the map here.
std::shared_ptr<PropCondition> AbConditionStore::getProperty(const QString &name)
{
    QString found;
    const QString root = _getConditionRootDir();
    if (!_findEntry(root, name, found, false) || found.isNull())
        return nullptr;
    if (std::shared_ptr<PropCondition> held = _find(found))
        return held;
    // Read outside the lock: a read may ask the operator. The first one held wins.
    auto condition = std::make_shared<PropCondition>(i_nmPrn, root + QLatin1Char('/') + found);
    std::scoped_lock guard(i_oLock);
    // Another thread may have filled the slot during the read. Its object is then returned and the
    // one just read is dropped, so all callers share a single instance. An empty slot is either
    // new or left by disposeProperty.
    std::shared_ptr<PropCondition> &slot = i_propCnd_m[found];
    if (!slot)
        slot = std::move(condition);
    return slot;
}

QStringList AbConditionStore::enumAllCondition() const
{
    std::scoped_lock guard(i_oLock);
    QStringList names;
    for (const auto &entry : i_propCnd_m)
        names.append(entry.first);
    return names;
}

// Only the loaded object is let go; the key stays, so the name is still listed and counted, and
// the next getProperty reads the file again. Callers that hold the shared pointer keep their
// object.
void AbConditionStore::disposeProperty(const QString &name)
{
    if (name.isNull())
        return;
    std::scoped_lock guard(i_oLock);
    const auto found = i_propCnd_m.find(name);
    if (found != i_propCnd_m.end())
        found->second.reset();
}

// The default is the first condition in map order that is not marked removable; null when there is
// none. The loop runs over a copy of the names because getProperty takes the lock itself.
std::shared_ptr<PropCondition> AbConditionStore::getDefaultCondition()
{
    for (const QString &name : enumAllCondition()) {
        const std::shared_ptr<PropCondition> condition = getProperty(name);
        if (condition && !condition->getBoolean(storeKey(PropCondition::KEY_REMOVABLE)))
            return condition;
    }
    return nullptr;
}

// Runs from the general to the special check and stops at the first failure, with message set to
// the text for the operator. On success message is left untouched.
bool AbConditionStore::checkConditionName(const QString &name, foundation::STRING &message) const
{
    if (name.isEmpty()) {
        message.setString(MsgLocalizer::getString(storeKey(MSG_NO_NAME)));
        return false;
    }
    QString found;
    // The suffix is added so that the length is checked for the longer file name: "A4" is tested
    // as "A4.properties" below the root.
    switch (NameCheck::checkPathName(name + QStringLiteral(".properties"), _getConditionRootDir(),
                                     found)) {
    case NameCheck::ERR_INVALID_CHAR:
        message.setString(storeText(MSG_INVALID_CHAR, found));
        return false;
    case NameCheck::ERR_MAX_OVER:
        message.setString(MsgLocalizer::getString(storeKey(MSG_TOO_LONG)));
        return false;
    default:
        break;
    }
    found.clear();
    switch (NameCheck::checkPrinterName(name, found)) {
    case NameCheck::ERR_MAX_OVER:
        message.setString(MsgLocalizer::getString(storeKey(MSG_TOO_LONG)));
        return false;
    case NameCheck::ERR_INVALID_CHAR:
        message.setString(storeText(MSG_INVALID_CHAR, found));
        return false;
    default:
        break;
    }
    // The name also names a folder, a share and a driver printer: a leading blank, or a trailing
    // blank or point, would be dropped or refused by one of them.
    const QChar first = name.front();
    // Both ends exist because an empty name was turned away above. The message names the point if
    // the name ends in one, otherwise the blank: " a." reports ".", "a " reports " ".
    const QChar last = name.back();
    if (first == QLatin1Char(' ') || last == QLatin1Char(' ') || last == QLatin1Char('.')) {
        message.setString(storeText(MSG_INVALID_CHAR, last == QLatin1Char('.') ? QString(last)
                                                                                : QStringLiteral(" ")));
        return false;
    }
    return true;
}

// True while there is room for one more, so it is to be asked before adding. Disposed conditions
// count, since their keys remain.
bool AbConditionStore::checkConditionCount() const
{
    std::scoped_lock guard(i_oLock);
    return i_propCnd_m.size() < std::size_t(MAX_CONDITION);
}

// The old condition is removed only after the copy has succeeded; a failed copy leaves it in
// place.
bool AbConditionStore::renameCondition(const QString &oldName, const QString &newName,
                                       QObject *target)
{
    return copyCondition(oldName, newName, target) && removeCondition(oldName, target);
}

// One failure does not stop the loop: the remaining conditions are still tried, and the result is
// false if any of them could not be removed.
bool AbConditionStore::removeAllCondition(QObject *target)
{
    bool result = true;
    for (const QString &name : enumAllCondition()) {
        _showQuietInfo(target, storeText(MSG_REMOVE, name));
        if (removeCondition(name, target)) {
            _showQuietInfo(target, storeText(MSG_REMOVED, name));
        } else {
            _showWarning(target, storeText(MSG_REMOVE_FAILED, name));
            result = false;
        }
    }
    return result;
}

// Empties the hot folders of all bound conditions. The ports are gathered first, so that without
// any bound condition the answer is true and no hot-folder controller is needed.
bool AbConditionStore::removeAllHotFolderFiles(QObject *target)
{
    QList<int> ports;
    for (const QString &name : enumAllCondition()) {
        const std::shared_ptr<PropCondition> condition = getProperty(name);
        if (condition && condition->getBoolean(storeKey(PropCondition::KEY_HOT_FOLDER)))
            ports.append(condition->getInteger(storeKey(PropCondition::KEY_PORT_NO)));
    }
    if (ports.isEmpty())
        return true;
    foundation::AbHotControler *hot = _getHotControler();
    if (!hot)
        return false;
    hot->setMessageComponent(target);
    bool result = true;
    // removeFiles stands before result in the && so that it runs for each port. If the first of
    // three ports fails, the other two are still emptied and the result stays false.
    for (int port : ports)
        result = hot->removeFiles(port) && result;
    return result;
}

void AbConditionStore::_showWarning(QObject *target, const QString &text)
{
    if (target)
        foundation::MsgIssue::warning(target, text);
}

void AbConditionStore::_showQuietInfo(QObject *target, const QString &text)
{
    if (target)
        foundation::MsgIssue::quietInfo(target, text);
}

// Writes both keys together so that they agree: port 3 gives true and 3, no port gives false and
// 0. The result is that of saving.
bool AbConditionStore::_bindPort(PropCondition &condition, std::optional<int> port)
{
    condition.set(storeKey(PropCondition::KEY_HOT_FOLDER), port.has_value());
    condition.set(storeKey(PropCondition::KEY_PORT_NO), port.value_or(0));
    return condition.saveProperty();
}

// Takes the hot folder apart in steps: files, printer if asked for, share, folder, and last the
// binding. A step that fails ends the work with the port number still recorded, so a later call
// can find the same port again. An unbound condition needs nothing and gives true.
bool AbConditionStore::_unbindHot(PropCondition &condition, QObject *target, bool removePrinter)
{
    if (!condition.getBoolean(storeKey(PropCondition::KEY_HOT_FOLDER)))
        return true;
    const int port = condition.getInteger(storeKey(PropCondition::KEY_PORT_NO));
    foundation::AbHotControler *hot = _getHotControler();
    if (!hot)
        return false;
    hot->setMessageComponent(target);
    // A port the hot-folder controller no longer knows has nothing left to take away; the
    // condition is unbound so that it does not point at it any more.
    if (!hot->isExistPort(port))
        return _bindPort(condition, std::nullopt);
    if (!hot->removeFiles(port))
        return false;
    if (removePrinter && !hot->removePrinter(port))
        return false;
    // The share is taken off before its folder is removed; unlike the other steps, this one cannot
    // end the sequence.
    hot->removeShareFolder(port);
    if (!hot->removeFolder(port))
        return false;
    return _bindPort(condition, std::nullopt);
}

foundation::AbHotControler *AbConditionStore::_getHotControler()
{
    return foundation::ClassUtil::getHotControlerInstance();
}

// The return value says whether the question could be settled, exists carries the answer. They
// differ when the hot root is no directory: no hot folder can exist there, so exists is false and
// the call still succeeds.
bool AbConditionStore::_isExistHotFolder(const QString &name, BOOLEAN &exists)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        return false;
    const QString root = env->queryHotRootDir();
    QString found;
    if (!QFileInfo(root).isDir()) {
        exists.setboolean(false);
        return true;
    }
    if (!_findEntry(root, name, found, true))
        return false;
    exists.setboolean(!found.isNull());
    return true;
}

} // namespace kelp::conditions
