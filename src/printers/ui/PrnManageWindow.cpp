/*
 * Hosts the printer table, the guidance pane and the progress bar, and runs registration and
 * removal on worker threads. A change sets the application-wide hot-folder-changing flag, disables
 * the window and starts the worker; the result comes back to the GUI thread through
 * prnManageFinish(), which updates the table, enables the window and clears the flag. While the
 * flag is set the window refuses to close, and the workers depend on this because they hold a
 * plain pointer to it. Closing stores bounds, divider and column widths and hides the window
 * without deleting it.
 */
#include "printers/ui/PrnManageWindow.h"
#include "printers/PrinterRegistryAccess.h"

#include "printers/ui/PrinterPanel.h"
#include "printers/ui/PrinterTabler.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/GuidancePaneFactory.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"
#include "settings/ModelControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPrnManageWindow.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

namespace kelp::printers {

namespace {

// Lines the guidance pane keeps, and its height in pixels.
constexpr int GUIDE_LINES = 200;
constexpr int GUIDE_HEIGHT = 80;

// The end of a worker, on the GUI thread: the window's part (skipped when the window is gone),
// then the hot-folder-changing flag is cleared whatever happened.
void prnManageFinish(PrnManageWindow *window, std::function<void(PrnManageWindow *)> work)
{
    // The guarded pointer turns null if the window is destroyed before the queued call runs.
    QPointer<PrnManageWindow> target(window);
    // Posted to the application object and not to the window: a call queued for a destroyed window
    // would be dropped, and the flag would stay set.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [target, work = std::move(work)] {
        try {
            if (target)
                work(target.data());
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // Cleared last, after the window's part, so the window cannot close while its table is
        // still being updated.
        foundation::AppStat::getInstance().setHotFolderChanging(false);
    }, Qt::QueuedConnection);
}

} // namespace

PrnManageWindow::PrnManageWindow(QWidget *parent) : gui::AbMappableFrame(parent)
{
    // Closing must leave the object alive, since closeEvent() goes on using it after accepting and
    // only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(foundation::LiteralLocalizer::getString(QStringLiteral("w008")));
    // The icon is optional; without one the window keeps the default icon.
    if (const std::optional<QImage> icon = gui::ResourceLoader::getInstance().getProductIconImage())
        setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    _buildFrame();
}

PrnManageWindow::~PrnManageWindow() = default;

void PrnManageWindow::_createComponents()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    i_pnlPrn = new PrinterPanel(this, PNL_PRN);
    i_mprCmp.addComponent(i_pnlPrn);
    i_pneGuide = gui::GuidancePaneFactory::getInstance()->create(SPN_GUID, GUIDE_LINES, GUIDE_HEIGHT);
    i_mprCmp.addComponent(i_pneGuide);
    i_splVert = new QSplitter(Qt::Vertical, central);
    i_splVert->setObjectName(SPL_VERT);
    i_splVert->setChildrenCollapsible(false);
    i_mprCmp.addComponent(i_splVert);
    QPushButton *close = gui::ButtonFactory::getInstance()->create(BTN_CLOS, this);
    close->setParent(central);
    i_mprCmp.addComponent(close);
    gui::SafetyProgressBar *bar = gui::ProgressBarFactory::getInstance()->create(PRB_PROC);
    bar->setParent(central);
    // The range 0 to 1 is the idle state; startProgress() and stopProgress() switch between it and
    // the busy state.
    bar->setRange(0, 1);
    bar->setTextVisible(false);
    i_mprCmp.addComponent(bar);
    i_pnlTop = new QWidget(central);
    i_pnlTop->setObjectName(PNL_TOP);
    i_pnlTop->hide();
    i_mprCmp.addComponent(i_pnlTop);
    // Comes after the panel, whose constructor creates the table. The tabler fills in the
    // registry's printers at once, so the rows are there before the window is laid out.
    i_tbrPrn = std::make_unique<PrinterTabler>(i_pnlPrn->getTable(),
                                               settings::PropPrnManageWindow::getInstance());
}

