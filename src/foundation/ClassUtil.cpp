/*
 * Turns a print method, printer, edition or core into a class name, looks that name up in
 * ClassRegistry and calls the accessor or factory found there. The get operations return raw
 * pointers to shared controllers, while the create operations return new objects owned by the
 * caller. In both groups a missing registration becomes an exception that is caught in the same
 * call and passed to SimpleExceptionHandler, so callers see nullptr or false. Registration must
 * therefore come before the first request for a class.
 */
#include "foundation/ClassUtil.h"

#include "foundation/IfColorAdjustControler.h"
#include "foundation/AbConditionControler.h"
#include "foundation/AbConditionWindow.h"
#include "foundation/IfDeviceProfileControler.h"
#include "foundation/IfDirControler.h"
#include "foundation/AbHotControler.h"
#include "foundation/AbJobBuilder.h"
#include "foundation/AbJobEditor.h"
#include "foundation/IfMainWindow.h"
#include "foundation/native/AbPsDriver.h"
#include "foundation/AbSpoolFileSelector.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/native/IfModelControler.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/lang/NoSuchMethodException.h"
#include "foundation/native/IfPrinterEnv.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::foundation {

namespace {

// The running engine core's variant of the core-bound singletons.
constexpr const char *CORE_PREFIX = "Orb";

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// Runs a lookup of a singleton or per-printer controller; a class nobody registered is a
// wiring fault worth a report, never a crash.
template <class Result, class Lookup>
Result *guardedGet(Lookup lookup)
{
    // Stays null when the lookup throws, so the caller gets nullptr after the report. Catching
    // everything here also covers a controller whose own construction fails inside the accessor.
    Result *result = nullptr;
    try {
        result = lookup();
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Checks the accessor before it is called, so that a missing registration is reported with the
// class name that was looked for. It throws, and so belongs inside a guardedGet lookup.
template <class Accessor>
Accessor require(Accessor accessor, const QString &className)
{
    if (!accessor)
        throw ClassNotFoundException(className);
    return accessor;
}

// Class names of the per-method singletons and registries; a null text for other methods.
QString methodClassName(int method, const char *suffix)
{
    // The null text has to be tested before the suffix is added: null plus a suffix would be an
    // ordinary non-null name, and the callers' isNull check would no longer catch an undefined
    // method.
    const QString prefix = MethodLiteral::getMethodPrefix(method);
    return prefix.isNull() ? QString() : prefix + latin1(suffix);
}

QString colorAdjustClassName(int method)
{
    // Both separation methods share one class, so they reach the same set of controllers. Other
    // methods get a null text, which the caller turns into nullptr without a report.
    switch (method) {
    case MethodLiteral::IDX_COLOR:
        return QStringLiteral("ClColorAdjustControlers");
    case MethodLiteral::IDX_APP_SEP:
    case MethodLiteral::IDX_RIP_SEP:
        return QStringLiteral("SpColorAdjustControlers");
    default:
        return QString();
    }
}

const QString &colorProfileClassName()
{
    // Static because the name is returned by reference and must outlive the call. Its first
    // initialisation is thread-safe, which the get operations need as they run on any thread.
    static const QString c_sName = QStringLiteral("ClProfileControlers");
    return c_sName;
}

const QString &separationProfileClassName()
{
    static const QString c_sName = QStringLiteral("SpProfileControlers");
    return c_sName;
}

// A factory may run without throwing and still make nothing. That case is turned into an exception
// here, so it is reported like the other failures; the text passed in names the constructor that
// was tried.
template <class Product>
std::unique_ptr<Product> requireProduct(std::unique_ptr<Product> product, const QString &method)
{
    if (!product)
        throw NoSuchMethodException(method);
    return product;
}

} // namespace

// Copies the pattern character by character and swaps in a text at each placeholder. With the
// texts "P", "7" and "b", "rip.editor.{0}Editor{1}{2}" becomes "rip.editor.PEditor7b". Inserted
// text is never scanned again, so a "{1}" inside a text stays as it is.
QString ClassUtil::_fillPattern(const QString &pattern, const QStringList &texts)
{
    QString result;
    result.reserve(pattern.size() + 16);
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // The length test comes before the reads at +1 and +2, so a pattern ending in "{0" is
        // copied literally. Only one digit fits between the braces, which limits placeholders to
        // {0} through {9}.
        if (pattern.at(at) == QLatin1Char('{') && at + 2 < pattern.size()
            && pattern.at(at + 2) == QLatin1Char('}') && pattern.at(at + 1).isDigit()) {
            const int index = pattern.at(at + 1).digitValue();
            // A placeholder without a matching text falls through and is copied unchanged: with
            // one text, "{1}" stays "{1}".
            if (index < texts.size()) {
                const QString &text = texts.at(index);
                result += text.isNull() ? QStringLiteral("null") : text;
                // Skips the digit and the closing brace together with the loop's own step, three
                // characters in all.
                at += 2;
                continue;
            }
        }
        result += pattern.at(at);
    }
    return result;
}

AbHotControler *ClassUtil::getHotControlerInstance()
{
    // The name is built inside the guarded lookup, and the trailing call runs the accessor that
    // require has let through.
    return guardedGet<AbHotControler>([] {
        const QString name = latin1(CORE_PREFIX) + QStringLiteral("HotControler");
        return require(ClassRegistry::getInstance().findHotControler(name), name)();
    });
}

AbPsDriver *ClassUtil::getPsDriverInstance()
{
    return guardedGet<AbPsDriver>([] {
        const QString name = latin1(CORE_PREFIX) + QStringLiteral("PsDriver");
        return require(ClassRegistry::getInstance().findPsDriver(name), name)();
    });
}

AbJobBuilder *ClassUtil::getJobBuilderInstance()
{
    return guardedGet<AbJobBuilder>([] {
        const QString name = latin1(CORE_PREFIX) + QStringLiteral("JobBuilder");
        return require(ClassRegistry::getInstance().findJobBuilder(name), name)();
    });
}

IfDirControler *ClassUtil::getDirControlerInstance(int method)
{
    const QString name = methodClassName(method, "DirControler");
    // Leaves before the guarded lookup, because an undefined method is an expected question here
    // and must not produce a report.
    if (name.isNull())
        return nullptr;
    return guardedGet<IfDirControler>(
        [&name] { return require(ClassRegistry::getInstance().findDirControler(name), name)(); });
}

AbConditionControler *ClassUtil::getConditionControlerInstance(int printerNo, int method)
{
    const QString name = methodClassName(method, "ConditionControlers");
    if (name.isNull())
        return nullptr;
    // The name is captured by reference, which holds because guardedGet runs the lookup before
    // this function returns.
    return guardedGet<AbConditionControler>([&name, printerNo] {
        return require(ClassRegistry::getInstance().findConditionControlers(name), name)(
            printerNo);
    });
}

IfColorAdjustControler *ClassUtil::getColorAdjustControlerInstance(int printerNo, int method)
{
    const QString name = colorAdjustClassName(method);
    if (name.isNull())
        return nullptr;
    return guardedGet<IfColorAdjustControler>([&name, printerNo] {
        return require(ClassRegistry::getInstance().findColorAdjustControlers(name), name)(
            printerNo);
    });
}

IfDeviceProfileControler *ClassUtil::getDeviceProfileControlerInstance(int printerNo, int method)
{
    QString name;
    // Covers the same three methods as the colour adjustment names, again with one class for both
    // separation methods.
    switch (method) {
    case MethodLiteral::IDX_COLOR:
        name = colorProfileClassName();
        break;
    case MethodLiteral::IDX_APP_SEP:
    case MethodLiteral::IDX_RIP_SEP:
        name = separationProfileClassName();
        break;
    default:
        return nullptr;
    }
    return guardedGet<IfDeviceProfileControler>([&name, printerNo] {
        return require(ClassRegistry::getInstance().findProfileControlers(name), name)(printerNo);
    });
}

IfDeviceProfileControler *ClassUtil::getDeviceProfileControlerInstance(int printerNo,
                                                                       const QString &profileName)
{
    // IDX_COLOR selects the overload that takes a method. Passing a std::optional here instead
    // would be read as a profile code and call back into the profile search.
    IfDeviceProfileControler *color =
        getDeviceProfileControlerInstance(printerNo, MethodLiteral::IDX_COLOR);
    // The colour controller can be null when its class is not registered. That has been reported
    // by then, and the search goes on to the separation controller.
    if (color && color->isProfileInstalled(profileName))
        return color;
    // IDX_APP_SEP stands for both separation methods, as they lead to the same class. The result
    // is not checked for the profile, so a caller that needs it installed must ask the controller.
    return getDeviceProfileControlerInstance(printerNo, MethodLiteral::IDX_APP_SEP);
}

IfDeviceProfileControler *
ClassUtil::getDeviceProfileControlerInstance(int printerNo, std::optional<int> profileCode)
{
    IfDeviceProfileControler *color =
        getDeviceProfileControlerInstance(printerNo, MethodLiteral::IDX_COLOR);
    if (color && color->isProfileInstalled(profileCode))
        return color;
    return getDeviceProfileControlerInstance(printerNo, MethodLiteral::IDX_APP_SEP);
}

std::unique_ptr<AbConditionWindow> ClassUtil::createConditionWindowInstance(int printerNo,
                                                                            int method)
{
    std::unique_ptr<AbConditionWindow> result;
    // Building the name is inside the try as well. A method without a prefix gives
    // "rip.condition.nullConditionWindow", which ends as a reported missing class, unlike the get
    // operations, which return nullptr silently.
    try {
        // The printer-command file method has no condition window class, so it fails here.
        const QString name = _fillPattern(latin1(PTN_CONDITION_WINDOW),
                                          {MethodLiteral::getMethodPrefix(method)});
        const ClassRegistry::ConditionWindowFactory factory =
            ClassRegistry::getInstance().findConditionWindow(name);
        if (!factory)
            throw ClassNotFoundException(name);
        result = requireProduct(factory(printerNo), name + QStringLiteral(".<init>(int)"));
    } catch (...) {
        result.reset();
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QString ClassUtil::_getEditorClassName(int printerNo, int method)
{
    // Holding the shared pointer keeps the printer's data alive while both codes are read.
    const std::shared_ptr<const IfPrinterEnv> printer =
        IfModelControler::getInstance().getPrinter(printerNo);
    // abnormalReturn has to leave by an exception, as the printer is dereferenced right after it.
    // _createEditor calls this inside its try, so an unknown printer number ends as a report and a
    // null editor.
    if (!printer)
        ExceptionUtil::abnormalReturn(QStringLiteral("No printer %1").arg(printerNo));
    return _fillPattern(latin1(PTN_EDITOR), {MethodLiteral::getMethodPrefix(method),
                                             printer->getCode(), printer->getSubCode()});
}

// Shared body of both createEditorInstance overloads. The pointer tells them apart: nullptr asks
// for the constructor with the folder alone, while an empty list still asks for the one with job
// folders.
std::unique_ptr<AbJobEditor> ClassUtil::_createEditor(int printerNo, int method,
                                                      const QString &layoutDir,
                                                      const QStringList *jobDirs)
{
    std::unique_ptr<AbJobEditor> result;
    try {
        const QString name = _getEditorClassName(printerNo, method);
        const std::optional<ClassRegistry::JobEditorClass> editor =
            ClassRegistry::getInstance().findJobEditor(name);
        if (!editor)
            throw ClassNotFoundException(name);
        if (jobDirs) {
            const QString constructor = name + QStringLiteral(".<init>(QString, QStringList)");
            // An editor class may be registered with only one of its two constructors, so the one
            // needed is checked separately from the class. There is no fallback to the other
            // constructor.
            if (!editor->oTextList)
                throw NoSuchMethodException(constructor);
            result = requireProduct(editor->oTextList(layoutDir, *jobDirs), constructor);
        } else {
            const QString constructor = name + QStringLiteral(".<init>(QString)");
            if (!editor->oText)
                throw NoSuchMethodException(constructor);
            result = requireProduct(editor->oText(layoutDir), constructor);
        }
    } catch (...) {
        result.reset();
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

std::unique_ptr<AbJobEditor> ClassUtil::createEditorInstance(int printerNo, int method,
                                                             const QString &layoutDir)
{
    return _createEditor(printerNo, method, layoutDir, nullptr);
}

std::unique_ptr<AbJobEditor> ClassUtil::createEditorInstance(int printerNo, int method,
                                                             const QString &layoutDir,
                                                             const QStringList &jobDirs)
{
    // The address is only used during this call, so a temporary list from the caller is fine.
    return _createEditor(printerNo, method, layoutDir, &jobDirs);
}

std::unique_ptr<AbSpoolFileSelector> ClassUtil::createSpoolFileSelectorInstance()
{
    std::unique_ptr<AbSpoolFileSelector> result;
    try {
        // The edition's package text fills {0}: a package "demo" would look for
        // "demo.spool.SpoolFileSelector".
        const QString name = _fillPattern(latin1(PTN_SPOOL_FILE_SELECTOR),
                                          {AppStat::getInstance().getPackageDesc()});
        const ClassRegistry::SpoolFileSelectorFactory factory =
            ClassRegistry::getInstance().findSpoolFileSelector(name);
        if (!factory)
            throw ClassNotFoundException(name);
        result = requireProduct(factory(), name + QStringLiteral(".<init>()"));
    } catch (...) {
        result.reset();
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool ClassUtil::showDialogInstance(const QString &className, QObject *owner)
{
    try {
        const ClassRegistry::DialogFactory factory =
            ClassRegistry::getInstance().findDialog(className);
        if (!factory)
            throw ClassNotFoundException(className);
        // True means only that the factory returned without throwing. What the operator answered
        // in the dialog is not passed back.
        factory(owner);
        return true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

std::unique_ptr<IfMainWindow> ClassUtil::createMainWindowInstance(const QString &vendor)
{
    std::unique_ptr<IfMainWindow> result;
    try {
        // Built before the vendor is checked, so that the report can name the class asked for even
        // when the vendor is refused.
        const QString name = _fillPattern(latin1(PTN_MAIN_WINDOW),
                                          {AppStat::getInstance().getPackageDesc(), vendor});
        // The vendor comes from the command line: only a known edition may name a class.
        const bool known = vendor == QLatin1String(VENDOR_TALVOR)
            || vendor == QLatin1String(VENDOR_HOLLIN);
        // An unknown vendor gets an empty factory without a registry lookup and so takes the same
        // path as a missing class. The comparison is exact: "talvor" does not match "Talvor".
        const ClassRegistry::MainWindowFactory factory =
            known ? ClassRegistry::getInstance().findMainWindow(name)
                  : ClassRegistry::MainWindowFactory();
        if (!factory)
            throw ClassNotFoundException(name);
        result = requireProduct(factory(vendor), name + QStringLiteral(".<init>(QString)"));
    } catch (...) {
        result.reset();
        SimpleExceptionHandler::handleCurrent();
    }
    // Runs after the try block, so the failure has already been reported when the abort sequence
    // starts. Should exit return, the caller still receives nullptr and has to cope with it.
    if (!result)
        IfEpilogue::getInstance().exit(false);
    return result;
}

} // namespace kelp::foundation
