// "JobDir.properties" of a job folder: the printer and model the job belongs to, its layout
// folder, where its input file lies and how it arrived. Owned by the job folder handle; used on
// the thread that holds the handle (not locked).
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::jobmodel {

class PropJobDir : public settings::AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "JobDir.properties";
    static constexpr const char *MY_HEADER = "Job directory attribute";
    static constexpr const char *MY_VERSION = "1.04";

    static constexpr const char *KEY_PRINTER_NO = "PrinterNo";
    static constexpr const char *KEY_MODEL_CODE = "ModelCode";
    static constexpr const char *KEY_MODEL_SUB_CODE = "ModelSubCode";
    static constexpr const char *KEY_MODEL_INNER_CODE = "ModelInnerCode";
    static constexpr const char *KEY_LAYOUT_DIR = "LayoutDir";
    static constexpr const char *KEY_INPUT_DIR = "InputDir";
    static constexpr const char *KEY_INPUT_FILE = "InputFile";
    static constexpr const char *KEY_THROUGH_HOT = "ThroughHot";
    static constexpr const char *KEY_THROUGH_HOT_DIR = "ThroughHotDir";
    static constexpr const char *KEY_THROUGH_PRINTER_DRIVER = "ThroughPrinterDriver";
    // Versions before 1.01 kept the input file's full path here.
    static constexpr const char *KEY_INPUT_PATH = "InputPath";

    // Loads the folder's file (upgrading an old one), or fills the defaults in memory when there
    // is none; the handle saves it once it has set its values. Throws std::runtime_error when an
    // existing file cannot be loaded.
    explicit PropJobDir(const QString &jobFolder);
    ~PropJobDir() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }

    std::unique_ptr<settings::AbTextProperty> clone() const override;

protected:
    PropJobDir(const PropJobDir &other);

    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    void _splitInputPath();
};

} // namespace kelp::jobmodel
