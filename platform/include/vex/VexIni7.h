// "VexIni7": the win.ini profile strings (an ini file in the installation on this platform).
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexIni7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexIni7";

    virtual int setWinIniString(IfVexCallback *cb, const QString &section, const QString &key,
                                const QString &value) = 0;
    virtual QString getWinIniString(IfVexCallback *cb, const QString &section, const QString &key,
                                    const QString &defaultText) = 0;
};

} // namespace kelp::vex
