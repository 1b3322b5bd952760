/*
 * Holds the environment document: model, job, print and unit settings, plus the folder paths built
 * from them. The first document constructed reads the installation folder from the registry, takes
 * the process-wide slot and installs itself as the application environment; later ones stay plain
 * data. A bean table drives comparison and copying, while version steps and defaults bring older
 * or incomplete content up to date. Two kinds of lock are used: the class lock for the slot, and
 * each document's recursive lock for its fields. Model attributes are looked up in the capability
 * table of the current model.
 */
#include "settings/XmlEnv.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/Controlers.h"
#include "settings/DocumentBounds.h"
#include "settings/ModelItem.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/native/IfPrinterEnv.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QLocale>

#include <stdexcept>
#include <typeinfo>

namespace kelp::settings {

namespace {

// Guards the instance slot. It is not recursive, so getInstance must not be called while it is
// held. As a function-local static it exists before its first use, whatever the start-up order.
std::mutex &xmlEnvClassLock()
{
    static std::mutex m;
    return m;
}

// Returns the pointer by reference so that callers can assign it. Hold xmlEnvClassLock for every
// read and write. The slot does not own the document.
XmlEnv *&instanceSlot()
{
    static XmlEnv *instance = nullptr;
    return instance;
}

// A text no longer than `most`: a longer one is damage, refused at load like a job document's.
template <typename Member>
BeanProperty textProperty(const char *name, Member member, void (*refuse)(Bean &),
                          qsizetype most = DocumentBounds::MAX_TEXT_LENGTH)
{
    // Null travels as an invalid variant and comes back as a null text, so "not given" stays
    // distinct from "". _fillDefaults depends on that difference: it replaces null texts only.
    return DocumentBounds::bounded(
        {QString::fromLatin1(name), BeanType::of(BeanKind::String),
         [member](const Bean &b) -> QVariant {
             const QString &v = static_cast<const XmlEnv &>(b).*member;
             return v.isNull() ? QVariant() : QVariant(v);
         },
         [member](Bean &b, const QVariant &v) {
             static_cast<XmlEnv &>(b).*member = v.isNull() ? QString() : v.toString();
         }},
        "environment document", DocumentBounds::soundText(most), refuse);
}

template <typename T, typename Member>
BeanProperty valueProperty(const char *name, BeanKind kind, Member member)
{
    // An unset optional travels as an invalid variant, and an invalid or null variant clears the
    // field. T must match the field's type, since it is named by the caller and not deduced.
    return {QString::fromLatin1(name), BeanType::of(kind),
            [member](const Bean &b) -> QVariant {
                const std::optional<T> &v = static_cast<const XmlEnv &>(b).*member;
                return v ? QVariant::fromValue(*v) : QVariant();
            },
            [member](Bean &b, const QVariant &v) {
                static_cast<XmlEnv &>(b).*member =
                    v.isValid() && !v.isNull() ? std::optional<T>(v.value<T>()) : std::nullopt;
            }};
}

// The locale whose customary length unit is the inch.
const QLocale &inchLocale()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

} // namespace

XmlEnv::XmlEnv()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    // A later document, such as a decoded one, gets only its version here; its root folder and
    // file path stay unset and the seam is left alone.
    if (getInstance() != nullptr)
        return;
    // The registry read logs on failure; it runs without the class lock so that nothing it
    // reaches can wait for this constructor.
    std::unique_ptr<foundation::RegistryAccess> ownRegistry;
    // Uses the shared registry object when there is one; otherwise a temporary one that lives
    // until the constructor ends.
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    if (registry == nullptr) {
        ownRegistry = std::make_unique<foundation::RegistryAccess>();
        registry = ownRegistry.get();
    }
    const QString root = registry->getSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                              QString::fromLatin1(
                                                  foundation::RegistryLiteral::RKEY_MP_ROOT),
                                              QStringLiteral("InstallDir"));
    // Throwing before the slot and the seam are touched leaves nothing to undo, which matters
    // because the destructor does not run for an object whose constructor failed.
    if (root.isEmpty())
        throw std::runtime_error("No registory(InstallDir).");
    // The slot is checked again under the lock, because two threads may both have found it empty
    // above. Only the first to get here registers.
    std::lock_guard<std::mutex> guard(xmlEnvClassLock());
    if (instanceSlot() != nullptr)
        return; // another thread registered its document meanwhile: this one stays bare
    // The root folder goes in first, because the folder queries used for the path start from it.
    i_sRootDir = root;
    i_sMyFullPath = queryEnvDir_() + getFileName();
    instanceSlot() = this;
    i_bIsInstance = true;
    // Remembered before the seam is replaced, so the destructor or resetForTest can put the former
    // environment back.
    i_pPreviousAppEnv = foundation::IfAppEnv::get();
    // The one seam a document fills itself: the process-wide document is made by the document
    // loader in the start's first step, and the file operations of that same load (their
    // loggers, the backup copy) already ask for its folders before the start could hand it on.
    foundation::IfAppEnv::install(this);
}

