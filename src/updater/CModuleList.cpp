/*
 * Looks up texts and counts of the module list through two static helpers, which the folder and
 * shortcut readers also use, so that an absent entry means the same to each of them. The path is
 * built once, in the constructor.
 */
#include "updater/CModuleList.h"

namespace kelp::updater {

namespace {

const QString c_sSetting = QStringLiteral("Setting");

} // namespace

CModuleList::CModuleList(const QString &exeFolder)
    : i_sExeFolder(exeFolder), i_oFile(queryListPath(exeFolder))
{
}

QString CModuleList::queryListPath(const QString &exeFolder)
{
    return exeFolder + QStringLiteral("/Module.list");
}

// A missing key and an empty value look alike here: both give false, and text is overwritten
// either way.
bool CModuleList::readText(const IniProfileFile &file, const QString &section, const QString &key,
                           int width, QString &text)
{
    text = file.readString(section, key, width);
    return !text.isEmpty();
}

// A missing key yields -1 and therefore true; a loop on "step < count" then runs zero times.
bool CModuleList::readNumber(const IniProfileFile &file, const QString &section,
                             const QString &key, int &count)
{
    count = file.readInt(section, key, COUNT_MISSING);
    return count != 0;
}

QString CModuleList::stepSection(int step)
{
    return QStringLiteral("Exe.%1").arg(step);
}

bool CModuleList::readOldVersionRange(QString &min, QString &max) const
{
    // Both reads happen before the results are combined, so max is filled even when min is absent.
    const bool hasMin = readText(i_oFile, c_sSetting, QStringLiteral("OldVersion.min"),
                                 WIDTH_VERSION, min);
    const bool hasMax = readText(i_oFile, c_sSetting, QStringLiteral("OldVersion.max"),
                                 WIDTH_VERSION, max);
    return hasMin && hasMax;
}

bool CModuleList::readVersion(QString &text) const
{
    return readText(i_oFile, c_sSetting, QStringLiteral("Version"), WIDTH_VERSION, text);
}

bool CModuleList::readCount(int &count) const
{
    return readNumber(i_oFile, c_sSetting, QStringLiteral("Count"), count);
}

bool CModuleList::readProcessCount(int &count) const
{
    return readNumber(i_oFile, c_sSetting, QStringLiteral("ProcessCount"), count);
}

bool CModuleList::readExeParam(int step, QString &text) const
{
    return readText(i_oFile, stepSection(step), QStringLiteral("ExeParam"), WIDTH_EXE_PARAM, text);
}

} // namespace kelp::updater
