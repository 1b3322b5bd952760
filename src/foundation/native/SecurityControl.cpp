/*
 * Asks the native library about the user's rights through a process-wide singleton, which also
 * receives the library's reports. The library object is a static apart from the singleton and
 * survives disposeInstance(). Each check fetches the interface again and answers false when there
 * is none.
 */
#include "foundation/native/SecurityControl.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"

#include "vex/VexScuCtrl7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &securityControlLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexScuCtrl7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexScuCtrl7 *securityControlVex()
{
    return securityControlLibrary().getInterface<kelp::vex::IfVexScuCtrl7>();
}

} // namespace

SecurityControl::SecurityControl()
{
    // Taken once at creation; a singleton made after disposeInstance() asks for the logger again.
    i_oLogger = AppLogger::getLogger();
}

SecurityControl &SecurityControl::getInstance()
{
    SecurityControl *made =
        &InstanceHolder<SecurityControl>::get([] { return new SecurityControl; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    securityControlVex();
    return *made;
}

void SecurityControl::disposeInstance()
{
    InstanceHolder<SecurityControl>::dispose();
}

void SecurityControl::initialize()
{
    // Comes first because the library needs the singleton as its callback.
    SecurityControl &instance = getInstance();
    if (auto *library = securityControlVex())
        library->initialize(&instance);
}

void SecurityControl::cleaning()
{
    // Goes straight to the library, so releasing it does not create a singleton.
    if (auto *library = securityControlVex())
        library->cleaning();
}

bool SecurityControl::checkImpersonateUser()
{
    auto *library = securityControlVex();
    // The null test runs first and short-circuits, so a missing library reads as a right not held.
    return library && library->checkImpersonateUser(this);
}

bool SecurityControl::checkImpersonateAccount()
{
    auto *library = securityControlVex();
    return library && library->checkImpersonateAccount(this);
}

bool SecurityControl::checkAdministrator()
{
    auto *library = securityControlVex();
    return library && library->checkAdministrator(this);
}

} // namespace kelp::foundation