// Copies the fields but neither i_bIsInstance nor i_pPreviousAppEnv, so destroying a clone does
// not release the slot or the seam. A new field has to be added here by hand, or clones lose it.
XmlEnv::XmlEnv(const XmlEnv &other)
    : AbXmlProperty(other), i_sRootDir(other.i_sRootDir), i_sCdModel(other.i_sCdModel),
      i_sSubCdModel(other.i_sSubCdModel), i_sInnerCdModel(other.i_sInnerCdModel),
      i_sNameModel(other.i_sNameModel), i_sNameInnerModel(other.i_sNameInnerModel),
      i_sJobRootDir(other.i_sJobRootDir)
{
    std::lock_guard<std::recursive_mutex> guard(other.i_oLock);
    i_cdPort = other.i_cdPort;
    i_zDiskKeepGb = other.i_zDiskKeepGb;
    i_dtLongEdgePreviewSize = other.i_dtLongEdgePreviewSize;
    i_lvCpsiMemory = other.i_lvCpsiMemory;
    i_zCpsiAllocUnitMb = other.i_zCpsiAllocUnitMb;
    i_idxThreading = other.i_idxThreading;
    i_maxPreRipParallel = other.i_maxPreRipParallel;
    i_maxRipParallel = other.i_maxRipParallel;
    i_maxPrintParallel = other.i_maxPrintParallel;
    i_bCheckPrintOnline = other.i_bCheckPrintOnline;
    i_fgJobDelete = other.i_fgJobDelete;
    i_bRipPrintCreateCmyk = other.i_bRipPrintCreateCmyk;
    i_bRipPrintCreateBin = other.i_bRipPrintCreateBin;
    i_bCalcInkConsumption = other.i_bCalcInkConsumption;
    i_idxLengthUnit = other.i_idxLengthUnit;
    i_idxTemprUnit = other.i_idxTemprUnit;
    i_tmPrinterStatIntvlSec = other.i_tmPrinterStatIntvlSec;
    i_bShowToolTip = other.i_bShowToolTip;
    i_rtryPrnSendErr = other.i_rtryPrnSendErr;
    i_tmPrnSendErrIntvlMsec = other.i_tmPrnSendErrIntvlMsec;
    i_cdtprnFontSize = other.i_cdtprnFontSize;
    // A clone edits its own set; only copy() hands the set object over.
    if (other.i_sIgnoreHotDetectionWord_s)
        i_sIgnoreHotDetectionWord_s = std::make_shared<WordSet>(*other.i_sIgnoreHotDetectionWord_s);
    i_tmPrinterPowerOffTimerMin = other.i_tmPrinterPowerOffTimerMin;
    i_tmRipNotifySleep = other.i_tmRipNotifySleep;
}

// Plain documents leave at the flag. The slot and the seam are each compared with this object
// first, so a successor that has taken either one in the meantime is not thrown out.
XmlEnv::~XmlEnv()
{
    std::lock_guard<std::mutex> guard(xmlEnvClassLock());
    if (!i_bIsInstance)
        return;
    if (instanceSlot() == this)
        instanceSlot() = nullptr;
    // Loggers and handlers must never reach a destroyed document through the seam.
    if (foundation::IfAppEnv::get() == this)
        foundation::IfAppEnv::install(i_pPreviousAppEnv);
}

XmlEnv *XmlEnv::getInstance()
{
    std::lock_guard<std::mutex> guard(xmlEnvClassLock());
    return instanceSlot();
}

// Forgets the document without deleting it. Its flag and the seam stay as they are, so it still
// serves as the application environment until it is destroyed; the next document constructed takes
// the empty slot.
void XmlEnv::disposeInstance()
{
    std::lock_guard<std::mutex> guard(xmlEnvClassLock());
    instanceSlot() = nullptr;
}

// Unlike disposeInstance, this also takes the document off the seam and clears its flag, so its
// later destruction changes no shared state. The document itself is not deleted.
void XmlEnv::resetForTest()
{
    std::lock_guard<std::mutex> guard(xmlEnvClassLock());
    XmlEnv *env = instanceSlot();
    instanceSlot() = nullptr;
    if (env == nullptr)
        return;
    env->i_bIsInstance = false;
    if (foundation::IfAppEnv::get() == env)
        foundation::IfAppEnv::install(env->i_pPreviousAppEnv);
}

QString XmlEnv::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

QString XmlEnv::getXmlSubPath()
{
    return QString::fromLatin1(SUB_FOLDER_ENV) + sep() + getFileName();
}

