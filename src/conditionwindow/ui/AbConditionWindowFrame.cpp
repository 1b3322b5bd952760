/*
 * Builds and runs the window frame for one printer and method: condition list beside the property
 * group, guidance and Close button below them, progress bar at the bottom. A selection report
 * passes the condition to the group and redraws it, and a hot-folder report refreshes both panels.
 * Progress, enabling and bring-to-front calls go through _onGui(), so they may come from another
 * thread. Busy display and animations share one bar, one timer and one queue of values, so each
 * new request replaces what was running.
 */
#include "conditionwindow/ui/AbConditionWindowFrame.h"

#include "conditionwindow/ui/ConditionGuidancePanel.h"
#include "conditionwindow/ui/ConditionListPanel.h"
#include "conditionwindow/ui/ConditionPropGroup.h"
#include "conditionwindow/ui/ConditionWindowAdapter.h"

#include "conditions/AbEditableConditionControler.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PropConditionWindow.h"

#include "gui/ResourceLoader.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"
#include "gui/ui/SplitPaneFactory.h"

#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/TitleUtil.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"

#include <QtCore/QThread>

#include <algorithm>
#include <QtCore/QTimer>
#include <QtGui/QShowEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

namespace kelp::conditionwindow {

namespace {

// One step of the progress bar's animations, in milliseconds, and the values it passes.
constexpr int ANIMATION_STEP_MS = 25;
// Ten steps give eleven values, 0, 10, 20 up to 100, so one sweep lasts 11 x 25 = 275 ms before
// the tick that resets the bar.
constexpr int ANIMATION_STEPS = 10;

QList<int> forwardSteps()
{
    QList<int> steps;
    // The bound is inclusive so that 100 is reached. Multiplying before dividing keeps the integer
    // result: 3 * 100 / 10 is 30, while 3 / 10 * 100 would be 0.
    for (int i = 0; i <= ANIMATION_STEPS; ++i)
        steps.append(i * 100 / ANIMATION_STEPS);
    return steps;
}

QList<int> reverseSteps()
{
    // Derived from the forward sweep, so both keep the same values when the step count changes.
    QList<int> steps = forwardSteps();
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace

AbConditionWindowFrame::AbConditionWindowFrame(int printerNo, int method)
    : foundation::AbConditionWindow(printerNo), i_idxMethod(method)
{
    // Closing only hides the window: the object and its panels remain, and forceToFront() can show
    // it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The cast yields null both for a missing controller and for one of another type, so the
    // single test below covers both cases.
    i_ctlrCnd = dynamic_cast<conditions::AbEditableConditionControler *>(
        foundation::ClassUtil::getConditionControlerInstance(printerNo, method));
    if (!i_ctlrCnd)
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("No condition controller of printer %1, method %2")
                .arg(printerNo)
                .arg(method));
}

AbConditionWindowFrame::~AbConditionWindowFrame() = default;

template <class Work> void AbConditionWindowFrame::_onGui(Work work)
{
    // On the window's own thread the work is finished when this returns. From another thread it is
    // only queued and runs later, so the work must capture its values by copy and the caller
    // cannot rely on its effect yet.
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void AbConditionWindowFrame::_buildFrame()
{
    gui::AbMappableFrame::_buildFrame();
    setWindowTitle(foundation::TitleUtil::getConditionWindowTitle(getPrinterNo(), i_idxMethod));
    _setIcon();
}

void AbConditionWindowFrame::_setIcon()
{
    try {
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        std::shared_ptr<const settings::PrinterEnv> printer =
            models ? models->getPrinterEnv(getPrinterNo()) : nullptr;
        // Without a model controller or an entry for this printer, the window keeps the icon it
        // has.
        if (!printer)
            return;
        if (const std::optional<QImage> icon = gui::ResourceLoader::getInstance().getModelIconImage(
                printer->getCode(), printer->getSubCode()))
            setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    } catch (...) {
        // A window without its model's icon still works.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbConditionWindowFrame::_createComponents()
{
    // The components are made and registered under their keys here; _layoutComponents() and
    // getCloseButton() find some of them again by key, so creation has to come first.
    auto *central = new QWidget(this);
    setCentralWidget(central);
    i_pnlGuide = new ConditionGuidancePanel(this, PNL_GUIDE);
    i_mprCmp.addComponent(i_pnlGuide);
    i_pnlLst = new ConditionListPanel(this, PNL_LIST, i_ctlrCnd);
    i_mprCmp.addComponent(i_pnlLst);
    i_pnlGrp = new ConditionPropGroup(this, PNL_GROUP, i_ctlrCnd, i_idxMethod);
    i_mprCmp.addComponent(i_pnlGrp);
    i_splHorz = gui::SplitPaneFactory::getInstance()->create(SPL_HORZ, this);
    i_splHorz->setOrientation(Qt::Horizontal);
    i_splHorz->setChildrenCollapsible(false);
    i_mprCmp.addComponent(i_splHorz);
    i_splVert = gui::SplitPaneFactory::getInstance()->create(SPL_VERT, this);
    i_splVert->setOrientation(Qt::Vertical);
    i_splVert->setChildrenCollapsible(false);
    i_splVert->setParent(central);
    i_mprCmp.addComponent(i_splVert);
    QWidget *bottom = gui::PanelFactory::getInstance()->create(PNL_BOTTOM);
    i_mprCmp.addComponent(bottom);
    QPushButton *close = gui::ButtonFactory::getInstance()->create(BTN_CLOSE, this);
    close->setParent(bottom);
    i_mprCmp.addComponent(close);
    i_pbProc = gui::ProgressBarFactory::getInstance()->create(PRB_PROC);
    i_pbProc->setParent(central);
    // The range tells the bar's state: 0 to 1 after a reset is idle, 0 to 0 is Qt's busy
    // indicator, and 0 to 100 is used while an animation plays.
    i_pbProc->setRange(0, 1);
    i_pbProc->setTextVisible(false);
    i_mprCmp.addComponent(i_pbProc);
    i_tmAnimation = new QTimer(this);
    i_tmAnimation->setInterval(ANIMATION_STEP_MS);
    connect(i_tmAnimation, &QTimer::timeout, this, [this] {
        // Each tick consumes one value. The empty queue is noticed one tick after the last value,
        // so that value stays visible for a full step before the bar goes idle.
        if (i_iAnimation_l.isEmpty()) {
            i_tmAnimation->stop();
            i_pbProc->setRange(0, 1);
            i_pbProc->reset();
            return;
        }
        i_pbProc->setRange(0, 100);
        i_pbProc->setValue(i_iAnimation_l.takeFirst());
    });
}

void AbConditionWindowFrame::_layoutComponents()
{
    QWidget *bottom = i_mprCmp.getComponentAs<QWidget>(PNL_BOTTOM);
    auto *bottomGrid = new QGridLayout(bottom);
    bottomGrid->setContentsMargins(0, 0, 0, 0);
    bottomGrid->addWidget(i_pnlGuide, 0, 0);
    bottomGrid->addWidget(getCloseButton(), 0, 1);
    // The button fills the height of the guidance beside it but keeps its own width; the column
    // stretch below gives spare width to the guidance.
    getCloseButton()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    bottomGrid->setColumnStretch(0, 1);

    i_splHorz->addWidget(i_pnlLst);
    i_splHorz->addWidget(i_pnlGrp);
    // Index 1 is the property group, so widening the window widens it rather than the condition
    // list.
    i_splHorz->setStretchFactor(1, 1);
    i_splVert->addWidget(i_splHorz);
    i_splVert->addWidget(bottom);
    // Extra height goes to the upper part.
    i_splVert->setStretchFactor(0, 1);
    i_splVert->setStretchFactor(1, 0);

    auto *grid = new QGridLayout(centralWidget());
    grid->setContentsMargins(1, 0, 1, 1);
    grid->addWidget(i_splVert, 1, 0);
    grid->addWidget(i_pbProc, 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

void AbConditionWindowFrame::_addListeners()
{
    gui::AbMappableFrame::_addListeners();
    i_adptWin = new ConditionWindowAdapter(this, i_ctlrCnd);
    installEventFilter(i_adptWin);
    // Applies the present state once, because a change reported before this window existed would
    // otherwise be missed. The list and the group exist by now and are refreshed along with it.
    reportHotFolderChanging(this, foundation::AppStat::getInstance().isHotFolderChanging());
}

void AbConditionWindowFrame::_loadProperty()
{
    const settings::PropConditionWindow &prop = settings::PropConditionWindow::getInstance();
    gui::WindowSizing::apply(*this, settings::StoredBounds::of(prop),
                             settings::StoredBounds::isStored(prop));
    // Without a divider of the operator's, the upper part and the condition list take the room
    // their content asks for once the window is laid out.
    gui::WindowSizing::placeDivider(
        *i_splVert, settings::StoredBounds::dividerOf(prop, QStringLiteral("SplitV")), 0);
    gui::WindowSizing::placeDivider(
        *i_splHorz, settings::StoredBounds::dividerOf(prop, QStringLiteral("SplitH")), 0);
    gui::AbMappableFrame::_loadProperty();
}

bool AbConditionWindowFrame::updateProperty()
{
    settings::PropConditionWindow &prop = settings::PropConditionWindow::getInstance();
    // geometry() leaves out the title bar and borders, so the stored position is that of the
    // window's content.
    const QRect bounds = geometry();
    prop.set(QStringLiteral("X"), bounds.x());
    prop.set(QStringLiteral("Y"), bounds.y());
    prop.set(QStringLiteral("Width"), bounds.width());
    prop.set(QStringLiteral("Height"), bounds.height());
    // A divider never laid out keeps what the settings hold.
    if (const std::optional<int> at = gui::WindowSizing::queryDivider(*i_splVert))
        prop.set(QStringLiteral("SplitV"), *at);
    if (const std::optional<int> at = gui::WindowSizing::queryDivider(*i_splHorz))
        prop.set(QStringLiteral("SplitH"), *at);
    gui::AbMappableFrame::updateProperty();
    // The returned value is that of the settings write alone; the base's result is not passed on.
    return prop.saveProperty();
}

void AbConditionWindowFrame::update(QObject *source, const gui::ComponentEvent &event)
{
    // The button is recognised by its object name, and only its Action event closes the window.
    // Other events, and those without a source, go to the base.
    if (source && source->objectName() == BTN_CLOSE &&
        event.eType == gui::ComponentEvent::Type::Action) {
        close();
        return;
    }
    gui::AbMappableFrame::update(source, event);
}

QProgressBar *AbConditionWindowFrame::getProgressBar() const
{
    return i_pbProc;
}

QPushButton *AbConditionWindowFrame::getCloseButton() const
{
    return i_mprCmp.getComponentAs<QPushButton>(BTN_CLOSE);
}

void AbConditionWindowFrame::forceEnabled(bool on)
{
    _onGui([this, on] { setEnabled(on); });
}

void AbConditionWindowFrame::forceToFront()
{
    _onGui([this] {
        // Showing comes first, since raising and activating act on a visible window; this also
        // brings back one that was closed.
        show();
        raise();
        activateWindow();
    });
}

QObject *AbConditionWindowFrame::getGuidance() const
{
    // Null until _createComponents() has made the guidance panel.
    return i_pnlGuide ? i_pnlGuide->forceGetGuidance() : nullptr;
}

// The message service queues its work onto the GUI thread itself.
void AbConditionWindowFrame::showWarning(const QString &text)
{
    foundation::MsgIssue::warning(getGuidance(), text);
}

void AbConditionWindowFrame::showQuietInfo(const QString &text)
{
    foundation::MsgIssue::quietInfo(getGuidance(), text);
}

void AbConditionWindowFrame::showInfo(const QString &text)
{
    foundation::MsgIssue::info(getGuidance(), text);
}

void AbConditionWindowFrame::showError(const QString &text)
{
    foundation::MsgIssue::error(getGuidance(), text);
}

void AbConditionWindowFrame::showAdvice(const QString &text)
{
    foundation::MsgIssue::advice(getGuidance(), text);
}

void AbConditionWindowFrame::startProgress()
{
    _onGui([this] {
        // A running animation has to end first: its next tick would set the range back to 0 to 100
        // and the busy indicator would vanish.
        i_tmAnimation->stop();
        i_iAnimation_l.clear();
        i_pbProc->setRange(0, 0);
    });
}

void AbConditionWindowFrame::stopProgress()
{
    _onGui([this] {
        // Also cuts short an animation in progress, dropping the values it had left.
        i_tmAnimation->stop();
        i_iAnimation_l.clear();
        i_pbProc->setRange(0, 1);
        i_pbProc->reset();
    });
}

void AbConditionWindowFrame::_animate(const QList<int> &values)
{
    _onGui([this, values] {
        // Replaces the remaining values instead of appending, so a new animation cuts off the old
        // one. Starting a running timer restarts its interval, so the first value appears 25 ms
        // later.
        i_iAnimation_l = values;
        i_tmAnimation->start();
    });
}

void AbConditionWindowFrame::showForwardAnimation()
{
    _animate(forwardSteps());
}

void AbConditionWindowFrame::showReverseAnimation()
{
    _animate(reverseSteps());
}

void AbConditionWindowFrame::showForwardReverseAnimation()
{
    // The joined lists hold 22 values with 100 twice in the middle, so the full bar is held for
    // two ticks, 50 ms.
    _animate(forwardSteps() + reverseSteps());
}

void AbConditionWindowFrame::showReverseForwardAnimation()
{
    // Here 0 is the value that occurs twice, so the bar stays empty for two ticks at the turn.
    _animate(reverseSteps() + forwardSteps());
}

void AbConditionWindowFrame::reportPropertyChanged()
{
    // A failed write has asked the operator already; the window keeps the unsaved values.
    (void)i_pnlLst->forcePropertyUpdate();
}

void AbConditionWindowFrame::reportNewConditionCreated(
    const std::shared_ptr<jobmodel::PropCondition> &)
{
}

// Both arguments are ignored. The list is refreshed before its selection is read, because the
// refresh may change what is selected; the group then receives that selection and is drawn last.
// The null tests allow for panels that do not exist yet.
void AbConditionWindowFrame::reportHotFolderChanging(QObject *, bool)
{
    // The flag itself decides, so a report that comes late cannot enable too early.
    getCloseButton()->setEnabled(!foundation::AppStat::getInstance().isHotFolderChanging());
    if (i_pnlLst)
        i_pnlLst->forceDisp();
    if (i_pnlLst && i_pnlGrp)
        i_pnlGrp->forceSetTarget(i_pnlLst->getSelectedCondition());
    if (i_pnlGrp)
        i_pnlGrp->forceDisp();
}

void AbConditionWindowFrame::reportConditionSelectionChanged(
    const std::shared_ptr<jobmodel::PropCondition> &condition)
{
    // The target is set before the redraw, which would otherwise still show the previous
    // condition.
    i_pnlGrp->forceSetTarget(condition);
    i_pnlGrp->forceDisp();
}

} // namespace kelp::conditionwindow
