/*
 * Builds the normal mode's window in a fixed order, then keeps its tables, guidance pane and
 * progress bar in step with jobs and archive runs that work on other threads. _construct() drives
 * the creation through hooks that the edition implements, and keeps the window disabled until the
 * tables exist. Calls that change panels go through _onGuiThread(), while the map of printer
 * panels has its own lock. Two sources feed the one progress bar: a timer that polls the executing
 * jobs and a relay that the backup and restore processors call. Progress views are owned here and
 * lent to the printer panels by job key. Input pauses are counted, and an application-wide event
 * filter enforces them.
 */
#include "shell/ui/AbMainWindow.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfStartWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/AbJobListPanel.h"
#include "shell/ui/AbMainWindowActions.h"
#include "shell/ui/AbMainWindowMenus.h"
#include "shell/ui/AbMonitorStatPanel.h"
#include "shell/ui/CpuStatPanel.h"
#include "shell/ui/DiskStatPanel.h"
#include "shell/ui/HeapStatPanel.h"
#include "shell/ui/MainGuidancePanel.h"
#include "shell/ui/MainWindowAdapter.h"
#include "shell/ui/PhysicalMemoryStatPanel.h"
#include "shell/ui/VirtualMemoryStatPanel.h"

#include "engine/AbJobStructure.h"
#include "shell/ExecListTableModel.h"
#include "engine/JobControler.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/RestoreProcessor.h"
#include "engine/ui/ExecJobPanel.h"
#include "engine/ui/ProgressView.h"
#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/Controlers.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropMainWindow.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/MappableWalk.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/TabbedPaneFactory.h"

#include "foundation/AbHotControler.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

#include <atomic>