// The table that comparison and copying walk: a stored field missing here is neither compared by
// equals nor carried over by copy. It is built once. The factory runs the default constructor, so
// a document decoded while the slot is empty becomes the process-wide instance.
const BeanClass &XmlEnv::xmlEnvClass()
{
    using K = BeanKind;
    // Captures nothing, so it converts to the plain function pointer that textProperty expects.
    const auto refuse = [](Bean &b) { static_cast<XmlEnv &>(b)._noteRefusedValue(); };
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlEnv>(); },
        {AbXmlProperty::versionProperty(),
         valueProperty<bool>("calculateInkConsumption", K::Boolean, &XmlEnv::i_bCalcInkConsumption),
         valueProperty<bool>("checkPrintOnline", K::Boolean, &XmlEnv::i_bCheckPrintOnline),
         valueProperty<int>("conditionPrintFontSize", K::Integer, &XmlEnv::i_cdtprnFontSize),
         valueProperty<int>("cpsiMemoryLevel", K::Integer, &XmlEnv::i_lvCpsiMemory),
         valueProperty<int>("cpsiMemoryUnit", K::Integer, &XmlEnv::i_zCpsiAllocUnitMb),
         valueProperty<int>("diskKeepGb", K::Integer, &XmlEnv::i_zDiskKeepGb),
         {QStringLiteral("ignoreHotDetectionWords"),
          BeanType::sortedSet(BeanType::of(K::String))
              .withMost(DocumentBounds::MAX_IGNORE_PATTERNS),
          [](const Bean &b) -> QVariant {
              const auto &words = static_cast<const XmlEnv &>(b).i_sIgnoreHotDetectionWord_s;
              // A missing set and an empty one are different values: the first is later filled
              // with the default patterns, the second means that no pattern was wanted.
              if (!words)
                  return QVariant();
              QVariantList list;
              for (const QString &w : *words)
                  list.append(w);
              return list;
          },
          [](Bean &b, const QVariant &v) {
              auto &words = static_cast<XmlEnv &>(b).i_sIgnoreHotDetectionWord_s;
              if (!v.isValid() || v.isNull()) {
                  words.reset();
                  return;
              }
              // A new set replaces the old one instead of being cleared and refilled, because
              // after copy() another document may hold the same set object.
              words = std::make_shared<WordSet>();
              for (const QVariant &w : v.toList())
                  words->insert(w.toString());
          }},
         valueProperty<int>("jobDeleteFlags", K::Integer, &XmlEnv::i_fgJobDelete),
         valueProperty<int>("jobMaxPreRipParallel", K::Integer, &XmlEnv::i_maxPreRipParallel),
         valueProperty<int>("jobMaxPrintParallel", K::Integer, &XmlEnv::i_maxPrintParallel),
         valueProperty<int>("jobMaxRipParallel", K::Integer, &XmlEnv::i_maxRipParallel),
         textProperty("jobRootDirectory", &XmlEnv::i_sJobRootDir, refuse,
                      DocumentBounds::MAX_PATH_LENGTH),
         valueProperty<int>("jobThreading", K::Integer, &XmlEnv::i_idxThreading),
         valueProperty<int>("lengthUnit", K::Integer, &XmlEnv::i_idxLengthUnit),
         valueProperty<int>("longEdgePreviewSize", K::Integer, &XmlEnv::i_dtLongEdgePreviewSize),
         textProperty("modelCode", &XmlEnv::i_sCdModel, refuse),
         textProperty("modelInnerCode", &XmlEnv::i_sInnerCdModel, refuse),
         textProperty("modelInnerName", &XmlEnv::i_sNameInnerModel, refuse),
         textProperty("modelName", &XmlEnv::i_sNameModel, refuse),
         textProperty("modelSubCode", &XmlEnv::i_sSubCdModel, refuse),
         valueProperty<int>("outputPort", K::Integer, &XmlEnv::i_cdPort),
         valueProperty<int>("printerPowerOffTimer", K::Integer, &XmlEnv::i_tmPrinterPowerOffTimerMin),
         valueProperty<int>("printerSendErrorRetryCounts", K::Integer, &XmlEnv::i_rtryPrnSendErr),
         valueProperty<int>("printerSendErrorRetryInterval", K::Integer,
                            &XmlEnv::i_tmPrnSendErrIntvlMsec),
         valueProperty<int>("printerStatusInterval", K::Integer, &XmlEnv::i_tmPrinterStatIntvlSec),
         valueProperty<bool>("ripPrintCreateBinary", K::Boolean, &XmlEnv::i_bRipPrintCreateBin),
         valueProperty<bool>("ripPrintCreateCmyk", K::Boolean, &XmlEnv::i_bRipPrintCreateCmyk),
         valueProperty<int>("ripNotifySleep", K::Integer, &XmlEnv::i_tmRipNotifySleep),
         valueProperty<bool>("showToolTip", K::Boolean, &XmlEnv::i_bShowToolTip),
         valueProperty<int>("temperatureUnit", K::Integer, &XmlEnv::i_idxTemprUnit)},
        // Its ignore patterns at their bound, each of a file name's length, come to under 2 MB.
        DocumentBounds::MAX_DOCUMENT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlEnv::clone() const
{
    return std::unique_ptr<AbXmlProperty>(new XmlEnv(*this));
}

