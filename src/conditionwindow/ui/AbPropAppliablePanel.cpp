/*
 * Carries the part of a settings tab that its subclasses share: building the pane and buttons,
 * following the selected condition and passing button presses on. forceSetTarget() and
 * forceApplyEnabled() only set the state, i_propCnd with its documents and i_bAppliable;
 * forceDisp() then brings buttons and panels in line with it, so it belongs last. A press arrives
 * in update() and goes to the subclass's _actionPerformed(). Subclasses call this
 * _createComponents() before adding their information panels, because it makes the pane those sit
 * in.
 */
#include "conditionwindow/ui/AbPropAppliablePanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropAreaPanel.h"
#include "conditions/ui/IfPropEditPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/ScrollPaneFactory.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace kelp::conditionwindow {

AbPropAppliablePanel::AbPropAppliablePanel(ConditionPropGroup *group, const QString &key,
                                           QTabWidget *tabPane,
                                           conditions::AbEditableConditionControler *controler)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group), i_ctlrCnd(controler),
      i_propModel(group->getModel())
{
}

AbPropAppliablePanel::~AbPropAppliablePanel() = default;

// Left to the most-derived constructor because virtual calls made from this class's own
// constructor would not reach the subclass. The buttons must exist before _setEnabled(), since the
// _setApplyEnabled() overrides look them up by key. No condition is set yet, so the tab starts
// with cleared panels.
void AbPropAppliablePanel::_build()
{
    _buildPanel();
    _setEnabled();
    _dispProperty();
}

ConditionEditorLink &AbPropAppliablePanel::_editor() const
{
    return ConditionEditorLink::getInstance();
}

AbConditionWindowFrame *AbPropAppliablePanel::_window() const
{
    return i_mdtrGrp->getWindow();
}

QString AbPropAppliablePanel::_getName() const
{
    return i_propCnd ? i_propCnd->getName() : QString();
}

void AbPropAppliablePanel::_warning(const char *key, const QVariantList &arguments)
{
    _window()->showWarning(
        foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments));
}

void AbPropAppliablePanel::_advice(const char *key)
{
    _window()->showAdvice(foundation::MsgLocalizer::getString(QString::fromLatin1(key)));
}

void AbPropAppliablePanel::_quietInfo(const char *key)
{
    _window()->showQuietInfo(
        foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), _getName()));
}

// Method 0 gives 0 and every other method 1, so methods 1 and 2 share a kind.
int AbPropAppliablePanel::_profileKind() const
{
    return i_mdtrGrp->getMethod() == 0 ? 0 : 1;
}

// Without a condition, its two documents go in as null and its name as empty. One call can show
// several warnings, since each failure brings its own message key and arguments.
bool AbPropAppliablePanel::_checks(std::initializer_list<ConditionParamTransfer::Check> checks,
                                   const jobmodel::XmlEdit *job)
{
    ConditionParamTransfer::Documents docs;
    docs.pJob = job;
    docs.pEditorPrint = _editor().getEditingPrintParam();
    docs.pConditionEdit = i_propCnd ? i_propCnd->getEditParam().get() : nullptr;
    docs.pConditionPrint = i_propCnd ? i_propCnd->getPrintParam().get() : nullptr;
    docs.sConditionName = _getName();
    docs.iProfileKind = _profileKind();
    const QList<ConditionParamTransfer::Failure> failures =
        ConditionParamTransfer::check(checks, docs);
    for (const ConditionParamTransfer::Failure &failure : failures)
        _window()->showWarning(
            foundation::MsgLocalizer::getFormatString(failure.sKey, failure.oArgument_l));
    return failures.isEmpty();
}