namespace kelp::shell {

namespace {

// Read when a pause begins, so a change affects later pauses only and leaves running ones at their
// length.
std::atomic<bool> c_bMainShortPauses{false};

// Call it only inside a catch block, while the exception is still the current one. The handler's
// result is dropped here; _storeWindowProperty() needs it and so calls the handler directly.
void mainWindowHandle()
{
    foundation::SimpleExceptionHandler::handleCurrent();
}

// Operator input the pauses hold back; painting, timers and the window system's own events go
// on.
bool isMainInputEvent(QEvent::Type type)
{
    // Mouse moves are not in the list, so hovering still works while clicks and keys are held
    // back.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Runs work once, right after the window's first expose has been handled (the window has drawn
// its first frame), or after FALLBACK_MS when the window system never exposes it (a window
// started minimised). Owned by the window, so the work never outlives it.
class AfterFirstDrawing final : public QObject {
public:
    static constexpr int FALLBACK_MS = 1000;

    // With no native window there is nothing to filter, and with one already exposed the first
    // expose has passed. In both cases the work is queued at once for the next turn of the event
    // loop.
    AfterFirstDrawing(QWidget *window, std::function<void()> work)
        : QObject(window), i_fnWork(std::move(work)), i_pHandle(window->windowHandle())
    {
        if (!i_pHandle || i_pHandle->isExposed()) {
            _queue();
            return;
        }
        i_pHandle->installEventFilter(this);
        // The fallback timer is not cancelled when the expose comes first; _run() copes with being
        // reached twice.
        QTimer::singleShot(FALLBACK_MS, this, [this] { _run(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt also sends an expose event when a window stops being visible, so the event type alone
        // is not enough and isExposed() has to confirm it.
        if (watched == i_pHandle && event->type() == QEvent::Expose && i_pHandle->isExposed()) {
            i_pHandle->removeEventFilter(this);
            // The expose is handled (drawn) after the filters have seen it.
            _queue();
        }
        return false;
    }

private:
    void _queue()
    {
        // A timer of zero fires only after the current event has been fully handled. Having this
        // object as its context, it is dropped if the window goes first.
        QTimer::singleShot(0, this, [this] { _run(); });
    }

    void _run()
    {
        // The expose and the fallback can both lead here. The first call empties i_fnWork, and a
        // later one finds nothing to do.
        if (!i_fnWork)
            return;
        // The work moves to a local before it runs, so it stays valid whatever happens to this
        // object meanwhile. The member is cleared explicitly because a moved-from std::function
        // need not be empty.
        const std::function<void()> work = std::move(i_fnWork);
        i_fnWork = nullptr;
        deleteLater();
        work();
    }

    std::function<void()> i_fnWork;
    // Guarded because the native window can be destroyed separately from the widget that this
    // object belongs to.
    QPointer<QWindow> i_pHandle;
};

} // namespace

// Builds nothing itself: while a base constructor runs, virtual calls cannot reach the edition's
// overrides, and _construct() depends on them.
AbMainWindow::AbMainWindow(const QString &vendor) : foundation::IfMainWindow(vendor) {}

AbMainWindow::~AbMainWindow()
{
    // Each registration is withdrawn only if it still names this window, so another window that
    // has taken over the role keeps it.
    if (IfMainWindowMediator::getInstance() == this)
        IfMainWindowMediator::setInstance(nullptr);
    if (&engine::IfMainMediator::getInstance() == static_cast<engine::IfMainMediator *>(this))
        engine::IfMainMediator::setInstance(nullptr);
    engine::AbExecJobPanel::setProgressViewFinder(nullptr);
    if (MainWindowHolder::getInstance().getWindow() == this)
        MainWindowHolder::getInstance().resetForTest();
    // The timer that would end a running hold dies with the window, so _releaseInput() would never
    // take the filter off the application.
    if (i_cntHold > 0)
        QCoreApplication::instance()->removeEventFilter(this);
    // The tables go before the tabler that owns their models.
    for (auto &[printerNo, panel] : i_pnlPrn_m)
        if (panel && panel->getTable())
            panel->getTable()->setModel(nullptr);
    // The views still exist at this point, since the QObject base deletes child widgets only after
    // this destructor's body and the members are done.
    if (QTableView *list = getListTable())
        list->setModel(nullptr);
    i_tbrJob.reset();
}

std::function<QWidget *(qint64 execKey)> AbMainWindow::queryProgressViewFinder()
{
    // Call the finder on the GUI thread only: it creates widgets and reads i_vwPrgrs_m, which has
    // no lock.
    return [self = QPointer<AbMainWindow>(this)](qint64 key) -> QWidget * {
        return self ? self->_findProgressView(key) : nullptr;
    };
}

void AbMainWindow::setShortPauses(bool shortPauses)
{
    c_bMainShortPauses = shortPauses;
}

// Runs once, on the GUI thread. Actions and menus come before the frame because
// _layoutComponents() installs the menu bar only if i_mnusThis is already set. The window stays
// disabled from the frame's creation until everything behind its controls exists.
void AbMainWindow::_construct()
{
    _buildAction();
    _buildMenu();
    _buildFrame();
    setEnabled(false);
    // From here on the window is the mediator of the normal mode: the program's wiring hands it
    // to the commands and the executing jobs' panels before the tables are built.
    MainWindowHolder::getInstance().setWindow(this, getGuidance());
    if (IfStartWiring *wiring = IfStartWiring::getInstance())
        wiring->mainWindowFramed(*this);
    _buildTable();
    _fitToTables();
    startProgress();
    if (i_pnlList)
        i_pnlList->forceInitDropTarget();
    if (i_actsThis)
        i_actsThis->setEnabler();
    stopProgress();
    setProgress(0);
    // The timer is only prepared here. _followJobProgress() starts it when a job reports progress
    // and stops it when none does.
    i_tmrJobProgress = new QTimer(this);
    i_tmrJobProgress->setInterval(JOB_PROGRESS_MS);
    connect(i_tmrJobProgress, &QTimer::timeout, this, &AbMainWindow::_followJobProgress);
    _hearArchiveProgress();
    setEnabled(true);
    // Hot folders deliver files only once the window, its tables and its actions exist; they
    // start right after the window's first drawing, so the operator sees the window sooner
    // (nothing they deliver could show before it).
    new AfterFirstDrawing(this, [] {
        // Caught here because this runs from a timer, and an exception must not escape into Qt's
        // event loop.
        try {
            if (foundation::AbHotControler *hot = foundation::ClassUtil::getHotControlerInstance())
                hot->startAllFolder();
        } catch (...) {
            mainWindowHandle();
        }
    });
}

void AbMainWindow::_buildFrame()
{
    gui::AbMappableFrame::_buildFrame();
    _setIcon();
}

void AbMainWindow::_createComponents()
{
    // Each monitor is kept twice: in a pointer by its type for the getters, and in the list, whose
    // order decides its cell in the strip. A type that was not created leaves its pointer null.
    const QList<AbMonitorStatPanel *> monitors = AbMonitorStatPanel::createPanels(this);
    for (AbMonitorStatPanel *panel : monitors) {
        if (qobject_cast<DiskStatPanel *>(panel))
            i_pnlDisk = panel;
        else if (qobject_cast<HeapStatPanel *>(panel))
            i_pnlHeap = panel;
        else if (qobject_cast<PhysicalMemoryStatPanel *>(panel))
            i_pnlPhyMem = panel;
        else if (qobject_cast<VirtualMemoryStatPanel *>(panel))
            i_pnlVirMem = panel;
        else if (qobject_cast<CpuStatPanel *>(panel))
            i_pnlCpu = panel;
        i_mprCmp.addComponent(panel);
    }
    i_pnlMonitor_l = monitors;

    QIcon logo;
    // Without a logo image the icon stays empty, but the label is still made, so the layout needs
    // no special case.
    if (const std::optional<QImage> image =
            gui::ResourceLoader::getInstance().getLogoImage(getVendor()))
        logo = QIcon(QPixmap::fromImage(*image));
    i_lblLogo = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_LOGO), logo);
    i_mprCmp.addComponent(i_lblLogo);

    i_btnEmgn = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_EMGN), this);
    QPalette palette = i_btnEmgn->palette();
    palette.setColor(QPalette::Button, QColor(192, 44, 44));
    palette.setColor(QPalette::ButtonText, Qt::white);
    i_btnEmgn->setPalette(palette);
    i_btnEmgn->setAutoFillBackground(true);
    i_mprCmp.addComponent(i_btnEmgn);

