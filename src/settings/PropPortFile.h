// Command-file port settings "OutPortFile.properties": where the printer-command data of a job
// is written as a file (a folder, or the printer-command hot folder) and whether the file is
// named after the time of printing. The job's clone carries the file name. Owned by the
// printer's environment record.
#pragma once

#include "settings/AbPropOutPort.h"

namespace kelp::settings {

class PropPortFile final : public AbPropOutPort {
public:
    static constexpr const char *MY_VERSION = "1.04";
    static constexpr const char *KEY_HOT_OUT = "HotOut";
    static constexpr const char *KEY_DIRECTORY = "Directory";
    static constexpr const char *KEY_AUTO_FILE_NAME = "AutoFileName";
    static constexpr const char *DEFAULT_FILE = "Default.vqx";

    explicit PropPortFile(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    // The command file of this (job's) settings: a name inside queryVqxFileDir, or a full path.
    void setVqxFileName(const QString &name);
    // Same as setVqxFileName; the name the port access uses for a chosen path.
    void setVqxFilePath(const QString &path) { setVqxFileName(path); }
    // queryVqxFileDir, a separator and the file name; the file itself when it is a full path.
    QString queryVqxFilePath() const override;
    // With "HotOut" the printer-command hot folder's folder; "Directory" otherwise, and also
    // when that hot folder does not exist.
    QString queryVqxFileDir() const;
    bool isAutoFileName() const;

protected:
    void _setDefaults() override;

private:
    PropPortFile(const PropPortFile &other) = default;

    QString i_sFile = QString::fromLatin1(DEFAULT_FILE);
};

} // namespace kelp::settings