void PrnManageWindow::_layoutComponents()
{
    auto *grid = new QGridLayout(centralWidget());
    grid->setContentsMargins(3, 3, 3, 3);
    i_splVert->addWidget(i_pnlPrn);
    i_splVert->addWidget(i_pneGuide);
    // Only the table has a stretch factor, so it takes the change in height when the window is
    // resized.
    i_splVert->setStretchFactor(0, 1);
    grid->addWidget(i_splVert, 0, 0, 1, 2);
    grid->addWidget(i_mprCmp.getComponentAs<QPushButton>(BTN_CLOS), 1, 1, Qt::AlignRight);
    grid->addWidget(getProgressBar(), 2, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

void PrnManageWindow::_loadProperty()
{
    gui::AbMappableFrame::_loadProperty();
    const settings::PropPrnManageWindow &prop = settings::PropPrnManageWindow::getInstance();
    // The table shows its columns whole and three rows; the guidance pane takes the rest,
    // unless the operator left the divider elsewhere.
    QTableView *table = i_pnlPrn->getTable();
    gui::WindowSizing::fitColumns(*table);
    gui::WindowSizing::showRows(*table, 3);
    // Bounds come before the divider, so the divider is placed in a window that already has its
    // stored size.
    gui::WindowSizing::apply(*this, settings::StoredBounds::of(prop),
                             settings::StoredBounds::isStored(prop));
    gui::WindowSizing::placeDivider(
        *i_splVert, settings::StoredBounds::dividerOf(prop, QStringLiteral("SplitV")), 0);
}

// Gathers the layout in the settings object and writes it out in one save, whose success is
// returned. The keys must match those _loadProperty() reads back.
bool PrnManageWindow::updateProperty()
{
    gui::AbMappableFrame::updateProperty();
    settings::PropPrnManageWindow &prop = settings::PropPrnManageWindow::getInstance();
    // geometry() leaves out the window frame, so these are the bounds of the client area.
    const QRect bounds = geometry();
    prop.set(QStringLiteral("X"), bounds.x());
    prop.set(QStringLiteral("Y"), bounds.y());
    prop.set(QStringLiteral("Width"), bounds.width());
    prop.set(QStringLiteral("Height"), bounds.height());
    // In a vertical splitter the first size is the height of the table pane: sizes of 300 and 80
    // store 300.
    if (!i_splVert->sizes().isEmpty())
        prop.set(QStringLiteral("SplitV"), i_splVert->sizes().first());
    // Changes the settings in memory only, so it has to come before the save.
    i_tbrPrn->storeWidths();
    return prop.saveProperty();
}

QProgressBar *PrnManageWindow::getProgressBar() const
{
    return i_mprCmp.getComponentAs<QProgressBar>(PRB_PROC);
}

void PrnManageWindow::startProgress()
{
    // Qt shows a bar whose minimum and maximum are both 0 as a busy indicator, which suits work
    // that reports no steps.
    getProgressBar()->setRange(0, 0);
}

void PrnManageWindow::stopProgress()
{
    // The range must be a real one again to end the busy display; reset() then clears the value.
    getProgressBar()->setRange(0, 1);
    getProgressBar()->reset();
}

void PrnManageWindow::reportPrinterChanging(bool changing)
{
    // Disabling the window disables its children too, so no second registration or removal can be
    // started from its buttons.
    setEnabled(!changing);
}

void PrnManageWindow::showInfo(const QString &text)
{
    foundation::MsgIssue::info(i_pneGuide, text);
}

void PrnManageWindow::showQuietInfo(const QString &text)
{
    foundation::MsgIssue::quietInfo(i_pneGuide, text);
}

void PrnManageWindow::showWarning(const QString &text)
{
    foundation::MsgIssue::warning(i_pneGuide, text);
}

void PrnManageWindow::showError(const QString &text)
{
    foundation::MsgIssue::error(i_pneGuide, text);
}

void PrnManageWindow::showAdvice(const QString &text)
{
    foundation::MsgIssue::advice(i_pneGuide, text);
}

void PrnManageWindow::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source && source->objectName() == BTN_CLOS) {
        // Goes through closeEvent(), so the button obeys the same refusal during a change as the
        // title bar does.
        close();
        return;
    }
    gui::AbMappableFrame::update(source, event);
}

