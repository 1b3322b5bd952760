// Base of the log settings files of the Env folder: console and file output, rotation size and
// count, level and log file name of one logger. Each file is a process-wide singleton that its
// logger reads when it configures itself (any thread, once); changes go through the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

#include "foundation/logging/IfLogProperty.h"

namespace kelp::settings {

class AbPropLog : public AbTextProperty, public foundation::IfLogProperty {
public:
    static constexpr const char *MY_VERSION = "1.03";
    static constexpr const char *KEY_CONSOLE_OUTPUT = "ConsoleOutput";
    static constexpr const char *KEY_FILE_OUTPUT = "FileOutput";
    static constexpr const char *KEY_FILE_SIZE = "FileSize";
    static constexpr const char *KEY_FILE_COUNT = "FileCount";
    static constexpr const char *KEY_LEVEL = "Level";
    static constexpr const char *KEY_FILE_NAME = "FileName";

    // The values a file gets for its missing keys; fileName nullptr: the file has no "FileName".
    struct Defaults {
        bool bConsoleOutput;
        bool bFileOutput;
        int iFileSize;
        int iFileCount;
        const char *sLevel;
        const char *sFileName;
    };

    // The application log folder followed by "FileName".
    QString getLogfilePath() const override;

    bool isConsoleOutput() const override;
    bool isFileOutput() const override;
    int getFileSize() const override;
    int getFileCount() const override;
    QString getLevel() const override;

protected:
    AbPropLog(const QString &fileName, const QString &header, const Defaults &defaults);
    AbPropLog(const AbPropLog &other) = default;

    // Loads the file, or writes it with the defaults. Called at the end of the concrete class's
    // constructor, so the upgrade steps of that class take part; any error leaves the defaults
    // in memory.
    void _initialize();

    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    virtual void _upTo_1_02();
    virtual void _upTo_1_03();

private:
    QString i_sFileName;
    Defaults i_oDefaults;
};

} // namespace kelp::settings