bool XmlEnv::equals(const AbXmlProperty *other) const
{
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    // Every stored property, by value and null-safe (null and "" differ, as a reload keeps
    // them); the installation folder is no property.
    for (const BeanProperty &p : xmlEnvClass().getProperties()) {
        // The getters cast to XmlEnv without a check, so a document of another class must have
        // been turned away by the base comparison above.
        if (!BeanXmlEncoder::valuesEqual(p.type, p.get(*this), p.get(*other)))
            return false;
    }
    return true;
}

// Brings the target to this document's values property by property. Fields outside the bean table,
// here the root folder, need their own step at the end.
void XmlEnv::copy(AbXmlProperty *target) const
{
    if (target == this)
        return;
    // The target is mostly the live environment, which other threads read while this runs: each
    // value is written under its lock, and only when it changes, so a reader sees the old value
    // or the new one.
    auto *env = target && typeid(*target) == typeid(*this) ? static_cast<XmlEnv *>(target) : nullptr;
    if (!env || env->i_sFileVersion != i_sFileVersion || env->i_sMyFullPath != i_sMyFullPath)
        AbXmlProperty::copy(target);
    // scoped_lock takes both locks without deadlock, even when another thread copies in the
    // opposite direction at the same time.
    std::scoped_lock guard(i_oLock, env->i_oLock);
    for (const BeanProperty &p : xmlEnvClass().getProperties()) {
        const QVariant value = p.get(*this);
        if (!BeanXmlEncoder::valuesEqual(p.type, p.get(*env), value))
            p.set(*env, value);
    }
    // Compares the pointers, not the words. When the words were equal the loop left the target's
    // own set in place, and when they differed its setter built a new one; either way both
    // documents share one set object from here on.
    if (env->i_sIgnoreHotDetectionWord_s != i_sIgnoreHotDetectionWord_s)
        env->i_sIgnoreHotDetectionWord_s = i_sIgnoreHotDetectionWord_s;
    if (env->i_sRootDir != i_sRootDir)
        env->i_sRootDir = i_sRootDir;
}

int XmlEnv::getLengthUnit() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // An unset unit reads as millimetres whatever the locale; the locale counts only when
    // _fillDefaults chooses a unit.
    return i_idxLengthUnit.value_or(IDX_UNIT_LEN_MM);
}

int XmlEnv::queryRipNotifySleep_() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_tmRipNotifySleep.value_or(0);
}

int XmlEnv::queryDiskKeepGb() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // Unset reads as 0, meaning nothing is kept free, whereas _fillDefaults stores 1.
    return i_zDiskKeepGb.value_or(0);
}

qint64 XmlEnv::queryDiskKeepByte() const
{
    // Widened before the shift: 3 GB is 3221225472 bytes, more than an int can hold.
    return static_cast<qint64>(queryDiskKeepGb()) << 30;
}

// Generates locked getters that answer false or 0 for an unset field. These are not the values of
// _fillDefaults: an unset retry count reads as 0, but once the defaults are filled in it is 3.
#define KELP_ENV_QUERY(Type, Name, field)                                                        \
    Type XmlEnv::Name() const                                                                    \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field.value_or(Type());                                                           \
    }
KELP_ENV_QUERY(bool, queryRipAndPrintCmykFileCreate, i_bRipPrintCreateCmyk)
KELP_ENV_QUERY(bool, queryRipAndPrintBinaryFileCreate, i_bRipPrintCreateBin)
KELP_ENV_QUERY(bool, queryCalculateInkConsumption, i_bCalcInkConsumption)
KELP_ENV_QUERY(int, queryPrinterSendErrorRetryCounts, i_rtryPrnSendErr)
KELP_ENV_QUERY(int, queryPrinterSendErrorRetryInterval, i_tmPrnSendErrIntvlMsec)
KELP_ENV_QUERY(int, queryConditionPrintFontSize, i_cdtprnFontSize)
KELP_ENV_QUERY(int, queryLongEdgePreviewSize, i_dtLongEdgePreviewSize)
#undef KELP_ENV_QUERY

int XmlEnv::queryOutputPort() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The same -1 that _fillDefaults stores, so an unset port and a defaulted one look alike to
    // callers.
    return i_cdPort.value_or(-1);
}

QString XmlEnv::queryModelCodes() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // Code and sub-code are joined without a separator, both read under one lock so that a model
    // change cannot mix the old and the new: "AB" and "1" give "AB1".
    return i_sCdModel + i_sSubCdModel;
}

QString XmlEnv::getJobDrive() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // Takes only the first character, so "d:/jobs" gives "D"; an empty job folder gives an empty
    // text.
    return i_sJobRootDir.left(1).toUpper();
}

