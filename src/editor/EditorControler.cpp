/*
 * Gathers the settings objects of one printer, opens and closes the single job editor window, and
 * passes messages, requests and job statuses between that window and the rest of the program.
 * setPrinterNo reads the method that setMethod stored, and createJobEditor hands both to the class
 * factory, so the order is method, printer, open. The pointer i_edtrJob decides where a forwarded
 * call goes: to the window while it is set, otherwise to the log or MsgIssue for a message and to
 * an abnormal return for a command. addEditingJob and removeEditingJob bracket an edit and share
 * the folder set and the earlier statuses under i_oEditJobLock.
 */
#include "editor/EditorControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/ClProfileControlers.h"
#include "settings/Controlers.h"
#include "settings/PortControlers.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnCmdControlers.h"
#include "settings/PrnStatControlers.h"
#include "settings/SpProfileControlers.h"

#include "editor/IfJobEditorWindow.h"

#include "shell/command/IfJobEditorOpener.h"

#include "printsettings/ColorReplaceControler.h"
#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/DeviceAdjustControlers.h"
#include "printsettings/SpecialColorAdjustControler.h"
#include "printsettings/SpecialColorAdjustControlers.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/IfJobTabler.h"

#include "jobmodel/XmlEdit.h"

#include "settings/AbPropPrnSetup.h"
#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"

#include "foundation/AbConditionWindow.h"
#include "foundation/AbJobEditor.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/UnitUtil.h"

#include <QtWidgets/QWidget>
#include "foundation/logging/MethodLiteral.h"

#include <mutex>