// Paired with _endChange(), which undoes both steps in reverse order. Neither touches the
// hot-folder-changing flag; the callers handle that.
void PrnManageWindow::_beginChange()
{
    reportPrinterChanging(true);
    startProgress();
}

void PrnManageWindow::_endChange()
{
    stopProgress();
    reportPrinterChanging(false);
}

// Runs on the GUI thread and returns as soon as the worker is started. The worker captures the
// shared record by value, which keeps it alive after the caller has let go of it.
void PrnManageWindow::startRegistration(std::shared_ptr<settings::PrinterEnv> record)
{
    // The flag is set before the worker exists, so the window cannot close in between.
    foundation::AppStat::getInstance().setHotFolderChanging(true);
    _beginChange();
    QObject *pane = i_pneGuide;
    const bool started = foundation::ThreadOwner::getInstance().start(
        [this, record, pane](std::stop_token) {
            // Stays at -1 when addPrinter() throws, so the finishing step sees a failure.
            int printerNo = -1;
            try {
                printerNo = PrinterRegistryAccess::get().addPrinter(*record, pane);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                printerNo = -1;
            }
            // Widgets may be touched only on the GUI thread, so the worker passes on just the
            // number and leaves the table and messages to this queued step.
            prnManageFinish(this, [printerNo](PrnManageWindow *window) {
                // Only a positive number counts as registered; 0 or -1 adds no row and shows no
                // finishing message, but the window is still released below.
                if (printerNo > 0) {
                    window->getTabler()->addPrinter(printerNo);
                    window->showInfo(foundation::MsgLocalizer::getString(
                        QStringLiteral("IJ0_MSC005_FINISH")));
                }
                window->_endChange();
            });
        });
    // No worker means no finishing step will be queued, so the lock and the flag are undone here.
    // Otherwise the window would stay disabled and closeEvent() would keep refusing.
    if (!started) {
        _endChange();
        foundation::AppStat::getInstance().setHotFolderChanging(false);
    }
}

// Follows the same course as startRegistration(), with the printer number as input and a success
// flag as result. The number is captured by value, so the worker does not depend on the table's
// selection.
void PrnManageWindow::startRemoval(int printerNo)
{
    foundation::AppStat::getInstance().setHotFolderChanging(true);
    _beginChange();
    QObject *pane = i_pneGuide;
    const bool started = foundation::ThreadOwner::getInstance().start(
        [this, printerNo, pane](std::stop_token) {
            bool removed = false;
            try {
                removed = PrinterRegistryAccess::get()._removePrinter(printerNo, pane);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                removed = false;
            }
            prnManageFinish(this, [printerNo, removed](PrnManageWindow *window) {
                // The row goes only after the registry has reported the removal; after a failure
                // the printer stays listed.
                if (removed) {
                    window->getTabler()->removePrinter(printerNo);
                    window->showInfo(foundation::MsgLocalizer::getString(
                        QStringLiteral("IJ0_MSC005_FINISH")));
                }
                window->_endChange();
            });
        });
    // As in startRegistration(), a worker that did not start leaves the unlocking and the flag to
    // this branch.
    if (!started) {
        _endChange();
        foundation::AppStat::getInstance().setHotFolderChanging(false);
    }
}

void PrnManageWindow::closeEvent(QCloseEvent *event)
{
    // A registration or removal still runs: the window stays.
    if (foundation::AppStat::getInstance().isHotFolderChanging()) {
        // The window can still be asked to close from outside while it is disabled, so the flag is
        // tested here as well.
        event->ignore();
        return;
    }
    try {
        // Runs while the window is still shown. An exception is handled and does not keep the
        // window from closing.
        updateProperty();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    event->accept();
    // Hidden before the epilogue is called, so the window is already off the screen when that
    // runs.
    hide();
    foundation::IfEpilogue::getInstance().exit(true);
}

} // namespace kelp::printers
