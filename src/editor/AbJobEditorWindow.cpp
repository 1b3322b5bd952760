/*
 * Runs the window in which the jobs of one layout are edited. It clones the layout's documents,
 * wraps each job in an EditJobStructure and builds the tabs that work on them. _open does this in
 * a fixed order: documents before jobs, jobs before tabs, and tabs before stored settings, targets
 * and listeners. Afterwards the window acts as mediator: its report methods hand the current job
 * list and documents to the tabs concerned, and _disp refreshes just the selected tab. Closing
 * runs through EditorWindowAdapter, an event filter that can refuse the close while a save runs or
 * the user declines.
 */
#include "editor/AbJobEditorWindow.h"
#include "editor/AbJobEditorParts.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditPicturePrefetch.h"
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

namespace jobeditor {

// Collects the tabs that are AbMappablePanels, leaving out those in ownCalls, whose settings the
// caller handles itself. A null tab widget gives an empty list.
QList<gui::AbMappablePanel *> editorKeyedTabs(const QTabWidget *tabs,
                                              std::initializer_list<const QObject *> ownCalls)
{
    // The map sorts the result by object name, not by tab position. The address appended to the
    // name keeps two tabs with the same name as two entries; with the name alone the second would
    // replace the first.
    QMap<QString, gui::AbMappablePanel *> found;
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        QWidget *tab = tabs->widget(i);
        if (std::find(ownCalls.begin(), ownCalls.end(), tab) != ownCalls.end())
            continue;
        if (auto *panel = dynamic_cast<gui::AbMappablePanel *>(tab))
            found.insert(tab->objectName() + QString::number(quintptr(tab)), panel);
    }
    return found.values();
}

} // namespace jobeditor

// A null jobSubDirs means that no jobs are to be added. A given list sets i_bAddJobs even when it
// is empty. No child widget is built here; that is left to _open.
AbJobEditor::AbJobEditor(const QString &layoutSubDir, const QStringList *jobSubDirs)
    : QMainWindow(nullptr), foundation::AbJobEditor(layoutSubDir), i_sLayoutSubDir(layoutSubDir)
{
    if (jobSubDirs) {
        i_sAddJob_l = *jobSubDirs;
        i_bAddJobs = true;
    }
    setObjectName(QStringLiteral("JobEditor"));
}

// The save thread works on the documents this object owns, so it has to be finished before the
// members are destroyed.
AbJobEditor::~AbJobEditor()
{
    // Editors made through ModelJobEditor have joined already.
    joinSaver();
}

// Puts the editor back to an empty state. _open calls it before anything else, because the steps
// after it fill the job lister and use the folder controller obtained here.
void AbJobEditor::_initJobEditor()
{
    i_lstrEditJob = std::make_unique<EditJobLister>();
    i_collJobEditor_l.clear();
    i_collProfRel_l.clear();
    i_bOk = false;
    i_lsnrImgEdtPrnStat = std::make_unique<ImageEditPrnStatListener>();
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const int unit = env ? env->getLengthUnit() : 0;
    // Without an XmlEnv the unit counts as 0, so the margin becomes 0.005. Unit 1 gives 0.127, and
    // a unit other than these two gives no margin.
    i_dRoundMargin = unit == 0 ? 0.005 : unit == 1 ? 0.127 : 0.0;
    i_ctlrDir = _getDirControler();
}

