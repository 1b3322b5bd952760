// Reader of the "Setting" section and the step sections ("Exe.N") of "Module.list", the file
// beside the updater that drives an update. Made afresh by each user; a missing file is not an
// error: every text then reads as absent and every count as -1. GUI thread (the update run).
#pragma once

#include "updater/IniProfileFile.h"

#include <QtCore/QString>

namespace kelp::updater {

class CModuleList {
public:
    // exeFolder: the updater's own folder, which holds "Module.list" and the "Module" folder.
    explicit CModuleList(const QString &exeFolder);

    // "<exeFolder>/Module.list".
    static QString queryListPath(const QString &exeFolder);

    // Success only when both bounds are present (not empty).
    bool readOldVersionRange(QString &min, QString &max) const;
    bool readVersion(QString &text) const;
    // Counts are handed over whatever they are (-1 when missing); success means "not 0".
    bool readCount(int &count) const;
    bool readProcessCount(int &count) const;
    bool readExeParam(int step, QString &text) const;

    const QString &getExeFolder() const { return i_sExeFolder; }
    // false when the file is missing or could not be opened.
    bool isReadable() const { return i_oFile.exists(); }

    // Buffer widths of the texts, in characters with the terminating null.
    static constexpr int WIDTH_EXE_PARAM = 10;
    static constexpr int WIDTH_SHORT = 20;
    static constexpr int WIDTH_VERSION = 52;
    static constexpr int WIDTH_TEXT = 256;
    static constexpr int COUNT_MISSING = -1;

    // A text read into a buffer of width characters; present exactly when not empty.
    static bool readText(const IniProfileFile &file, const QString &section, const QString &key,
                         int width, QString &text);
    // A count (default -1); success exactly when the number is not 0.
    static bool readNumber(const IniProfileFile &file, const QString &section, const QString &key,
                           int &count);
    // "Exe.<step>", the section of a step.
    static QString stepSection(int step);

private:
    QString i_sExeFolder;
    IniProfileFile i_oFile;
};

} // namespace kelp::updater
