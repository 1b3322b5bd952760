// The environment document "Env/AppEnv.xml" of the installation and the folder service every
// subsystem addresses its files through. The first object built becomes the process-wide instance
// (owned by the start-up sequence); any thread reads it, the job and retry values under its lock.
#pragma once

#include "settings/AbXmlProperty.h"
#include "settings/BeanClass.h"

#include "foundation/logging/IfAppEnv.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace kelp::foundation {
class IfPrinterEnv;
}

namespace kelp::settings {

class ModelItem;

// The engine libraries receive it as their environment document (IfVexEnv).
class XmlEnv : public AbXmlProperty, public foundation::IfAppEnv, public kelp::vex::IfVexEnv {
public:
    using WordSet = std::set<QString>;

    static constexpr const char *JAVA_NAME = "rip.properties.XmlEnv";
    static constexpr const char *MY_FILE_NAME = "AppEnv.xml";
    static constexpr const char *MY_VERSION = "1.15";

    static constexpr int IDX_JOB_THRD_LV0 = 0;
    static constexpr int IDX_JOB_THRD_LV1 = 1;
    static constexpr int IDX_JOB_THRD_LV2 = 2;
    static constexpr int IDX_UNIT_LEN_MM = 0;
    static constexpr int IDX_UNIT_LEN_INCH = 1;
    static constexpr int IDX_UNIT_TMPR_C = 0;
    static constexpr int IDX_UNIT_TMPR_K = 1;
    static constexpr int FLG_JOB_DEL_NONE = 0;
    static constexpr int FLG_JOB_DEL_SPL = 0x1;
    static constexpr int FLG_JOB_DEL_CMYK = 0x4;
    static constexpr int FLG_JOB_DEL_BIN = 0x8;
    static constexpr int FLG_JOB_DEL_ALL = FLG_JOB_DEL_SPL | FLG_JOB_DEL_CMYK | FLG_JOB_DEL_BIN;

    // Folder names, relative; "/" is the separator of this platform.
    static constexpr const char *SUB_FOLDER_BIN = "Bin";
    static constexpr const char *SUB_FOLDER_DRIVER = "Driver";
    static constexpr const char *SUB_FOLDER_PPD = "PPD";
    static constexpr const char *SUB_FOLDER_CPSI = "CPSI";
    static constexpr const char *SUB_FOLDER_CONDITION = "Condition";
    static constexpr const char *SUB_FOLDER_PROFILE = "Profile";
    static constexpr const char *SUB_FOLDER_PROFILE_CACHE = "Profile/Cache";
    static constexpr const char *SUB_FOLDER_INPUT_PROFILE = "Profile/Input";
    static constexpr const char *SUB_FOLDER_DEV_PROFILE = "Profile/Device";
    static constexpr const char *SUB_FOLDER_ADJ = "Adjust";
    static constexpr const char *SUB_FOLDER_ADJ_COLOR = "Adjust/Color";
    static constexpr const char *SUB_FOLDER_ADJ_SEP = "Adjust/Separation";
    static constexpr const char *SUB_FOLDER_ADJ_DEVICE = "Adjust/Device";
    static constexpr const char *SUB_FOLDER_ADJ_AREA = "Adjust/Area";
    static constexpr const char *SUB_FOLDER_ADJ_REPLACE = "Adjust/Replace";
    static constexpr const char *SUB_FOLDER_ADJ_SP_COLOR = "Adjust/SpecialColor";
    static constexpr const char *SUB_FOLDER_ENV = "Env";
    static constexpr const char *SUB_FOLDER_APP_LOG = "Log";
    static constexpr const char *SUB_FOLDER_LOCALIZE = "Localize";
    static constexpr const char *SUB_FOLDER_SOUND = "Wav";
    static constexpr const char *SUB_FOLDER_IMAGE = "Image";
    static constexpr const char *SUB_FOLDER_HOT = "Hot";
    static constexpr const char *SUB_FOLDER_ORB = "Orb";
    static constexpr const char *SUB_FOLDER_BAK = "Backup";
    static constexpr const char *SUB_FOLDER_TMP = "Tmp";
    static constexpr const char *SUB_FOLDER_PRN = "Printer";
    static constexpr const char *JOB_FOLDER_ROOT = "Jobs";
    static constexpr const char *SUB_FOLDER_ORG = "Org";
    static constexpr const char *SUB_FOLDER_LAY = "Layout";
    static constexpr const char *SUB_FOLDER_HST = "History";
    static constexpr const char *SUB_FOLDER_VQX = "VQX";
    static constexpr const char *SUB_FOLDER_ERR = "Err";

