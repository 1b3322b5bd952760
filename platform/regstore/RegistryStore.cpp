/*
 * Keeps a registry-like tree of keys and values for two roots in one JSON file shared between
 * processes. The parsed trees stay in memory with a stamp of the file they came from, and both
 * reading and changing first compare that stamp and reload when it differs. A change runs under a
 * lock file that is held from the reload until the new file is in place. Names are looked up by
 * their folded form, while the spelling given is kept for the file.
 */
#include "RegistryStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <sys/stat.h>

namespace kelp::vex {

namespace {

// The predefined Windows root handles, cast because roots are passed as int; both are negative
// there.
constexpr int ROOT_CURRENT_USER = static_cast<int>(0x80000001u);
constexpr int ROOT_LOCAL_MACHINE = static_cast<int>(0x80000002u);
// How long a change waits for another process's change to finish.
constexpr int LOCK_WAIT_MS = 5000;

// These words are the file format. With a different word for keys or values, existing files would
// load as empty without an error, because a missing member is allowed; a different type word would
// make them refused.
const QString c_sKeys = QStringLiteral("keys");
const QString c_sValues = QStringLiteral("values");
const QString c_sType = QStringLiteral("type");
const QString c_sData = QStringLiteral("data");
const QString c_sSz = QStringLiteral("REG_SZ");
const QString c_sDword = QStringLiteral("REG_DWORD");

// Empty maps are left out, so a key with neither children nor values is written as {}, which
// fromJson reads back as an empty key.
QJsonObject toJson(const RegistryStore::Node &node)
{
    QJsonObject json;
    if (!node.oKey_m.empty()) {
        QJsonObject keys;
        for (const auto &[folded, child] : node.oKey_m)
            keys.insert(child->sName, toJson(*child));
        json.insert(c_sKeys, keys);
    }
    if (!node.oEntry_m.empty()) {
        QJsonObject values;
        for (const auto &[folded, entry] : node.oEntry_m) {
            QJsonObject value;
            value.insert(c_sType, entry.bDword ? c_sDword : c_sSz);
            value.insert(c_sData, entry.bDword ? QJsonValue(static_cast<qint64>(entry.iDword))
                                               : QJsonValue(entry.sText));
            values.insert(entry.sName, value);
        }
        json.insert(c_sValues, values);
    }
    return json;
}

// false when the object is not a key as this store writes it.
bool fromJson(const QJsonObject &json, RegistryStore::Node &node)
{
    // A missing member means no children, but one of another type refuses the file. On failure the
    // node may be partly filled; _load clears both trees then.
    const QJsonValue keys = json.value(c_sKeys);
    if (!keys.isUndefined() && !keys.isObject())
        return false;
    const QJsonObject keyObject = keys.toObject();
    for (auto it = keyObject.begin(); it != keyObject.end(); ++it) {
        if (!it.value().isObject())
            return false;
        // Names that differ only in case share one child, which keeps the spelling met first and
        // gathers the contents of both.
        RegistryStore::Node &child = node.makeKey(it.key());
        if (!fromJson(it.value().toObject(), child))
            return false;
    }
    const QJsonValue values = json.value(c_sValues);
    if (!values.isUndefined() && !values.isObject())
        return false;
    const QJsonObject valueObject = values.toObject();
    for (auto it = valueObject.begin(); it != valueObject.end(); ++it) {
        if (!it.value().isObject())
            return false;
        const QJsonObject value = it.value().toObject();
        RegistryStore::Entry entry;
        entry.sName = it.key();
        const QString type = value.value(c_sType).toString();
        const QJsonValue data = value.value(c_sData);
        if (type == c_sDword && data.isDouble()) {
            entry.bDword = true;
            // Going through quint32 lets the signed and unsigned spellings of a DWORD meet: -1 and
            // 4294967295 both become -1.
            entry.iDword = static_cast<qint32>(static_cast<quint32>(data.toInteger()));
        } else if (type == c_sSz && data.isString()) {
            entry.sText = data.toString();
        } else {
            return false;
        }
        // Unlike keys, a later value whose name differs only in case replaces the earlier one,
        // spelling included.
        node.oEntry_m[RegistryStore::fold(entry.sName)] = entry;
    }
    return true;
}

} // namespace

RegistryStore::Node *RegistryStore::Node::findKey(const QString &name) const
{
    const auto found = oKey_m.find(fold(name));
    return found == oKey_m.end() ? nullptr : found->second.get();
}

// Returns the existing child when the folded name is known, leaving its first spelling alone;
// otherwise adds an empty one.
RegistryStore::Node &RegistryStore::Node::makeKey(const QString &name)
{
    std::unique_ptr<Node> &slot = oKey_m[fold(name)];
    if (!slot) {
        slot = std::make_unique<Node>();
        slot->sName = name;
    }
    return *slot;
}

// Null means there is no such value, which keeps it apart from a value holding an empty text.
const RegistryStore::Entry *RegistryStore::Node::findEntry(const QString &name) const
{
    const auto found = oEntry_m.find(fold(name));
    return found == oEntry_m.end() ? nullptr : &found->second;
}

RegistryStore::RegistryStore() = default;
RegistryStore::~RegistryStore() = default;

QString RegistryStore::queryPath()
{
    // Read on every call, so a changed variable takes effect at the next read or change: _refresh
    // sees another path and reloads.
    const QString configured = qEnvironmentVariable("KELP_REGISTRY");
    if (!configured.isEmpty())
        return configured;
    // Not the program's own configuration folder: the updater reads the same "InstallDir".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kelp/kelp-registry.json");
}

// These names are also the top-level members of the file, so _load and _save must both take them
// from here.
QString RegistryStore::rootName(int root)
{
    if (root == ROOT_CURRENT_USER)
        return QStringLiteral("HKEY_CURRENT_USER");
    if (root == ROOT_LOCAL_MACHINE)
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    return QString();
}

// Every map key must pass through here, or lookups miss it: "InstallDir" and "INSTALLDIR" both
// become "installdir".
QString RegistryStore::fold(const QString &name)
{
    return name.toCaseFolded();
}

// Takes no lock, because a save swaps in a complete file and a reader meets either the old or the
// new one. The node belongs to the store, and a later read or modify may reload and destroy
// everything below it.
const RegistryStore::Node *RegistryStore::read(int root, Failure &failure)
{
    if (!_refresh(failure))
        return nullptr;
    Node *node = _root(root);
    if (!node)
        failure = Failure{0, QString::number(static_cast<quint32>(root), 16)};
    return node;
}

// The callback returns whether it changed anything. It must leave the tree untouched when it
// returns false: nothing is saved then, and the stamp would still match, so later reads would show
// edits the file lacks.
bool RegistryStore::modify(int root, const std::function<bool(Node &)> &change, Failure &failure)
{
    const QString path = queryPath();
    // The lock file lies beside the store, so the folder must exist before locking, even on first
    // use.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile fileLock(path + QStringLiteral(".lock"));
    if (!fileLock.tryLock(LOCK_WAIT_MS)) {
        failure = Failure{DTL_LOCKED, path};
        return false;
    }
    // Must come after locking: a tree refreshed earlier could miss another process's save, and
    // writing it back would undo that save.
    if (!_refresh(failure))
        return false;
    Node *node = _root(root);
    if (!node) {
        failure = Failure{0, QString::number(static_cast<quint32>(root), 16)};
        return false;
    }
    if (!change(*node))
        return true;
    if (!_save(path, failure)) {
        // The tree in memory now differs from the file: read the file again next time.
        i_oLoaded.reset();
        return false;
    }
    return true;
}

// When stat fails, the stamp stays as constructed, which _load takes as no file.
RegistryStore::Stamp RegistryStore::_stamp(const QString &path)
{
    Stamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.bExists = true;
    stamp.iDevice = info.st_dev;
    stamp.iInode = info.st_ino;
    stamp.iSize = info.st_size;
    stamp.iMtimeNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000LL
                     + info.st_mtim.tv_nsec;
    return stamp;
}

bool RegistryStore::_refresh(Failure &failure)
{
    const QString path = queryPath();
    // Every save replaces the file, so another process's change shows as a new inode.
    if (i_oLoaded && path == i_sLoadedPath && *i_oLoaded == _stamp(path))
        return true;
    return _load(path, failure);
}

// A missing file is a valid empty store. On failure i_oLoaded stays unset, so the next call tries
// the file again.
bool RegistryStore::_load(const QString &path, Failure &failure)
{
    i_oLoaded.reset();
    i_oCurrentUser = Node();
    i_oLocalMachine = Node();
    // Stamped before reading: if the file is replaced in between, the older stamp no longer
    // matches and the next refresh reloads. A stamp taken afterwards could mark old contents as
    // current.
    const Stamp stamp = _stamp(path);
    if (stamp.bExists) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure = Failure{DTL_UNREADABLE, path + QStringLiteral(" : ") + file.errorString()};
            return false;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        const QJsonObject json = document.object();
        // A root missing from the file gives an empty object and so an empty tree.
        const bool valid = error.error == QJsonParseError::NoError && document.isObject()
                           && fromJson(json.value(rootName(ROOT_CURRENT_USER)).toObject(),
                                       i_oCurrentUser)
                           && fromJson(json.value(rootName(ROOT_LOCAL_MACHINE)).toObject(),
                                       i_oLocalMachine);
        if (!valid) {
            i_oCurrentUser = Node();
            i_oLocalMachine = Node();
            failure = Failure{DTL_UNREADABLE, path};
            return false;
        }
    }
    i_sLoadedPath = path;
    i_oLoaded = stamp;
    return true;
}

// Writes both trees, since the whole file is replaced. QSaveFile writes to a temporary file and
// renames it at commit, so a failed save leaves the old file in place.
bool RegistryStore::_save(const QString &path, Failure &failure)
{
    QJsonObject json;
    json.insert(rootName(ROOT_CURRENT_USER), toJson(i_oCurrentUser));
    json.insert(rootName(ROOT_LOCAL_MACHINE), toJson(i_oLocalMachine));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(json).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        failure = Failure{DTL_UNWRITABLE, path + QStringLiteral(" : ") + file.errorString()};
        return false;
    }
    i_sLoadedPath = path;
    // Stamps the new file while modify still holds the lock, so the store's own save does not
    // cause a reload.
    i_oLoaded = _stamp(path);
    return true;
}

RegistryStore::Node *RegistryStore::_root(int root)
{
    if (root == ROOT_CURRENT_USER)
        return &i_oCurrentUser;
    if (root == ROOT_LOCAL_MACHINE)
        return &i_oLocalMachine;
    return nullptr;
}

} // namespace kelp::vex
