/*
 * Creates, copies and removes the conditions of a printer and method, and ties a condition to a
 * hot folder with its driver printer. Adding and copying first build the folder on disk, then
 * enter the condition in the base store's map, and on a later failure hand both back to
 * _discardNew. Hot-folder work goes through forcePort or the port helpers, which drive the
 * hot-folder controller by port number and record the binding in the condition's own properties.
 * The rest manages one optional condition window, to which messages, progress and animations are
 * passed while it exists.
 */
#include "conditions/AbEditableConditionControler.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/CmykProfileControler.h"
#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"
#include "settings/RgbProfileControler.h"
#include "settings/SpProfileControler.h"
#include "settings/SpProfileControlers.h"

#include "foundation/AbConditionWindow.h"
#include "foundation/AbHotControler.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

namespace kelp::conditions {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::MethodLiteral;
using jobmodel::PropCondition;

namespace {

// Turns the Latin-1 constants used for property keys and message ids into the QString that the
// lookups take.
QString editableKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Hands the document straight back so that a create call can be checked and used in one
// expression. A null one leaves through abnormalReturn, so code after the call may dereference the
// result.
template <class Document> std::shared_ptr<Document> editableNeed(std::shared_ptr<Document> document,
                                                                 const char *what)
{
    if (!document)
        ExceptionUtil::abnormalReturn(QString::fromLatin1(what));
    return document;
}

} // namespace

AbEditableConditionControler::AbEditableConditionControler(int printerNo, int method)
    : AbConditionStore(printerNo, method)
{
}

// Defined here rather than in the header because destroying i_winCnd needs the complete
// AbConditionWindow type, which the header only forward-declares.
AbEditableConditionControler::~AbEditableConditionControler() = default;

// Every early exit is an exception caught at the end, so there is a single place that decides the
// result and takes back a half-made condition. The variable folder doubles as the marker for this:
// while it is empty, nothing has been made that needs undoing.
bool AbEditableConditionControler::addCondition(const QString &name, bool removable,
                                                QObject *target)
{
    bool result = false;
    QString folder;
    try {
        // The name becomes a folder name below the method folder, so it must be one path
        // component; a separator in it would put the condition somewhere else.
        if (!foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("condition name [%1]").arg(name));
        QString found;
        // A false answer means the test itself failed, which must not be taken for "no such
        // condition". Whether the name is in use shows in found, which is null when it is free.
        if (!_findEntry(_getConditionRootDir(), name, found, true))
            ExceptionUtil::abnormalReturn(QStringLiteral("condition folder test [%1]").arg(name));
        // The condition is already there. This exit also goes through the catch below, but
        // handleCurrent turns it into true, and folder is still empty, so the existing condition
        // is not discarded.
        if (!found.isNull())
            ExceptionUtil::normalReturn();
        const QString dir = _getConditionDir(name);
        if (!FileOperation::makeDirsRetry(dir, foundation::SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(dir);
        folder = dir;
        const int printerNo = getPrinterNo();
        auto condition = std::make_shared<PropCondition>(printerNo, folder, removable);
        editableNeed(condition->createSpoolInfo(), "spool document");
        const std::shared_ptr<jobmodel::XmlEdit> edit =
            editableNeed(condition->createEditParam(), "edit document");
        const std::shared_ptr<jobmodel::XmlPrint> print =
            editableNeed(condition->createPrintParam(), "print document");
        editableNeed(condition->createAreaParam(), "area document");
        // Entered in the map before the defaults are set and saved, so a failure from here on has
        // to remove the map entry as well as the folder.
        _putCondition(name, condition);

        settings::RgbProfileControler &rgb = settings::RgbProfileControler::getInstance();
        const int rgbCode = rgb.getDefaultProfileCode(printerNo);
        edit->setRgbProfile(rgbCode, rgb.getProfileName(rgbCode));
        settings::CmykProfileControler &cmyk = settings::CmykProfileControler::getInstance();
        const int cmykCode = cmyk.getDefaultProfileCode(printerNo);
        edit->setCmykProfile(cmykCode, cmyk.getProfileName(cmykCode));

        // The temporary shared pointer lives until the whole condition has been evaluated, so the
        // raw pointer stays valid during the call. A printer without a default profile passes
        // null, which is refused there and makes the add fail.
        if (!_setDefaultPrintParam(*print, _getDefaultDeviceProfile().get()))
            ExceptionUtil::abnormalReturn(QStringLiteral("default print parameters"));
        if (!condition->saveSpoolInfo() || !condition->saveEditParam()
            || !condition->savePrintParam() || !condition->saveAreaParam())
            ExceptionUtil::abnormalReturn(folder + QStringLiteral(": documents not saved"));
        condition->disposeParams();
        // The flags are written at once too, so a default condition stays one even when no
        // hot folder is bound to it afterwards.
        if (!condition->saveProperty())
            ExceptionUtil::abnormalReturn(condition->getPath());
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!result && !folder.isEmpty())
        _discardNew(name, folder);
    return result;
}

// Resolves the default in three steps: the printer's profile controller, its default code, then
// the name for that code, by which the profile is looked up. The colour method asks the Cl
// controllers, every other method the Sp controllers.
std::shared_ptr<const settings::DeviceProfile>
AbEditableConditionControler::_getDefaultDeviceProfile() const
{
    const int printerNo = getPrinterNo();
    if (getMethod() == MethodLiteral::IDX_COLOR) {
        const auto controler = settings::ClProfileControlers::getInstance().getControler(printerNo);
        if (!controler)
            return nullptr;
        return controler->getProfileInfo(
            controler->getProfileName(controler->getDefaultProfileCode()));
    }
    const auto controler = settings::SpProfileControlers::getInstance().getControler(printerNo);
    if (!controler)
        return nullptr;
    return controler->getProfileInfo(controler->getProfileName(controler->getDefaultProfileCode()));
}

bool AbEditableConditionControler::setDefaultPrintParam(jobmodel::XmlPrint &print,
                                                        const settings::DeviceProfile *profile)
{
    return _setDefaultPrintParam(print, profile);
}

// Works in two passes: the profile's pass, direction and layer count are checked first, and the
// setters run after all three have been accepted. A null profile is refused like a bad value, with
// print untouched.
bool AbEditableConditionControler::_setDefaultPrintParam(jobmodel::XmlPrint &print,
                                                         const settings::DeviceProfile *profile)
{
    // A profile value of -1 means the profile has no default: the parameter stays as it is.
    constexpr int none = -1;
    bool result = false;
    try {
        if (!profile)
            ExceptionUtil::abnormalReturn(QStringLiteral("no default device profile"));
        const QList<int> passes = profile->getPasses();
        // A profile that lists no passes leaves the pass as it is.
        int pass = none;
        // With listed passes 4 and 8, a default of -1 gives 4, the first listed, and a default of
        // 8 gives 8. A default of 6 is kept here and refused below as not listed. With an empty
        // list the pass stays -1, even if the profile names a default.
        if (!passes.isEmpty())
            pass = profile->getDefaultPass() == none ? passes.first() : profile->getDefaultPass();
        // A default the printer cannot take is refused before anything changes: the print
        // parameters keep all their values rather than some of the profile's. A pass the profile
        // does not list is refused by the printer too.
        struct Default {
            // The profile's field name, used in the warning and the exception text; pProperty is
            // the print parameter's name that acceptsInt checks the value against.
            const char *pField;
            const char *pProperty;
            int iValue;
            // Whether the profile itself allows the value. It can be false for the pass alone,
            // since direction and layer count have no list to be compared with.
            bool bListed;
        };
        const Default defaults[] = {
            {settings::DbRecord::DEFAULT_PASS, "pass", pass, pass == none || passes.contains(pass)},
            {settings::DbRecord::DEFAULT_DIRECTION, "direction", profile->getDefaultDirection(),
             true},
            {settings::DbRecord::DEFAULT_LAYER_COUNT, "overprint",
             profile->getDefaultLayerCount(), true},
        };
        for (const Default &d : defaults) {
            if (d.iValue != none && (!d.bListed || !jobmodel::XmlPrint::acceptsInt(d.pProperty,
                                                                                   d.iValue))) {
                // Warned about here because the caller gets no more than false and could not tell
                // which default of which profile was refused.
                foundation::MsgIssue::warning(foundation::MsgLocalizer::getFormatString(
                    QStringLiteral("EJ1_PRF007_PROFILE_DEFAULT"),
                    {profile->getName(), QLatin1String(d.pField), d.iValue}));
                ExceptionUtil::abnormalReturn(QStringLiteral("device profile default ")
                                              + QLatin1String(d.pField) + QLatin1Char(' ')
                                              + QString::number(d.iValue));
            }
        }
        print.setDeviceProfile(profile->getCode(), profile->getName());
        if (pass != none)
            print.setPass(pass);
        if (profile->getDefaultDirection() != none)
            print.setDirection(profile->getDefaultDirection());
        // After -1 is excluded, 1 turns fast printing on and any other value, such as 0, turns it
        // off.
        if (profile->getDefaultHighSpeed() != none)
            print.setFastPrint(profile->getDefaultHighSpeed() == 1);
        if (profile->getDefaultHalftoneCode() != none)
            print.setHalftone(profile->getDefaultHalftoneCode());
        if (profile->getDefaultLayerCount() != none)
            print.setOverprint(profile->getDefaultLayerCount());
        // Set to 0 whatever the profile says, unlike the parameters above, which keep their value
        // when the profile has no default.
        print.setSpecialColorset(0);
        // Major version 3 and above switches smooth gradation off; for 2 and below the parameter
        // keeps its value.
        if (profile->getMajorVersion() > 2)
            print.setSmoothGradation(false);
        result = true;
    } catch (...) {
        // The handler's answer is not used: however the block was left, the defaults were not
        // fully written, so the result is false.
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// The hot folder is unbound first, and if that fails the condition stays listed with its folder
// intact, so the removal can be tried again. The local pointer keeps the object alive after its
// map entry is dropped, so its folder can still be asked for.
bool AbEditableConditionControler::removeCondition(const QString &name, QObject *target)
{
    const std::shared_ptr<PropCondition> condition = getProperty(name);
    if (!condition)
        return false;
    if (!_removePort(name, *condition, target))
        return false;
    condition->disposeParams();
    _dropCondition(condition->getName());
    return FileOperation::removePathsGcRetry(condition->getDir(),
                                             foundation::SimpleExceptionHandler::getInstance());
}

// Copies the whole folder, strips the source's flags from the copy and then binds a fresh hot
// folder if the source had one. The port number is never carried over, as two conditions would
// then claim the same port.
bool AbEditableConditionControler::copyCondition(const QString &source,
                                                 const QString &destination, QObject *target)
{
    bool result = false;
    QString folder;
    try {
        const std::shared_ptr<PropCondition> from = getProperty(source);
        if (!from)
            ExceptionUtil::abnormalReturn(QStringLiteral("no condition [%1]").arg(source));
        if (!foundation::NameCheck::isSingleComponent(destination))
            ExceptionUtil::abnormalReturn(QStringLiteral("condition name [%1]").arg(destination));
        // A copy never lands on a condition that exists (in any letter case): it would mix two
        // conditions' documents in one folder.
        QString found;
        if (!_findEntry(_getConditionRootDir(), destination, found, true) || !found.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("condition [%1] exists").arg(destination));
        const QString dir = _getConditionDir(destination);
        auto &handler = foundation::SimpleExceptionHandler::getInstance();
        // Set before the copying starts, unlike in addCondition, because a copy that breaks off
        // midway can leave some files behind that must be taken back.
        folder = dir;
        if (!FileOperation::copyDirsRetry(from->getDir(), dir, handler))
            ExceptionUtil::abnormalReturn(dir);
        // The source's flags go with their backup copy, or the new condition would read them
        // back from it.
        const QString flags = dir + QLatin1Char('/') + PropCondition::getFileName();
        for (const QString &path : {flags, flags + QStringLiteral(".bak")}) {
            if (QFileInfo::exists(path) && !FileOperation::removePaths(path, handler))
                ExceptionUtil::abnormalReturn(path);
        }
        // The copy is removable even when its source is the printer's default condition.
        auto copy = std::make_shared<PropCondition>(getPrinterNo(), dir, true);
        _putCondition(destination, copy);
        // The copy must already be in the map, since forcePort looks it up by name. With the flags
        // removed above it counts as unbound, so forcePort goes on to bind it instead of returning
        // at once.
        if (from->getBoolean(editableKey(PropCondition::KEY_HOT_FOLDER))
            && !forcePort(destination, true, target))
            ExceptionUtil::abnormalReturn(QStringLiteral("hot folder of [%1]").arg(destination));
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!result && !folder.isEmpty())
        _discardNew(destination, folder);
    return result;
}

// The helpers are given the condition's own name rather than the caller's text, which may differ
// in letter case.
bool AbEditableConditionControler::forcePort(const QString &name, bool on, QObject *target)
{
    const std::shared_ptr<PropCondition> condition = getProperty(name);
    if (!condition)
        return false;
    if (condition->getBoolean(editableKey(PropCondition::KEY_HOT_FOLDER)) == on)
        return true;
    return on ? _addPort(condition->getName(), *condition, target)
              : _removePort(condition->getName(), *condition, target);
}

std::vector<std::shared_ptr<PropCondition>> AbEditableConditionControler::enumPortAttachedCondition()
{
    std::vector<std::shared_ptr<PropCondition>> attached;
    for (const QString &name : enumAllCondition()) {
        std::shared_ptr<PropCondition> condition = getProperty(name);
        if (condition && condition->getBoolean(editableKey(PropCondition::KEY_HOT_FOLDER)))
            attached.push_back(std::move(condition));
    }
    return attached;
}

// Builds the port step by step: folder, share, printer names, driver printer, and last the flags
// in the condition file. Saving the flags last means the file does not name a port whose printer
// could not be made. Failures after the folder exists undo the earlier steps.
bool AbEditableConditionControler::_addPort(const QString &name, PropCondition &condition,
                                            QObject *target)
{
    foundation::BOOLEAN exists;
    if (!foundation::NameCheck::isSingleComponent(name) || !_isExistHotFolder(name, exists))
        return false;
    // A hot folder of this name that already exists ends the call with true and a quiet notice: no
    // port is taken and the condition's flags stay as they are.
    if (exists.booleanValue()) {
        _showQuietInfo(target, foundation::MsgLocalizer::getString(editableKey(MSG_HOT_EXIST)));
        return true;
    }
    foundation::AbHotControler *hot = _getHotControler();
    if (!hot)
        return false;
    hot->setMessageComponent(target);
    const std::optional<int> port = hot->getNewPort();
    if (!port) {
        _showWarning(target, foundation::MsgLocalizer::getString(editableKey(MSG_HOT_MAX_OVER)));
        return false;
    }
    if (!hot->addFolder(getPrinterNo(), *port, getMethod(), name, _getDefaultComment(name)))
        return false;
    hot->addShareFolder(*port, _getDefaultSharedFolderName(name));
    // The names have to be stored for the port beforehand, because addPrinter is given nothing but
    // the port number.
    hot->setPrinterNames(*port, name, _getDefaultSharedPrinterName(name));
    if (!hot->addPrinter(*port)) {
        hot->removeFolder(*port);
        return false;
    }
    if (!_bindPort(condition, *port)) {
        // The printer goes before the folder: the folder's removal forgets the port, and with
        // it the names the printer's removal needs.
        hot->removePrinter(*port);
        hot->removeFolder(*port);
        return false;
    }
    return true;
}

// The name is not needed, as the port is found through the condition's own properties. The true
// asks for the driver printer to be taken away along with the folder.
bool AbEditableConditionControler::_removePort(const QString &, PropCondition &condition,
                                               QObject *target)
{
    return _unbindHot(condition, target, true);
}

// An unbound condition has nothing to rename and counts as success. If the controller no longer
// knows the recorded port, a new one is made under the new name; otherwise printer, folder and
// condition name are changed in that order, stopping at the first failure.
bool AbEditableConditionControler::_renamePort(const QString &newName, PropCondition &condition,
                                               QObject *target)
{
    if (!condition.getBoolean(editableKey(PropCondition::KEY_HOT_FOLDER)))
        return true;
    foundation::AbHotControler *hot = _getHotControler();
    if (!hot)
        return false;
    const int port = condition.getInteger(editableKey(PropCondition::KEY_PORT_NO));
    if (!hot->isExistPort(port))
        return _addPort(newName, condition, target);
    return hot->renamePrinter(port, newName, newName, newName)
        && hot->renameFolder(port, newName) && hot->setCondition(port, newName);
}

// A condition called "Test" gets the printer share name "#Test", which keeps it apart from the
// folder share, named plain "Test".
QString AbEditableConditionControler::_getDefaultSharedPrinterName(const QString &name)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("#{0}"), QVariantList{name});
}

// At most one window is held per controller. It counts as open until notifyConditionWindowClosed
// is called, so without that call a later request would try to raise the old window instead of
// making a new one.
void AbEditableConditionControler::createConditionWindow()
{
    if (i_winCnd) {
        i_winCnd->forceToFront();
        return;
    }
    i_winCnd = foundation::ClassUtil::createConditionWindowInstance(getPrinterNo(), getMethod());
}

void AbEditableConditionControler::enableConditionWindow(bool on)
{
    if (i_winCnd)
        i_winCnd->forceEnabled(on);
}

QObject *AbEditableConditionControler::getConditionWindowGuidance() const
{
    return i_winCnd ? i_winCnd->getGuidance() : nullptr;
}

// Defines one forwarding method per use. Params and Args are passed with their own parentheses so
// that they can be pasted directly after the method name: showInfo becomes a method taking text
// that calls i_winCnd->showInfo(text) if there is a window, and otherwise does nothing.
#define KELP_CND_TO_WINDOW(Operation, Params, Args)                                              \
    void AbEditableConditionControler::Operation Params                                          \
    {                                                                                            \
        if (i_winCnd)                                                                            \
            i_winCnd->Operation Args;                                                            \
    }
KELP_CND_TO_WINDOW(showWarning, (const QString &text), (text))
KELP_CND_TO_WINDOW(showQuietInfo, (const QString &text), (text))
KELP_CND_TO_WINDOW(showInfo, (const QString &text), (text))
KELP_CND_TO_WINDOW(showError, (const QString &text), (text))
KELP_CND_TO_WINDOW(showAdvice, (const QString &text), (text))
KELP_CND_TO_WINDOW(startProgress, (), ())
KELP_CND_TO_WINDOW(stopProgress, (), ())
KELP_CND_TO_WINDOW(showForwardAnimation, (), ())
KELP_CND_TO_WINDOW(showReverseAnimation, (), ())
KELP_CND_TO_WINDOW(showForwardReverseAnimation, (), ())
KELP_CND_TO_WINDOW(showReverseForwardAnimation, (), ())
#undef KELP_CND_TO_WINDOW

void AbEditableConditionControler::notifyConditionWindowClosed()
{
    // Destroys the window object, so pointers obtained from getConditionWindow must not be used
    // afterwards. From here on the forwarding methods do nothing until createConditionWindow makes
    // another window.
    i_winCnd.reset();
}

} // namespace kelp::conditions