    static constexpr const char *ORB_MONITOR_NAME = "VEX DOV Port";
    static constexpr const char *ORB_MONITOR_DLL = "DovMon.dll";
    static constexpr const char *ORB_MONITOR_UI_DLL = "DovMonUi.dll";
    static constexpr const char *ORB_PPD_BASE_NAME = "PRDOV2{0}.PPD";
    static constexpr const char *CPSI_MONITOR_NAME = "VEX RIP Port";
    static constexpr const char *CPSI_MONITOR_DLL = "VexRipMon.dll";
    static constexpr const char *CPSI_PPD_BASE_NAME = "PRQSNK{0}.PPD";

    // The first object becomes the process-wide instance and reads the installation folder from
    // the registry; throws std::runtime_error when "InstallDir" is missing. Later objects are
    // bare documents for the decoder to fill.
    XmlEnv();
    ~XmlEnv() override;

    static XmlEnv *getInstance();
    static void disposeInstance();
    // Test seam: forgets the instance and puts back the environment seam it replaced.
    static void resetForTest();
    static QString getFileName();
    static QString getXmlSubPath();
    static const BeanClass &xmlEnvClass();

    const BeanClass &beanClass() const override { return xmlEnvClass(); }
    std::unique_ptr<AbXmlProperty> clone() const override;
    bool equals(const AbXmlProperty *other) const override;
    // The defaults of the values the load refused as damage: a job root past the longest path,
    // a model code or name past the longest name a document keeps.
    void fillRefusedValues() override;
    void copy(AbXmlProperty *target) const override;

    // IfAppEnv: queryAppLogDir_() and queryLocalizeDir_() come from the folder tree below.
    int getLengthUnit() const override;
    int queryRipNotifySleep_() const override;

#define KELP_ENV_TEXT(Name, field)                                                               \
    QString get##Name() const                                                                   \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field;                                                                            \
    }                                                                                            \
    void set##Name(const QString &value)                                                        \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        field = value;                                                                           \
    }
#define KELP_ENV_VALUE(Type, Name, field)                                                        \
    std::optional<Type> get##Name() const                                                       \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field;                                                                            \
    }                                                                                            \
    void set##Name(std::optional<Type> value)                                                   \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        field = value;                                                                           \
    }
    KELP_ENV_TEXT(ModelCode, i_sCdModel)
    KELP_ENV_TEXT(ModelSubCode, i_sSubCdModel)
    KELP_ENV_TEXT(ModelInnerCode, i_sInnerCdModel)
    KELP_ENV_TEXT(ModelName, i_sNameModel)
    KELP_ENV_TEXT(ModelInnerName, i_sNameInnerModel)
    KELP_ENV_TEXT(JobRootDirectory, i_sJobRootDir)
    KELP_ENV_VALUE(int, OutputPort, i_cdPort)
    KELP_ENV_VALUE(int, DiskKeepGb, i_zDiskKeepGb)
    KELP_ENV_VALUE(int, LongEdgePreviewSize, i_dtLongEdgePreviewSize)
    KELP_ENV_VALUE(int, CpsiMemoryLevel, i_lvCpsiMemory)
    KELP_ENV_VALUE(int, CpsiMemoryUnit, i_zCpsiAllocUnitMb)
    KELP_ENV_VALUE(int, JobThreading, i_idxThreading)
    KELP_ENV_VALUE(int, JobMaxPreRipParallel, i_maxPreRipParallel)
    KELP_ENV_VALUE(int, JobMaxRipParallel, i_maxRipParallel)
    KELP_ENV_VALUE(int, JobMaxPrintParallel, i_maxPrintParallel)
    KELP_ENV_VALUE(bool, CheckPrintOnline, i_bCheckPrintOnline)
    KELP_ENV_VALUE(int, JobDeleteFlags, i_fgJobDelete)
    KELP_ENV_VALUE(bool, RipPrintCreateCmyk, i_bRipPrintCreateCmyk)
    KELP_ENV_VALUE(bool, RipPrintCreateBinary, i_bRipPrintCreateBin)
    KELP_ENV_VALUE(bool, CalculateInkConsumption, i_bCalcInkConsumption)
    KELP_ENV_VALUE(int, TemperatureUnit, i_idxTemprUnit)
    KELP_ENV_VALUE(int, PrinterStatusInterval, i_tmPrinterStatIntvlSec)
    KELP_ENV_VALUE(bool, ShowToolTip, i_bShowToolTip)
    KELP_ENV_VALUE(int, PrinterSendErrorRetryCounts, i_rtryPrnSendErr)
    KELP_ENV_VALUE(int, PrinterSendErrorRetryInterval, i_tmPrnSendErrIntvlMsec)
    KELP_ENV_VALUE(int, ConditionPrintFontSize, i_cdtprnFontSize)
    KELP_ENV_VALUE(int, PrinterPowerOffTimer, i_tmPrinterPowerOffTimerMin)
    KELP_ENV_VALUE(int, RipNotifySleep, i_tmRipNotifySleep)
