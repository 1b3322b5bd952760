/*
 * Passes registry reads and writes to the native library, handing over the wrapper itself as the
 * callback for the library's reports. One static library object serves all wrappers; the registry
 * operations take the wrapper's lock, fetch the interface and turn a missing library into a
 * failure value. The static set-up has no wrapper of its own, so it reports to the registered
 * instance or, without one, to a console callback. Whether a wrapper exists before initialize()
 * therefore decides where set-up errors go.
 */
#include "foundation/native/RegistryAccess.h"

#include "foundation/native/NativeLibrary.h"

#include "vex/VexReg7.h"

#include <atomic>
#include <mutex>

namespace kelp::foundation {

namespace {

NativeLibrary &registryAccessLibrary()
{
    // Built on the first call and shared from then on, so resetLibraryForTest() acts on the same
    // object that the operations use.
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexReg7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexReg7 *registryAccessVex()
{
    return registryAccessLibrary().getInterface<kelp::vex::IfVexReg7>();
}

// Points to the registered wrapper without owning it; the constructor and destructor change it
// only by compare-and-exchange.
std::atomic<RegistryAccess *> c_oRegistryAccessInstance{nullptr};

// Receives the library's reports while no wrapper object exists: no logger, so the console.
class ConsoleCallback final : public AbRipNativeParent {
};

kelp::vex::IfVexCallback *classCallback()
{
    if (RegistryAccess *instance = RegistryAccess::getInstance())
        return instance;
    // Static, so the pointer handed to the library stays valid after this function returns.
    static ConsoleCallback c_oCallback;
    return &c_oCallback;
}

} // namespace

RegistryAccess::RegistryAccess()
{
    RegistryAccess *none = nullptr;
    // Succeeds only while nothing is registered, so a second wrapper works but does not replace
    // the first. The exchange needs a local variable because it writes the current pointer into it
    // on failure.
    c_oRegistryAccessInstance.compare_exchange_strong(none, this, std::memory_order_acq_rel);
    // Using the class loads its library.
    registryAccessVex();
}

RegistryAccess::~RegistryAccess()
{
    RegistryAccess *self = this;
    // Clears the pointer only if it still names this object; destroying an unregistered wrapper
    // leaves the registered one in place.
    c_oRegistryAccessInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

RegistryAccess *RegistryAccess::getInstance()
{
    return c_oRegistryAccessInstance.load(std::memory_order_acquire);
}

void RegistryAccess::disposeInstance()
{
    c_oRegistryAccessInstance.store(nullptr, std::memory_order_release);
}

void RegistryAccess::initialize()
{
    if (auto *library = registryAccessVex())
        library->initialize(classCallback());
}

void RegistryAccess::cleaning()
{
    if (auto *library = registryAccessVex())
        library->cleaning();
}

int RegistryAccess::setSzEntry(int root, const QString &key, const QString &entry,
                               const QString &value)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->setSzEntry(this, root, key, entry, value) : NATIVE_FAILED;
}

void RegistryAccess::setLogger(Logger *logger)
{
    // The same lock as in the operations, so the logger cannot change while a library call through
    // this wrapper is running.
    std::scoped_lock guard(lock());
    i_oLogger = logger;
}

int RegistryAccess::setDwordEntry(int root, const QString &key, const QString &entry,
                                  qint32 value)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->setDwordEntry(this, root, key, entry, value) : NATIVE_FAILED;
}

bool RegistryAccess::isExistKey(int root, const QString &key)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    // A missing library also gives false, so false alone does not prove that the key is absent.
    return library && library->isExistKey(this, root, key);
}

bool RegistryAccess::isExistEntry(int root, const QString &key, const QString &entry)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library && library->isExistEntry(this, root, key, entry);
}

QString RegistryAccess::getSzEntry(int root, const QString &key, const QString &entry)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->getSzEntry(this, root, key, entry) : QString();
}

qint32 RegistryAccess::getDwordEntry(int root, const QString &key, const QString &entry)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    // 0 can be a stored value, a missing entry or a missing library; isExistEntry() tells the
    // first from the others.
    return library ? library->getDwordEntry(this, root, key, entry) : 0;
}

int RegistryAccess::enumKeys(int root, const QString &key, QSet<QString> &names)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    // Without the library the caller's set is left untouched.
    return library ? library->enumKeys(this, root, key, names) : NATIVE_FAILED;
}

int RegistryAccess::enumEntries(int root, const QString &key, QMap<QString, QString> &entries)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->enumEntries(this, root, key, entries) : NATIVE_FAILED;
}

int RegistryAccess::delKey(int root, const QString &key)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->delKey(this, root, key) : NATIVE_FAILED;
}

int RegistryAccess::delEntry(int root, const QString &key, const QString &entry)
{
    std::scoped_lock guard(lock());
    auto *library = registryAccessVex();
    return library ? library->delEntry(this, root, key, entry) : NATIVE_FAILED;
}

void RegistryAccess::resetLibraryForTest()
{
    registryAccessLibrary().resetForTest();
}

} // namespace kelp::foundation
