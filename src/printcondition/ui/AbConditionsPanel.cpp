/*
 * Holds the split view of the conditions tab and passes calls between its tabs and the job editor.
 * _init() builds the widgets, then the table, then the tab titles; tabs registered on the way join
 * the colleague lists that forceSetTarget(), forceDisp() and reportProfileChanged() walk. i_iTop
 * is the shared state of the divider: loading, fitting and dragging set it, _placeTop() applies it
 * again after a resize, and updateProperty() stores it. i_bPendingFit marks a fit still owed,
 * which is taken up when the panel is visible.
 */
#include "printcondition/ui/AbConditionsPanel.h"

#include "printcondition/ui/ConditionWidgets.h"
#include "printcondition/ui/DeviceAdjustPanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"
#include "editor/IfDeviceProfileRelatedColleague.h"

#include "settings/PropEditorWindow.h"
#include "settings/StoredBounds.h"

#include "gui/ui/WindowSizing.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kelp::printcondition {

// Builds no widgets: _buildTable() is pure virtual here, and a virtual call from this constructor
// would not reach the concrete frame. That frame calls _init() from its own constructor.
AbConditionsPanel::AbConditionsPanel(editor::AbJobEditor *editor, const QString &key)
    : gui::AbTabablePanel(key), i_mdtrRoot(editor)
{
}

AbConditionsPanel::~AbConditionsPanel() = default;

void AbConditionsPanel::_init()
{
    _buildPanel();
    _buildTable();
    // Titles come last, when both panes exist and the steps above have had their chance to add
    // tabs.
    ConditionWidgets::titleTabs(i_tpTop);
    ConditionWidgets::titleTabs(i_tpBottom);
}

void AbConditionsPanel::_createComponents()
{
    i_tpTop = new QTabWidget(this);
    i_tpTop->setObjectName(QLatin1String(TAB_TOP));
    i_tpBottom = new QTabWidget(this);
    i_tpBottom->setObjectName(QLatin1String(TAB_BOTTOM));
    i_ppVertical = new QSplitter(Qt::Vertical, this);
    i_ppVertical->setObjectName(QLatin1String(SPL_VERTICAL));
    i_mprCmp.addComponent(i_tpTop);
    i_mprCmp.addComponent(i_tpBottom);
    i_mprCmp.addComponent(i_ppVertical);
    // The profile panel is given the upper pane, so that pane must exist by now. It takes the
    // print method the editor has at this moment.
    i_pnlProf = new DeviceProfilePanel(this, QLatin1String(PNL_PROFILE), i_tpTop,
                                       editor::EditorControler::getInstance().getMethod());
    i_mprCmp.addComponent(i_pnlProf);
    _addColleague(i_pnlProf);
}

void AbConditionsPanel::_registerTab(QWidget *tab, bool profileRelated)
{
    i_mprCmp.addComponent(tab);
    // The tab arrives as a plain QWidget, so the casts find out at run time which interfaces it
    // has. A tab without IfConditionColleague is still kept as a component but gets no target or
    // display calls.
    if (auto *colleague = dynamic_cast<IfConditionColleague *>(tab))
        _addColleague(colleague);
    if (profileRelated)
        if (auto *related = dynamic_cast<editor::IfDeviceProfileRelatedColleague *>(tab))
            _addDeviceProfileRelatedColleague(related);
}

void AbConditionsPanel::_layoutComponents()
{
    i_ppVertical->addWidget(i_tpTop);
    i_ppVertical->addWidget(i_tpBottom);
    // Only the lower pane has a stretch factor, so it takes up the extra height when the split
    // grows.
    i_ppVertical->setStretchFactor(1, 1);
    i_ppVertical->installEventFilter(this);
    // Only the operator moves the divider's kept place.
    connect(i_ppVertical, &QSplitter::splitterMoved, this,
            [this] { i_iTop = i_ppVertical->sizes().value(0); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_ppVertical);
}

void AbConditionsPanel::updateProperty()
{
    // The divider as it was placed or left, not as a tab never shown at its size lays it out.
    if (i_iTop)
        settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"), *i_iTop);
    gui::AbTabablePanel::updateProperty();
}

void AbConditionsPanel::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    // The settings file's first divider is no operator's choice.
    i_bPendingFit = !settings::StoredBounds::isStored(settings, QStringLiteral("PrintSplitV"));
    i_iTop.reset();
    if (!i_bPendingFit) {
        // A negative stored length is read as 0.
        i_iTop = std::max(settings.getInteger(QStringLiteral("PrintSplitV")), 0);
        _placeTop();
    } else if (isVisible()) {
        // A panel already on screen may get no further show event, so the fit is tried at once;
        // otherwise showEvent() takes it up.
        _fitContent();
    }
    gui::AbTabablePanel::loadProperty();
}