#undef KELP_ENV_TEXT
#undef KELP_ENV_VALUE
    // The stored length unit; null when never set (getLengthUnit answers 0 then).
    std::optional<int> getLengthUnitValue() const
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        return i_idxLengthUnit;
    }
    void setLengthUnit(std::optional<int> value)
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        i_idxLengthUnit = value;
    }
    // The ignore patterns; copies share the set object, clones get their own.
    std::shared_ptr<WordSet> getIgnoreHotDetectionWords() const
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        return i_sIgnoreHotDetectionWord_s;
    }
    void setIgnoreHotDetectionWords(std::shared_ptr<WordSet> words)
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        i_sIgnoreHotDetectionWord_s = std::move(words);
    }

    int queryDiskKeepGb() const;
    qint64 queryDiskKeepByte() const;
    bool queryRipAndPrintCmykFileCreate() const override;
    QString queryProfileFolder() const override { return queryProfileDir(); }
    bool queryRipAndPrintBinaryFileCreate() const;
    bool queryCalculateInkConsumption() const override;
    int queryPrinterSendErrorRetryCounts() const;
    int queryPrinterSendErrorRetryInterval() const;
    int queryConditionPrintFontSize() const;
    int queryLongEdgePreviewSize() const;
    int queryOutputPort() const;
    QString queryModelCode() const { return getModelCode(); }
    QString queryModelSubCode() const { return getModelSubCode(); }
    QString queryModelInnerCode() const { return getModelInnerCode(); }
    QString queryModelCodes() const;
    QString getJobDrive() const;

    // Writes the engine-core memory settings to the current user's key; true when both writes
    // succeeded.
    bool updateRegistry() const;
    bool savePrinterProperty();
    // Makes this document (normally a clone) address another model's folders.
    void changeModel(const foundation::IfPrinterEnv &item);

    // Folder tree. Queries only compute paths; none creates, checks or normalises anything.
    QString getRootDirectory() const
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        return i_sRootDir;
    }
    QString getRootDirectory_() const;
    QString getJobRootDirectory_() const;
    static QString getJobRootPrefix();
    QString getDefaultJobRootDir() const;

#define KELP_ENV_DIR(Name, sub)                                                                  \
    QString query##Name() const { return underRoot(QString::fromLatin1(sub)); }                  \
    QString query##Name##_() const { return query##Name() + sep(); }
