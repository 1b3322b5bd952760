// One native "Vex" library of a wrapper class: found by name in the native-library folder,
// loaded once, kept loaded until the process ends, and asked for its interface object. A
// library that cannot be loaded follows the fixed failure policy. Owned by its wrapper class
// (a function-local static); any thread.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <mutex>

class QLibrary;

namespace kelp::vex {
class IfVexLibrary;
}

namespace kelp::foundation {

class NativeLibrary {
public:
    explicit NativeLibrary(const QString &name);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary &) = delete;
    NativeLibrary &operator=(const NativeLibrary &) = delete;

    const QString &getName() const { return i_sName; }

    // The library's interface object, loading the library on the first call. When it cannot
    // be loaded the failure policy runs once (see isContinuedWithoutLibrary) and this and every
    // later call answer nullptr, so the wrapper's calls fail softly.
    kelp::vex::IfVexLibrary *load();
    // The interface as the wrapper's own type; nullptr when not loaded or when the library
    // offers another interface.
    template <class T>
    T *getInterface()
    {
        return dynamic_cast<T *>(load());
    }
    bool isLoaded() const;

    // The folder the libraries are loaded from: KELP_NATIVE_DIR when set, else the folder of
    // the running program (the installation's "Bin").
    static QString queryNativeDir();
    // Maps the libraries the start-up checks and the native libraries' set-up load, from the
    // native-library folder, ahead of their wrappers' first load and in the order the start
    // needs them, quietly: one that does not load here is left to its wrapper's load, which
    // reports it. Nothing is set up: each library's initialize stays with the start's fixed
    // order. The registry, process and file libraries, which the start loads before this could
    // help, and the printer-server socket, which only a debug setting starts, are left out.
    static void preloadStartLibraries();
    // The registry and message libraries: without them the program says so on the console and
    // goes on. Any other missing library shows "EJ1_DLL000_LOAD" and ends the program (status 1).
    static bool isContinuedWithoutLibrary(const QString &name);

    // Tests share one process: the next load() looks for the library again (in the then
    // current folder). A library already mapped stays mapped.
    void resetForTest();

private:
    void _reportLoadFailure(const QString &reason) const;

    const QString i_sName;
    mutable std::mutex i_oLock;
    std::unique_ptr<QLibrary> i_oLibrary;
    kelp::vex::IfVexLibrary *i_pInterface = nullptr;
    bool i_bTried = false;
};

} // namespace kelp::foundation