// Loads the documents, builds the frame and shows the window. A failure while loading is reported
// and not passed on, so the window opens with whatever was loaded; this is why later steps test
// the documents for null.
void AbJobEditor::_open()
{
    _initJobEditor();
    // The adapter takes the editor as its QObject parent and is deleted with it. It is installed
    // before show so that it also sees the first Show and Paint events.
    installEventFilter(new EditorWindowAdapter(*this));
    try {
        // The lines after each abnormalReturn use the pointer just tested, so the call has to
        // leave this block by an exception, which the catch below reports.
        if (!i_ctlrDir)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job folders"));
        std::shared_ptr<jobstore::LayoutDir> layout = i_ctlrDir->getLayoutDir(i_sLayoutSubDir);
        if (!layout)
            foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
        // The editor works on its own clones, so edits do not reach the documents held by the
        // LayoutDir. clone() returns an owning pointer to a base type; release() and the cast move
        // that ownership into the typed member.
        if (jobmodel::XmlPrint *print = layout->getPrintParam())
            i_prmPrint.reset(static_cast<jobmodel::XmlPrint *>(print->clone().release()));
        if (jobmodel::AbXmlArea *area = layout->getAreaParam())
            i_prmArea.reset(static_cast<jobmodel::AbXmlArea *>(area->clone().release()));
        if (jobmodel::XmlLayout *document = layout->getLayoutParam())
            i_prmLayout.reset(static_cast<jobmodel::XmlLayout *>(document->clone().release()));
        // All three documents must be there before the jobs are taken up, since _putUnderEdit
        // dereferences the layout and passes the print document to each job.
        if (!i_prmPrint || !i_prmArea || !i_prmLayout)
            foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
        // A job that fails here ends the loop, and the added jobs below are then not taken up
        // either.
        for (const auto &position : i_prmLayout->queryJobIterator()) {
            _putUnderEdit(position->getSubDir());
        }
        if (i_bAddJobs)
            _addJobDir(i_sAddJob_l);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Started before the widgets are built, so that pictures can be decoded while the rest of the
    // window is still being put together.
    _prefetchPictures();
    _setEditMode();

    // The frame: logo, tabs over the guidance and buttons, progress bar.
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    auto *logo = new QLabel(central);
    logo->setObjectName(QLatin1String(LBL_LOGO));
    if (const std::optional<QImage> image = gui::ResourceLoader::getInstance().getLogoImage(
            foundation::AppStat::getInstance().getVendor()))
        logo->setPixmap(QPixmap::fromImage(*image));
    grid->addWidget(logo, 0, 0, Qt::AlignRight);
    i_ppEditor = new QSplitter(Qt::Vertical, central);
    i_ppEditor->setObjectName(QLatin1String(SPL_EDITOR));
    i_tpFunc = new QTabWidget(i_ppEditor);
    i_tpFunc->setObjectName(QLatin1String(TAB_FUNC));
    auto *bottom = new QWidget(i_ppEditor);
    auto *bottomGrid = new QGridLayout(bottom);
    bottomGrid->setContentsMargins(0, 0, 0, 0);
    i_pnlGuidance = new EditorGuidancePanel(*this);
    i_pnlEditorGnrl = new EditorGeneralPanel(*this);
    i_pnlEditorGnrl->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bottomGrid->addWidget(i_pnlGuidance, 0, 0);
    bottomGrid->addWidget(i_pnlEditorGnrl, 0, 1, Qt::AlignRight);
    bottomGrid->setColumnStretch(0, 1);
    // The order counts: index 0 is the tabs and index 1 the guidance with the buttons. Both the
    // stretch factor and the stored divider position refer to these indexes.
    i_ppEditor->addWidget(i_tpFunc);
    i_ppEditor->addWidget(bottom);
    i_ppEditor->setStretchFactor(0, 1);
    grid->addWidget(i_ppEditor, 1, 0);
    grid->setRowStretch(1, 1);
    i_pbProc = new QProgressBar(central);
    i_pbProc->setObjectName(QLatin1String(PRB_PROC));
    i_pbProc->setRange(0, 1);
    i_pbProc->setTextVisible(false);
    grid->addWidget(i_pbProc, 2, 0);
    setCentralWidget(central);
    _createTabs();
    // Scrolling the editing columns with the wheel never changes a value under the pointer.
    gui::WheelFocusGuard::guard(*this);
    // Connected after _createTabs, because QTabWidget emits currentChanged as soon as the first
    // tab is added, when the tabs have no target yet. In the handler the tab is built before
    // _disp, which needs a finished tab to refresh.
    connect(i_tpFunc, &QTabWidget::currentChanged, this, [this](int index) {
        _buildDeferredTab(index);
        _disp();
    });
    const int printerNo = EditorControler::getInstance().getPrinterNo();
    // Group kind 2 selects the layered title. A missing layout or a missing kind falls back to the
    // ordinary title.
    const bool layered = i_prmLayout && i_prmLayout->getGroupKind().value_or(0) == 2;
    setWindowTitle(layered ? foundation::TitleUtil::getLayeredEditorWindowTitle(printerNo)
                           : foundation::TitleUtil::getEditorWindowTitle(
                                 printerNo, EditorControler::getInstance().getMethod()));
    if (std::shared_ptr<const settings::PrinterEnv> printer =
            EditorControler::getInstance().getPrinter())
        if (const std::optional<QImage> icon = gui::ResourceLoader::getInstance().getModelIconImage(
                printer->getCode(), printer->getSubCode()))
            setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    // Has to follow _createTabs, since it restores the settings of the tabs as well as the window
    // bounds.
    _loadProperty();
    _setPrnStatListeners();

    if (gui::GuidancePane *pane = i_pnlGuidance->forceGetGuidance())
        pane->clear();
    // A repair that fails is reported; the editor still opens (its jobs are marked as being
    // edited and only the close puts them back), and Update refuses what is still missing.
    try {
        _checkProfileInstalled();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _checkPropExist(true);
    _setTarget();
    i_bTargeted = true;
    // Comes after _setTarget, so the image pane already knows the jobs it is asked to arrange.
    // _notifyAddJob keeps the same order.
    _arrangementAddJob(i_sAddJob_l);
    // Registered only now, when the pane has both its target and the listener object, so a printer
    // status does not arrive at a half-prepared pane.
    _addPrnStatListeners();
    _disp();
    foundation::MemStatControler::getInstance().refreshStatus();
    show();
    // The room of the tabs made at this open, shown and targeted, for the next open's stand-ins.
    for (const auto &[tab, roomKey] : std::as_const(i_oTabRoom_l))
        if (tab)
            learnTabRoom(roomKey, *tab);
    i_oTabRoom_l.clear();
    // The divider once the frame is laid out, so it keeps the height it was closed with.
    const QList<int> sizes = i_ppEditor->sizes();
    const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : 0;
    // A stored height is used only if it leaves room for both parts. With a total of 700, a stored
    // 610 gives 610 and 90; with a total of 600 it is ignored and the splitter keeps its own
    // division.
    if (i_iSplit > 0 && i_iSplit < total)
        i_ppEditor->setSizes({i_iSplit, total - i_iSplit});
}

// Queues the pictures page by page, not job by job, so the first page of every job comes before
// any second page. With two jobs A and B of 2 and 1 pages the order is A1, B1, A2, B2:
// prefetchPage is also called for pages beyond a job's own count.
void AbJobEditor::_prefetchPictures()
{
    const JobList jobs = i_lstrEditJob->getJobs();
    auto prefetch = std::make_unique<EditPicturePrefetch>();
    int pages = 0;
    for (const std::shared_ptr<EditJobStructure> &job : jobs)
        if (job)
            pages = std::max({pages, job->getJobImageCount(), job->getThumbnailImageCount()});
    for (int page = 1; page <= pages; ++page)
        for (const std::shared_ptr<EditJobStructure> &job : jobs)
            if (job)
                job->prefetchPage(*prefetch, page);
    // The prefetch is kept only when there is work and it could be started; otherwise the local
    // object is dropped and i_pPrefetch is left as it was.
    if (prefetch->countWaiting() > 0 && prefetch->start())
        i_pPrefetch = std::move(prefetch);
}

// Stops the work but keeps the object, so i_pPrefetch stays set afterwards. The event filter
// therefore needs its own flag to end the prefetch only once.
void AbJobEditor::_endPrefetch()
{
    if (i_pPrefetch)
        i_pPrefetch->stop();
}

void AbJobEditor::_loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const auto value = [&settings](const char *key, int fallback) {
        const QString name = QString::fromLatin1(key);
        return settings.containsKey(name) ? settings.getInteger(name) : fallback;
    };
    // The fallback applies to a missing key and the lower limit to a stored value: no stored width
    // gives 900, a stored 50 gives 200.
    const int width = std::max(value("Width", 900), 200);
    const int height = std::max(value("Height", 750), 200);
    gui::WindowSizing::apply(*this, QRect(value("X", 0), value("Y", 0), width, height),
                             settings::StoredBounds::isStored(settings));
    // Only remembered here; _open applies it after show, when the splitter has its real size.
    i_iSplit = value("EditorSplit", 610);
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->loadProperty();
    if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        tile->loadProperty();
    if (auto *area = dynamic_cast<IfPrintAreaTab *>(i_pnlPrintArea.data()))
        area->loadProperty();
    // The three panes named here have just loaded their settings through their own interfaces, so
    // they are left out to avoid loading them twice.
    for (gui::AbMappablePanel *tab :
         editorKeyedTabs(i_tpFunc, {i_pnlImageEdit, i_pnlTileEdit, i_pnlPrintArea}))
        tab->loadProperty();
}

// Hands the listener to one pane only, chosen by the edit mode: the tile pane in tile mode, the
// image pane in every other mode.
void AbJobEditor::_setPrnStatListeners()
{
    if (i_iEditMode == JOB_EDIT_MODE_TILE) {
        if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
            tile->forceSetPrnStatListener(i_lsnrImgEdtPrnStat.get());
    } else if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data())) {
        pane->forceSetPrnStatListener(i_lsnrImgEdtPrnStat.get());
    }
}

