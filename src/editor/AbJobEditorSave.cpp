// The job editor window's update: the working copies written, then taken by the stored documents.
#include "editor/AbJobEditorWindow.h"
#include "editor/AbJobEditorParts.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/EditorTabRooms.h"
#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfEditorTabs.h"
#include "editor/IfImageEditPane.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPrintMarginRelatedColleague.h"
#include "editor/IfPropertyManagedColleague.h"
#include "editor/IfSpecialColorsetRelatedColleague.h"
#include "editor/ImageEditPrnStatListener.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobInfo.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/ClProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/SpProfileControler.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/ColorReplaceControler.h"
#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/SpecialColorAdjustControler.h"
#include "settings/AbPropModel.h"
#include "settings/PrinterEnv.h"
#include "settings/PropEditorWindow.h"
#include "settings/RgbProfileControler.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/IfColorAdjustControler.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/TitleUtil.h"
#include "foundation/values/UnitUtil.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"
#include "gui/ui/WheelFocusGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRectF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

namespace kelp::editor {

namespace {

// The end of a save, for waits off the GUI thread (AbJobEditor::waitForSave).
std::mutex g_saveEndLock;
std::condition_variable g_saveEnded;

} // namespace

template <class Document> std::unique_ptr<Document> AbJobEditor::_cloneOf(const Document &document)
{
    return std::unique_ptr<Document>(static_cast<Document *>(document.clone().release()));
}

// Save ----------------------------------------------------------------------------------------

void AbJobEditor::reportUpdateParam()
{
    if (i_bSaving.exchange(true))
        return;
    // The tabs save the presets they opened: every tab is made first, as at the open.
    _buildDeferredTabs();
    startProgress();
    setEnabled(false);
    // The previous save has ended (i_bSaving was clear); its thread is only collected here.
    if (i_oSaver.joinable())
        i_oSaver.join();
    try {
        i_oSaver = std::thread([this] { _runSave(); });
    } catch (...) {  // no thread to be had: nothing was checked or written
        foundation::SimpleExceptionHandler::handleCurrent();
        setEnabled(true);
        stopProgress();
        _endSave();
    }
}

void AbJobEditor::_runSave()
{
    try {
        showQuietInfo(editorText("IJ0_EDT005_CHK_EDIT_RESULT"));
        if (_checkParam())
            _updateParam();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _runOnGui(
        [this] {
            setEnabled(true);
            stopProgress();
            _endSave();
        },
        false);
}

void AbJobEditor::joinSaver()
{
    if (!i_oSaver.joinable())
        return;
    waitForSave(-1);
    i_oSaver.join();
}

bool AbJobEditor::waitForSave(int timeoutMs)
{
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    if (QThread::currentThread() != thread()) {
        std::unique_lock lock(g_saveEndLock);
        const auto ended = [this] { return !i_bSaving; };
        if (deadline.isForever()) {
            g_saveEnded.wait(lock, ended);
            return true;
        }
        return g_saveEnded.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                    ended);
    }
    // The save's end comes as an event to this thread (it clears i_bSaving here), so the wait
    // sleeps until an event comes; a timer wakes it at the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (i_bSaving) {
        if (deadline.hasExpired())
            return false;
        if (!deadline.isForever())
            wake.start(std::max<qint64>(1, deadline.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Run by a posted event (a deferred delete ends in the destructor's join), this wait is
        // not handed an end posted before that event until another event is posted: it is sent
        // here.
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

void AbJobEditor::_endSave()
{
    {
        std::scoped_lock lock(g_saveEndLock);
        i_bSaving = false;
    }
    g_saveEnded.notify_all();
}


// The working copy is written to the document's file first; only then does the stored document
// (or a new one, when none was held) take its values, so memory never holds what the file
// does not.
template <class Document, class Write, class Take>
bool AbJobEditor::_writeThenTake(Document &working, Document *stored, Write write, Take take)
{
    if (!write(working))
        return false;
    if (stored)
        working.copy(stored);
    else
        take(_cloneOf(working));
    return true;
}

QString AbJobEditor::_tabTitleOf(const QObject *component) const
{
    for (const QObject *at = component; at; at = at->parent()) {
        const int index = i_tpFunc ? i_tpFunc->indexOf(qobject_cast<QWidget *>(
                                         const_cast<QObject *>(at)))
                                   : -1;
        if (index >= 0)
            return i_tpFunc->tabText(index);
    }
    return component ? component->objectName() : QString();
}

bool AbJobEditor::_updateParam()
{
    if (foundation::AppStat::getInstance().isOutOfMemory())
        forceWindowClose();
    showQuietInfo(editorText("IJ0_EDT004_UPDATING"));
    auto failed = [this](const QString &name) {
        showError(editorText("EJ1_EDT054_SAVE_FAILED", {name}));
        return false;
    };
    // The tabs save their own settings and preset files on the GUI thread first; one that cannot
    // write stops the save before any document is touched.
    QStringList unsavedTabs;
    _runOnGui(
        [this, &unsavedTabs] {
            for (auto *colleague : editorColleagues<IfPropertyManagedColleague>(*this))
                if (!colleague->forcePropertyUpdate())
                    unsavedTabs.append(_tabTitleOf(dynamic_cast<QObject *>(colleague)));
        },
        true);
    if (!unsavedTabs.isEmpty())
        return failed(unsavedTabs.join(QStringLiteral(", ")));
    std::shared_ptr<jobstore::LayoutDir> layout = i_ctlrDir->getLayoutDir(i_sLayoutSubDir);
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
    jobmodel::XmlPrint *storedPrint = layout->getPrintParam();
    const bool printChanged = !i_prmPrint->equals(storedPrint);
    bool removeRipped = storedPrint && i_prmPrint->shouldRemoveRippedFile(*storedPrint);
    bool removeTiles = removeRipped;
    const int method = EditorControler::getInstance().getMethod();

    bool groupChanged = false;
    for (const auto &job : i_lstrEditJob->getClearGroupJobs()) {
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(job->getSubDir());
        if (dir && dir->getLayoutDir() == i_sLayoutSubDir) {
            if (!i_ctlrDir->independenceJob(job->getSubDir(), false))
                return failed(dir->getInputFileName());
            groupChanged = true;
        }
    }
    // Every document first: a write that fails stops the save before any RIP result is removed.
    struct Removal {
        QString sSubDir;
        std::shared_ptr<jobstore::JobDir> pDir;
        bool bRip;
        bool bTiles;
    };
    const JobList jobs = i_lstrEditJob->getJobs();
    QStringList order;
    std::vector<Removal> removals;
    for (const auto &job : jobs) {
        const QString subDir = job->getSubDir();
        order.append(subDir);
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(subDir);
        if (!dir)
            return failed(subDir);
        jobmodel::XmlEdit *storedEdit = dir->getEditParam();
        jobmodel::XmlRip *storedRip = dir->getRipInfo();
        jobmodel::XmlEdit *edit = job->getEditParam();
        jobmodel::XmlRip *rip = job->getRipInfo();
        const bool tiled = edit->queryTiling();
        if (!removeRipped && storedEdit && edit->shouldRemoveRippedFile(*storedEdit))
            removeRipped = true;
        if (!removeTiles && storedEdit && edit->shouldRemoveTileFiles(*storedEdit))
            removeTiles = true;
        // The stored documents take the working copies' values in place: whoever holds them
        // (the job table, the engine) keeps a valid object.
        if (!edit->equals(storedEdit) &&
            !_writeThenTake(
                *edit, storedEdit,
                [&dir](jobmodel::XmlEdit &document) { return dir->writeEditParam(document); },
                [&dir](auto made) { dir->setEditParam(std::move(made)); }))
            return failed(dir->getInputFileName());
        if (!rip->equals(storedRip) &&
            !_writeThenTake(
                *rip, storedRip,
                [&dir](jobmodel::XmlRip &document) { return dir->writeRipInfo(document); },
                [&dir](auto made) { dir->setRipInfo(std::move(made)); }))
            return failed(dir->getInputFileName());
        // A removal that failed at an earlier save is due still.
        const bool staleRip = (removeRipped && !tiled) || i_sStaleRip_s.contains(subDir);
        const bool staleTiles = removeTiles || i_sStaleTile_s.contains(subDir);
        removals.push_back({subDir, dir, staleRip || staleTiles, staleTiles});
    }
    if (printChanged &&
        !_writeThenTake(
            *i_prmPrint, storedPrint,
            [&layout](jobmodel::XmlPrint &document) { return layout->writePrintParam(document); },
            [&layout](auto made) { layout->setPrintParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);
    if (jobmodel::AbXmlArea *storedArea = layout->getAreaParam();
        !i_prmArea->equals(storedArea) &&
        !_writeThenTake(
            *i_prmArea, storedArea,
            [&layout](jobmodel::AbXmlArea &document) { return layout->writeAreaParam(document); },
            [&layout](auto made) { layout->setAreaParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);
    jobmodel::XmlLayout *storedLayout = layout->getLayoutParam();
    const bool layoutChanged = !i_prmLayout->equals(storedLayout);
    if (layoutChanged &&
        !_writeThenTake(
            *i_prmLayout, storedLayout,
            [&layout](jobmodel::XmlLayout &document) { return layout->writeLayoutParam(document); },
            [&layout](auto made) { layout->setLayoutParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);

    // The documents hold the edits. RIP results they make stale go now; one that cannot be
    // removed (its own message has told why) is tried again at the next Update, and the window
    // stays open so that the operator sees it.
    QStringList unfinished;
    for (const Removal &removal : removals) {
        bool done = true;
        if (removal.bRip && !i_ctlrDir->removeRipData(removal.sSubDir))
            done = false;
        const bool tilesDone = !removal.bTiles || removal.pDir->removeTileFiles();
        if (!tilesDone)
            done = false;
        if (removal.bRip && done)
            i_sStaleRip_s.remove(removal.sSubDir);
        else if (removal.bRip)
            i_sStaleRip_s.insert(removal.sSubDir);
        if (removal.bTiles && tilesDone)
            i_sStaleTile_s.remove(removal.sSubDir);
        else if (removal.bTiles)
            i_sStaleTile_s.insert(removal.sSubDir);
        if (!i_ctlrDir->changeJobsParent(removal.sSubDir, i_sLayoutSubDir))
            done = false;
        if (!done)
            unfinished.append(removal.pDir->getInputFileName());
    }
    // The job table: every job takes the first job's copies; regroup when the group changed.
    _runOnGui(
        [method, order, regroup = layoutChanged || groupChanged] {
            shell::IfMainWindowMediator *mediator = shell::IfMainWindowMediator::getInstance();
            shell::AbJobTabler *tabler = mediator ? mediator->getTabler() : nullptr;
            shell::AbJobTableModel *model = tabler ? tabler->getListModel(method) : nullptr;
            if (!model || order.isEmpty())
                return;
            const QString cycleKey = QString::fromLatin1(shell::JobInfo::CYCLE);
            const std::optional<shell::JobInfo> first =
                model->getJob(model->getJobIndex(order.first()));
            const QVariant cycle = first ? first->get(cycleKey) : QVariant();
            for (qsizetype i = 1; i < order.size() && cycle.isValid(); ++i)
                model->changeJob(model->getJobIndex(order.at(i)),
                                 [&](shell::JobInfo &row) { row.put(cycleKey, cycle); });
            if (regroup)
                tabler->updateListGroup(model, model->getJobIndex(order.last()));
        },
        true);
    if (!unfinished.isEmpty())
        return failed(unfinished.join(QStringLiteral(", ")));
    i_bOk = true;
    forceWindowClose();
    return true;
}

// Close ---------------------------------------------------------------------------------------

bool AbJobEditor::confirmWindowClose()
{
    if (i_bOk || _checkUnEditing())
        return true;
    const QString product = settings::PropVersion::getInstance().getProductName();
    return MsgIssue::infoYesNo(this, editorText("CJ0_EDT001_CANCEL", {product})) ==
           MsgIssue::YES_OPTION;
}

void AbJobEditor::updateProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const QRect bounds = geometry();
    settings.set(QStringLiteral("X"), bounds.x());
    settings.set(QStringLiteral("Y"), bounds.y());
    settings.set(QStringLiteral("Width"), bounds.width());
    settings.set(QStringLiteral("Height"), bounds.height());
    if (i_ppEditor && !i_ppEditor->sizes().isEmpty())
        settings.set(QStringLiteral("EditorSplit"), i_ppEditor->sizes().first());
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->updateProperty();
    if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        tile->updateProperty();
    if (auto *area = dynamic_cast<IfPrintAreaTab *>(i_pnlPrintArea.data()))
        area->updateProperty();
    for (gui::AbMappablePanel *tab :
         editorKeyedTabs(i_tpFunc, {i_pnlImageEdit, i_pnlTileEdit, i_pnlPrintArea}))
        tab->updateProperty();
    // Window bounds only: a failed write has told the operator and never keeps the editor open.
    (void)settings.saveProperty();
    // The tabs' rooms learned, for the next process's opens; a failure is only logged.
    (void)EditorTabRooms::getInstance().save();
}

void AbJobEditor::procJobEditorClose()
{
    // Each step runs whatever the one before it did: a failure is logged and the rest of the
    // clean-up still happens.
    auto guarded = [](const std::function<void()> &step) {
        try {
            step();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    };
    guarded([this] { _removePrnStatListeners(); });
    for (auto *colleague : editorColleagues<IfPropertyManagedColleague>(*this))
        guarded([colleague] { colleague->forcePropertyDispose(); });
    EditorControler &controler = EditorControler::getInstance();
    for (const auto &job : i_lstrEditJob->getAllJobs()) {
        guarded([this, &controler, &job] { controler.removeEditingJob(job->getSubDir(), i_bOk); });
        if (i_ctlrDir)
            guarded([this, &job] { i_ctlrDir->disposeJobDir(job->getSubDir()); });
    }
    if (i_ctlrDir)
        guarded([this] { i_ctlrDir->disposeLayoutDir(i_sLayoutSubDir); });
    i_bClosed = true;
    controler.notifyEditorClosed(i_bOk);
}

} // namespace kelp::editor
