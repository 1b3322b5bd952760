/*
 * Shows the conditions by name and lets the user select, add and remove them. A selection loads
 * the condition through the controller and is passed on to the window. Adding and removing run on
 * a worker thread: _beginChange sets the application-wide changing flag, the worker calls the
 * controller, and finishListChange brings the result back to the GUI thread and clears the flag.
 * i_propCnd and i_sLastCnd describe the current selection and must change together, because the
 * name decides which condition the controller disposes of next.
 */
#include "conditionwindow/ui/ConditionListPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ListModelUtil.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/ListPaneFactory.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QStringListModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kelp::conditionwindow {

namespace {

QString listText(const char *key, const QString &name = QString())
{
    // Tests for null, not for empty: an empty but non-null name still goes through the formatted
    // text.
    if (name.isNull())
        return foundation::MsgLocalizer::getString(QString::fromLatin1(key));
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), name);
}

// Runs the end of a list worker on the GUI thread: the panel's part when the panel still
// exists, then the flag is cleared and the window redisplayed in every outcome.
void finishListChange(ConditionListPanel *panel, AbConditionWindowFrame *window,
                      std::function<void()> work)
{
    QPointer<ConditionListPanel> target(panel);
    QPointer<AbConditionWindowFrame> frame(window);
    // Posted to the application object rather than to the panel: an event for a destroyed panel
    // would be dropped with it, and the flag would stay set.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [target, frame, work = std::move(work)] {
        // A failure in the work is handled here so that the steps below still run.
        try {
            if (target)
                work();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // Cleared before the report, because _setEnabled reads this flag and would otherwise keep
        // the buttons disabled.
        foundation::AppStat::getInstance().setHotFolderChanging(false);
        if (frame) {
            frame->stopProgress();
            frame->reportHotFolderChanging(target.data(), false);
        }
    }, Qt::QueuedConnection);
}

} // namespace

ConditionListPanel::ConditionListPanel(AbConditionWindowFrame *window, const QString &key,
                                       conditions::AbEditableConditionControler *controler)
    : gui::AbMappablePanel(key), i_mdtrRoot(window), i_ctlrCnd(controler)
{
    _buildPanel();
    // Needs the list model and buttons, so it must follow the build.
    forceDisp();
}

ConditionListPanel::~ConditionListPanel() = default;

void ConditionListPanel::_createComponents()
{
    i_pneList = gui::ListPaneFactory::getInstance()->create(LST_COND, this, 8);
    i_pneList->getList()->setSelectionMode(QAbstractItemView::SingleSelection);
    i_mdlList = new QStringListModel(this);
    i_pneList->getList()->setModel(i_mdlList);
    i_mprCmp.addComponent(i_pneList);
    i_btnRemove = gui::ButtonFactory::getInstance()->create(BTN_REMOVE, this);
    i_mprCmp.addComponent(i_btnRemove);
    i_txfName = gui::TextFieldFactory::getInstance()->create(TXF_NAME);
    // Room for a typical condition name beside the add button.
    i_txfName->setMinimumWidth(i_txfName->fontMetrics().horizontalAdvance(QLatin1Char('x'))
                                   * NAME_COLUMNS);
    i_mprCmp.addComponent(i_txfName);
    i_btnAdd = gui::ButtonFactory::getInstance()->create(BTN_ADD, this);
    i_mprCmp.addComponent(i_btnAdd);
}

void ConditionListPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(i_pneList, 0, 0, 1, 2);
    grid->addWidget(i_btnRemove, 1, 1, Qt::AlignRight);
    grid->addWidget(i_txfName, 2, 0);
    grid->addWidget(i_btnAdd, 2, 1, Qt::AlignRight);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

void ConditionListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        const QString key = source ? source->objectName() : QString();
        if (key == LST_COND && event.eType == gui::ComponentEvent::Type::ListSelection) {
            // Selection events still in progress are ignored, so a condition is loaded once the
            // selection has settled.
            if (!event.bAdjusting)
                _selectionChanged();
        } else if (key == BTN_ADD) {
            _add();
        } else if (key == BTN_REMOVE) {
            _remove();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

QStringList ConditionListPanel::getNames() const
{
    return i_mdlList->stringList();
}

void ConditionListPanel::selectCondition(const QString &name)
{
    // The lookup ignores case, and an unknown name leaves the selection alone. Unlike _selectList,
    // this does not stop the listener.
    const int row = gui::ListModelUtil::getIndexOfIgnoreCase(name, i_mdlList);
    if (row >= 0)
        i_pneList->getList()->setCurrentIndex(i_mdlList->index(row));
}

void ConditionListPanel::forceDisp()
{
    // The controller's object of the selected condition: a change may have read it anew.
    if (i_propCnd)
        i_propCnd = i_ctlrCnd->isExistCondition(i_propCnd->getName())
                        ? i_ctlrCnd->getProperty(i_propCnd->getName())
                        : nullptr;
    // Refilling the model drops the list's selection, so the row is selected again afterwards; the
    // buttons come last because they depend on i_propCnd.
    _initList();
    _selectList();
    _setEnabled();
}

bool ConditionListPanel::forcePropertyUpdate()
{
    // With no condition selected there is nothing to save, which counts as success.
    return !i_propCnd || i_propCnd->saveProperty();
}

void ConditionListPanel::_initList()
{
    gui::StoppableList *list = i_pneList->getList();
    // The earlier state is remembered so that a listener already stopped by a caller is not
    // switched on again at the end.
    const bool listening = list->isListening();
    // Resetting the model while listening could be taken for a user's selection change and dispose
    // of the current condition.
    list->stopListener();
    i_mdlList->setStringList(i_ctlrCnd->enumAllCondition());
    if (listening)
        list->startListener();
}

void ConditionListPanel::_selectList()
{
    if (!i_propCnd)
        return;
    gui::StoppableList *list = i_pneList->getList();
    const bool listening = list->isListening();
    list->stopListener();
    const int row = gui::ListModelUtil::getIndexOfIgnoreCase(i_propCnd->getName(), i_mdlList);
    if (row >= 0)
        list->setCurrentIndex(i_mdlList->index(row));
    if (listening)
        list->startListener();
}

void ConditionListPanel::_setEnabled()
{
    const bool changing = foundation::AppStat::getInstance().isHotFolderChanging();
    // Removal needs three things: no change running, a selected condition, and its removable
    // property set. Adding needs only the first.
    i_btnRemove->setEnabled(!changing && i_propCnd &&
                            i_propCnd->getBoolean(QString::fromLatin1(
                                jobmodel::PropCondition::KEY_REMOVABLE)));
    i_btnAdd->setEnabled(!changing);
}

void ConditionListPanel::_selectionChanged()
{
    // No selected row gives an empty name, which clears the current condition, and the window is
    // then told of a null one.
    const int row = i_pneList->getList()->getSelectedIndex();
    const QString name = row >= 0 ? i_mdlList->stringList().value(row) : QString();
    // The previous condition is read from disk again the next time it is selected.
    if (!i_sLastCnd.isEmpty())
        i_ctlrCnd->disposeProperty(i_sLastCnd);
    i_sLastCnd = name;
    i_propCnd = name.isEmpty() ? nullptr : i_ctlrCnd->getProperty(name);
    if (i_propCnd) {
        std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
        // Only a warning: the condition stays selected and is still reported to the window.
        if (print && !print->isExistProfile(i_mdtrRoot->getMethod()))
            i_mdtrRoot->showWarning(listText("EJ1_JOB426_NO_DEV_PROFILE_CANT_DISP", name));
    }
    i_mdtrRoot->reportConditionSelectionChanged(i_propCnd);
    _setEnabled();
}

bool ConditionListPanel::_beginChange(const QString &quietKey, const QString &name)
{
    // Tested and set here, before any worker exists: a second click finds the flag set.
    foundation::AppStat &stat = foundation::AppStat::getInstance();
    if (stat.isHotFolderChanging())
        return false;
    // From here on every path must end in finishListChange, the one place in this panel that
    // clears the flag.
    stat.setHotFolderChanging(true);
    i_mdtrRoot->reportHotFolderChanging(this, true);
    i_mdtrRoot->startProgress();
    i_mdtrRoot->showQuietInfo(listText(quietKey.toLatin1().constData(), name));
    return true;
}

void ConditionListPanel::_add()
{
    // Leaves before the name checks, so a click during a running change brings up no advice;
    // _beginChange tests again before setting the flag.
    if (foundation::AppStat::getInstance().isHotFolderChanging())
        return;
    const QString name = i_txfName->text();
    // The checks run in the order count, existing name, name rules, and the first to fail gives
    // the message. None has changed anything yet.
    if (!i_ctlrCnd->checkConditionCount()) {
        i_mdtrRoot->showAdvice(listText("AJ0_CND048_MAX_OVER"));
        return;
    }
    if (!name.isNull() && i_ctlrCnd->isExistCondition(name)) {
        i_mdtrRoot->showAdvice(listText("EJ0_PRP004_EXIST"));
        return;
    }
    foundation::STRING message;
    if (!i_ctlrCnd->checkConditionName(name, message)) {
        i_mdtrRoot->showWarning(message.getString());
        return;
    }
    if (!_beginChange(QStringLiteral("IJ1_CND000_CREATE"), name))
        return;
    conditions::AbEditableConditionControler *controler = i_ctlrCnd;
    AbConditionWindowFrame *window = i_mdtrRoot;
    // Fetched before the worker starts, which then only passes the pointer on to the controller.
    QObject *pane = window->getGuidance();
    const bool started = foundation::ThreadOwner::getInstance().start(
        [this, controler, window, pane, name](std::stop_token) {
            bool added = false;
            bool saved = false;
            std::shared_ptr<jobmodel::PropCondition> condition;
            try {
                added = controler->addCondition(name, true, pane);
                if (added)
                    condition = controler->getProperty(name);
                // A condition that was added but cannot be fetched counts as not added, so the
                // user gets the creation warning.
                added = added && condition;
                // Kept apart from added: when only the save fails, the condition is still
                // announced as created but does not become the selection.
                saved = added && condition->saveProperty();
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                added = false;
            }
            finishListChange(this, window, [this, window, name, added, saved, condition] {
                if (!added) {
                    window->showWarning(listText("EJ1_CND002_CREATE", name));
                    return;
                }
                window->showInfo(listText("IJ1_CND004_CREATED", name));
                window->reportNewConditionCreated(condition);
                if (!saved)
                    return;
                // Releases the previous condition just as _selectionChanged does, since the switch
                // to the new one happens here without a list event.
                if (!i_sLastCnd.isEmpty())
                    i_ctlrCnd->disposeProperty(i_sLastCnd);
                i_sLastCnd = name;
                // With this set, the next forceDisp finds and selects the new condition's row.
                i_propCnd = condition;
                window->reportConditionSelectionChanged(condition);
            });
        });
    // No worker will run, so the end step is queued from here; without it the flag would stay set
    // and both buttons disabled.
    if (!started)
        finishListChange(this, window, [window, name] {
            window->showWarning(listText("EJ1_CND002_CREATE", name));
        });
}

void ConditionListPanel::_remove()
{
    const int row = i_pneList->getList()->getSelectedIndex();
    const QString name = row >= 0 ? i_mdlList->stringList().value(row) : QString();
    if (name.isEmpty() || !i_propCnd)
        return;
    if (!_beginChange(QStringLiteral("IJ1_CND001_REMOVE"), name))
        return;
    // Let go before the worker removes the condition. Clearing the name as well keeps the next
    // selection change from disposing of a condition that is already gone.
    i_propCnd.reset();
    i_sLastCnd.clear();
    conditions::AbEditableConditionControler *controler = i_ctlrCnd;
    AbConditionWindowFrame *window = i_mdtrRoot;
    QObject *pane = window->getGuidance();
    const bool started = foundation::ThreadOwner::getInstance().start(
        [this, controler, window, pane, name](std::stop_token) {
            bool removed = false;
            try {
                // An exception counts as a failed removal, so the end step is still reached.
                removed = controler->removeCondition(name, pane);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                removed = false;
            }
            finishListChange(this, window, [window, name, removed] {
                if (removed)
                    window->showInfo(listText("IJ1_CND005_REMOVED", name));
                else
                    window->showWarning(listText("EJ1_CND003_REMOVE", name));
                // Reported whether or not the removal worked, because the panel gave up its
                // selection before the worker started.
                window->reportConditionSelectionChanged(nullptr);
            });
        });
    // As in _add, a worker that could not start still needs the end step, and the window must
    // learn that the selection is gone.
    if (!started)
        finishListChange(this, window, [window, name] {
            window->showWarning(listText("EJ1_CND003_REMOVE", name));
            window->reportConditionSelectionChanged(nullptr);
        });
}

} // namespace kelp::conditionwindow
