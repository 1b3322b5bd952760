// Reader of the shortcut sections ("SK.N") of "Module.list": which existing shortcut to rewrite
// and with what. Made afresh for each shortcut step. GUI thread (the update run).
#pragma once

#include "updater/CModuleList.h"

#include <optional>

namespace kelp::updater {

class CShortcutList {
public:
    // The parameters of one shortcut; a parameter is set exactly when the list gives it.
    struct Params {
        std::optional<QString> oPath;        // "SKParam.P", joined to the installation folder
        std::optional<QString> oArguments;   // "SKParam.A"
        std::optional<QString> oWorkingDir;  // "SKParam.W", joined to the installation folder
        std::optional<QString> oDescription; // "SKParam.D"
        std::optional<QString> oNewName;     // "SKParam.N" with ".lnk"
        // A path or name left the installation or named more than one file: do not use.
        bool bRefused = false;
    };

    explicit CShortcutList(const QString &exeFolder);

    bool readSKCount(int step, int &count) const;
    bool readSKName(int index, QString &text) const;
    Params readSKParams(int index, const QString &installFolder) const;

private:
    IniProfileFile i_oFile;
};

} // namespace kelp::updater