namespace kelp::editor {

namespace {

// A function-local static is built on first use, so the lock is ready even for a caller that runs
// during static initialisation.
std::mutex &editorClassLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

// Read and filled only with editorClassLock held. Once filled it is not emptied again, which is
// what lets getInstance hand out a plain reference.
std::unique_ptr<EditorControler> &editorSlot()
{
    static std::unique_ptr<EditorControler> c_ctrlThis;
    return c_ctrlThis;
}

} // namespace

EditorControler &EditorControler::getInstance()
{
    std::scoped_lock guard(editorClassLock());
    std::unique_ptr<EditorControler> &slot = editorSlot();
    if (!slot)
        slot.reset(new EditorControler);
    return *slot;
}

void EditorControler::disposeInstance()
{
    std::scoped_lock guard(editorClassLock());
    // The object stays: a reference handed out before keeps working; its context is cleared.
    if (editorSlot())
        editorSlot()->_reset();
}

// Runs with the class lock held by disposeInstance. That mutex is not recursive, so nothing
// reached from here may call getInstance.
void EditorControler::_reset()
{
    i_idxMethod = -1;
    i_nmPrn = -1;
    i_envPrn.reset();
    i_propModel.reset();
    i_ctlrPrnStat = nullptr;
    i_ctlrPrnCmd = nullptr;
    i_ctlrPort.reset();
    i_ctlrClProf.reset();
    i_ctlrSpProf.reset();
    i_ctlrClAdj = nullptr;
    i_ctlrSpAdj = nullptr;
    i_ctlrArea = nullptr;
    i_ctlrCnd = nullptr;
    i_ctlrDevAdj.reset();
    i_ctlrColRep.reset();
    i_ctlrSpColRep.reset();
    // The raw pointer goes before the owner is reset, so a message sent while the editor is being
    // destroyed finds no window instead of a half-destroyed one.
    i_edtrJob = nullptr;
    i_oEditorOwner.reset();
    // Taken after the class lock, so code that holds the editing lock must not ask for the class
    // lock, or the two could block each other.
    std::scoped_lock guard(i_oEditJobLock);
    i_sEditJobDir_s.clear();
    i_iStatBefore_m.clear();
}

void EditorControler::setPrinterNo(int printerNo)
{
    using foundation::MethodLiteral;
    i_nmPrn = printerNo;
    // Without a model controller both the printer record and the capability table become null, and
    // the choices below that need the table then give null as well.
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    i_envPrn = models ? models->getPrinterEnv(printerNo) : nullptr;
    i_propModel = models ? models->getModelProperty(printerNo) : nullptr;
    i_ctlrPrnStat = settings::PrnStatControlers::getInstance().getControler(printerNo);
    i_ctlrPrnCmd = settings::PrnCmdControlers::getInstance().getControler(printerNo);
    i_ctlrPort = settings::PortControlers::getInstance().getControler(printerNo);
    // The condition controller depends on the method as well as the printer, so changing the
    // method alone leaves the old one in place until setPrinterNo runs again.
    i_ctlrCnd = foundation::ClassUtil::getConditionControlerInstance(printerNo, i_idxMethod);
    i_ctlrArea = i_propModel && i_propModel->isFlat()
        ? settings::IfPrintAreaControler::getControler(printerNo)
        : nullptr;
    // The method decides which profile and colour-adjust stores exist: IDX_COLOR fills the Cl
    // pair, the two separation methods fill the Sp pair, and for any other method all four stay
    // null. Callers have to test for null before using them.
    const bool color = i_idxMethod == MethodLiteral::IDX_COLOR;
    const bool separation =
        i_idxMethod == MethodLiteral::IDX_APP_SEP || i_idxMethod == MethodLiteral::IDX_RIP_SEP;
    i_ctlrClProf =
        color ? settings::ClProfileControlers::getInstance().getControler(printerNo) : nullptr;
    i_ctlrSpProf = separation
        ? settings::SpProfileControlers::getInstance().getControler(printerNo)
        : nullptr;
    i_ctlrClAdj = color
        ? foundation::ClassUtil::getColorAdjustControlerInstance(printerNo, i_idxMethod)
        : nullptr;
    i_ctlrSpAdj = separation
        ? foundation::ClassUtil::getColorAdjustControlerInstance(printerNo, i_idxMethod)
        : nullptr;
    i_ctlrDevAdj = i_propModel && i_propModel->isDeviceAdjustable()
        ? printsettings::DeviceAdjustControlers::getInstance().getControler(printerNo)
        : nullptr;
    i_ctlrColRep = printsettings::ColorReplaceControlers::getInstance().getControler(printerNo);
    i_ctlrSpColRep =
        printsettings::SpecialColorAdjustControlers::getInstance().getControler(printerNo);
}

} // namespace kelp::editor