#define KELP_ENV_DIR_P(Name, sub)                                                                \
    KELP_ENV_DIR(Name, sub)                                                                      \
    static QString query##Name##Prefix() { return QString::fromLatin1(sub); }
    KELP_ENV_DIR(BinDir, SUB_FOLDER_BIN)
    KELP_ENV_DIR(DriverDir, SUB_FOLDER_DRIVER)
    KELP_ENV_DIR(PpdDir, SUB_FOLDER_PPD)
    KELP_ENV_DIR(CpsiDir, SUB_FOLDER_CPSI)
    KELP_ENV_DIR(PrinterRootDir, SUB_FOLDER_PRN)
    KELP_ENV_DIR_P(ConditionTopDir, SUB_FOLDER_CONDITION)
    KELP_ENV_DIR_P(ProfileDir, SUB_FOLDER_PROFILE)
    KELP_ENV_DIR_P(ProfileCacheDir, SUB_FOLDER_PROFILE_CACHE)
    KELP_ENV_DIR_P(InputProfileDir, SUB_FOLDER_INPUT_PROFILE)
    KELP_ENV_DIR_P(DeviceProfileDir, SUB_FOLDER_DEV_PROFILE)
    KELP_ENV_DIR_P(AdjustRootDir, SUB_FOLDER_ADJ)
    KELP_ENV_DIR_P(EnvDir, SUB_FOLDER_ENV)
    KELP_ENV_DIR_P(AppLogDir, SUB_FOLDER_APP_LOG)
    KELP_ENV_DIR_P(LocalizeDir, SUB_FOLDER_LOCALIZE)
    KELP_ENV_DIR_P(SoundDir, SUB_FOLDER_SOUND)
    KELP_ENV_DIR_P(ImageDir, SUB_FOLDER_IMAGE)
    KELP_ENV_DIR_P(HotRootDir, SUB_FOLDER_HOT)
    KELP_ENV_DIR_P(OrbRootDir, SUB_FOLDER_ORB)
    KELP_ENV_DIR_P(BackupDir, SUB_FOLDER_BAK)
    KELP_ENV_DIR_P(TmpDir, SUB_FOLDER_TMP)
#undef KELP_ENV_DIR_P
#undef KELP_ENV_DIR
    static QString queryPpdDesc() { return QString::fromLatin1(SUB_FOLDER_PPD); }

#define KELP_ENV_MODEL_DIR(Name, PrefixName, sub)                                                \
    QString query##Name() const { return modelDir(sub); }                                       \
    QString query##Name##_() const { return query##Name() + sep(); }                            \
    QString PrefixName() const { return modelPrefix(sub); }
    KELP_ENV_MODEL_DIR(ColorAdjustDir, queryColorAdjustDirPrefix, SUB_FOLDER_ADJ_COLOR)
    KELP_ENV_MODEL_DIR(SeparationAdjustDir, qeurySeparationAdjustDirPrefix, SUB_FOLDER_ADJ_SEP)
    KELP_ENV_MODEL_DIR(DeviceAdjustDir, queryDeviceAdjustDirPrefix, SUB_FOLDER_ADJ_DEVICE)
    KELP_ENV_MODEL_DIR(PrintAreaDir, queryPrintAreaDirPrefix, SUB_FOLDER_ADJ_AREA)
    KELP_ENV_MODEL_DIR(ColorReplaceDir, queryColorReplaceDirPrefix, SUB_FOLDER_ADJ_REPLACE)
    KELP_ENV_MODEL_DIR(SpecialColorAdjustDir, querySpecialColorAdjustDirPrefix,
                       SUB_FOLDER_ADJ_SP_COLOR)
#undef KELP_ENV_MODEL_DIR

    QString queryPrinterDir(int printerNo) const;
    QString queryPrinterDir_(int printerNo) const;
    QString queryPrinterEnvDir(int printerNo) const;
    QString queryPrinterEnvDir_(int printerNo) const;
    QString queryConditionRootDir(int printerNo) const;
    QString queryConditionRootDir_(int printerNo) const;
    QString queryConditionDir(int printerNo, int method) const;
    QString queryConditionDir_(int printerNo, int method) const;
    QString queryConditionRootDirPrefix(int printerNo) const;
    QString queryConditionPrefix(int printerNo, int method) const;

    QString getOrgRootDir() const;
    QString getOrgRootDir_() const;
    QString getOrgDir(int method) const;
    QString getOrgDir_(int method) const;
    QString getLayoutRootDir() const;
    QString getLayoutRootDir_() const;
    QString getLayoutDir(int method) const;
    QString getLayoutDir_(int method) const;
    QString getHistoryRootDir() const;
    QString getHistoryRootDir_() const;
    QString getErrRootDir() const;
    QString getErrRootDir_() const;
    QString getErrDir(int method) const;
    QString getErrDir_(int method) const;
    static QString getOrgRootDirPrefix();
    static QString getOrgDirPrefix(int method);
    static QString getLayoutRootDirPrefix();
    static QString getLayoutDirPrefix(int method);
    static QString getHistoryRootDirPrefix();
    static QString getErrRootDirPrefix();
    static QString getErrDirPrefix(int method);

    QString getVqxHotDir() const;
    static QString getVqxDescription();

    static QString getPortMonitorName();
    static QString queryPortMonitorName() { return getPortMonitorName(); }
    static QString getPortMonitorFileName();
    static QString queryPortMonitorFileName() { return getPortMonitorFileName(); }
    static QString getPortMonitorUiFileName();
    static QString queryPortMonitorUiFileName() { return getPortMonitorUiFileName(); }
    static QString getPpdFileName();
    static QString queryPpdFileName() { return getPpdFileName(); }

    // Windows folders, from the folder the native file library reports. Worked out once on the
    // first call of any of them; while the library reports none they stay empty and the next
    // call asks again. Any thread.
    static QString getWindowsDirectory();
    static QString getWindowsDirectory_();
    static QString getSystem32Directory();
    static QString getSystem32Directory_();
    static QString getDriversDirectory();
    static QString getDriversDirectory_();
    static QString getSpoolDriverDirectory();
    static QString getSpoolDriverDirectory_();
    static QString getMediaDirectory();
    static QString getMediaDirectory_();
    // Forgets the Windows folders, so the next query asks the library again (tests).
    static void resetWindowsDirectories();