void AbJobEditor::_addPrnStatListeners()
{
    // Removing first keeps a repeated call from registering the same listener twice.
    _removePrnStatListeners();
    if (settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler())
        status->addPrnStatListener(i_lsnrImgEdtPrnStat.get(), this);
}

void AbJobEditor::_removePrnStatListeners()
{
    if (settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler())
        status->removePrnStatListener(i_lsnrImgEdtPrnStat.get());
}

// Gives the tabs the job list and raw pointers to documents that stay owned by the window, so the
// tabs must not outlive or delete them. The dynamic_cast of a tab that does not exist gives null,
// and that tab is passed over.
void AbJobEditor::_setTarget()
{
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    if (auto *tab = dynamic_cast<IfConditionsTab *>(i_pnlConditions.data()))
        tab->forceSetTarget(i_prmPrint.get());
}

void AbJobEditor::_arrangementAddJob(const QStringList &jobSubDirs)
{
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceArrangementAddJob(jobSubDirs);
}

// Needs i_ctlrDir and i_prmLayout to be set, as both are dereferenced. A subfolder without a job
// ends in abnormalReturn before anything is marked or listed.
void AbJobEditor::_putUnderEdit(const QString &subDir)
{
    std::shared_ptr<jobstore::JobDir> job = i_ctlrDir->getJobDir(subDir);
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(subDir);
    auto structure = std::make_shared<EditJobStructure>(i_prmPrint.get(), *i_prmLayout, *job);
    // Marked only once it is under edit, so the close puts every marked job back.
    EditorControler::getInstance().addEditingJob(subDir);
    i_lstrEditJob->addJob(structure);
}

