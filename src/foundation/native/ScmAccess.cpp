/*
 * Forwards Windows service requests to the native library through a process-wide singleton, which
 * is also the callback for the library's reports. The library object is a separate static, so
 * dropping the singleton does not unload it. Each request fetches the interface again and answers
 * NATIVE_FAILED or a null text when there is none.
 */
#include "foundation/native/ScmAccess.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/ServiceLogger.h"

#include "vex/VexScmAccs7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &scmAccessLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexScmAccs7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexScmAccs7 *scmAccessVex()
{
    return scmAccessLibrary().getInterface<kelp::vex::IfVexScmAccs7>();
}

} // namespace

ScmAccess::ScmAccess()
{
    i_oLogger = ServiceLogger::getLogger();
}

ScmAccess &ScmAccess::getInstance()
{
    // The constructor is private; the lambda may call it because it is written inside a member
    // function.
    ScmAccess *made = &InstanceHolder<ScmAccess>::get([] { return new ScmAccess; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    scmAccessVex();
    return *made;
}

void ScmAccess::disposeInstance()
{
    InstanceHolder<ScmAccess>::dispose();
}

void ScmAccess::initialize()
{
    // Creates the singleton if needed, as the library wants a callback object.
    ScmAccess &instance = getInstance();
    if (auto *library = scmAccessVex())
        library->initialize(&instance);
}

void ScmAccess::cleaning()
{
    // Needs no callback, so shut-down does not create the singleton again after it was dropped.
    if (auto *library = scmAccessVex())
        library->cleaning();
}

// The environment argument is unnamed because it is not passed on. The interval is in milliseconds
// but the timeout in seconds: 500 and 30 mean a look every half second for up to 30 seconds.
int ScmAccess::stopService(const IfAppEnv *, const QString &name, int watchInterval, int timeout)
{
    auto *library = scmAccessVex();
    return library ? library->stopService(this, name, watchInterval, timeout) : NATIVE_FAILED;
}

int ScmAccess::startService(const IfAppEnv *, const QString &name, int watchInterval,
                            int timeout)
{
    auto *library = scmAccessVex();
    return library ? library->startService(this, name, watchInterval, timeout) : NATIVE_FAILED;
}

int ScmAccess::isExistService(const IfAppEnv *, const QString &name, BOOLEAN &exists)
{
    auto *library = scmAccessVex();
    if (!library)
        return NATIVE_FAILED;
    bool found = false;
    const int result = library->isExistService(this, name, found);
    // The box is written only on success, so check the result before reading it.
    if (result == NATIVE_SUCCESS)
        exists.setboolean(found);
    return result;
}

QString ScmAccess::getServiceDisplayName(const QString &name)
{
    auto *library = scmAccessVex();
    return library ? library->getServiceDisplayName(this, name) : QString();
}

} // namespace kelp::foundation