    i_tabList = gui::TabbedPaneFactory::getInstance()->create(QString::fromLatin1(TAB_LIST), this);
    i_mprCmp.addComponent(i_tabList);
    i_pnlGuide = new MainGuidancePanel(this);
    i_pnlGuide->setObjectName(QStringLiteral("pl___guide"));
    i_splVert = gui::SplitPaneFactory::getInstance()->create(
        QString::fromLatin1(SPL_VERT), this, Qt::Vertical, i_tabList, i_pnlGuide);
    // Extra height goes to the tabs.
    i_splVert->setStretchFactor(0, 1);
    i_splVert->setStretchFactor(1, 0);
    i_mprCmp.addComponent(i_splVert);
    i_prbProc = gui::ProgressBarFactory::getInstance()->create(QString::fromLatin1(PRB_PROC));
    i_mprCmp.addComponent(i_prbProc);
    // Comes after i_tabList is made, so the tab pane is there for the panels the edition creates.
    _createPrinterPanel();
}

// Fills two columns from left to right, then downwards: index 0 gives column 0 row 0, index 1
// gives column 1 row 0, index 2 gives column 0 row 1, and index 4 gives column 0 row 2.
AbMainWindow::StripCell AbMainWindow::queryMonitorCell(int index)
{
    return {index % 2, index / 2};
}

// Up to two monitors fit in one row, so the button follows them in column 2. From three on there
// is a second row, and the button moves down to it, under the logo.
AbMainWindow::StripCell AbMainWindow::queryEmergencyCell(int monitorCount)
{
    return monitorCount < 3 ? StripCell{2, 0} : StripCell{2, 1};
}

// Must be changed together with queryEmergencyCell(), or both could land in one cell. Two monitors
// give the button (2, 0) and the logo (3, 0); five give the logo (2, 0) and the button (2, 1).
AbMainWindow::StripCell AbMainWindow::queryLogoCell(int monitorCount)
{
    return monitorCount < 3 ? StripCell{3, 0} : StripCell{2, 0};
}

// Stacks three rows: the monitor strip, the split pane, which takes all extra height, and the
// progress bar. It needs the widgets that _createComponents() makes.
void AbMainWindow::_layoutComponents()
{
    if (i_mnusThis && i_mnusThis->getMenuBar())
        setMenuBar(i_mnusThis->getMenuBar());
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    auto *strip = new QWidget(content);
    auto *stripGrid = new QGridLayout(strip);
    stripGrid->setContentsMargins(3, 2, 3, 2);
    stripGrid->setHorizontalSpacing(4);
    stripGrid->setVerticalSpacing(2);
    // A single monitor lets column 0 alone stretch, two or more let columns 0 and 1 stretch
    // equally, and with none both loops do nothing.
    const int count = static_cast<int>(i_pnlMonitor_l.size());
    for (int index = 0; index < count; ++index) {
        // A plain border around each monitor.
        auto *frame = new QFrame(strip);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto *inner = new QGridLayout(frame);
        inner->setContentsMargins(2, 1, 2, 1);
        inner->addWidget(i_pnlMonitor_l.at(index), 0, 0);
        const StripCell cell = queryMonitorCell(index);
        stripGrid->addWidget(frame, cell.iRow, cell.iColumn, Qt::AlignVCenter);
    }
    // Monitors share the width evenly; the button and the logo keep theirs.
    for (int column = 0; column < std::min(count, 2); ++column)
        stripGrid->setColumnStretch(column, count > 1 ? 1 : 2);
    const StripCell button = queryEmergencyCell(count);
    const StripCell logo = queryLogoCell(count);
    stripGrid->setColumnMinimumWidth(2, 0);
    auto *buttonBox = new QWidget(strip);
    auto *buttonLayout = new QGridLayout(buttonBox);
    buttonLayout->setContentsMargins(10, 0, 0, 0);
    buttonLayout->addWidget(i_btnEmgn, 0, 0);
    // An empty alignment lets the box fill its whole cell, so with three or more monitors it takes
    // the column's width. In the one-row strip it keeps its own size at the right.
    stripGrid->addWidget(buttonBox, button.iRow, button.iColumn,
                         count < 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    auto *logoBox = new QWidget(strip);
    auto *logoLayout = new QGridLayout(logoBox);
    logoLayout->setContentsMargins(10, 0, 0, 0);
    logoLayout->addWidget(i_lblLogo, 0, 0);
    stripGrid->addWidget(logoBox, logo.iRow, logo.iColumn, Qt::AlignRight | Qt::AlignVCenter);

    grid->addWidget(strip, 0, 0);
    auto *splitBox = new QWidget(content);
    auto *splitLayout = new QGridLayout(splitBox);
    splitLayout->setContentsMargins(1, 1, 1, 1);
    splitLayout->addWidget(i_splVert, 0, 0);
    grid->addWidget(splitBox, 1, 0);
    grid->setRowStretch(1, 1);
    grid->addWidget(i_prbProc, 2, 0);
    setCentralWidget(content);
}

void AbMainWindow::_loadProperty()
{
    const settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    const QRect stored = settings::StoredBounds::of(property);
    // A stored width or height below 1 is raised to 1, so the rectangle is never empty. The last
    // argument tells the fitting whether the bounds were really stored.
    const QRect bounds = gui::WindowSizing::fit(
        *this, QRect(stored.topLeft(), stored.size().expandedTo(QSize(1, 1))),
        settings::StoredBounds::isStored(property));
    move(bounds.topLeft());
    resize(bounds.size());
    // The sizes are laid out once, so the divider lands where it was left.
    if (QLayout *layout = centralWidget() ? centralWidget()->layout() : nullptr)
        layout->activate();
    // The height of the upper pane, as _storeWindowProperty() saved it. Zero or less leaves the
    // splitter as it is.
    const int divider = property.getInteger(QStringLiteral("SplitV"));
    if (i_splVert && divider > 0) {
        // The splitter may not have its final height yet, so the window's height less 120 serves
        // as a lower limit. With a splitter of 300, a window of 800 and a divider of 500, the
        // total is 680 and the panes get 500 and 180. A divider beyond the total still leaves the
        // lower pane 1.
        const int total = std::max(i_splVert->height(), height() - 120);
        i_splVert->setSizes({divider, std::max(1, total - divider)});
    }
    gui::AbMappableFrame::_loadProperty();
}

void AbMainWindow::_fitToTables()
{
    // Opened without stored bounds, the window grows to the columns its tables now have.
    if (settings::StoredBounds::isStored(settings::PropMainWindow::getInstance()))
        return;
    // The layouts between each table and the window still hold the table's earlier size hint;
    // a printer's tab, not shown yet, passes no change of its own on.
    QList<QWidget *> tables{i_pnlList};
    for (int printerNo : getPrinterNos())
        if (engine::ExecJobPanel *panel = getPrinterPanel(printerNo))
            tables << panel->getTable();
    // Walks from each table up to the window, leaving the window itself out. A null entry, such as
    // a missing list panel, ends the inner loop at once.
    for (QWidget *table : tables)
        for (QWidget *inside = table; inside && inside != this; inside = inside->parentWidget())
            inside->updateGeometry();
    const QRect bounds = gui::WindowSizing::fit(*this, geometry(), false);
    if (bounds.size() != size())
        resize(bounds.size());
}

bool AbMainWindow::_storeWindowProperty()
{
    // The result is that of the save, or the handler's own if anything on the way throws.
    try {
        settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
        // x() and y() include the window frame while width() and height() leave it out. That
        // matches move() and resize() in _loadProperty(), so the window does not creep from one
        // session to the next.
        property.set(QStringLiteral("X"), x());
        property.set(QStringLiteral("Y"), y());
        property.set(QStringLiteral("Width"), width());
        property.set(QStringLiteral("Height"), height());
        if (i_splVert)
            property.set(QStringLiteral("SplitV"), i_splVert->sizes().value(0));
        // Comes before the save, so the components' own settings go out with the same write.
        gui::MappableWalk::updateProperty(i_mprCmp);
        return property.saveProperty();
    } catch (...) {
        return foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbMainWindow::_addListeners()
{
    gui::AbMappableFrame::_addListeners();
    new MainWindowAdapter(this);
}

// Messages ----------------------------------------------------------------------------------

gui::GuidancePane *AbMainWindow::_getGuidancePane() const
{
    // Null until _createComponents() has made the guide panel. The show methods pass that null on
    // to MsgIssue as it is, while _clearGuidance() checks for it.
    return i_pnlGuide ? i_pnlGuide->forceGetGuidance() : nullptr;
}

QObject *AbMainWindow::getGuidance()
{
    return _getGuidancePane();
}

QObject *AbMainWindow::getGuidancePane()
{
    return _getGuidancePane();
}

void AbMainWindow::showInfo(const QString &text)
{
    foundation::MsgIssue::info(getGuidance(), text);
}

void AbMainWindow::showQuietInfo(const QString &text)
{
    foundation::MsgIssue::quietInfo(getGuidance(), text);
}

void AbMainWindow::showWarning(const QString &text)
{
    foundation::MsgIssue::warning(getGuidance(), text);
}

void AbMainWindow::showError(const QString &text)
{
    foundation::MsgIssue::error(getGuidance(), text);
}

void AbMainWindow::showAdvice(const QString &text)
{
    foundation::MsgIssue::advice(getGuidance(), text);
}

void AbMainWindow::_clearGuidance()
{
    if (gui::GuidancePane *pane = _getGuidancePane())
        pane->clear();
}

// Progress bar ------------------------------------------------------------------------------

void AbMainWindow::startProgress()
{
    // Qt shows a range of 0 to 0 as a busy bar without a percentage.
    if (i_prbProc)
        i_prbProc->setRange(0, 0);
}

void AbMainWindow::stopProgress()
{
    // Ends only the busy display and sets no value, so the callers here follow it with
    // setProgress() or clearProgress().
    if (i_prbProc)
        i_prbProc->setRange(0, 100);
}

void AbMainWindow::setProgress(int percent)
{
    if (i_prbProc)
        i_prbProc->setValue(percent);
}

void AbMainWindow::clearProgress()
{
    setProgress(0);
}

// Reached from the timer and from reportExecJobCountChanged(). It looks after its own timer: a
// percentage starts it, and no percentage stops it.
void AbMainWindow::_followJobProgress()
{
    for (auto &[key, shown] : i_vwPrgrs_m)
        _catchUpRows(shown);
    std::optional<int> percent;
    try {
        // If the query throws, percent stays empty, and the pass ends as if no job were executing.
        percent = engine::JobControler::getInstance().queryProgress();
    } catch (...) {
        mainWindowHandle();
    }
    if (percent) {
        // The bar is touched only on a change: readings of 40, 40 and 55 update it twice. Between
        // changes, a value set by someone else stays.
        if (percent != i_oJobProgress) {
            stopProgress();
            setProgress(*percent);
            i_oJobProgress = percent;
        }
        if (i_tmrJobProgress && !i_tmrJobProgress->isActive())
            i_tmrJobProgress->start();
        return;
    }
    if (i_tmrJobProgress)
        i_tmrJobProgress->stop();
    // Clears the bar only if a job's progress was shown on it, so a pass without jobs does not
    // wipe the progress of a backup or restore.
    if (i_oJobProgress) {
        i_oJobProgress.reset();
        clearProgress();
    }
}

void AbMainWindow::_hearArchiveProgress()
{
    // Reported on the archive's worker; the bar changes on this window's thread while the
    // window exists.
    const auto relay = [self = QPointer<AbMainWindow>(this)](int percent) {
        // The call is queued on the application object, not on the window, because the window
        // could go while the worker is posting. The guarded pointer is tested only when the call
        // runs. Without an application the report is dropped.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [self, percent] {
                    if (self)
                        self->_showArchiveProgress(percent);
                },
                Qt::QueuedConnection);
    };
    jobstore::BackupProcessor::getInstance().setProgress(relay);
    jobstore::RestoreProcessor::getInstance().setProgress(relay);
}

void AbMainWindow::_showArchiveProgress(int percent)
{
    // The two special values are tested first so that they never reach the bar as percentages.
    // Both processors share one relay, so the backup's constants apply to restores too.
    if (percent == jobstore::BackupProcessor::PROGRESS_INDETERMINATE) {
        startProgress();
    } else if (percent == jobstore::BackupProcessor::PROGRESS_CLEAR) {
        stopProgress();
        clearProgress();
    } else {
        stopProgress();
        setProgress(percent);
    }
}

void AbMainWindow::setWindowEnabled(bool enabled)
{
    _onGuiThread([this, enabled] { setEnabled(enabled); });
}

int AbMainWindow::getProgress()
{
    return i_prbProc ? i_prbProc->value() : 0;
}

bool AbMainWindow::isProgressIndeterminate() const
{
    // The range that startProgress() sets is itself the state, so no separate flag has to be kept
    // in step.
    return i_prbProc && i_prbProc->minimum() == 0 && i_prbProc->maximum() == 0;
}

// Tables ------------------------------------------------------------------------------------

AbJobTabler *AbMainWindow::getTabler()
{
    return i_tbrJob.get();
}

int AbMainWindow::getMethod()
{
    return i_pnlList ? i_pnlList->getMethod() : 0;
}

QTableView *AbMainWindow::getListTable() const
{
    return i_pnlList ? i_pnlList->getTable() : nullptr;
}

void AbMainWindow::updateJobCount()
{
    _onGuiThread([this] {
        if (i_pnlList)
            i_pnlList->updateJobCount();
    });
}

QMenu *AbMainWindow::getListPopup() const
{
    return i_mnusThis ? i_mnusThis->getListPopup() : nullptr;
}

QMenu *AbMainWindow::getExecPopup() const
{
    return i_mnusThis ? i_mnusThis->getExecPopup() : nullptr;
}

gui::ActionMapper *AbMainWindow::getActionMapper() const
{
    return i_actsThis ? i_actsThis->getActionMapper() : nullptr;
}

void AbMainWindow::reportActionStart()
{
    if (i_pnlList)
        i_pnlList->commitCycleEdit();
}

// Printer panels ----------------------------------------------------------------------------

QList<std::shared_ptr<settings::AbPropModel>> AbMainWindow::queryRegisterModelProperties()
{
    QList<std::shared_ptr<settings::AbPropModel>> tables;
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (!models)
        return tables;
    for (int printerNo : models->getPrinterNoIterator()) {
        // Printers can share one table object. The comparison is by pointer, so two separate
        // tables with equal contents would both be listed.
        std::shared_ptr<settings::AbPropModel> table = models->getModelProperty(printerNo);
        if (table && !tables.contains(table))
            tables << table;
    }
    return tables;
}

QString AbMainWindow::queryPrinterPanelDesc(int printerNo)
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(PNL_PRN), {printerNo});
}