// Writes the two memory settings to the current user's registry and succeeds only if both writes
// do. The second is tried even when the first fails, so one value may be new while the other is
// still old. Unset fields are written as 0.
bool XmlEnv::updateRegistry() const
{
    std::unique_ptr<foundation::RegistryAccess> ownRegistry;
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    if (registry == nullptr) {
        ownRegistry = std::make_unique<foundation::RegistryAccess>();
        registry = ownRegistry.get();
    }
    const QString key = QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT_) +
                        QStringLiteral("CPSI");
    const int hkcu = foundation::RegistryAccess::HKEY_CURRENT_USER;
    std::optional<int> level;
    std::optional<int> unit;
    {
        // Both values are copied out together, and the lock is released before the registry calls
        // so that other readers do not wait for them.
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        level = i_lvCpsiMemory;
        unit = i_zCpsiAllocUnitMb;
    }
    const bool levelOk = registry->setDwordEntry(hkcu, key, QStringLiteral("MemoryLevel"),
                                                 level.value_or(0)) ==
                         foundation::AbRipNativeParent::NATIVE_SUCCESS;
    const bool unitOk = registry->setDwordEntry(hkcu, key, QStringLiteral("MemoryUnitMb"),
                                                unit.value_or(0)) ==
                        foundation::AbRipNativeParent::NATIVE_SUCCESS;
    return levelOk && unitOk;
}

bool XmlEnv::savePrinterProperty()
{
    return saveProperty();
}

void XmlEnv::changeModel(const foundation::IfPrinterEnv &item)
{
    // One lock over all the assignments keeps the model codes consistent for readers. The inner
    // model name is not changed by this overload; the one taking a ModelItem sets it as well.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sCdModel = item.getCode();
    i_sSubCdModel = item.getSubCode();
    i_sInnerCdModel = item.getInnerCode();
    i_sNameModel = item.getModel();
}

// Fields that already have a value keep it, so running this after a load changes only what is
// still unset.
void XmlEnv::fillRefusedValues()
{
    _fillDefaults();
}

// Marks the content as being of the current version before filling it. The lock is taken again
// inside _fillDefaults, which works because it is recursive.
void XmlEnv::_setDefaults()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sFileVersion = i_sPropVersion;
    _fillDefaults();
}

// Fills gaps only, so it can be run repeatedly and after a partial load. Texts are tested for null
// rather than empty: a stored "" is a value and stays, for example as the inner code, where a null
// would become "00".
void XmlEnv::_fillDefaults()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    auto fillText = [](QString &field, const QString &value) {
        if (field.isNull())
            field = value;
    };
    fillText(i_sCdModel, QStringLiteral(""));
    fillText(i_sSubCdModel, QStringLiteral(""));
    fillText(i_sInnerCdModel, QStringLiteral("00"));
    fillText(i_sNameModel, QStringLiteral(""));
    fillText(i_sNameInnerModel, QStringLiteral(""));
    fillText(i_sJobRootDir, QStringLiteral(""));
    if (!i_cdPort) i_cdPort = -1;
    if (!i_zDiskKeepGb) i_zDiskKeepGb = 1;
    if (!i_dtLongEdgePreviewSize) i_dtLongEdgePreviewSize = 428;
    if (!i_lvCpsiMemory) i_lvCpsiMemory = 0;
    if (!i_zCpsiAllocUnitMb) i_zCpsiAllocUnitMb = 20;
    if (!i_idxThreading) i_idxThreading = IDX_JOB_THRD_LV2;
    if (!i_maxPreRipParallel) i_maxPreRipParallel = 1;
    if (!i_maxRipParallel) i_maxRipParallel = 1;
    if (!i_maxPrintParallel) i_maxPrintParallel = 1;
    if (!i_bCheckPrintOnline) i_bCheckPrintOnline = false;
    if (!i_fgJobDelete) i_fgJobDelete = FLG_JOB_DEL_NONE;
    if (!i_bRipPrintCreateCmyk) i_bRipPrintCreateCmyk = false;
    if (!i_bRipPrintCreateBin) i_bRipPrintCreateBin = false;
    if (!i_bCalcInkConsumption) i_bCalcInkConsumption = false;
    if (!i_idxLengthUnit)
        i_idxLengthUnit = QLocale() == inchLocale() ? IDX_UNIT_LEN_INCH : IDX_UNIT_LEN_MM;
    if (!i_idxTemprUnit) i_idxTemprUnit = IDX_UNIT_TMPR_C;
    if (!i_tmPrinterStatIntvlSec) i_tmPrinterStatIntvlSec = 10;
    if (!i_bShowToolTip) i_bShowToolTip = true;
    if (!i_rtryPrnSendErr) i_rtryPrnSendErr = 3;
    if (!i_tmPrnSendErrIntvlMsec) i_tmPrnSendErrIntvlMsec = 300;
    if (!i_cdtprnFontSize) i_cdtprnFontSize = 10;
    // These three patterns are also what the two version steps make of the old words, so a
    // converted document and a new one agree.
    if (!i_sIgnoreHotDetectionWord_s)
        i_sIgnoreHotDetectionWord_s = std::make_shared<WordSet>(
            WordSet{QStringLiteral("^AI Temp"), QStringLiteral("\\.tmp$"), QStringLiteral("^\\.")});
    if (!i_tmPrinterPowerOffTimerMin) i_tmPrinterPowerOffTimerMin = 5;
    if (!i_tmRipNotifySleep) i_tmRipNotifySleep = 0;
}

