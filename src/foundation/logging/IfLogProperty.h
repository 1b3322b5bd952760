// What a logger reads of its log settings file ("ConsoleOutput", "FileOutput", "FileSize",
// "FileCount", "Level", "FileName"). The settings store's log settings classes implement it;
// read on the thread that configures the logger.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfLogProperty {
public:
    virtual ~IfLogProperty() = default;

    virtual bool isConsoleOutput() const = 0;
    virtual bool isFileOutput() const = 0;
    // Size limit of one log file in bytes.
    virtual int getFileSize() const = 0;
    // Number of files in the rotation.
    virtual int getFileCount() const = 0;
    // Level name as stored; the loggers accept the exact upper-case names only.
    virtual QString getLevel() const = 0;
    // Application log folder followed by "FileName".
    virtual QString getLogfilePath() const = 0;
};

} // namespace kelp::foundation