void AbMainWindow::_registerPrinterPanel(int printerNo, engine::ExecJobPanel *panel)
{
    {
        // The lock covers the map only and is released before the component mapper is called, so
        // no outside code runs under it.
        std::scoped_lock guard(i_oPrnLock);
        i_pnlPrn_m[printerNo] = panel;
    }
    i_mprCmp.addComponent(panel);
}

// Null for an unknown printer and also for a panel that has since been deleted. The lock protects
// the lookup, not the panel returned, so use the result on the GUI thread.
engine::ExecJobPanel *AbMainWindow::_getPrinterPanel(int printerNo) const
{
    std::scoped_lock guard(i_oPrnLock);
    const auto found = i_pnlPrn_m.find(printerNo);
    return found == i_pnlPrn_m.end() ? nullptr : found->second.data();
}

engine::ExecJobPanel *AbMainWindow::getPrinterPanel(int printerNo) const
{
    return _getPrinterPanel(printerNo);
}

QList<int> AbMainWindow::getPrinterNos() const
{
    // A printer whose panel has been deleted still counts, so check getPrinterPanel() for null, as
    // _fitToTables() does.
    std::scoped_lock guard(i_oPrnLock);
    QList<int> numbers;
    for (const auto &entry : i_pnlPrn_m)
        numbers << entry.first;
    return numbers;
}

