/*
 * Turns a step, folder or file number into a section and key of the module list and leaves the
 * lookup to CModuleList's static helpers. A step's DirCount, kept in its "Exe.N" section, bounds
 * the folder numbers to ask for, and a folder's MCount bounds the file numbers for readModule.
 */
#include "updater/CModuleDirList.h"

namespace kelp::updater {

namespace {

// The step is not part of the name, so each copy step counts its folders from the same "Dir.0".
QString dirSection(int folder)
{
    return QStringLiteral("Dir.%1").arg(folder);
}

} // namespace

CModuleDirList::CModuleDirList(const QString &exeFolder)
    : i_oFile(CModuleList::queryListPath(exeFolder))
{
}

bool CModuleDirList::readDirCount(int step, int &count) const
{
    return CModuleList::readNumber(i_oFile, CModuleList::stepSection(step),
                                   QStringLiteral("DirCount"), count);
}

bool CModuleDirList::readDirName(int folder, QString &text) const
{
    return CModuleList::readText(i_oFile, dirSection(folder), QStringLiteral("DirName"),
                                 CModuleList::WIDTH_TEXT, text);
}

// False when the folder has no InstName; the copy step then uses DirName for the target too.
bool CModuleDirList::readInstName(int folder, QString &text) const
{
    return CModuleList::readText(i_oFile, dirSection(folder), QStringLiteral("InstName"),
                                 CModuleList::WIDTH_TEXT, text);
}

bool CModuleDirList::readLang(int folder, QString &text) const
{
    return CModuleList::readText(i_oFile, dirSection(folder), QStringLiteral("Lang"),
                                 CModuleList::WIDTH_SHORT, text);
}

bool CModuleDirList::readMCompress(int folder, QString &text) const
{
    return CModuleList::readText(i_oFile, dirSection(folder), QStringLiteral("MCompress"),
                                 CModuleList::WIDTH_SHORT, text);
}

// A missing key gives true with a count of -1.
bool CModuleDirList::readMCount(int folder, int &count) const
{
    return CModuleList::readNumber(i_oFile, dirSection(folder), QStringLiteral("MCount"), count);
}

bool CModuleDirList::readModule(int folder, int file, QString &text) const
{
    return CModuleList::readText(i_oFile, dirSection(folder), QStringLiteral("Module.%1").arg(file),
                                 CModuleList::WIDTH_TEXT, text);
}

} // namespace kelp::updater
