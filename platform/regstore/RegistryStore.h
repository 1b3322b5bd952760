// The registry stand-in's key tree, persisted as one JSON file (KELP_REGISTRY, else
// "Kelp/kelp-registry.json" in the user's configuration folder, shared by every Kelp program).
// Names of keys and entries compare without regard to case, as in the Windows registry, and
// keep the case they were created with. Each change is made under a lock file and saved
// atomically; a file changed by another process is read again before the next operation.
// Not thread-safe: the library serialises its calls.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <sys/types.h>

namespace kelp::vex {

class RegistryStore {
public:
    struct Entry {
        QString sName;
        bool bDword = false;
        QString sText;
        qint32 iDword = 0;
    };

    struct Node {
        QString sName;
        // Both keyed by the case-folded name.
        std::map<QString, std::unique_ptr<Node>> oKey_m;
        std::map<QString, Entry> oEntry_m;

        Node *findKey(const QString &name) const;
        Node &makeKey(const QString &name);
        const Entry *findEntry(const QString &name) const;
    };

    // Why an operation of the store failed; info names the file.
    struct Failure {
        int iDetail = 0;
        QString sInfo;
    };

    static constexpr int DTL_UNREADABLE = 0x715;
    static constexpr int DTL_UNWRITABLE = 0x716;
    static constexpr int DTL_LOCKED = 0x717;

    RegistryStore();
    ~RegistryStore();

    // The file in use now (the environment is read at every call).
    static QString queryPath();

    // The root node of a predefined root value, read anew when the file changed; nullptr
    // with the failure filled when the file cannot be read or the root is unknown (then the
    // failure detail is 0).
    const Node *read(int root, Failure &failure);
    // Applies change to the root's tree under the file lock and saves the result when change
    // answers true. false with the failure filled when the file cannot be read, locked or
    // written; the file is then unchanged.
    bool modify(int root, const std::function<bool(Node &)> &change, Failure &failure);

    static QString rootName(int root);
    static QString fold(const QString &name);

private:
    struct Stamp {
        bool bExists = false;
        dev_t iDevice = 0;
        ino_t iInode = 0;
        off_t iSize = 0;
        qint64 iMtimeNs = 0;
        bool operator==(const Stamp &) const = default;
    };

    static Stamp _stamp(const QString &path);
    bool _refresh(Failure &failure);
    bool _load(const QString &path, Failure &failure);
    bool _save(const QString &path, Failure &failure);
    Node *_root(int root);

    QString i_sLoadedPath;
    std::optional<Stamp> i_oLoaded;
    Node i_oCurrentUser;
    Node i_oLocalMachine;
};

} // namespace kelp::vex
