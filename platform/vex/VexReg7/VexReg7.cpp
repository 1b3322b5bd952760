// Stand-in of the registry library: the key tree of RegistryStore. Usable before initialize,
// because the environment document reads "InstallDir" first. Key paths are refused when a
// component is empty, "." or "..", so a key built from an empty name never names its parent.
// Besides the whole operation, the write of one entry can be made to fail for tests:
// "VexReg7.setDwordEntry.<entry name>".
#include "RegistryStore.h"

#include "vex/VexFailSwitch.h"
#include "vex/VexReg7.h"

#include <mutex>
#include <optional>

namespace kelp::vex {

namespace {

// Serves reads, writes, listings and removals of registry keys and entries from one RegistryStore.
// Each operation that touches the store takes the lock, asks the failure switch and has
// _components check and split the path. Reads then walk the nodes through _findKey, while writes
// and removals hand a lambda to the store through _modify. The private helpers other than
// _setEntry do not lock, so those that use the store rely on the caller holding i_oLock.
constexpr int VEX_ERR = 0x08000000;
constexpr int INF_UNI = 0x8000;
// The failure switch refused the operation.
constexpr int DTL_REFUSED = 0x710;
constexpr int DTL_BAD_ROOT = 0x711;
constexpr int DTL_BAD_KEY = 0x712;
constexpr int DTL_NO_KEY = 0x713;
constexpr int DTL_WRONG_TYPE = 0x714;

const QString c_sLibrary = QStringLiteral("VexReg7");

class Reg7 final : public IfVexReg7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        std::scoped_lock guard(i_oLock);
        // Nothing is set up here apart from asking the switch, so the other methods do not depend
        // on this call.
        return _refused(cb, QStringLiteral("initialize"), __LINE__) ? VEX_FAILED : VEX_SUCCESS;
    }

    void cleaning() override {}

    int setSzEntry(IfVexCallback *cb, int root, const QString &key, const QString &entry,
                   const QString &value) override
    {
        RegistryStore::Entry made;
        made.sName = entry;
        made.sText = value;
        // The lock is not taken here because _setEntry takes it; std::mutex is not recursive, so
        // locking in both places would hang or worse.
        return _setEntry(cb, QStringLiteral("setSzEntry"), root, key, made);
    }

    int setDwordEntry(IfVexCallback *cb, int root, const QString &key, const QString &entry,
                      qint32 value) override
    {
        RegistryStore::Entry made;
        made.sName = entry;
        made.bDword = true;
        made.iDword = value;
        return _setEntry(cb, QStringLiteral("setDwordEntry"), root, key, made);
    }