// Work queued for a window that is destroyed first is dropped by Qt. A call made on the GUI thread
// runs at once and so can overtake work queued earlier from another thread. Work that may throw
// should catch for itself, since queued work runs straight from the event loop.
void AbMainWindow::_onGuiThread(std::function<void()> work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

void AbMainWindow::setProgressView(int printerNo, qint64 execKey)
{
    _onGuiThread([this, printerNo, execKey] {
        // The use of panel after the check relies on abnormalReturn() leaving by an exception,
        // which the catch below reports.
        try {
            engine::ExecJobPanel *panel = _getPrinterPanel(printerNo);
            if (!panel)
                foundation::ExceptionUtil::abnormalReturn(
                    QStringLiteral("No tab of printer %1").arg(printerNo));
            panel->setProgressView(execKey);
        } catch (...) {
            mainWindowHandle();
        }
    });
}

void AbMainWindow::clearProgressView(int printerNo)
{
    _onGuiThread([this, printerNo] {
        // A printer without a panel has nothing to clear, so this passes silently, unlike
        // setProgressView().
        if (engine::ExecJobPanel *panel = _getPrinterPanel(printerNo))
            panel->clearProgressView();
    });
}

void AbMainWindow::reportExecJobCountChanged(int printerNo)
{
    _onGuiThread([this, printerNo] {
        // This call gets the polling going when a job begins. It stands outside the try block, so
        // the bar follows even if the printer has no tab.
        _followJobProgress();
        try {
            engine::ExecJobPanel *panel = _getPrinterPanel(printerNo);
            if (!panel)
                foundation::ExceptionUtil::abnormalReturn(
                    QStringLiteral("No tab of printer %1").arg(printerNo));
            panel->forceUpdateJobCount();
        } catch (...) {
            mainWindowHandle();
        }
    });
}

void AbMainWindow::activatePrinterPanel(int printerNo)
{
    try {
        engine::ExecJobPanel *panel = _getPrinterPanel(printerNo);
        if (!panel || !i_tabList)
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("No tab of printer %1").arg(printerNo));
        i_tabList->setCurrentWidget(panel);
        // Called directly because Qt signals no change when the tab is already the current one. If
        // the signal also arrives, the same table is merely made active again.
        _processTabChanged(i_tabList);
    } catch (...) {
        mainWindowHandle();
    }
}

