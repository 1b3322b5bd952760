// The contract between Kelp's wrapper classes and the native "Vex" libraries (our stand-ins on
// this platform). Each library is a shared object that exports one C factory, KELP_VEX_FACTORY,
// returning the library's single interface object; the interface's virtual operations are the
// library's operations. Every operation that can report back takes the caller's callback object
// (the wrapper itself) as its first argument, and calls it on the calling thread during the call.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::vex {

// Result codes shared by every library operation that returns an int.
inline constexpr int VEX_SUCCESS = 0;
inline constexpr int VEX_FAILED = -1;
inline constexpr int VEX_CANCEL = -2;
inline constexpr int VEX_RETRY_ERROR = -3;

// Bumped whenever an interface in this folder changes incompatibly; a library built against
// another version refuses to hand out its object.
inline constexpr int VEX_INTERFACE_VERSION = 1;

// Name of the C factory every library exports: void *kelpVexCreate(int interfaceVersion).
inline constexpr const char *VEX_FACTORY_SYMBOL = "kelpVexCreate";
using VexFactory = void *(*)(int interfaceVersion);

// What a library may ask of its caller while one operation runs.
class IfVexCallback {
public:
    virtual ~IfVexCallback() = default;
    virtual QString querySourcePath() = 0;
    virtual QString queryJobDir() = 0;
    virtual QString queryJobWorkDir() = 0;
    // true: stop the operation and return VEX_CANCEL.
    virtual bool queryCancel() = 0;
    virtual bool notifyProgress(int phase, int percent, int page) = 0;
    virtual void notifyLog(int level, const QString &text, const QString &file, int line) = 0;
    // Reports why the running operation fails, before it returns VEX_FAILED.
    virtual void notifyError(int id, int code, const QString &add, const QString &file,
                             int line) = 0;
};

// Base of every library interface: the library's own set-up and release.
class IfVexLibrary {
public:
    virtual ~IfVexLibrary() = default;
    virtual int initialize(IfVexCallback *callback) = 0;
    virtual void cleaning() = 0;
};

} // namespace kelp::vex

// Defines the factory of a library whose interface object is a function-local static of type T.
#define KELP_VEX_EXPORT_LIBRARY(T)                                                                 \
    extern "C" __attribute__((visibility("default"))) void *kelpVexCreate(int interfaceVersion)    \
    {                                                                                              \
        if (interfaceVersion != ::kelp::vex::VEX_INTERFACE_VERSION)                                \
            return nullptr;                                                                        \
        static T instance;                                                                         \
        return static_cast<::kelp::vex::IfVexLibrary *>(&instance);                                \
    }
