/*
 * Reads and writes win.ini strings through the VexIni7 library, with one process-wide wrapper
 * object that is handed to the library on each read and write. The library handle lives apart from
 * that object, and each call asks it for the interface; when none is available, a write fails and
 * a read gives the default text.
 */
#include "foundation/native/IniAccess.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"

#include "vex/VexIni7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &iniAccessLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexIni7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexIni7 *iniAccessVex()
{
    return iniAccessLibrary().getInterface<kelp::vex::IfVexIni7>();
}

} // namespace

IniAccess::IniAccess()
{
    i_oLogger = AppLogger::getLogger();
}

IniAccess &IniAccess::getInstance()
{
    IniAccess *made = &InstanceHolder<IniAccess>::get([] { return new IniAccess; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    iniAccessVex();
    return *made;
}

void IniAccess::disposeInstance()
{
    // Only the wrapper object is dropped; the library handle is a separate static and is not
    // touched.
    InstanceHolder<IniAccess>::dispose();
}

void IniAccess::initialize()
{
    IniAccess &instance = getInstance();
    if (auto *library = iniAccessVex())
        library->initialize(&instance);
}

void IniAccess::cleaning()
{
    // Works without getInstance(), so releasing the library does not create the wrapper again
    // after disposeInstance().
    if (auto *library = iniAccessVex())
        library->cleaning();
}

int IniAccess::setWinIniString(const QString &section, const QString &key, const QString &value)
{
    auto *library = iniAccessVex();
    return library ? library->setWinIniString(this, section, key, value) : NATIVE_FAILED;
}

QString IniAccess::getWinIniString(const QString &section, const QString &key,
                                   const QString &defaultText)
{
    auto *library = iniAccessVex();
    return library ? library->getWinIniString(this, section, key, defaultText) : defaultText;
}

} // namespace kelp::foundation