QWidget *AbMainWindow::_findProgressView(qint64 execKey)
{
    // Views of jobs that have ended go; the panels hold them only by guarded pointers.
    for (auto it = i_vwPrgrs_m.begin(); it != i_vwPrgrs_m.end();) {
        if (it->second.oJob.expired())
            it = i_vwPrgrs_m.erase(it);
        else
            ++it;
    }
    if (const auto found = i_vwPrgrs_m.find(execKey); found != i_vwPrgrs_m.end()) {
        _catchUpRows(found->second);
        return found->second.pView.get();
    }
    const std::shared_ptr<engine::AbJobStructure> structure =
        engine::JobControler::getInstance().getExecutingStructure(execKey);
    // Checked before the map is touched, so a key with no executing job leaves no empty entry
    // behind.
    if (!structure)
        return nullptr;
    ShownJob &shown = i_vwPrgrs_m[execKey];
    shown.oJob = structure;
    // The map keeps ownership even while a panel shows the view. As a member it is destroyed
    // before the QObject base deletes the panels, and a deleted widget removes itself from its
    // parent.
    shown.pView = std::make_unique<engine::ProgressView>();
    _catchUpRows(shown);
    return shown.pView.get();
}

// Relies on the job only ever appending rows. If the view holds 3 and the job now has 5, the rows
// at index 3 and 4 are added and nRows becomes 5. An equal or smaller count changes nothing.
void AbMainWindow::_catchUpRows(ShownJob &shown)
{
    const std::shared_ptr<engine::AbJobStructure> structure = shown.oJob.lock();
    if (!structure || !shown.pView)
        return;
    const engine::AbMethodRequest::ProgressContents rows = structure->queryProgressRows();
    if (rows.size() <= shown.nRows)
        return;
    shown.pView->addContents(engine::AbMethodRequest::ProgressContents(
        rows.begin() + std::ptrdiff_t(shown.nRows), rows.end()));
    shown.nRows = rows.size();
}