void AbPropAppliablePanel::_createComponents()
{
    i_pnlAll = gui::PanelFactory::getInstance()->create(PNL_ALL);
    i_mprCmp.addComponent(i_pnlAll);
    auto *grid = new QGridLayout(i_pnlAll);
    grid->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = gui::ScrollPaneFactory::getInstance()->createShowingAll(
        SCP_ALL, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->horizontalScrollBar()->setSingleStep(20);
    scroll->verticalScrollBar()->setSingleStep(20);
    // The scroll area takes ownership of the panel here; Qt wants the panel's layout set
    // beforehand, so the grid is made first.
    scroll->setWidget(i_pnlAll);
    i_mprCmp.addComponent(scroll);
}

QPushButton *AbPropAppliablePanel::_createButton(const QString &key)
{
    QPushButton *button = gui::ButtonFactory::getInstance()->create(key, this);
    i_mprCmp.addComponent(button);
    i_btnAll_l.append(button);
    return button;
}

QPushButton *AbPropAppliablePanel::getButton(const QString &key) const
{
    return i_mprCmp.getComponentAs<QPushButton>(key);
}

void AbPropAppliablePanel::_addInfoPanel(std::unique_ptr<conditions::AbPropertyInfoPanel> panel)
{
    // Ownership passes from the unique_ptr to the Qt parent i_pnlAll; i_pnlInfo_l only refers to
    // the panel.
    conditions::AbPropertyInfoPanel *shown = panel.release();
    shown->setParent(i_pnlAll);
    i_mprCmp.addComponent(shown);
    i_pnlInfo_l.append(shown);
    _relayoutInfoPanels();
}

void AbPropAppliablePanel::_relayoutInfoPanels()
{
    auto *grid = qobject_cast<QGridLayout *>(i_pnlAll->layout());
    // Deleting a layout item leaves its widget alive, so the panels can be placed again. takeAt(0)
    // returns null once the grid is empty, which ends the loop.
    while (QLayoutItem *item = grid->takeAt(0))
        delete item;
    int row = 0;
    for (conditions::AbPropertyInfoPanel *panel : i_pnlInfo_l) {
        grid->addWidget(panel, row, 0);
        // This row may have been the filler of the last pass: with one panel the filler is row 1,
        // and a second panel then lands in row 1, which would go on stretching without this reset.
        grid->setRowStretch(row, 0);
        ++row;
    }
    // A filler row keeps the panels at the top.
    grid->setRowStretch(row, 1);
}

// With two apply buttons, these take rows 0 and 1, the scroll pane row 2 and the update button row
// 3. Only the pane's row stretches, so it takes the spare height.
void AbPropAppliablePanel::_layoutButtons(const QList<QPushButton *> &applyButtons,
                                          QPushButton *updateButton)
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (QPushButton *button : applyButtons)
        grid->addWidget(button, row++, 0);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(SCP_ALL), row, 0);
    grid->setRowStretch(row++, 1);
    grid->addWidget(updateButton, row, 0);
    // The first button keeps 5 pixels from the top, the last from the bottom.
    grid->setContentsMargins(0, 5, 0, 5);
}

void AbPropAppliablePanel::forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition)
{
    i_propCnd = condition;
    i_prmPrint = condition ? condition->getPrintParam() : nullptr;
    i_prmEdit = condition ? condition->getEditParam() : nullptr;
    i_prmArea = condition ? condition->getAreaParam() : nullptr;
    // The interfaces are tested one by one, not as alternatives, so a panel that implements two of
    // them gets both documents. With no condition the pointers passed are null.
    for (conditions::AbPropertyInfoPanel *panel : i_pnlInfo_l) {
        if (auto *print = dynamic_cast<conditions::IfPropPrintPanel *>(panel))
            print->forceSetProperty(i_prmPrint.get());
        if (auto *edit = dynamic_cast<conditions::IfPropEditPanel *>(panel))
            edit->forceSetProperty(i_prmEdit.get());
        if (auto *area = dynamic_cast<conditions::IfPropAreaPanel *>(panel))
            area->forceSetProperty(i_prmArea.get());
    }
}

void AbPropAppliablePanel::forceDisp()
{
    _setEnabled();
    _dispProperty();
}

void AbPropAppliablePanel::_setEnabled()
{
    const bool enabled = i_propCnd && !foundation::AppStat::getInstance().isHotFolderChanging();
    for (QPushButton *button : i_btnAll_l)
        button->setEnabled(enabled);
    // Has to follow the loop: the apply buttons are in i_btnAll_l too, and for them i_bAppliable
    // replaces the value just set, while the update button keeps it.
    _setApplyEnabled(i_bAppliable);
}

void AbPropAppliablePanel::_setApplyEnabled(bool)
{
}

void AbPropAppliablePanel::_dispProperty()
{
    for (conditions::AbPropertyInfoPanel *panel : i_pnlInfo_l) {
        if (i_bAppliable)
            panel->forceDisp();
        else
            panel->clear();
    }
    conditions::AbPropertyInfoPanel::alignValueColumns(*i_pnlAll);
}

void AbPropAppliablePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || event.eType != gui::ComponentEvent::Type::Action)
        return;
    try {
        // The subclasses' handlers use i_propCnd without testing it, so a press with no condition
        // selected has to stop here.
        if (i_propCnd)
            _actionPerformed(source->objectName());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::conditionwindow
