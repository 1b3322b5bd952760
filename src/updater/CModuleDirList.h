// Reader of the folder sections ("Dir.N") of "Module.list": which module folder goes where, in
// which language, compressed or not, and its file names. Made afresh for each copy step. GUI
// thread (the update run).
#pragma once

#include "updater/CModuleList.h"

namespace kelp::updater {

class CModuleDirList {
public:
    explicit CModuleDirList(const QString &exeFolder);

    bool readDirCount(int step, int &count) const;
    bool readDirName(int folder, QString &text) const;
    bool readInstName(int folder, QString &text) const;
    bool readLang(int folder, QString &text) const;
    bool readMCompress(int folder, QString &text) const;
    bool readMCount(int folder, int &count) const;
    bool readModule(int folder, int file, QString &text) const;

private:
    IniProfileFile i_oFile;
};

} // namespace kelp::updater