// Widget events -----------------------------------------------------------------------------

void AbMainWindow::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        // Sources are told apart by object name, so the tab pane and the button must carry their
        // key constants as names. A null source gives an empty key, which matches neither.
        const QString key = source ? source->objectName() : QString();
        if (key == QLatin1String(TAB_LIST) &&
            event.eType == gui::ComponentEvent::Type::StateChanged)
            _processTabChanged(i_tabList);
        else if (key == QLatin1String(BTN_EMGN) && event.eType == gui::ComponentEvent::Type::Action)
            _processEmergencyActionPerformed();
    } catch (...) {
        mainWindowHandle();
    }
}

void AbMainWindow::_processTabChanged(QTabWidget *tabs)
{
    // Tab changes can arrive before _buildTable() has made the tabler; they are ignored.
    if (!tabs || !i_tbrJob)
        return;
    QWidget *page = tabs->currentWidget();
    if (page && page == i_pnlList) {
        // The list tab has one model per method, an executing tab one per printer. If the tabler
        // has no matching model, the active table stays as it was.
        if (AbJobTableModel *model = i_tbrJob->getListModel(i_pnlList->getMethod()))
            i_tbrJob->setActiveTable(model);
    } else if (auto *panel = qobject_cast<engine::ExecJobPanel *>(page)) {
        if (AbJobTableModel *model = i_tbrJob->getExecModel(panel->getPrinterNo()))
            i_tbrJob->setActiveTable(model);
    }
}