// The try encloses the whole loop, so the first failure ends it: with A, B and C, a failure at B
// leaves A under edit and C untried. The failure is reported here and the caller carries on.
void AbJobEditor::_addJobDir(const QStringList &jobSubDirs)
{
    try {
        for (const QString &subDir : jobSubDirs) {
            i_prmLayout->addJob(subDir);
            _putUnderEdit(subDir);
            // Relies on the lister putting the job just added at the end of getAllJobs.
            _checkSpecialColorsetParam(*i_lstrEditJob->getAllJobs().last());
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Brings the edit parameters of an added job into line with the special inks of the print
// document, so that the job does not keep effects those inks cannot serve. It does nothing without
// an edit or print document.
void AbJobEditor::_checkSpecialColorsetParam(EditJobStructure &job)
{
    jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit || !i_prmPrint)
        return;
    QList<int> codes;
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
        codes.append(ink.getCode().value_or(0));
    if (i_prmPrint->querySpecialColorset() != 0) {
        // With nothing but clear inks, emphasis and colour composition are switched off. With no
        // clear ink, only clear composition is. A mixture of both keeps all the settings as the
        // job had them.
        if (_IsOnlyClear(codes)) {
            edit->setSpecialInkEmphasis(false);
            edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
            edit->setSpecialColorComposition(false);
        } else if (!_IsContainClear(codes)) {
            edit->setClearComposition(false);
        }
    } else {
        edit->setSpecialInkEmphasis(false);
        edit->setSpecialColorComposition(false);
        edit->setClearComposition(false);
        edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit->setSpecialColorCompositionDensity(std::nullopt);
        edit->setSpecialColorAdjustFile(QString());
    }
    // Without inks there is nothing to size the density lists by, so both are unset and the
    // function ends here.
    if (codes.isEmpty()) {
        edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit->setSpecialColorCompositionDensity(std::nullopt);
        return;
    }
    // The lists must match the inks in length: composition has one 255 per ink, emphasis one 0 per
    // ink that is not clear. For one clear and two other inks this gives {255, 255, 255} and {0,
    // 0}. They replace density values set by the branches above.
    QList<std::optional<int>> emphasis;
    QList<std::optional<int>> composition;
    for (int code : codes) {
        if (!_IsContainClear({code}))
            emphasis.append(0);
        composition.append(255);
    }
    edit->setSpecialInkEmphasisMaxDensity(emphasis);
    edit->setSpecialColorCompositionDensity(composition);
}

// The way in for jobs added to an editor that is already open. They are put under edit first and
// announced to the tabs second, since the tabs take their list from the lister.
void AbJobEditor::addJobDir(const QStringList &jobSubDirs)
{
    if (foundation::AppStat::getInstance().isOutOfMemory())
        forceWindowClose();
    _addJobDir(jobSubDirs);
    _notifyAddJob(jobSubDirs);
}

void AbJobEditor::_notifyAddJob(const QStringList &jobSubDirs)
{
    // Tabs whose building was put off are made first; otherwise the casts below would find no tab
    // and the new jobs would not reach it.
    _buildDeferredTabs();
    showInfo(editorText("IJ0_EDT002_ADD_JOB"));
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    _arrangementAddJob(jobSubDirs);
    _disp(i_pnlImageEdit);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    _disp(i_pnlColorEdit);
}

// Refreshes the selected tab only. With a colleague given, it acts just when that one is selected;
// null means whichever tab is. A tab left out here is refreshed when it is next selected, through
// the currentChanged handler.
void AbJobEditor::_disp(QWidget *colleague)
{
    if (!i_tpFunc)
        return;
    QWidget *selected = i_tpFunc->currentWidget();
    if (!selected || (colleague && selected != colleague))
        return;
    if (auto *tab = dynamic_cast<IfJobEditorColleague *>(selected))
        tab->forceDisp();
}

// Messages ------------------------------------------------------------------------------------

void AbJobEditor::_message(int kind, const QString &text)
{
    QObject *pane = getGuidance();
    switch (kind) {
    case MsgIssue::KIND_ERROR: MsgIssue::error(pane, text); break;
    case MsgIssue::KIND_WARNING: MsgIssue::warning(pane, text); break;
    case MsgIssue::KIND_ADVICE: MsgIssue::advice(pane, text); break;
    // KIND_INFO ends up here too and is shown as quiet information. showInfo bypasses this switch
    // because it needs the ordinary kind.
    default: MsgIssue::quietInfo(pane, text); break;
    }
}

void AbJobEditor::showError(const QString &text) { _message(MsgIssue::KIND_ERROR, text); }
void AbJobEditor::showWarning(const QString &text) { _message(MsgIssue::KIND_WARNING, text); }
void AbJobEditor::showAdvice(const QString &text) { _message(MsgIssue::KIND_ADVICE, text); }
void AbJobEditor::showQuietInfo(const QString &text) { _message(MsgIssue::KIND_INFO, text); }

void AbJobEditor::showInfo(const QString &text)
{
    MsgIssue::info(getGuidance(), text);
}

QObject *AbJobEditor::getGuidance() const
{
    return i_pnlGuidance ? i_pnlGuidance->forceGetGuidance() : nullptr;
}

// Lets the save thread reach the widgets, which Qt allows only on the GUI thread. Without wait the
// work may run after the caller has returned, so it must hold its values by copy; references to
// locals are valid only with wait set.
void AbJobEditor::_runOnGui(const std::function<void()> &work, bool wait)
{
    // On the window's own thread the work runs at once. A BlockingQueuedConnection to the same
    // thread would deadlock.
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, work,
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void AbJobEditor::startProgress()
{
    // A range of 0 to 0 makes QProgressBar show a busy indicator without a percentage;
    // stopProgress sets 0 to 1 to end it.
    _runOnGui([this] { i_pbProc->setRange(0, 0); }, false);
}

void AbJobEditor::stopProgress()
{
    _runOnGui([this] { i_pbProc->setRange(0, 1); }, false);
}

void AbJobEditor::setEditorEnabled(bool enabled)
{
    _runOnGui([this, enabled] { setEnabled(enabled); }, false);
}

// Asks a question from any thread and returns the button chosen. The answer is written through a
// reference to a local, so the call has to wait. The GUI thread must be free to process events
// meanwhile: if it were waiting for the calling thread, both would hang.
int AbJobEditor::_askYesNo(const QString &key, const QVariantList &args, bool warning)
{
    int answer = MsgIssue::NO_OPTION;
    const QString text = foundation::MsgLocalizer::getFormatString(key, args);
    _runOnGui(
        [this, &answer, text, warning] {
            answer = warning ? MsgIssue::warningYesNo(this, text) : MsgIssue::infoYesNo(this, text);
        },
        true);
    return answer;
}

// Mediator ------------------------------------------------------------------------------------

void AbJobEditor::reportProfileChanged()
{
    _buildDeferredTabs();
    // This report goes through the list i_collProfRel_l, while the next two collect their
    // receivers with editorColleagues at each call.
    for (IfDeviceProfileRelatedColleague *colleague : i_collProfRel_l)
        colleague->forceDeviceProfileChanged();
}

void AbJobEditor::reportSpecialColorsetChanged()
{
    _buildDeferredTabs();
    for (auto *colleague : editorColleagues<IfSpecialColorsetRelatedColleague>(*this))
        colleague->forceSpecialColorsetChanged();
}

void AbJobEditor::reportPrintMarginChanged()
{
    _buildDeferredTabs();
    for (auto *colleague : editorColleagues<IfPrintMarginRelatedColleague>(*this))
        colleague->forcePrintMarginChanged();
}

// Reads the job list anew and gives it to the image and colour tabs. The conditions tab is left
// out because its target is the print document alone, which a new order does not replace.
void AbJobEditor::reportJobOrderChanged()
{
    _buildDeferredTabs();
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    _disp();
}

void AbJobEditor::reportEditJobChanged()
{
    _buildDeferredTabs();
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(i_lstrEditJob->getJobs(), i_prmPrint.get());
}

// Refreshes the selected tab if it depends on the changed document. A change to the area document,
// for example, refreshes a selected image or tile tab but does nothing while the colour tab is
// selected.
void AbJobEditor::refreshParamRelatedColleague(const void *document)
{
    QWidget *selected = i_tpFunc ? i_tpFunc->currentWidget() : nullptr;
    if (!selected || !document)
        return;
    const DocumentKind kind = _documentKind(document);
    for (QWidget *tab : _relatedTabs(kind)) {
        if (tab && tab == selected) {
            _disp(selected);
            return;
        }
    }
}

// Identifies a document by its address alone and never dereferences it. An address that belongs to
// none of the documents held here gives Other.
AbJobEditor::DocumentKind AbJobEditor::_documentKind(const void *document) const
{
    if (document == i_prmPrint.get())
        return DocumentKind::Print;
    if (document == i_prmArea.get())
        return DocumentKind::Area;
    if (document == i_prmLayout.get())
        return DocumentKind::Layout;
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getAllJobs())
            if (document == job->getEditParam())
                return DocumentKind::Edit;
    return DocumentKind::Other;
}

QList<QWidget *> AbJobEditor::_relatedTabs(DocumentKind kind) const
{
    switch (kind) {
    case DocumentKind::Edit: return {i_pnlImageEdit, i_pnlTileEdit, i_pnlColorEdit, i_pnlConditions};
    case DocumentKind::Print: return {i_pnlConditions, i_pnlColorEdit};
    case DocumentKind::Area: return {i_pnlImageEdit, i_pnlTileEdit};
    // Layout and unrecognised documents have no related tab, so a change to them causes no refresh
    // here.
    default: return {};
    }
}

void AbJobEditor::rearrangeJobs()
{
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceRearrangeJobs();
}

void AbJobEditor::changeCurrentColleague(QWidget *colleague)
{
    // A widget that is not among the tabs is ignored.
    if (i_tpFunc && colleague && i_tpFunc->indexOf(colleague) >= 0)
        i_tpFunc->setCurrentWidget(colleague);
}

void AbJobEditor::reportConditionManager()
{
    auto *conditions = dynamic_cast<conditions::AbEditableConditionControler *>(
        EditorControler::getInstance().getConditionControler());
    // A condition controller that is not of the editable kind fails the cast, and the button then
    // has no effect.
    if (conditions)
        conditions->createConditionWindow();
}

// Takes the selected jobs out of the layout, but at least one must remain. Of three jobs, two can
// be taken out, while selecting all three gives a warning and changes nothing. With a single job
// or no selection it returns silently.
void AbJobEditor::reportClearGroup()
{
    const JobList jobs = i_lstrEditJob->getJobs();
    JobList selected;
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        selected = pane->forceGetEditingJobs();
    if (jobs.size() <= 1 || selected.isEmpty())
        return;
    bool all = true;
    for (const auto &job : jobs)
        all = all && selected.contains(job);
    if (all) {
        showWarning(editorText("EJ0_EDT045_CLEAR_GROUP_ERROR"));
        return;
    }
    for (const auto &job : selected) {
        // The job is marked and its entry leaves the layout document; the structure is not taken
        // from the lister here. reportJobOrderChanged must follow, so that the tabs receive the
        // list as it stands after the marking.
        job->setClearGroup(true);
        i_prmLayout->removeJob(job->getSubDir());
    }
    showInfo(editorText("IJ0_EDT046_CLEAR_GROUP"));
    reportJobOrderChanged();
}

void AbJobEditor::reportCancelEdit()
{
    // Asks nothing itself: the confirmation belongs to the close event, so Cancel and the window's
    // own close button take the same path.
    forceWindowClose();
}

// The close is queued, so it runs after the current handler has returned and on the window's
// thread. This allows calls from another thread or from inside the event filter.
void AbJobEditor::forceWindowClose()
{
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// Documents -----------------------------------------------------------------------------------

QList<jobmodel::XmlEdit *> AbJobEditor::getEditingAllEditParams() const
{
    // The pointers stay owned by the jobs and are valid only as long as those are.
    QList<jobmodel::XmlEdit *> result;
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getJobs())
            result.append(job->getEditParam());
    return result;
}

// The image pane decides when there is one; the tile pane is asked only in its absence. With
// neither, the result is empty.
QList<jobmodel::XmlEdit *> AbJobEditor::getEditingImageSelectedEditParams() const
{
    JobList jobs;
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        jobs = pane->forceGetEditingJobs();
    else if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        jobs = tile->forceGetEditingJobs();
    QList<jobmodel::XmlEdit *> result;
    for (const auto &job : jobs)
        result.append(job->getEditParam());
    return result;
}

QList<jobmodel::XmlEdit *> AbJobEditor::getEditingColorSelectedEditParams() const
{
    // The colour tab's choice: the tab made first when it was not yet (GUI thread).
    const_cast<AbJobEditor *>(this)->_buildDeferredTabs();
    // Holds one entry at most, as the colour tab edits a single job at a time; it is empty when no
    // job is chosen.
    QList<jobmodel::XmlEdit *> result;
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        if (std::shared_ptr<EditJobStructure> job = tab->forceGetEditingJob())
            result.append(job->getEditParam());
    return result;
}

// Returns the parameters of the first listed job with this subfolder, or null if there is none.
jobmodel::XmlEdit *AbJobEditor::getEditingEditParam(const QString &jobSubDir) const
{
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getJobs())
            if (job->getSubDir() == jobSubDir)
                return job->getEditParam();
    return nullptr;
}

// Window listener -----------------------------------------------------------------------------

EditorWindowAdapter::EditorWindowAdapter(AbJobEditor &editor)
    : QObject(&editor), i_frmParent(editor)
{
}

// Returns true only for a refused close, which keeps that event from the window; all other events
// go on to their normal handling.
bool EditorWindowAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &i_frmParent)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // A window already marked as closed passes straight through, so the close steps do not run
        // a second time.
        if (i_frmParent.i_bClosed)
            return false;
        if (!_windowClosing()) {
            // Both steps are needed: returning true keeps the event from the window, and ignore
            // tells Qt to leave the window open, since a close event counts as accepted by
            // default.
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Show: _processOutOfMemory("WINDOW_OPENED"); break;
    case QEvent::Paint:
        // Once the whole window has painted (its parts paint after it), the pictures not yet
        // decoded are left to be decoded when they are asked for.
        if (i_frmParent.i_pPrefetch && !i_bPrefetchEnding) {
            i_bPrefetchEnding = true;
            // A delay of zero runs the call from the event loop after the current paint. With the
            // editor as context object, Qt drops the call if the editor is destroyed first.
            QTimer::singleShot(0, &i_frmParent,
                               [editor = &i_frmParent] { editor->_endPrefetch(); });
        }
        break;
    case QEvent::WindowActivate: _processOutOfMemory("WINDOW_ACTIVATED"); break;
    case QEvent::WindowDeactivate: _processOutOfMemory("WINDOW_DEACTIVATED"); break;
    case QEvent::FocusIn: _processOutOfMemory("WINDOW_GAINED_FOCUS"); break;
    case QEvent::FocusOut: _processOutOfMemory("WINDOW_LOST_FOCUS"); break;
    default: break;
    }
    return false;
}

