/*
 * Holds the registry of printer models and registered printers, and adds, changes, checks and
 * removes printers together with their files. Loading reads the models first, because a printer is
 * accepted only if its model's table is found. A printer lives in two maps: i_propPrn_m holds its
 * registration file and reserves the number, i_envPrn_m holds the record that queries answer from.
 * Stored records are replaced, not edited, so a caller may keep one it was given. Methods call
 * each other while holding i_oLock, so it must stay recursive.
 */
#include "settings/ModelControler.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropOutPort.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/CmykProfileControler.h"
#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"
#include "settings/PropDebug.h"
#include "settings/PropPrinter.h"
#include "settings/ProfileUtil.h"
#include "settings/RgbProfileControler.h"
#include "settings/SpProfileControler.h"
#include "settings/SpProfileControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/AbConditionControler.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <set>

namespace kelp::settings {

namespace {

std::mutex c_oPrnManageMakerLock;
// Set and copied only under c_oPrnManageMakerLock.
std::function<QObject *()> c_fnPrnManageMaker;

} // namespace

void ModelControler::setPrnManageWindowMaker(std::function<QObject *()> maker)
{
    std::lock_guard<std::mutex> guard(c_oPrnManageMakerLock);
    c_fnPrnManageMaker = std::move(maker);
}

QObject *ModelControler::createPrnManageWindow()
{
    // The window is made on the first call and reused while i_winMan still refers to it.
    if (i_winMan)
        return i_winMan.data();
    std::function<QObject *()> maker;
    {
        std::lock_guard<std::mutex> guard(c_oPrnManageMakerLock);
        // Copied under the lock but run after its release, so a maker that takes long, or that
        // calls setPrnManageWindowMaker() itself, blocks nobody. Without a maker the result is
        // null.
        maker = c_fnPrnManageMaker;
    }
    if (maker)
        i_winMan = maker();
    return i_winMan.data();
}

using foundation::ExceptionUtil;
using foundation::MethodLiteral;
using foundation::MsgIssue;
using foundation::MsgLocalizer;
using foundation::OutPortLiteral;

namespace {


QString modelMessage(const char *key, const QVariantList &arguments = {})
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

// The port kinds in the order their settings are made, with the capability key (or debug
// switch) that offers each.
struct PortKind {
    // Used twice: portCodeOf() turns it into a port code, and appended to
    // AbPropOutPort::CLASS_PREFIX it names the settings class to create.
    const char *sDesc;
    // Each row sets either this key, looked up in the model's table, or sDebugKey, looked up in
    // PropDebug; the other one is nullptr. _createPrinterProperties() picks the source by testing
    // this one for null.
    const char *sModelKey;
    const char *sDebugKey;
};
constexpr PortKind c_aPortKinds[] = {
    {OutPortLiteral::DESC_USB2, AbPropModel::KEY_P_USB2, nullptr},
    {OutPortLiteral::DESC_1394, AbPropModel::KEY_P_1394, nullptr},
    {OutPortLiteral::DESC_1284, AbPropModel::KEY_P_1284, nullptr},
    {OutPortLiteral::DESC_USB_PARA, AbPropModel::KEY_P_USB_PARA, nullptr},
    {OutPortLiteral::DESC_FILE, AbPropModel::KEY_P_FILE, nullptr},
    {OutPortLiteral::DESC_NULL, nullptr, "EnableNullPort"},
    {OutPortLiteral::DESC_PSVR, nullptr, "EnablePrinterServerPort"},
};

// Finds the code by asking for the description of each known code and comparing, so a new port
// kind must be added to this list as well as to c_aPortKinds. An unknown description gives
// PORT_NONE.
int portCodeOf(const char *desc)
{
    for (int code : {OutPortLiteral::PORT_USB2, OutPortLiteral::PORT_1394, OutPortLiteral::PORT_1284,
                     OutPortLiteral::PORT_USB_PARA, OutPortLiteral::PORT_FILE,
                     OutPortLiteral::PORT_NULL, OutPortLiteral::PORT_PSVR}) {
        if (OutPortLiteral::getOutPortDesc(code) == QLatin1String(desc))
            return code;
    }
    return OutPortLiteral::PORT_NONE;
}

} // namespace

ModelControler::ModelControler() = default;

ModelControler::~ModelControler() = default;

ModelControler &ModelControler::getInstance()
{
    static ModelControler c_snglThis;
    static std::once_flag c_oLoaded;
    // load() reports failure by its result and not by an exception, so a failed load counts as
    // done and is not repeated here. Nothing that load() runs may call getInstance() on the same
    // thread, since a nested call_once on this flag would wait for itself.
    std::call_once(c_oLoaded, [] { c_snglThis.load(); });
    return c_snglThis;
}

// --- Loading ---------------------------------------------------------------------------------

bool ModelControler::load()
{
    return load(foundation::AppStat::getInstance().getTargetModelIterator());
}

// Reads the models, then the printers. An exception ends the load with false, but entries made
// before it stay in the maps. A single printer that cannot be read does not get this far, as
// _loadPrinter() catches its own failures.
bool ModelControler::load(const std::optional<QStringList> &targetCodes)
{
    std::scoped_lock guard(i_oLock);
    bool result = false;
    try {
        _loadModels(targetCodes);
        // Limits the numbers _getNewPrinterKey() gives out; printers found on disk are not
        // measured against it.
        i_maxPrn = foundation::AppStat::getInstance().getMaxPrinter();
        const XmlEnv *env = XmlEnv::getInstance();
        // The code after each abnormalReturn() call relies on it leaving by an exception, as here,
        // where env is used straight afterwards.
        if (env == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment document"));
        if (!QFileInfo::exists(env->queryPrinterRootDir())
            && !foundation::FileOperation::makeDirsRetry(
                env->queryPrinterRootDir(), foundation::SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(env->queryPrinterRootDir());
        _loadPrinters();
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Fills three maps under the same key: i_itmAll_m with every model, i_itmSupo_m with those not
// hidden, and i_propModel_m with their capability tables. One failed query or one missing table
// ends the whole load, unlike a bad printer file later on.
void ModelControler::_loadModels(const std::optional<QStringList> &targets)
{
    foundation::ProfileDbAccess &db = foundation::ProfileDbAccess::getInstance();
    const foundation::ProfileDbAccess::Env dbEnv = ProfileUtil::queryDbEnv(XmlEnv::getInstance());
    DbRecords models;
    if (db.enumPrinter(dbEnv, models) != foundation::ProfileDbAccess::NATIVE_SUCCESS) {
        MsgIssue::error(modelMessage(ProfileUtil::MSG_NATIVE));
        ExceptionUtil::abnormalReturn(QStringLiteral("enumPrinter"));
    }
    for (int i = 0; i < models.size(); ++i) {
        const DbRecord &row = models.getRecord(i);
        const QString code = row.getString(QStringLiteral("ModelCode"));
        const QString subCode = row.getString(QStringLiteral("ModelSubCode"));
        DbRecords inners;
        if (db.enumInnerPrinter(dbEnv, code, subCode, inners)
            != foundation::ProfileDbAccess::NATIVE_SUCCESS) {
            MsgIssue::error(modelMessage(ProfileUtil::MSG_NATIVE));
            ExceptionUtil::abnormalReturn(QStringLiteral("enumInnerPrinter"));
        }
        QList<foundation::IndexedTextItems> innerItems;
        for (int j = 0; j < inners.size(); ++j) {
            foundation::IndexedTextItems inner;
            inner.setText(ModelItem::IDX_INNER_CODE,
                          inners.getRecord(j).getString(QStringLiteral("ModelInnerCode")));
            inner.setText(ModelItem::IDX_INNER_NAME,
                          inners.getRecord(j).getString(QStringLiteral("ModelInnerName")));
            innerItems.append(inner);
        }
        ModelItem item(code, subCode, QString(), row.getString(QStringLiteral("ModelName")));
        item.setInners(innerItems);
        const QString key = _getModelKey(code, subCode);
        bool hidden = false;
        // Targets are prefixes of the model key. With targets {"AB", "CD"} the key "CD01" starts
        // as hidden, stays so after "AB" and is shown after "CD". No list at all hides nothing,
        // while an empty list hides every model.
        if (targets) {
            hidden = true;
            for (const QString &target : *targets)
                hidden = hidden && !key.startsWith(target);
        }
        item.setHide(hidden);
        i_itmAll_m.insert(key, item);
        if (!hidden)
            i_itmSupo_m.insert(key, item);
        // Made for hidden models too, so a printer already registered for one of them still finds
        // its table in _loadPrinter().
        std::shared_ptr<AbPropModel> table = _getModelProperty(item, key);
        if (!table)
            ExceptionUtil::abnormalReturn(QString::fromLatin1(AbPropModel::CLASS_PREFIX) + key);
        i_propModel_m.insert(key, table);
    }
}

void ModelControler::_loadPrinters()
{
    const XmlEnv *env = XmlEnv::getInstance();
    const QDir root(env->queryPrinterRootDir());
    const QString prefix = QString::fromLatin1(PropPrinter::FILE_PREFIX);
    const QString extension = QStringLiteral(".") + QString::fromLatin1(AbTextProperty::FILE_EXTENSION);
    // A backup carries its own extension after the normal one, so cutting the name at its last dot
    // gives the registration file's name.
    const QString backup = extension + QStringLiteral(".")
        + QString::fromLatin1(AbTextProperty::BACK_EXTENSION);
    // A printer whose file survives only as its backup copy is found too (the file object
    // restores it); a name found both ways counts once.
    std::set<QString> names;
    for (const QString &name : root.entryList(QDir::Files, QDir::Name)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (name.endsWith(extension, Qt::CaseInsensitive))
            names.insert(name);
        else if (name.endsWith(backup, Qt::CaseInsensitive))
            names.insert(name.left(name.lastIndexOf(QLatin1Char('.'))));
    }
    for (const QString &name : names) {
        bool ok = false;
        // Only the text between prefix and extension counts: "Printer_12.properties" gives 12. A
        // text that is no number, 0 and negative numbers are refused, which keeps -1 free to mean
        // "no printer" elsewhere.
        const int printerNo =
            name.mid(prefix.size(), name.size() - prefix.size() - extension.size()).toInt(&ok);
        if (!ok || printerNo <= 0)
            continue;  // not a registration file of ours ("Printer_x.properties")
        if (i_propPrn_m.contains(printerNo)) {
            // Two names for one number ("Printer_01" and "printer_01"): the first one read
            // holds it; the other is left as it is.
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::WARNING,
                QStringLiteral("A second registration file for printer %1 is ignored: %2")
                    .arg(printerNo)
                    .arg(root.filePath(name)));
            continue;
        }
        _loadPrinter(printerNo, root.filePath(name));
    }
}

// Builds a printer's record from its registration file and puts it in i_envPrn_m as the last step.
// After a failure the number is therefore found in i_propPrn_m only: it is taken, but queries do
// not know the printer. The caller goes on with the next file either way.
bool ModelControler::_loadPrinter(int printerNo, const QString &path)
{
    bool result = false;
    try {
        // Read under its own name: a file named in another letter case is neither missed nor
        // shadowed by an empty file of the standard name.
        auto file = std::make_shared<PropPrinter>(printerNo, path);
        // The number is taken by the file, loaded or not, so a new registration can never
        // write over it or remove it when it is undone.
        i_propPrn_m.insert(printerNo, file);
        ModelItem item(file->getModelCode(), file->getModelSubCode(), file->getModelInnerCode(),
                       file->getModelName(), file->getModelInnerName());
        const QString key = _getModelKey(item.getCode(), item.getSubCode());
        const std::shared_ptr<AbPropModel> table = i_propModel_m.value(key);
        if (!table) {
            // Skipped, not removed: its files stay for the day the model is installed again.
            ExceptionUtil::abnormalReturn(
                modelMessage(MSG_UNKNOWN_MODEL, {QFileInfo(path).fileName(), key}));
        }
        auto record = std::make_shared<PrinterEnv>(printerNo, file->getPrinterName(), item);
        // The port code comes from the file; the settings object belonging to it is made in
        // _createPrinterProperties() below.
        record->setPortCode(file->getOutputPort());
        record->setPropModel(table);
        if (!_createPrinterProperties(printerNo, *record, table))
            ExceptionUtil::abnormalReturn(QFileInfo(path).fileName());
        i_envPrn_m.insert(printerNo, record);
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Makes the printer's folder, its setup settings and one settings object for each port kind on
// offer, and puts them in the record. It is used both for loading and for new registrations, which
// differ in whether the record already holds port settings. Exceptions are reported here and
// become false, so that each caller can decide how to back out.
bool ModelControler::_createPrinterProperties(int printerNo, PrinterEnv &record,
                                              const std::shared_ptr<AbPropModel> &table)
{
    bool result = false;
    try {
        const QString envDir = _getPrinterEnvDir(printerNo);
        if (!QFileInfo::exists(envDir)
            && !foundation::FileOperation::makeDirsRetry(
                envDir, foundation::SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(envDir);
        std::unique_ptr<AbPropPrnSetup> setup = _createSetupProperty(printerNo, record);
        if (!setup)
            ExceptionUtil::abnormalReturn(QString::fromLatin1(AbPropPrnSetup::CLASS_PREFIX)
                                          + record.getCode() + record.getSubCode());
        record.setPropSetup(std::shared_ptr<AbPropPrnSetup>(std::move(setup)));
        PropDebug &debug = PropDebug::getInstance();
        for (const PortKind &kind : c_aPortKinds) {
            // A kind with a model key needs a table that has the key switched on; without a table
            // it is not offered. The debug kinds ignore the model altogether.
            const bool offered = kind.sModelKey
                ? table && table->getBoolean(QString::fromLatin1(kind.sModelKey))
                : debug.getBoolean(QString::fromLatin1(kind.sDebugKey));
            if (!offered)
                continue;
            // Settings already in the record are kept and saved in the new place; creating them
            // anew would lose what was entered for this printer.
            if (const auto held = record.getPortProperty(portCodeOf(kind.sDesc))) {
                // A new registration brings the dialog's settings: they move into the folder.
                held->setDir(envDir);
                if (!held->saveProperty())
                    ExceptionUtil::abnormalReturn(held->getPath());
                continue;
            }
            record.setPortProperty(AbPropOutPort::createByName(
                QString::fromLatin1(AbPropOutPort::CLASS_PREFIX) + QString::fromLatin1(kind.sDesc),
                envDir));
        }
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// --- Test and plain registration -------------------------------------------------------------

bool ModelControler::registerPrinter(std::shared_ptr<const PrinterEnv> env)
{
    // Works in memory only: no number is chosen and no file, folder or port settings are made,
    // unlike addPrinter(). The null test has to stand first, since the others read the record.
    if (!env || env->getPrinterNo() <= 0 || env->getPrinterName().isEmpty()
        || !PropClassTable::isKnownModel(env->getCode() + env->getSubCode()))
        return false;
    std::scoped_lock guard(i_oLock);
    // getPrinterNo() takes i_oLock again on this thread. It ignores letter case, so a registered
    // "Lab" also refuses "LAB".
    if (i_envPrn_m.contains(env->getPrinterNo()) || getPrinterNo(env->getPrinterName()) != -1)
        return false;
    i_envPrn_m.insert(env->getPrinterNo(), std::move(env));
    return true;
}

bool ModelControler::unregisterPrinter(int printerNo)
{
    std::scoped_lock guard(i_oLock);
    // Forgets the file object without touching the disk. The result speaks of the record only: a
    // number whose file was read but whose printer failed to load gives false, though its
    // reservation is gone.
    i_propPrn_m.remove(printerNo);
    return i_envPrn_m.remove(printerNo) > 0;
}

// Empties the registry in memory and leaves the files on disk alone. The limit i_maxPrn keeps its
// value.
void ModelControler::clear()
{
    std::scoped_lock guard(i_oLock);
    i_envPrn_m.clear();
    i_propPrn_m.clear();
    i_propModel_m.clear();
    i_itmAll_m.clear();
    i_itmSupo_m.clear();
    i_nmPrn = -1;
}

// --- Queries ---------------------------------------------------------------------------------

std::shared_ptr<const foundation::IfPrinterEnv> ModelControler::getPrinter(int printerNo) const
{
    return getPrinterEnv(printerNo);
}

std::shared_ptr<const PrinterEnv> ModelControler::getPrinterEnv(int printerNo) const
{
    std::scoped_lock guard(i_oLock);
    // An unknown number gives a null pointer. The shared pointer keeps the record alive for the
    // caller even if the printer is removed or changed meanwhile.
    return i_envPrn_m.value(printerNo);
}

QList<int> ModelControler::getPrinterNoIterator() const
{
    std::scoped_lock guard(i_oLock);
    // A list of its own, so a caller may add or remove printers while going through it.
    return i_envPrn_m.keys();
}

int ModelControler::getPrinterNo(const QString &printerName) const
{
    std::scoped_lock guard(i_oLock);
    for (auto it = i_envPrn_m.cbegin(); it != i_envPrn_m.cend(); ++it) {
        // Letter case is ignored, the same rule as in the port checks, so names that differ only
        // in case mean one printer.
        if (it.value()->getPrinterName().compare(printerName, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return -1;
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(int printerNo) const
{
    const std::shared_ptr<const PrinterEnv> env = getPrinterEnv(printerNo);
    return env ? getModelProperty(*env) : nullptr;
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(const PrinterEnv &env) const
{
    return _tableOf(env.getModelItem());
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(const AbTextProperty &file) const
{
    return getModelProperty(file.getString(QStringLiteral("ModelCode")),
                            file.getString(QStringLiteral("ModelSubCode")));
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(const QString &code,
                                                              const QString &subCode) const
{
    std::scoped_lock guard(i_oLock);
    // Sources are tried from the best to the poorest: the loaded table, then the model item of a
    // registered printer, which carries real names, and last an item whose name is just the two
    // codes joined.
    if (const auto loaded = i_propModel_m.value(_getModelKey(code, subCode)))
        return loaded;
    // The codes may come from stored documents: only a supported model names a class.
    if (!PropClassTable::isKnownModel(code + subCode))
        return nullptr;
    if (const auto env = _firstOfModel(code, subCode, nullptr))
        return _tableOf(env->getModelItem());
    return _tableOf(ModelItem(code, subCode, QString(), code + subCode));
}

std::shared_ptr<AbPropOutPort> ModelControler::getCurrentPortProperty(int printerNo) const
{
    const auto env = getPrinterEnv(printerNo);
    return env ? env->getCurrentPortProperty() : nullptr;
}

std::shared_ptr<AbPropOutPort> ModelControler::getPortProperty(int printerNo, int portCode) const
{
    const auto env = getPrinterEnv(printerNo);
    return env ? env->getPortProperty(portCode) : nullptr;
}

QString ModelControler::getModelName(const QString &code, const QString &subCode,
                                     const QString &innerCode) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_itmAll_m.constFind(_getModelKey(code, subCode));
    if (found == i_itmAll_m.cend()) {
        // Reached when the model was not loaded. A registered printer must then match the inner
        // code too, whereas the lookup below settles for the first inner model.
        const auto env = _firstOfModel(code, subCode, &innerCode);
        return env ? env->getModel() : QString();
    }
    const QList<foundation::IndexedTextItems> &inners = found->getInners();
    // Starts at the first inner model and moves only on an exact match: with inner codes {"A",
    // "B"}, asking for "B" takes the second and asking for "C" stays with the first. The pointer
    // refers into i_itmAll_m and is good only while the lock is held.
    const foundation::IndexedTextItems *inner = inners.isEmpty() ? nullptr : &inners.first();
    for (const foundation::IndexedTextItems &candidate : inners) {
        if (candidate.getText(ModelItem::IDX_INNER_CODE).value_or(QString()) == innerCode) {
            inner = &candidate;
            break;
        }
    }
    const QString innerName =
        inner ? inner->getText(ModelItem::IDX_INNER_NAME).value_or(QString()) : QString();
    // Model "M1" with inner name "X" gives "M1 X"; without an inner name the model stands alone,
    // with no trailing blank.
    if (innerName.isEmpty())
        return found->getModel();
    return found->getModel() + QLatin1Char(' ') + innerName;
}

int ModelControler::getFirstPrinterNo(const QString &code, const QString &subCode,
                                      const QString &innerCode) const
{
    std::scoped_lock guard(i_oLock);
    const auto env = _firstOfModel(code, subCode, &innerCode);
    return env ? env->getPrinterNo() : -1;
}

void ModelControler::setCurrentPrinter(int printerNo)
{
    std::scoped_lock guard(i_oLock);
    // The number is not checked against the registry. One without a printer, like the initial -1
    // after clear(), makes getCurrentModelProperty() answer null.
    i_nmPrn = printerNo;
}

int ModelControler::getCurrentPrinterNo() const
{
    std::scoped_lock guard(i_oLock);
    return i_nmPrn;
}

std::shared_ptr<AbPropModel> ModelControler::getCurrentModelProperty() const
{
    return getModelProperty(getCurrentPrinterNo());
}

bool ModelControler::isOneOfModel(const QString &printerName) const
{
    std::scoped_lock guard(i_oLock);
    // For an unknown name getPrinterNo() gives -1, which is never a key, so the lookup gives null.
    const auto named = i_envPrn_m.value(getPrinterNo(printerName));
    if (!named)
        return false;
    for (const auto &env : i_envPrn_m) {
        // Comparing pointers leaves out the named printer itself; another one counts only if code,
        // sub code and inner code all agree.
        if (env != named && env->getCode() == named->getCode()
            && env->getSubCode() == named->getSubCode()
            && env->getInnerCode() == named->getInnerCode())
            return true;
    }
    return false;
}

QList<ModelItem> ModelControler::getSupportedModels() const
{
    std::scoped_lock guard(i_oLock);
    return i_itmSupo_m.values();
}

QList<ModelItem> ModelControler::getAllModels() const
{
    std::scoped_lock guard(i_oLock);
    return i_itmAll_m.values();
}

std::optional<QList<std::shared_ptr<AbPropModel>>>
ModelControler::getRegisterModelProperties() const
{
    std::scoped_lock guard(i_oLock);
    QList<std::shared_ptr<AbPropModel>> tables;
    for (const auto &env : i_envPrn_m) {
        // May load a table on demand, which adds to i_propModel_m but not to i_envPrn_m, so the
        // loop over the printers stays valid.
        const auto table = getModelProperty(*env);
        if (!table)
            return std::nullopt;
        // Printers of one model share a table, so it is listed once: printers 1 and 2 of one model
        // and 3 of another give two tables.
        if (!tables.contains(table))
            tables.append(table);
    }
    return tables;
}

std::shared_ptr<PropPrinter> ModelControler::getPrinterProperty(int printerNo) const
{
    std::scoped_lock guard(i_oLock);
    return i_propPrn_m.value(printerNo);
}

QList<std::shared_ptr<const PrinterEnv>> ModelControler::getPrinterIterator() const
{
    std::scoped_lock guard(i_oLock);
    return i_envPrn_m.values();
}

int ModelControler::getPrinterCount() const
{
    std::scoped_lock guard(i_oLock);
    return int(i_envPrn_m.size());
}

std::optional<ModelItem> ModelControler::getModelItem(int printerNo) const
{
    const auto env = getPrinterEnv(printerNo);
    if (!env)
        return std::nullopt;
    std::scoped_lock guard(i_oLock);
    // Prefers the item read from the database, which carries the list of inner models and the hide
    // flag; the printer's own item serves when its model was not loaded.
    return i_itmAll_m.value(_getModelKey(env->getCode(), env->getSubCode()), env->getModelItem());
}

int ModelControler::getCurrentPortCode(int printerNo) const
{
    const auto env = getPrinterEnv(printerNo);
    return env ? env->getPortCode() : -1;
}

// --- Checks of the registration dialog -------------------------------------------------------

bool ModelControler::checkPrinterName(const QString &name, QString &message) const
{
    // The checks run from the name itself to its surroundings: empty, length and characters, then
    // names in use. The message is set only when the name is refused.
    if (name.isEmpty()) {
        message = modelMessage(MSG_NO_NAME);
        return false;
    }
    const XmlEnv *env = XmlEnv::getInstance();
    const QString folder =
        env ? env->queryConditionDir(1, MethodLiteral::IDX_COLOR) : QString();
    QString found;
    int check = foundation::NameCheck::checkPathName(name, folder, found);
    // Run only when the path check found nothing, so an earlier error is not overwritten by a
    // later ERR_NONE.
    if (check == foundation::NameCheck::ERR_NONE)
        check = foundation::NameCheck::checkPrinterName(name, found);
    if (check == foundation::NameCheck::ERR_MAX_OVER) {
        message = modelMessage(MSG_TOO_LONG);
        return false;
    }
    if (check == foundation::NameCheck::ERR_INVALID_CHAR) {
        message = modelMessage(MSG_INVALID_CHAR, {found});
        return false;
    }
    // Searches all registered printers, so a printer's own present name is refused as well. A
    // caller that leaves the name unchanged has to skip this check.
    if (getPrinterNo(name) != -1) {
        message = modelMessage(MSG_EXIST);
        return false;
    }
    return true;
}

bool ModelControler::checkPortRedundance(const PrinterEnv &record, int portCode,
                                         QString &message) const
{
    switch (portCode) {
    case OutPortLiteral::PORT_NULL:
    case OutPortLiteral::PORT_1394:
    case OutPortLiteral::PORT_FILE:
    case OutPortLiteral::PORT_USB2:
    case OutPortLiteral::PORT_PSVR:
        return true;  // these kinds tell their printers apart by device, or need not
    default:
        break;
    }
    std::scoped_lock guard(i_oLock);
    for (const auto &env : i_envPrn_m) {
        // The record is told from the others by name and not by number, since a printer still
        // being registered has no number of its own. Of the kinds that reach this loop, one
        // printer may use each: if "A" is on such a port, "B" is refused with a message naming
        // "A".
        if (env->getPrinterName().compare(record.getPrinterName(), Qt::CaseInsensitive) == 0)
            continue;
        if (env->getPortCode() == portCode) {
            message = modelMessage(MSG_PORT_USING, {env->getPrinterName()});
            return false;
        }
    }
    return true;
}

// Finds another printer whose current port is of this kind and whose settings hold the same text
// under the key. Settings kept for a port that is not the current one do not count.
std::shared_ptr<const PrinterEnv> ModelControler::_otherWithPort(const PrinterEnv &record,
                                                                 int portCode, const char *key,
                                                                 const QString &value) const
{
    std::scoped_lock guard(i_oLock);
    for (const auto &env : i_envPrn_m) {
        if (env->getPrinterName().compare(record.getPrinterName(), Qt::CaseInsensitive) == 0)
            continue;
        const auto port = env->getCurrentPortProperty();
        // The qualified call runs AbTextProperty's own getString(), even if the port class
        // overrides it.
        if (port && port->queryPortCode() == portCode
            && port->AbTextProperty::getString(QString::fromLatin1(key)) == value)
            return env;
    }
    return nullptr;
}

bool ModelControler::checkUsb2PortRedundance(const PrinterEnv &record, const QString &deviceName,
                                             QString &message) const
{
    // Several printers may use this kind as long as each names another device, so the device name
    // is compared and not just the port code.
    if (const auto other =
            _otherWithPort(record, OutPortLiteral::PORT_USB2, "PrinterName", deviceName)) {
        message = modelMessage(MSG_PRINTER_USING, {other->getPrinterName()});
        return false;
    }
    return true;
}

bool ModelControler::check1394PortRedundance(const PrinterEnv &record,
                                             const QString &devicePortNo,
                                             QString &message) const
{
    if (const auto other =
            _otherWithPort(record, OutPortLiteral::PORT_1394, "DevicePortNo", devicePortNo)) {
        message = modelMessage(MSG_PRINTER_USING, {other->getPrinterName()});
        return false;
    }
    return true;
}

// --- Registration and removal ----------------------------------------------------------------

QString ModelControler::_getModelKey(const QString &code, const QString &subCode)
{
    // "AB" and "01" give "AB01". The same joined form is passed to PropClassTable::isKnownModel()
    // and matched against the target prefixes, so all of these must change together.
    return code + subCode;
}

// Gives the lowest number that neither map holds. With records for 1 and 3 and a file for 2 that
// failed to load, the answer is 4, or -1 if i_maxPrn is 3. Looking at the records alone would give
// 2 and overwrite that file.
int ModelControler::_getNewPrinterKey() const
{
    std::scoped_lock guard(i_oLock);
    for (int printerNo = 1; printerNo <= i_maxPrn; ++printerNo) {
        if (!i_envPrn_m.contains(printerNo) && !i_propPrn_m.contains(printerNo))
            return printerNo;
    }
    return -1;
}

QString ModelControler::_getPrinterEnvDir(int printerNo)
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryPrinterEnvDir(printerNo) : QString();
}

// The form for outside callers, which turns an exception into false. addPrinter() uses the inner
// form instead, so that an exception leads straight to its undo step.
bool ModelControler::savePrinterProperty(int printerNo)
{
    bool result = false;
    try {
        result = _savePrinterProperty(printerNo);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool ModelControler::_savePrinterProperty(int printerNo)
{
    std::scoped_lock guard(i_oLock);
    const auto file = i_propPrn_m.value(printerNo);
    const auto env = i_envPrn_m.value(printerNo);
    // A printer entered through registerPrinter() has a record but no file object, so there is
    // nothing to save it to.
    if (!file || !env)
        return false;
    // The record is the master here: each value in the file is overwritten from it before the file
    // is written.
    file->setModelCode(env->getCode());
    file->setModelSubCode(env->getSubCode());
    file->setModelInnerCode(env->getInnerCode());
    file->setModelName(env->getModel());
    file->setModelInnerName(env->getInnerModel());
    file->setPrinterName(env->getPrinterName());
    file->setOutputPort(env->getPortCode());
    return file->savePrinterProperty();
}

bool ModelControler::changePrinter(int printerNo, const PrinterEnv &edited)
{
    {
        std::scoped_lock guard(i_oLock);
        if (!i_envPrn_m.contains(printerNo))
            return false;
        // A new record takes the old one's place, so threads still holding the old one see no
        // change under their hands. The number is set again because the edited copy may carry
        // another.
        auto record = std::make_shared<PrinterEnv>(edited);
        record->setPrinterNo(printerNo);
        i_envPrn_m.insert(printerNo, record);
    }
    // Saved after the map was changed, so false means either an unknown number or a failed save;
    // after a failed save the new record is already in use.
    return savePrinterProperty(printerNo);
}

// Registers a printer in two stages. Under the lock it takes a number, makes the settings and
// saves the file; after that, without the lock, it checks the profiles and adds the default
// conditions. The printer is thus visible to other threads before the second stage ends. A failure
// at any step undoes the registration and gives -1.
int ModelControler::addPrinter(const PrinterEnv &source, QObject *pane)
{
    int printerNo = -1;
    // Selects the undo. Once the record is in the map, removePrinter() is tried first, because
    // conditions may exist by then; before that, or if it fails, _discardPrinter() clears the
    // number and its files.
    bool registered = false;
    try {
        std::shared_ptr<PrinterEnv> record;
        std::shared_ptr<AbPropModel> table;
        {
            std::scoped_lock guard(i_oLock);
            printerNo = _getNewPrinterKey();
            if (printerNo < 1)
                ExceptionUtil::abnormalReturn(QStringLiteral("no free printer number"));
            // The file is written with empty values at once, so the number is taken on disk.
            i_propPrn_m.insert(printerNo, std::make_shared<PropPrinter>(printerNo));
            record = std::make_shared<PrinterEnv>(source);
            record->setPrinterNo(printerNo);
            const QString key = _getModelKey(record->getCode(), record->getSubCode());
            table = i_propModel_m.value(key);
            if (!table)
                ExceptionUtil::abnormalReturn(modelMessage(
                    MSG_UNKNOWN_MODEL, {PropPrinter::getFileName(printerNo), key}));
            record->setPropModel(table);
            if (!_createPrinterProperties(printerNo, *record, table))
                ExceptionUtil::abnormalReturn(QStringLiteral("printer properties"));
            // Has to precede the save, since _savePrinterProperty() fetches the record from this
            // map by its number.
            i_envPrn_m.insert(printerNo, record);
            registered = true;
            if (!_savePrinterProperty(printerNo))
                ExceptionUtil::abnormalReturn(PropPrinter::getFileName(printerNo));
        }
        // Messages may wait for the operator: the registry's lock is not held meanwhile.
        if (!_profileCheck(*record, table, pane))
            ExceptionUtil::abnormalReturn(QStringLiteral("profiles"));
        if (!_addDefaultConditions(*record, table->isSeparationable(), pane))
            ExceptionUtil::abnormalReturn(QStringLiteral("default conditions"));
        return printerNo;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Everything made for the number goes again, so the number is free.
    if (printerNo > 0 && (!registered || !removePrinter(printerNo, pane)))
        _discardPrinter(printerNo);
    return -1;
}

bool ModelControler::_profileCheck(const PrinterEnv &record,
                                   const std::shared_ptr<AbPropModel> &table, QObject *pane)
{
    MsgIssue::quietInfo(pane, modelMessage("IJ1_ENV022_CHK_PROF_PRN", {record.getModel()}));
    // Goes on after a missing profile kind, so the operator hears of everything that is missing in
    // one run. checkAllModelProfileInstration() stops at the first one.
    bool ok = true;
    if (RgbProfileControler::getInstance().getInstallCount() <= 0) {
        MsgIssue::warning(pane, modelMessage("EJ0_ENV017_NO_PROF_RGB"));
        ok = false;
    }
    if (CmykProfileControler::getInstance().getInstallCount() <= 0) {
        MsgIssue::warning(pane, modelMessage("EJ0_ENV020_NO_PROF_CMYK"));
        ok = false;
    }
    const auto color = ClProfileControlers::getInstance().getControler(record.getPrinterNo());
    if (!color || color->getInstallCount() <= 0) {
        MsgIssue::warning(pane, modelMessage("EJ0_ENV011_NO_PROF_COLOR"));
        ok = false;
    }
    if (table->isSeparationable()) {
        const auto sep = SpProfileControlers::getInstance().getControler(record.getPrinterNo());
        if (!sep || sep->getInstallCount() <= 0) {
            MsgIssue::warning(pane, modelMessage("EJ0_ENV014_NO_PROF_SEPA"));
            ok = false;
        }
    }
    return ok;
}

bool ModelControler::_addDefaultConditions(const PrinterEnv &record, bool separates,
                                           QObject *pane)
{
    // One default condition: its method, the pattern that makes its name from the printer's name,
    // the literal shown while it is added, and whether the model must support separation. A null
    // literal also means that no port is forced on the condition.
    struct Default {
        int iKind;
        const char *sPattern;
        const char *sLiteral;
        bool bSeparation;
    };
    // For a printer "Lab" the names are "Lab", "Lab$A", "Lab$R" and "Lab$v"; a model without
    // separation gets just "Lab" and "Lab$v".
    static constexpr Default c_aDefaults[] = {
        {MethodLiteral::IDX_COLOR, "%1", "c206", false},
        {MethodLiteral::IDX_APP_SEP, "%1$A", "c207", true},
        {MethodLiteral::IDX_RIP_SEP, "%1$R", "c208", true},
        {MethodLiteral::IDX_VQX, "%1$v", nullptr, false},
    };
    for (const Default &d : c_aDefaults) {
        if (d.bSeparation && !separates)
            continue;
        const QString name = QString::fromLatin1(d.sPattern).arg(record.getPrinterName());
        foundation::AbConditionControler *conditions =
            foundation::ClassUtil::getConditionControlerInstance(record.getPrinterNo(), d.iKind);
        if (d.sLiteral) {
            MsgIssue::quietInfo(pane, modelMessage("IJ1_ENV051_ADD_CND",
                                                   {foundation::LiteralLocalizer::getString(
                                                       QString::fromLatin1(d.sLiteral))}));
        }
        // The first failure ends the loop and leaves the conditions added so far in place;
        // addPrinter() removes them in its undo step.
        if (!conditions || !conditions->addCondition(name, false, pane)) {
            MsgIssue::error(pane, modelMessage("EJ1_ENV052_ADD_DFLT_CND", {name}));
            return false;
        }
        if (d.sLiteral && !conditions->forcePort(name, true, pane)) {
            MsgIssue::error(pane, modelMessage("EJ1_ENV053_ADD_DFLT_PRN", {name}));
            return false;
        }
    }
    return true;
}

bool ModelControler::removePrinter(int printerNo, QObject *pane)
{
    bool result = false;
    try {
        result = _removePrinter(printerNo, pane);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Works in two passes: the hot folder files of the kinds go first, and the conditions follow only
// if that succeeded throughout. A hot folder that cannot be cleared therefore leaves the
// conditions as they were.
bool ModelControler::_removeConditions(int printerNo, bool separates, QObject *pane)
{
    bool ok = true;
    for (int kind : {MethodLiteral::IDX_COLOR, MethodLiteral::IDX_APP_SEP,
                     MethodLiteral::IDX_RIP_SEP, MethodLiteral::IDX_VQX}) {
        if (!separates
            && (kind == MethodLiteral::IDX_APP_SEP || kind == MethodLiteral::IDX_RIP_SEP))
            continue;
        auto *conditions = foundation::ClassUtil::getConditionControlerInstance(printerNo, kind);
        // ok stands last in the expression, so one failure does not keep the remaining kinds from
        // being tried. The second pass does the same.
        ok = conditions && conditions->removeAllHotFolderFiles(pane) && ok;
    }
    if (!ok)
        return false;
    for (int kind : {MethodLiteral::IDX_COLOR, MethodLiteral::IDX_APP_SEP,
                     MethodLiteral::IDX_RIP_SEP, MethodLiteral::IDX_VQX}) {
        auto *conditions = foundation::ClassUtil::getConditionControlerInstance(printerNo, kind);
        ok = conditions && conditions->removeAllCondition(pane) && ok;
    }
    return ok;
}

bool ModelControler::_removePrinter(int printerNo, QObject *pane)
{
    // Fetched while the record still exists, because the table is found through it.
    const auto table = getModelProperty(printerNo);
    // Leaves by an exception before anything of the registration is dropped, so the printer stays
    // registered and the removal can be tried again.
    if (!_removeConditions(printerNo, table && table->isSeparationable(), pane))
        ExceptionUtil::abnormalReturn(QStringLiteral("conditions of printer %1").arg(printerNo));
    return _discardPrinter(printerNo);
}

// Frees the number: first the entries in memory under the lock, then the folder and the
// registration file on disk without it. Conditions are not asked, which is why it also serves for
// a registration that broke off early.
bool ModelControler::_discardPrinter(int printerNo)
{
    QString filePath;
    {
        std::scoped_lock guard(i_oLock);
        i_envPrn_m.remove(printerNo);
        if (const auto file = i_propPrn_m.value(printerNo)) {
            // Without this the next start would find the backup in _loadPrinters() and bring the
            // removed printer back.
            file->removeBackup();
            filePath = file->getPath();
        }
        i_propPrn_m.remove(printerNo);
        // The current printer must not go on pointing at a number that a later registration may
        // reuse.
        if (i_nmPrn == printerNo)
            i_nmPrn = -1;
    }
    const XmlEnv *env = XmlEnv::getInstance();
    if (env == nullptr || printerNo <= 0)
        return false;
    // The folder path is built from the number alone, never from a stored text.
    const QString folder = env->queryPrinterDir(printerNo);
    bool ok = true;
    // A folder that does not exist counts as removed, so a half-made printer can be discarded
    // without an error.
    if (QFileInfo::exists(folder))
        ok = foundation::FileOperation::removePathsGcRetry(
            folder, foundation::SimpleExceptionHandler::getInstance());
    // Tried even if the folder could not be removed; ok comes last so that it only affects the
    // result.
    if (!filePath.isEmpty() && QFileInfo::exists(filePath))
        ok = foundation::FileOperation::removePathsGcRetry(
                 filePath, foundation::SimpleExceptionHandler::getInstance())
            && ok;
    return ok;
}

bool ModelControler::checkAllModelProfileInstration(QObject *target)
{
    MsgIssue::quietInfo(target, modelMessage("IJ0_ENV016_CHK_PROF_RGB"));
    if (RgbProfileControler::getInstance().getInstallCount() <= 0) {
        MsgIssue::warning(target, modelMessage("EJ0_ENV017_NO_PROF_RGB"));
        return false;
    }
    MsgIssue::quietInfo(target, modelMessage("IJ0_ENV019_CHK_PROF_CMYK"));
    if (CmykProfileControler::getInstance().getInstallCount() <= 0) {
        MsgIssue::warning(target, modelMessage("EJ0_ENV020_NO_PROF_CMYK"));
        return false;
    }
    // Controllers already checked, by address. Printers that share one have it checked once, and a
    // colour and a separation controller can sit in the same set because only identity matters.
    QSet<const void *> checked;
    for (const auto &env : getPrinterIterator()) {
        MsgIssue::quietInfo(target,
                            modelMessage("IJ1_ENV022_CHK_PROF_PRN", {env->getPrinterName()}));
        const auto color = ClProfileControlers::getInstance().getControler(env->getPrinterNo());
        if (!checked.contains(color.get())) {
            checked.insert(color.get());
            // A null controller counts as having no profiles. The first shortage ends the whole
            // check with one warning.
            if (!color || color->getInstallCount() <= 0) {
                MsgIssue::warning(target, modelMessage("EJ0_ENV011_NO_PROF_COLOR"));
                return false;
            }
        }
        const auto table = getModelProperty(*env);
        if (table && table->isSeparationable()) {
            const auto sep = SpProfileControlers::getInstance().getControler(env->getPrinterNo());
            if (!checked.contains(sep.get())) {
                checked.insert(sep.get());
                if (!sep || sep->getInstallCount() <= 0) {
                    MsgIssue::warning(target, modelMessage("EJ0_ENV014_NO_PROF_SEPA"));
                    return false;
                }
            }
        }
    }
    return true;
}

std::unique_ptr<AbPropPrnSetup> ModelControler::createSetupProperty(int printerNo) const
{
    const std::shared_ptr<const PrinterEnv> env = getPrinterEnv(printerNo);
    if (!env)
        return nullptr;
    // Gives the caller a setup object of its own, apart from the one held in the printer's record.
    return _createSetupProperty(printerNo, *env);
}

// Answers the loaded table or makes it on first demand and stores it, so later callers share the
// same object. A table that could not be made is not stored, and the next call tries again.
std::shared_ptr<AbPropModel> ModelControler::_tableOf(const ModelItem &item) const
{
    const QString key = item.getModelKey();
    std::scoped_lock guard(i_oLock);
    if (const auto found = i_propModel_m.value(key))
        return found;
    // Only a known key goes on to _getModelProperty(), since the codes in the item may come from a
    // stored document.
    if (!PropClassTable::isKnownModel(key))
        return nullptr;
    std::shared_ptr<AbPropModel> table = _getModelProperty(item, key);
    if (table)
        i_propModel_m.insert(key, table);
    return table;
}

// Takes no lock itself: the callers hold i_oLock, which the loop over i_envPrn_m needs. A null
// innerCode accepts any inner model, whereas a pointer to an empty text matches only printers
// whose inner code is empty.
std::shared_ptr<const PrinterEnv> ModelControler::_firstOfModel(const QString &code,
                                                                const QString &subCode,
                                                                const QString *innerCode) const
{
    for (const auto &env : i_envPrn_m) {
        if (env->getCode() == code && env->getSubCode() == subCode
            && (innerCode == nullptr || env->getInnerCode() == *innerCode))
            return env;
    }
    return nullptr;
}

} // namespace kelp::settings