void AbMainWindow::_processEmergencyActionPerformed()
{
    // Cancelling takes the jobs' locks and waits on their engines: off the GUI thread.
    foundation::ThreadOwner::getInstance().start(
        [](std::stop_token) { engine::JobControler::getInstance().cancelAllJobs(); });
    // Returns at once. The pause has a fixed length and does not wait for the cancelling to
    // finish.
    holdInput(EMERGENCY_PAUSE_MS, [] {});
}

// Input lock --------------------------------------------------------------------------------

void AbMainWindow::holdInput(int ms, std::function<void()> released)
{
    // Call on the GUI thread, as the counter has no lock. Only the first of several overlapping
    // holds installs the filter. A 3000 ms hold at 0 and another at 1000 bring the count to 2; it
    // falls to 1 at 3000 and to 0 at 4000, when input returns.
    if (i_cntHold++ == 0)
        QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(c_bMainShortPauses ? 0 : ms, this, [this, released = std::move(released)] {
        // Releases before the callback runs, so the callback finds the input free unless another
        // hold is still running. If the window goes first, the callback never runs.
        _releaseInput();
        if (released)
            released();
    });
}

void AbMainWindow::_releaseInput()
{
    if (i_cntHold > 0 && --i_cntHold == 0)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool AbMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (i_cntHold > 0 && isMainInputEvent(event->type())) {
        // The filter sees the events of the whole application, so it climbs the parents to find
        // out whether the target belongs to this window. That includes dialogs parented to it;
        // windows without that parent stay usable. Returning true discards the event, so held
        // input is lost and not replayed later.
        for (auto *widget = qobject_cast<QWidget *>(watched); widget;
             widget = widget->parentWidget())
            if (widget == this)
                return true;
    }
    return gui::AbMappableFrame::eventFilter(watched, event);
}

} // namespace kelp::shell