void EditorWindowAdapter::_processOutOfMemory(const char *description)
{
    if (!foundation::AppStat::getInstance().isOutOfMemory())
        return;
    logEditor(foundation::LogLevel::WARNING,
              QStringLiteral("OutOfMemory was caught in %1").arg(QLatin1String(description)));
    i_frmParent.forceWindowClose();
}

// Decides whether the window may close and, if so, runs the closing steps. The tests that refuse
// on their own come before the confirmation, so the user is not asked about a close that cannot
// happen. Settings are stored before procJobEditorClose.
bool EditorWindowAdapter::_windowClosing()
{
    AbJobEditor &editor = i_frmParent;
    if (editor.i_bSaving && !editor.i_bOk)
        return false;  // the save thread still works on the documents
    // When memory has run out the window closes without the hot folder test, the question or the
    // storing of settings. A running save still holds it open, because that test comes first.
    const bool outOfMemory = foundation::AppStat::getInstance().isOutOfMemory();
    if (!outOfMemory) {
        if (foundation::AppStat::getInstance().isHotFolderChanging()) {
            editor.showAdvice(editorText(
                "AJ1_APP009_CANT_EXIT_HOT",
                {foundation::LiteralLocalizer::getString(QStringLiteral("w200"))}));
            return false;
        }
        if (!editor.confirmWindowClose())
            return false;
    }
    // The window settings are a convenience: failing to keep them never keeps the jobs marked
    // as being edited or the controller pointing at a closed window.
    if (!outOfMemory) {
        try {
            editor.updateProperty();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    editor.procJobEditorClose();
    // The jobs have been released by now, so a failure to log must neither undo the close nor let
    // an exception escape into Qt's event handling.
    try {
        logEditor(foundation::LogLevel::INFO, QStringLiteral("Close Job Editor"));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    foundation::MemStatControler::getInstance().invokeGc();
    return true;
}

// Companions ----------------------------------------------------------------------------------

EditorGuidancePanel::EditorGuidancePanel(AbJobEditor &editor)
    : QWidget(&editor), i_mdtrRoot(editor)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    i_spnGuide = new gui::GuidancePane(100, 40, this);
    i_spnGuide->setObjectName(QLatin1String(SPN_GUIDE));
    layout->addWidget(i_spnGuide, 0, 0);
}

EditorGeneralPanel::EditorGeneralPanel(AbJobEditor &editor)
    : QWidget(&editor), i_mdtrRoot(editor)
{
    auto *layout = new QGridLayout(this);
    int column = 0;
    // The order of the keys fixes the layout. The first button fills both columns of row 0; the
    // next two go to row 1 at column - 1, so Update lands in column 0 and Cancel in column 1.
    for (const char *key : {BTN_CONDITION, BTN_UPDATE, BTN_CANCEL}) {
        const QString name = QLatin1String(key);
        auto *button = new QPushButton(editorLiteral(name), this);
        button->setObjectName(name);
        // The name is captured by copy because the loop variable is gone by the time of the click.
        // It is the same key that update compares.
        connect(button, &QPushButton::clicked, this, [this, name] { update(name); });
        if (column == 0)
            layout->addWidget(button, 0, 0, 1, 2);
        else
            layout->addWidget(button, 1, column - 1);
        ++column;
    }
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
}

// Passes a click to the mediator according to the button's key; a name that matches none of the
// three does nothing. A new button needs its key both here and in the constructor's list.
void EditorGeneralPanel::update(const QString &sourceName)
{
    if (sourceName == QLatin1String(BTN_CONDITION))
        i_mdtrRoot.reportConditionManager();
    else if (sourceName == QLatin1String(BTN_UPDATE))
        i_mdtrRoot.reportUpdateParam();
    else if (sourceName == QLatin1String(BTN_CANCEL))
        i_mdtrRoot.reportCancelEdit();
}

} // namespace kelp::editor
