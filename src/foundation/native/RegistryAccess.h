// Wrapper of the registry library "VexReg7". The start-up's environment step creates the one
// object, which registers itself as the process-wide instance; the logger comes later. Any
// thread: every operation holds the wrapper's lock for the whole library call. Without the
// library (the program goes on then) the operations fail quietly: NATIVE_FAILED, false, the
// null text or 0.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace kelp::foundation {

class Logger;

class RegistryAccess : public AbRipNativeParent {
public:
    // The Windows predefined root keys.
    static constexpr int HKEY_CURRENT_USER = static_cast<int>(0x80000001u);
    static constexpr int HKEY_LOCAL_MACHINE = static_cast<int>(0x80000002u);

    // Registers the new object as the process-wide instance when there is none yet. The
    // creator owns it; destroying the registered object unregisters it.
    RegistryAccess();
    ~RegistryAccess() override;

    // The registered instance; nullptr before one was created (it does not create one).
    static RegistryAccess *getInstance();
    // Forgets the registered instance (its owner still owns it).
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Key paths use "\" between components; a key path with an empty, "." or ".." component
    // is refused (reported, NATIVE_FAILED).
    int setSzEntry(int root, const QString &key, const QString &entry, const QString &value);
    // Until called, library errors go to the console.
    void setLogger(Logger *logger);
    int setDwordEntry(int root, const QString &key, const QString &entry, qint32 value);
    bool isExistKey(int root, const QString &key);
    bool isExistEntry(int root, const QString &key, const QString &entry);
    // The null text when the entry is missing.
    QString getSzEntry(int root, const QString &key, const QString &entry);
    // 0 when the entry is missing.
    qint32 getDwordEntry(int root, const QString &key, const QString &entry);
    // Adds the names of the key's sub-keys.
    int enumKeys(int root, const QString &key, QSet<QString> &names);
    // Puts each entry with its value (dword values in decimal).
    int enumEntries(int root, const QString &key, QMap<QString, QString> &entries);
    // Removes the key with everything below it.
    int delKey(int root, const QString &key);
    int delEntry(int root, const QString &key, const QString &entry);

    // Tests share one process: the next use looks for the library again.
    static void resetLibraryForTest();
};

} // namespace kelp::foundation