    // False has several causes: the key is missing, the operation was refused, the path is bad or
    // the store could not be read. Only the plain missing key goes unreported.
    bool isExistKey(IfVexCallback *cb, int root, const QString &key) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("isExistKey"), __LINE__))
            return false;
        return _findKey(cb, root, key, false) != nullptr;
    }

    bool isExistEntry(IfVexCallback *cb, int root, const QString &key,
                      const QString &entry) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("isExistEntry"), __LINE__))
            return false;
        const RegistryStore::Node *node = _findKey(cb, root, key, false);
        return node && node->findEntry(entry);
    }

    // A null string comes back for a missing key or entry, silently, and for a refusal, a bad path
    // or a numeric entry, with a report. Numbers are not turned into text here, although
    // enumEntries does so.
    QString getSzEntry(IfVexCallback *cb, int root, const QString &key,
                       const QString &entry) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("getSzEntry"), __LINE__))
            return QString();
        const RegistryStore::Node *node = _findKey(cb, root, key, false);
        const RegistryStore::Entry *found = node ? node->findEntry(entry) : nullptr;
        if (!found)
            return QString();
        if (found->bDword) {
            _report(cb, DTL_WRONG_TYPE, _where(root, key) + QLatin1Char(':') + entry, __LINE__);
            return QString();
        }
        return found->sText;
    }

    // Zero is both the failure result and a value an entry may hold; a caller that must tell them
    // apart has to ask isExistEntry as well.
    qint32 getDwordEntry(IfVexCallback *cb, int root, const QString &key,
                         const QString &entry) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("getDwordEntry"), __LINE__))
            return 0;
        const RegistryStore::Node *node = _findKey(cb, root, key, false);
        const RegistryStore::Entry *found = node ? node->findEntry(entry) : nullptr;
        if (!found)
            return 0;
        if (!found->bDword) {
            _report(cb, DTL_WRONG_TYPE, _where(root, key) + QLatin1Char(':') + entry, __LINE__);
            return 0;
        }
        return found->iDword;
    }

    int enumKeys(IfVexCallback *cb, int root, const QString &key, QSet<QString> &names) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("enumKeys"), __LINE__))
            return VEX_FAILED;
        // Unlike the lookups above, listing a missing key is an error, hence the true.
        const RegistryStore::Node *node = _findKey(cb, root, key, true);
        if (!node)
            return VEX_FAILED;
        // Only direct children are listed. The map is keyed by the folded name, so the node's own
        // sName is used to give back the stored spelling. Names are added to the caller's set,
        // which is not emptied first.
        for (const auto &[folded, child] : node->oKey_m)
            names.insert(child->sName);
        return VEX_SUCCESS;
    }

    int enumEntries(IfVexCallback *cb, int root, const QString &key,
                    QMap<QString, QString> &entries) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("enumEntries"), __LINE__))
            return VEX_FAILED;
        const RegistryStore::Node *node = _findKey(cb, root, key, true);
        if (!node)
            return VEX_FAILED;
        // Numbers become decimal text, so a DWORD of 16 arrives as "16" and looks the same as the
        // string "16". Entries already in the caller's map stay unless a name matches.
        for (const auto &[folded, entry] : node->oEntry_m)
            entries.insert(entry.sName,
                           entry.bDword ? QString::number(entry.iDword) : entry.sText);
        return VEX_SUCCESS;
    }

    // Removing what is not there succeeds: afterwards the key is absent either way.
    int delKey(IfVexCallback *cb, int root, const QString &key) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("delKey"), __LINE__))
            return VEX_FAILED;
        const std::optional<QStringList> path = _components(cb, root, key);
        if (!path)
            return VEX_FAILED;
        // The walk stops at the parent, because the key has to be erased from its parent's map.
        // For "A\B\C" the loop follows A and B, then C is erased; for a single component it does
        // not run and the parent is the top node. A missing level makes parent null, which ends
        // the loop and skips the erase.
        return _modify(cb, root, [&path](RegistryStore::Node &top) {
            RegistryStore::Node *parent = &top;
            for (qsizetype i = 0; parent && i + 1 < path->size(); ++i)
                parent = parent->findKey(path->at(i));
            return parent && parent->oKey_m.erase(RegistryStore::fold(path->last())) > 0;
        });
    }

    int delEntry(IfVexCallback *cb, int root, const QString &key, const QString &entry) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("delEntry"), __LINE__))
            return VEX_FAILED;
        const std::optional<QStringList> path = _components(cb, root, key);
        if (!path)
            return VEX_FAILED;
        // Here the walk takes in the last component too, since the entry lies in the key itself
        // and not in its parent. findKey is used so that removing an entry does not create the
        // keys on the way.
        return _modify(cb, root, [&path, &entry](RegistryStore::Node &top) {
            RegistryStore::Node *node = &top;
            for (qsizetype i = 0; node && i < path->size(); ++i)
                node = node->findKey(path->at(i));
            return node && node->oEntry_m.erase(RegistryStore::fold(entry)) > 0;
        });
    }