namespace kelp::editor {

namespace {

// Runs a guarded forwarding: any failure (also "no editor open") goes to the central handler.
template <class Run> void guardedEditorCall(Run run)
{
    // Nothing thrown by the window leaves this function, so a caller cannot tell from the call
    // whether the request was carried out.
    try {
        run();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void logEditorMessage(const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(foundation::LogLevel::INFO, text);
}

// Relies on abnormalReturn leaving by an exception, since the line after it dereferences the
// pointer. Callers either wrap this in guardedEditorCall or let the exception travel on.
IfJobEditorWindow &requireEditor(IfJobEditorWindow *editor)
{
    if (!editor)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job editor is open"));
    return *editor;
}

} // namespace

void EditorControler::createJobEditor(const QString &layoutSubDir)
{
    _createJobEditor(layoutSubDir, nullptr);
}

void EditorControler::createJobEditor(const QString &layoutSubDir, const QStringList &jobSubDirs)
{
    _createJobEditor(layoutSubDir, &jobSubDirs);
}

// A null jobSubDirs selects the factory form without other jobs. An empty list is not null and
// still takes the form with them. The pointer is used only during the call, so the caller's list
// need not outlive it.
void EditorControler::_createJobEditor(const QString &layoutSubDir,
                                       const QStringList *jobSubDirs)
{
    try {
        // Held locally until the checks pass, so a made object that is not an editor window is
        // destroyed here and an editor that was open before stays untouched.
        std::unique_ptr<foundation::AbJobEditor> made =
            jobSubDirs ? foundation::ClassUtil::createEditorInstance(i_nmPrn, i_idxMethod,
                                                                     layoutSubDir, *jobSubDirs)
                       : foundation::ClassUtil::createEditorInstance(i_nmPrn, i_idxMethod,
                                                                     layoutSubDir);
        // The factory has logged why it made nothing; the open itself ends as an abnormal return.
        auto *window = dynamic_cast<IfJobEditorWindow *>(made.get());
        if (!made || !window)
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("No job editor for method %1 on printer %2")
                    .arg(i_idxMethod)
                    .arg(i_nmPrn));
        // The move passes on ownership without moving the object, so the window pointer taken from
        // it above stays valid.
        i_oEditorOwner = std::move(made);
        i_edtrJob = window;
        // Comes after i_edtrJob is set, because the width message and the guidance object are
        // looked up through it. If this throws, the editor stays open and only the media line is
        // lost.
        _showMediaStatus();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Outside the try block, so it also runs after an open that failed.
    foundation::MemStatControler::getInstance().invokeGc();
}

void EditorControler::showMediaStatus()
{
    try {
        _showMediaStatus();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Applies only to a printer that is not flat and has a status controller; otherwise neither the
// message nor the event happens. Exceptions pass to the caller, and both callers catch them.
void EditorControler::_showMediaStatus()
{
    if (!i_propModel || i_propModel->isFlat() || !i_ctlrPrnStat)
        return;
    const std::shared_ptr<settings::AbPropPrnSetup> setup = i_ctlrPrnStat->getSetupProperty();
    double width = 0.0;
    QString label;
    // With the automatic setting on, the width comes from a refreshed printer status, otherwise
    // from the width the user entered. A missing setup or status leaves it at 0.0.
    if (setup &&
        setup->getBoolean(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH))) {
        const std::shared_ptr<const settings::AbPrnStat> status =
            i_ctlrPrnStat->getRefreshStatus(getGuidance());
        width = status ? static_cast<double>(status->getScan()) : 0.0;
        label = foundation::LiteralLocalizer::getString(QStringLiteral("v025"));
    } else {
        width = setup ? setup->getDouble(
                            QString::fromLatin1(settings::AbPropPrnSetup::KEY_USER_MEDIA_WIDTH))
                      : 0.0;
        label = foundation::LiteralLocalizer::getString(QStringLiteral("v030"));
    }
    // A width of 0.0 means none is known, so no line is shown, yet the event below is still fired
    // for its listeners.
    if (width > 0.0)
        showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ2_EDT105_MEDIA_WIDTH"),
            {foundation::UnitUtil::getLengthString(width), label}));
    i_ctlrPrnStat->fireMediaStatusChanged();
}

// The saved flag is ignored: closing is handled alike either way, and the job statuses are settled
// by removeEditingJob.
void EditorControler::notifyEditorClosed(bool)
{
    try {
        IfJobEditorWindow *closed = i_edtrJob;
        // Cleared first, so that from here on isJobEditorAlive is false and messages raised during
        // the cleanup no longer reach the closing window.
        i_edtrJob = nullptr;
        std::unique_ptr<foundation::AbJobEditor> owner = std::move(i_oEditorOwner);
        if (closed && owner) {
            // The window is still inside its own close: it goes when the event loop is back.
            if (QWidget *window = closed->getWindow()) {
                // Qt deletes the widget later, so the unique_ptr has to let go of it or the object
                // would be deleted twice. This needs the widget and the owned editor to be the
                // same object. When getWindow gives null, the owner deletes the editor at the end
                // of this block.
                window->deleteLater();
                (void)owner.release();
            }
        }
        // The cast gives null for a method whose condition controller is not an editable one, and
        // there is then no condition window to close.
        auto *conditions = dynamic_cast<conditions::AbEditableConditionControler *>(
            foundation::ClassUtil::getConditionControlerInstance(i_nmPrn, i_idxMethod));
        if (conditions && conditions->getConditionWindow()) {
            if (auto *window = dynamic_cast<QWidget *>(conditions->getConditionWindow()))
                window->close();
            // Sent also when the condition window is not a QWidget and so was not closed here.
            conditions->notifyConditionWindowClosed();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// The status is stored before the table is told, because changeJobStatus is given only the folder
// and not the new value. The method current at this moment picks the job folders, so it should be
// the one the job was added under.
void EditorControler::_setJobStatus(const QString &jobSubDir, int status)
{
    jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(i_idxMethod);
    if (!dirs)
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("No job folders of method %1").arg(i_idxMethod));
    dirs->setJobStatus(jobSubDir, status);
    jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, jobSubDir);
}

void EditorControler::addEditingJob(const QString &jobSubDir)
{
    try {
        {
            // The lock is held only for the insert, not while the job's folder is read or written,
            // so isEditingJob on another thread does not wait for that work.
            std::scoped_lock guard(i_oEditJobLock);
            i_sEditJobDir_s.insert(jobSubDir);
        }
        if (jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(i_idxMethod)) {
            // Has to be read before _setJobStatus below overwrites it. For a job at 20, the first
            // addition stores 20 and sets 21; a second addition reads 21 and stores nothing, so 20
            // is kept.
            const int before = foundation::JobStatLiteral::getFirstStatus(
                dirs->getJobStatus(jobSubDir));
            std::scoped_lock guard(i_oEditJobLock);
            // A job already under edit keeps the status it had before its first addition.
            if (before != foundation::JobStatLiteral::IDX_JOB_EDIT)
                i_iStatBefore_m.emplace(jobSubDir, before);
        }
        _setJobStatus(jobSubDir, foundation::JobStatLiteral::IDX_JOB_EDIT);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void EditorControler::removeEditingJob(const QString &jobSubDir, bool saved)
{
    // Standby is the result after a save, and also when no earlier status was stored or the stored
    // one is 0. A job found at 21 on its first addition has no entry, so it ends at 20 even
    // without a save.
    int status = foundation::JobStatLiteral::IDX_JOB_STANDBY;
    {
        std::scoped_lock guard(i_oEditJobLock);
        const auto before = i_iStatBefore_m.find(jobSubDir);
        if (before != i_iStatBefore_m.end()) {
            // Looking at a job without saving changes nothing of it, its status included.
            if (!saved && before->second != 0)
                status = before->second;
            i_iStatBefore_m.erase(before);
        }
    }
    try {
        _setJobStatus(jobSubDir, status);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // The folder leaves the set last, so the job counts as under edit until its status has been
    // written. It is removed even when that write failed.
    std::scoped_lock guard(i_oEditJobLock);
    i_sEditJobDir_s.erase(jobSubDir);
}

bool EditorControler::isEditingJob(const QString &jobSubDir) const
{
    std::scoped_lock guard(i_oEditJobLock);
    return i_sEditJobDir_s.count(jobSubDir) != 0;
}

int EditorControler::getEditingJobCount() const
{
    std::scoped_lock guard(i_oEditJobLock);
    return static_cast<int>(i_sEditJobDir_s.size());
}

// The set sorts folder names as text, so "10" comes before "9"; the smallest name is the oldest
// job only while the names have equal length. The name is returned as a copy, valid after the lock
// is released.
QString EditorControler::getTopEditingJobDir() const
{
    std::scoped_lock guard(i_oEditJobLock);
    return i_sEditJobDir_s.empty() ? QString() : *i_sEditJobDir_s.begin();
}

jobmodel::XmlEdit *EditorControler::getTopEditingJobEditParam() const
{
    // The editing lock is already released when the window is asked, so the window may call
    // isEditingJob and its like without blocking itself.
    const QString top = getTopEditingJobDir();
    return i_edtrJob && !top.isEmpty() ? i_edtrJob->getEditingEditParam(top) : nullptr;
}

void EditorControler::showError(const QString &text)
{
    if (i_edtrJob)
        i_edtrJob->showError(text);
    else
        foundation::MsgIssue::error(text);
}

void EditorControler::showWarning(const QString &text)
{
    if (i_edtrJob)
        i_edtrJob->showWarning(text);
    else
        foundation::MsgIssue::warning(text);
}

void EditorControler::showInfo(const QString &text)
{
    if (i_edtrJob)
        i_edtrJob->showInfo(text);
    else
        logEditorMessage(text);
}

void EditorControler::showAdvice(const QString &text)
{
    if (i_edtrJob)
        i_edtrJob->showAdvice(text);
    else
        foundation::MsgIssue::advice(text);
}

QString EditorControler::presetAddedText(const QString &name)
{
    return foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ0_PRP006_CREATED"), {name});
}

void EditorControler::showPresetAdded(const QString &name)
{
    showAdvice(presetAddedText(name));
}

// Like showInfo, it falls back to an INFO log entry, while errors, warnings and advice go through
// MsgIssue. With no logger the text is dropped.
void EditorControler::showQuietInfo(const QString &text)
{
    if (i_edtrJob)
        i_edtrJob->showQuietInfo(text);
    else
        logEditorMessage(text);
}

void EditorControler::startProgress()
{
    guardedEditorCall([this] { requireEditor(i_edtrJob).startProgress(); });
}

void EditorControler::stopProgress()
{
    guardedEditorCall([this] { requireEditor(i_edtrJob).stopProgress(); });
}

void EditorControler::setEditorEnabled(bool enabled)
{
    guardedEditorCall([this, enabled] { requireEditor(i_edtrJob).setEditorEnabled(enabled); });
}

void EditorControler::reportProfileChanged()
{
    guardedEditorCall([this] { requireEditor(i_edtrJob).reportProfileChanged(); });
}

void EditorControler::refreshParamRelatedColleague(const void *document)
{
    guardedEditorCall(
        [this, document] { requireEditor(i_edtrJob).refreshParamRelatedColleague(document); });
}

void EditorControler::rearrangeJobs()
{
    guardedEditorCall([this] { requireEditor(i_edtrJob).rearrangeJobs(); });
}

void EditorControler::changeCurrentColleague(QWidget *colleague)
{
    guardedEditorCall(
        [this, colleague] { requireEditor(i_edtrJob).changeCurrentColleague(colleague); });
}

// Null without an editor, unlike the getters below; _showMediaStatus depends on this, as it passes
// the result on even when no window is open.
QObject *EditorControler::getGuidance() const
{
    return i_edtrJob ? i_edtrJob->getGuidance() : nullptr;
}

// This getter and the five after it are not guarded: without an open editor the abnormal return
// reaches the caller, who should check isJobEditorAlive first or be ready to catch it.
jobmodel::XmlPrint *EditorControler::getEditingPrintParam() const
{
    return requireEditor(i_edtrJob).getEditingPrintParam();
}

jobmodel::XmlLayout *EditorControler::getEditingLayoutParam() const
{
    return requireEditor(i_edtrJob).getEditingLayoutParam();
}

jobmodel::AbXmlArea *EditorControler::getEditingAreaParam() const
{
    return requireEditor(i_edtrJob).getEditingAreaParam();
}

QList<jobmodel::XmlEdit *> EditorControler::getEditingAllEditParams() const
{
    return requireEditor(i_edtrJob).getEditingAllEditParams();
}

QList<jobmodel::XmlEdit *> EditorControler::getEditingImageSelectedEditParams() const
{
    return requireEditor(i_edtrJob).getEditingImageSelectedEditParams();
}

QList<jobmodel::XmlEdit *> EditorControler::getEditingColorSelectedEditParams() const
{
    return requireEditor(i_edtrJob).getEditingColorSelectedEditParams();
}

} // namespace kelp::editor