protected:
    XmlEnv(const XmlEnv &other);

    void _setDefaults() override;
    // The defaults of every absent value, without touching the file version.
    void _fillDefaults();
    bool _versionChange(const QString &storedVersion, const QString &classVersion) override;
    bool _upTo_1_09();
    bool _upTo_1_10();

private:
    static QString sep() { return QStringLiteral("/"); }
    QString underRoot(const QString &sub) const { return getRootDirectory_() + sub; }
    QString modelDir(const char *sub) const;
    QString modelPrefix(const char *sub) const;
    // Replaces words of the ignore set by their anchored forms; an absent set has nothing to
    // convert.
    void _replaceWords(const QList<std::pair<QString, QString>> &replacements);

    mutable std::recursive_mutex i_oLock;
    QString i_sRootDir;

    QString i_sCdModel;
    QString i_sSubCdModel;
    QString i_sInnerCdModel;
    QString i_sNameModel;
    QString i_sNameInnerModel;
    QString i_sJobRootDir;
    std::optional<int> i_cdPort;
    std::optional<int> i_zDiskKeepGb;
    std::optional<int> i_dtLongEdgePreviewSize;
    std::optional<int> i_lvCpsiMemory;
    std::optional<int> i_zCpsiAllocUnitMb;
    std::optional<int> i_idxThreading;
    std::optional<int> i_maxPreRipParallel;
    std::optional<int> i_maxRipParallel;
    std::optional<int> i_maxPrintParallel;
    std::optional<bool> i_bCheckPrintOnline;
    std::optional<int> i_fgJobDelete;
    std::optional<bool> i_bRipPrintCreateCmyk;
    std::optional<bool> i_bRipPrintCreateBin;
    std::optional<bool> i_bCalcInkConsumption;
    std::optional<int> i_idxLengthUnit;
    std::optional<int> i_idxTemprUnit;
    std::optional<int> i_tmPrinterStatIntvlSec;
    std::optional<bool> i_bShowToolTip;
    std::optional<int> i_rtryPrnSendErr;
    std::optional<int> i_tmPrnSendErrIntvlMsec;
    std::optional<int> i_cdtprnFontSize;
    std::shared_ptr<WordSet> i_sIgnoreHotDetectionWord_s;
    std::optional<int> i_tmPrinterPowerOffTimerMin;
    std::optional<int> i_tmRipNotifySleep;
    // The environment seam this instance replaced, put back when it goes.
    foundation::IfAppEnv *i_pPreviousAppEnv = nullptr;
    bool i_bIsInstance = false;

    // Model attributes: what the capability table of this document's model says, read through
    // the installed model controler. The native libraries call these on the clone they get.
public:
    // The typed value of key in the capability table of this document's model (modelCode,
    // modelSubCode). Without a model controler, a table or the key, the failure goes to the
    // simple exception handler and the answer is 0 (false).
    int queryIntegerModelAttribute(const QString &key) const;
    float queryFloatModelAttribute(const QString &key) const;
    double queryDoubleModelAttribute(const QString &key) const;
    bool queryBooleanModelAttribute(const QString &key) const;
    // changeModel with a model record, which also carries the inner model name.
    void changeModel(const ModelItem &item);

private:
    template <class T, class Read>
    T _queryModelAttribute(const QString &key, Read read) const;
};

} // namespace kelp::settings