void AbConditionsPanel::_fitContent()
{
    // When no room could be given, the fit stays pending and i_iTop stays as it was, so the next
    // show tries again.
    i_bPendingFit = !gui::WindowSizing::giveContentRoom(*i_ppVertical, 1);
    if (!i_bPendingFit)
        i_iTop = i_ppVertical->sizes().value(0);
}

void AbConditionsPanel::_placeTop()
{
    const int length = i_ppVertical->height();
    const QList<int> sizes = i_ppVertical->sizes();
    // Placed once the split has its length: a split squeezed before that would keep the squeezed
    // upper pane on every open after.
    if (!i_iTop || length <= 0 || sizes.size() != 2 || sizes.first() == *i_iTop)
        return;
    // The total height is kept: with panes of 300 and 500 and a kept length of 200, the new sizes
    // are 200 and 600. A kept length above the total gives the lower pane 0, not a negative size.
    // i_iTop itself is not changed, so the full length returns once there is room.
    i_ppVertical->setSizes({*i_iTop, std::max(sizes.at(0) + sizes.at(1) - *i_iTop, 0)});
}

bool AbConditionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Placed once the split has laid its panes out at its new length.
    if (watched == i_ppVertical && event->type() == QEvent::Resize && !i_bPlacing) {
        // Several resizes in a row lead to one placement, since the flag blocks further timers
        // until this one has fired. It is cleared before placing, so a resize that follows can ask
        // again.
        i_bPlacing = true;
        QTimer::singleShot(0, this, [this] {
            i_bPlacing = false;
            _placeTop();
        });
    }
    return gui::AbTabablePanel::eventFilter(watched, event);
}

void AbConditionsPanel::showEvent(QShowEvent *event)
{
    gui::AbTabablePanel::showEvent(event);
    if (i_bPendingFit)
        QTimer::singleShot(0, this, [this] {
            // Checked again because the panel may have been hidden or fitted before the timer
            // fired. If it was hidden, the flag stays set for the next show.
            if (i_bPendingFit && isVisible())
                _fitContent();
        });
}

void AbConditionsPanel::reportSpecialColorsetChanged()
{
    if (i_mdtrRoot)
        i_mdtrRoot->reportSpecialColorsetChanged();
}

void AbConditionsPanel::reportProfileChanged()
{
    // Walks a copy of the list, so a colleague that adds or removes itself during the call does
    // not disturb the loop. The change takes effect from the next round. The tabs are told before
    // the editor, so they have taken in the new profile by the time the editor reacts.
    for (editor::IfDeviceProfileRelatedColleague *colleague : QList(i_clgProf_l))
        colleague->forceDeviceProfileChanged();
    if (i_mdtrRoot)
        i_mdtrRoot->reportProfileChanged();
}

void AbConditionsPanel::reportPrintMarginChanged()
{
    if (i_mdtrRoot)
        i_mdtrRoot->reportPrintMarginChanged();
}

void AbConditionsPanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    // A copy again, for the same reason as in reportProfileChanged(); colleagues are called in the
    // order they were added.
    for (IfConditionColleague *colleague : QList(i_clgThis_l))
        colleague->forceSetTarget(print);
}

void AbConditionsPanel::forceDisp()
{
    for (IfConditionColleague *colleague : QList(i_clgThis_l))
        colleague->forceDisp();
}

// The device-adjust tab is the only member with presets of its own.
bool AbConditionsPanel::forcePropertyUpdate()
{
    bool saved = true;
    for (const QString &key : i_mprCmp.getKeyIterator())
        if (auto *managed = qobject_cast<DeviceAdjustPanel *>(i_mprCmp.getComponent(key)))
            saved = managed->forcePropertyUpdate() && saved;
    return saved;
}

void AbConditionsPanel::forcePropertyDispose()
{
    for (const QString &key : i_mprCmp.getKeyIterator())
        if (auto *managed = qobject_cast<DeviceAdjustPanel *>(i_mprCmp.getComponent(key))) {
            // Caught per panel, so a failure in one does not keep the rest from being disposed of.
            try {
                managed->forcePropertyDispose();
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
        }
}

void AbConditionsPanel::_removeDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    i_clgProf_l.removeAll(colleague);
}

void AbConditionsPanel::_removeColleague(IfConditionColleague *colleague)
{
    // Takes out every entry of this colleague, while adding does not look for duplicates: one
    // added twice is called twice and is gone after one removal. The lists hold bare pointers, so
    // a colleague must be removed before it is destroyed if the panel lives on.
    i_clgThis_l.removeAll(colleague);
}

void AbConditionsPanel::_addDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    i_clgProf_l.append(colleague);
}

void AbConditionsPanel::_addColleague(IfConditionColleague *colleague)
{
    i_clgThis_l.append(colleague);
}

} // namespace kelp::printcondition