// The steps run oldest first, because the second rewrites words that the first produces. A
// document older than 1.09 passes through both, one at 1.09 only through the second. A failed step
// ends the change at once, and the base is not asked.
bool XmlEnv::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    if (_isVersionBelow(storedVersion, 1.09f) && !_upTo_1_09())
        return false;
    if (_isVersionBelow(storedVersion, 1.10f) && !_upTo_1_10())
        return false;
    return AbXmlProperty::_versionChange(storedVersion, classVersion);
}

// Each word is compared in its original form, so replacements do not chain: with a to b and b to
// c, the word a becomes b. Words that end up equal merge into one, as the result is a set. The set
// must exist; both callers test for it.
void XmlEnv::_replaceWords(const QList<std::pair<QString, QString>> &replacements)
{
    WordSet refilled;
    for (const QString &word : *i_sIgnoreHotDetectionWord_s) {
        QString kept = word;
        for (const auto &r : replacements) {
            if (word == r.first)
                kept = r.second;
        }
        refilled.insert(kept);
    }
    *i_sIgnoreHotDetectionWord_s = std::move(refilled);
}

// Turns plain words into anchored patterns: "AI Temp" becomes "^AI Temp" and ".tmp" becomes
// ".tmp$", while "^." is added. Words of the operator's own that match neither old form stay as
// they are. An exception is reported and answered with false.
bool XmlEnv::_upTo_1_09()
{
    bool result = false;
    try {
        // A file without the set has no old words to convert: the defaults give the patterns.
        if (i_sIgnoreHotDetectionWord_s) {
            _replaceWords({{QStringLiteral("AI Temp"), QStringLiteral("^AI Temp")},
                           {QStringLiteral(".tmp"), QStringLiteral(".tmp$")}});
            i_sIgnoreHotDetectionWord_s->insert(QStringLiteral("^."));
        }
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

// Escapes the dots left by the step before, since a bare dot in a regular expression stands for
// any character. "^." becomes "^\." and ".tmp$" becomes "\.tmp$"; a document without the set
// passes unchanged.
bool XmlEnv::_upTo_1_10()
{
    bool result = false;
    try {
        if (i_sIgnoreHotDetectionWord_s) {
            _replaceWords({{QStringLiteral("^."), QStringLiteral("^\\.")},
                           {QStringLiteral(".tmp$"), QStringLiteral("\\.tmp$")}});
        }
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

// ---- folder tree ----

QString XmlEnv::getRootDirectory_() const
{
    // Among the folder queries, a trailing underscore in the name means that the path ends with a
    // separator. Such a result can be extended directly; the form without it needs sep() first.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_sRootDir + sep();
}

QString XmlEnv::getJobRootDirectory_() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_sJobRootDir + sep();
}

// Relative to the installation folder. The Prefix methods of the job folders start from it, while
// their absolute forms start from the configured job folder, which may lie elsewhere.
QString XmlEnv::getJobRootPrefix()
{
    return QString::fromLatin1(JOB_FOLDER_ROOT);
}

QString XmlEnv::getDefaultJobRootDir() const
{
    return getRootDirectory_() + getJobRootPrefix();
}

QString XmlEnv::modelDir(const char *sub) const
{
    // The absolute form of modelPrefix: root folder, then sub, then the joined model codes. The
    // result follows the current model, so a path kept across changeModel still names the former
    // model's folder.
    return getRootDirectory_() + modelPrefix(sub);
}

QString XmlEnv::modelPrefix(const char *sub) const
{
    return QString::fromLatin1(sub) + sep() + queryModelCodes();
}

QString XmlEnv::queryPrinterDir(int printerNo) const
{
    // The number is padded to at least two digits and appended directly to the printer root: 3
    // ends the path with "03", 12 with "12".
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}{1,number,##00}"),
                                                 {queryPrinterRootDir_(), printerNo});
}

QString XmlEnv::queryPrinterDir_(int printerNo) const
{
    return queryPrinterDir(printerNo) + sep();
}

QString XmlEnv::queryPrinterEnvDir(int printerNo) const
{
    return queryPrinterDir_(printerNo) + QString::fromLatin1(SUB_FOLDER_ENV);
}

QString XmlEnv::queryPrinterEnvDir_(int printerNo) const
{
    return queryPrinterEnvDir(printerNo) + sep();
}

QString XmlEnv::queryConditionRootDir(int printerNo) const
{
    return queryPrinterDir_(printerNo) + QString::fromLatin1(SUB_FOLDER_CONDITION);
}

QString XmlEnv::queryConditionRootDir_(int printerNo) const
{
    return queryConditionRootDir(printerNo) + sep();
}

QString XmlEnv::queryConditionDir(int printerNo, int method) const
{
    // The path grows in fixed steps: printer folder, condition folder, then the method's prefix.
    // Each step is its own query, so a change to one moves everything below it.
    return queryConditionRootDir_(printerNo) + foundation::MethodLiteral::getMethodPrefix(method);
}

QString XmlEnv::queryConditionDir_(int printerNo, int method) const
{
    return queryConditionDir(printerNo, method) + sep();
}

// The number is ignored: this relative path is keyed by the current model, unlike
// queryConditionRootDir, which is keyed by the printer.
QString XmlEnv::queryConditionRootDirPrefix(int) const
{
    return QString::fromLatin1(SUB_FOLDER_CONDITION) + sep() + queryModelCodes();
}

QString XmlEnv::queryConditionPrefix(int printerNo, int method) const
{
    return queryConditionRootDirPrefix(printerNo) + sep() +
           foundation::MethodLiteral::getMethodPrefix(method);
}

// Makes three methods per job folder. For Org they are getOrgRootDir, getOrgRootDir_ with the
// closing separator, and getOrgRootDirPrefix, which is relative and needs no document because it
// does not use the configured job folder.
#define KELP_ENV_JOB_DIR(Name, sub)                                                              \
    QString XmlEnv::get##Name##RootDir() const                                                   \
    {                                                                                            \
        return getJobRootDirectory_() + QString::fromLatin1(sub);                                \
    }                                                                                            \
    QString XmlEnv::get##Name##RootDir_() const { return get##Name##RootDir() + sep(); }         \
    QString XmlEnv::get##Name##RootDirPrefix()                                                   \
    {                                                                                            \
        return getJobRootPrefix() + sep() + QString::fromLatin1(sub);                            \
    }
// These must come before the per-method folders below, whose bodies append to them. History gets
// root folders only; Org, Layout and Err are also divided by method.
KELP_ENV_JOB_DIR(Org, SUB_FOLDER_ORG)
KELP_ENV_JOB_DIR(Layout, SUB_FOLDER_LAY)
KELP_ENV_JOB_DIR(History, SUB_FOLDER_HST)
KELP_ENV_JOB_DIR(Err, SUB_FOLDER_ERR)
#undef KELP_ENV_JOB_DIR

#define KELP_ENV_JOB_METHOD_DIR(Name)                                                            \
    QString XmlEnv::get##Name##Dir(int method) const                                             \
    {                                                                                            \
        return get##Name##RootDir_() + foundation::MethodLiteral::getMethodPrefix(method);      \
    }                                                                                            \
    QString XmlEnv::get##Name##Dir_(int method) const { return get##Name##Dir(method) + sep(); } \
    QString XmlEnv::get##Name##DirPrefix(int method)                                             \
    {                                                                                            \
        return get##Name##RootDirPrefix() + sep() +                                              \
               foundation::MethodLiteral::getMethodPrefix(method);                               \
    }
KELP_ENV_JOB_METHOD_DIR(Org)
KELP_ENV_JOB_METHOD_DIR(Layout)
KELP_ENV_JOB_METHOD_DIR(Err)
#undef KELP_ENV_JOB_METHOD_DIR

QString XmlEnv::getVqxHotDir() const
{
    return queryHotRootDir() + sep() + QString::fromLatin1(SUB_FOLDER_VQX);
}

QString XmlEnv::getVqxDescription()
{
    return QString::fromLatin1(SUB_FOLDER_VQX);
}

QString XmlEnv::getPortMonitorName()
{
    return QString::fromLatin1(ORB_MONITOR_NAME);
}

QString XmlEnv::getPortMonitorFileName()
{
    return QString::fromLatin1(ORB_MONITOR_DLL);
}

QString XmlEnv::getPortMonitorUiFileName()
{
    return QString::fromLatin1(ORB_MONITOR_UI_DLL);
}

QString XmlEnv::getPpdFileName()
{
    // The language argument is fixed to EN and does not follow the system's language.
    return foundation::JavaMessageFormat::format(QString::fromLatin1(ORB_PPD_BASE_NAME),
                                                 {QStringLiteral("EN")});
}

namespace {

// The five folders are filled together and share one lock; an empty windows member marks the whole
// set as not yet known.
struct WindowsDirectories {
    std::mutex lock;
    QString windows;
    QString system32;
    QString drivers;
    QString spoolDrivers;
    QString media;
};

WindowsDirectories &windowsDirectories()
{
    static WindowsDirectories dirs;
    return dirs;
}

// Answers one folder of the set, asking the native library while the set is still empty.
QString windowsDirectory(QString WindowsDirectories::*member)
{
    WindowsDirectories &dirs = windowsDirectories();
    std::lock_guard guard(dirs.lock);
    // A failed query leaves the set empty, so the native library is asked again at the next call;
    // once it has answered, the set is kept until resetWindowsDirectories. The native call runs
    // under the lock, so threads arriving at the same time wait instead of asking twice.
    if (dirs.windows.isEmpty()) {
        const QString windows = foundation::NativeFileIo::getInstance().getWindowsDir();
        if (!windows.isEmpty()) {
            const QString sep = QStringLiteral("/");
            dirs.windows = windows;
            dirs.system32 = windows + sep + QStringLiteral("system32");
            dirs.drivers = dirs.system32 + sep + QStringLiteral("drivers");
            // Follows from the folder above: "C:/Windows" gives
            // "C:/Windows/system32/spool/drivers/w32x86/3".
            dirs.spoolDrivers = dirs.system32 + sep + QStringLiteral("spool") + sep +
                                QStringLiteral("drivers") + sep + QStringLiteral("w32x86") +
                                sep + QStringLiteral("3");
            dirs.media = windows + sep + QStringLiteral("Media");
        }
    }
    // Returned by value while the lock is held, so a reset on another thread cannot change the
    // caller's text.
    return dirs.*member;
}

// The form with a trailing separator; empty while the folder is unknown.
QString withSeparator(const QString &dir)
{
    // Without the test an unknown folder would turn into "/", which reads as the root of a drive.
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/");
}

} // namespace

QString XmlEnv::getWindowsDirectory()
{
    return windowsDirectory(&WindowsDirectories::windows);
}

QString XmlEnv::getWindowsDirectory_()
{
    return withSeparator(getWindowsDirectory());
}

QString XmlEnv::getSystem32Directory()
{
    return windowsDirectory(&WindowsDirectories::system32);
}

QString XmlEnv::getSystem32Directory_()
{
    return withSeparator(getSystem32Directory());
}

QString XmlEnv::getDriversDirectory()
{
    return windowsDirectory(&WindowsDirectories::drivers);
}

QString XmlEnv::getDriversDirectory_()
{
    return withSeparator(getDriversDirectory());
}

QString XmlEnv::getSpoolDriverDirectory()
{
    return windowsDirectory(&WindowsDirectories::spoolDrivers);
}

QString XmlEnv::getSpoolDriverDirectory_()
{
    return withSeparator(getSpoolDriverDirectory());
}

QString XmlEnv::getMediaDirectory()
{
    return windowsDirectory(&WindowsDirectories::media);
}

QString XmlEnv::getMediaDirectory_()
{
    return withSeparator(getMediaDirectory());
}

// Clears all five under the lock, so no reader finds a half-cleared set; the next query fetches
// them again.
void XmlEnv::resetWindowsDirectories()
{
    WindowsDirectories &dirs = windowsDirectories();
    std::lock_guard guard(dirs.lock);
    for (QString *dir : {&dirs.windows, &dirs.system32, &dirs.drivers, &dirs.spoolDrivers,
                         &dirs.media})
        dir->clear();
}

// Model attributes.

template <class T, class Read>
T XmlEnv::_queryModelAttribute(const QString &key, Read read) const
{
    // Looks up the current model's table and lets read pick the typed value. Failures are reported
    // to the exception handler and answered with 0 or false, so the caller cannot tell them from a
    // table that really holds that value.
    T result{};
    try {
        const AbModelControler *models = Controlers::getModelControler();
        // abnormalReturn has to leave by an exception, which the catch below handles, because the
        // next step uses the pointer.
        if (models == nullptr)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no model controler"));
        // The shared pointer keeps the table alive while it is read, even if the controller lets
        // go of it meanwhile.
        const std::shared_ptr<AbPropModel> table =
            models->getModelProperty(getModelCode(), getModelSubCode());
        if (!table) {
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no capability table for ") +
                                                      queryModelCodes());
        }
        result = read(*table, key);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        result = T{};
    }
    return result;
}

int XmlEnv::queryIntegerModelAttribute(const QString &key) const
{
    // The result type is named explicitly because it cannot be deduced from the arguments; it also
    // fixes the value given on failure.
    return _queryModelAttribute<int>(
        key, [](const AbPropModel &table, const QString &name) { return table.getInteger(name); });
}

float XmlEnv::queryFloatModelAttribute(const QString &key) const
{
    return _queryModelAttribute<float>(
        key, [](const AbPropModel &table, const QString &name) { return table.getFloat(name); });
}

double XmlEnv::queryDoubleModelAttribute(const QString &key) const
{
    return _queryModelAttribute<double>(
        key, [](const AbPropModel &table, const QString &name) { return table.getDouble(name); });
}

bool XmlEnv::queryBooleanModelAttribute(const QString &key) const
{
    return _queryModelAttribute<bool>(
        key, [](const AbPropModel &table, const QString &name) { return table.getBoolean(name); });
}

void XmlEnv::changeModel(const ModelItem &item)
{
    // Held across all five assignments, so queryModelCodes on another thread never joins the old
    // code to the new sub-code. Only memory changes here; nothing is saved.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sCdModel = item.getCode();
    i_sSubCdModel = item.getSubCode();
    i_sInnerCdModel = item.getInnerCode();
    i_sNameModel = item.getModel();
    i_sNameInnerModel = item.getInnerModel();
}

} // namespace kelp::settings
