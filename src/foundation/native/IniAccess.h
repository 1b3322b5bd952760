// Wrapper of the win.ini library "VexIni7" (profile strings of the engine core). Process-wide
// singleton with the application logger; any thread, calls are not serialised.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QString>

namespace kelp::foundation {

class IniAccess : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static IniAccess &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Section and key are single names and the value one line; anything else is refused
    // (reported, NATIVE_FAILED).
    int setWinIniString(const QString &section, const QString &key, const QString &value);
    // The value, or defaultText when the key is missing.
    QString getWinIniString(const QString &section, const QString &key,
                            const QString &defaultText);

private:
    IniAccess();
};

} // namespace kelp::foundation