private:
    int _setEntry(IfVexCallback *cb, const QString &operation, int root, const QString &key,
                  const RegistryStore::Entry &entry)
    {
        std::scoped_lock guard(i_oLock);
        // The first refusal ends the test, so a write that is refused both as a whole and by entry
        // name is reported once.
        if (_refused(cb, operation, __LINE__)
            || _refused(cb, operation + QLatin1Char('.') + entry.sName, __LINE__))
            return VEX_FAILED;
        const std::optional<QStringList> path = _components(cb, root, key);
        if (!path)
            return VEX_FAILED;
        return _modify(cb, root, [&path, &entry](RegistryStore::Node &top) {
            RegistryStore::Node *node = &top;
            for (const QString &name : *path)
                node = &node->makeKey(name);
            // The index operator adds a blank entry when none exists under the folded name; its
            // null sName is what marks it as new below.
            RegistryStore::Entry &slot = node->oEntry_m[RegistryStore::fold(entry.sName)];
            // An entry written again under another case keeps the name it was created with.
            const QString name = slot.sName.isNull() ? entry.sName : slot.sName;
            // This replaces the type flag along with the value, so a text may take the place of a
            // number. It also overwrites sName, which is why the name was copied out before. An
            // entry created as "Path" and written as "PATH" keeps "Path" with the new value.
            slot = entry;
            slot.sName = name;
            return true;
        });
    }

    int _modify(IfVexCallback *cb, int root, const std::function<bool(RegistryStore::Node &)> &change)
    {
        RegistryStore::Failure failure;
        if (i_oStore.modify(root, change, failure))
            return VEX_SUCCESS;
        _reportStore(cb, failure, __LINE__);
        return VEX_FAILED;
    }

    // The key's node, or nullptr: a missing key is reported only when missingIsError.
    const RegistryStore::Node *_findKey(IfVexCallback *cb, int root, const QString &key,
                                        bool missingIsError)
    {
        // The returned pointer leads into i_oStore, so it may be used only while the caller still
        // holds the lock. Bad paths and store failures are reported whatever missingIsError says.
        const std::optional<QStringList> path = _components(cb, root, key);
        if (!path)
            return nullptr;
        RegistryStore::Failure failure;
        const RegistryStore::Node *node = i_oStore.read(root, failure);
        if (!node) {
            _reportStore(cb, failure, __LINE__);
            return nullptr;
        }
        for (const QString &name : *path) {
            node = node->findKey(name);
            if (!node)
                break;
        }
        if (!node && missingIsError)
            _report(cb, DTL_NO_KEY, _where(root, key), __LINE__);
        return node;
    }

    // The key path's components, or nullopt (reported) for an unknown root or a path with an
    // empty, "." or ".." component.
    std::optional<QStringList> _components(IfVexCallback *cb, int root, const QString &key)
    {
        // The root is checked first because _where needs its name for later reports. An unknown
        // one is given in unsigned hexadecimal, so 0x80000002 reads "80000002" and not as a
        // negative number.
        if (RegistryStore::rootName(root).isEmpty()) {
            _report(cb, DTL_BAD_ROOT, QString::number(static_cast<quint32>(root), 16), __LINE__);
            return std::nullopt;
        }
        // Splitting gives at least one component, even for an empty key, whose single empty
        // component is refused below. A returned path is therefore never empty, and delKey can
        // take its last element. A leading, trailing or doubled backslash also yields an empty
        // component and is refused.
        const QStringList path = key.split(QLatin1Char('\\'));
        for (const QString &name : path) {
            if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
                _report(cb, DTL_BAD_KEY, _where(root, key), __LINE__);
                return std::nullopt;
            }
        }
        return path;
    }

    static QString _where(int root, const QString &key)
    {
        return RegistryStore::rootName(root) + QLatin1Char('\\') + key;
    }

    // True means the refusal has already been reported, so callers just return their failure
    // value.
    bool _refused(IfVexCallback *cb, const QString &operation, int line)
    {
        if (!vexShouldFail(c_sLibrary, operation))
            return false;
        _report(cb, DTL_REFUSED, c_sLibrary + QLatin1Char('.') + operation, line);
        return true;
    }

    void _reportStore(IfVexCallback *cb, const RegistryStore::Failure &failure, int line)
    {
        // A failure without a detail number of its own is reported as a bad root.
        _report(cb, failure.iDetail ? failure.iDetail : DTL_BAD_ROOT, failure.sInfo, line);
    }

    // The identifier joins the flags and the detail by bits: DTL_NO_KEY gives 0x08008713. Without
    // a callback the report is dropped and only the return value shows the failure.
    static void _report(IfVexCallback *cb, int detail, const QString &info, int line)
    {
        if (cb)
            cb->notifyError(VEX_ERR | INF_UNI | detail, 0, info, QString::fromLatin1(__FILE__),
                            line);
    }

    std::mutex i_oLock;
    RegistryStore i_oStore;
};

} // namespace

} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::Reg7)
