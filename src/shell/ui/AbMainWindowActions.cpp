/*
 * Holds the main window's common actions under string keys and runs them one at a time. A derived
 * class's constructor calls _buildAction(), which creates and localises the actions; setEnabler()
 * later gives each common one its checkers from a static table and a new command. A triggered
 * action comes back through update(), which sets the running mark, runs the command through the
 * mapper and leaves the mark up until the pause has ended. The mark is the state shared between
 * update(), isExecuting() and the pause's callback, and a mutex guards it.
 */
#include "shell/ui/AbMainWindowActions.h"

#include "shell/MainWindowCommandFactory.h"
#include "shell/enabler/EnblrCloseJobEditor.h"
#include "shell/enabler/EnblrCompositableJob.h"
#include "shell/enabler/EnblrEditableTable.h"
#include "shell/enabler/EnblrExecListActive.h"
#include "shell/enabler/EnblrFullColorTable.h"
#include "shell/enabler/EnblrJobListActive.h"
#include "shell/enabler/EnblrJobStandby.h"
#include "shell/enabler/EnblrNoExecutingJob.h"
#include "shell/enabler/EnblrNoOutOfMemory.h"
#include "shell/enabler/EnblrNotArranged.h"
#include "shell/enabler/EnblrNotEditing.h"
#include "shell/enabler/EnblrNotGrouping.h"
#include "shell/enabler/EnblrOneMoreJobsSelecting.h"
#include "shell/enabler/EnblrOnlyOneJobSelecting.h"
#include "shell/enabler/EnblrRipped.h"
#include "shell/enabler/EnblrSameEditorMethod.h"
#include "shell/enabler/EnblrSamePrinterSelecting.h"
#include "shell/enabler/EnblrSinglePrint.h"
#include "shell/enabler/EnblrSupportComposition.h"
#include "shell/enabler/EnblrSupportPowerOff.h"
#include "shell/enabler/EnblrTwoMoreJobsSelecting.h"
#include "shell/ui/AbMainWindow.h"

#include "gui/ActionFactory.h"
#include "gui/ActionMapper.h"
#include "gui/IfActionCommand.h"
#include "gui/ObservableAction.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QHash>

namespace kelp::shell {

namespace {

// The common actions in creation order; the edition's own come before them.
constexpr const char *MAIN_ACTION_ORDER[] = {
    AbMainWindowActions::ACT_FILE,      AbMainWindowActions::ACT_OPEN,
    AbMainWindowActions::ACT_RESTORE,   AbMainWindowActions::ACT_EXIT,
    AbMainWindowActions::ACT_EDIT,      AbMainWindowActions::ACT_SELALL,
    AbMainWindowActions::ACT_UNSELALL,  AbMainWindowActions::ACT_JOB,
    AbMainWindowActions::ACT_PROP,      AbMainWindowActions::ACT_EDITOR,
    AbMainWindowActions::ACT_COMPOSITE, AbMainWindowActions::ACT_DELRIP,
    AbMainWindowActions::ACT_DELALL,    AbMainWindowActions::ACT_RIPNPRN,
    AbMainWindowActions::ACT_RIP_PRN,   AbMainWindowActions::ACT_RIP,
    AbMainWindowActions::ACT_PRN,       AbMainWindowActions::ACT_UNGROUP,
    AbMainWindowActions::ACT_STOP,      AbMainWindowActions::ACT_DUP,
    AbMainWindowActions::ACT_BACKUP,    AbMainWindowActions::ACT_POWEROFF,
};

// Menu headers carry neither checkers nor a command.
bool isMainMenuHeader(const QString &key)
{
    // The three characters after the prefix decide: "ac___o100" gives "___" and is a header,
    // "ac025o105" gives "025" and is not. A key too short for the cut yields a shorter string and
    // so counts as no header.
    return key.mid(2, 3) == QLatin1String("___");
}

// The order inside each list matters, because _bindAction() adds the checkers in that order. A key
// without an entry, such as ACT_OPEN or ACT_SELALL, gets no checker at all.
const QHash<QString, QList<gui::IfEnableChecker *>> &mainActionCheckers()
{
    // Built on the first call and shared by every window afterwards. The table holds plain
    // pointers to the checkers' single instances and owns none of them.
    static const QHash<QString, QList<gui::IfEnableChecker *>> c_oTable = [] {
        gui::IfEnableChecker *listActive = &EnblrJobListActive::getInstance();
        gui::IfEnableChecker *editable = &EnblrEditableTable::getInstance();
        gui::IfEnableChecker *oneMore = &EnblrOneMoreJobsSelecting::getInstance();
        gui::IfEnableChecker *standby = &EnblrJobStandby::getInstance();
        gui::IfEnableChecker *closeEditor = &EnblrCloseJobEditor::getInstance();
        gui::IfEnableChecker *noExec = &EnblrNoExecutingJob::getInstance();
        gui::IfEnableChecker *samePrinter = &EnblrSamePrinterSelecting::getInstance();
        gui::IfEnableChecker *notGrouping = &EnblrNotGrouping::getInstance();
        gui::IfEnableChecker *onlyOne = &EnblrOnlyOneJobSelecting::getInstance();
        QHash<QString, QList<gui::IfEnableChecker *>> table;
        // insert() replaces an existing entry, so a second put() for the same key would discard
        // the first list instead of extending it.
        const auto put = [&table](const char *key, QList<gui::IfEnableChecker *> checkers) {
            table.insert(QString::fromLatin1(key), std::move(checkers));
        };
        // This key is not in MAIN_ACTION_ORDER, so setEnabler() here does not bind it. The entry
        // serves callers that pass the key to queryEnableCheckers() or _bindAction() themselves.
        put("ac023o128", {closeEditor});
        put(AbMainWindowActions::ACT_RESTORE,
            {&EnblrNoOutOfMemory::getInstance(), listActive, closeEditor, noExec});
        // ACT_PROP sits in the job list popup and in the executing-job popup, and its list names
        // neither of the two list-active checkers. Adding one would tie the shared action to a
        // single list.
        put(AbMainWindowActions::ACT_PROP, {onlyOne, &EnblrNotEditing::getInstance()});
        put(AbMainWindowActions::ACT_EDITOR,
            {listActive, editable, oneMore, &EnblrSameEditorMethod::getInstance(), samePrinter,
             standby});
        put(AbMainWindowActions::ACT_COMPOSITE,
            {&EnblrSupportComposition::getInstance(), listActive, editable,
             &EnblrTwoMoreJobsSelecting::getInstance(), &EnblrNotArranged::getInstance(),
             &EnblrCompositableJob::getInstance(), samePrinter, standby});
        put(AbMainWindowActions::ACT_DELRIP, {listActive, editable, oneMore, standby});
        put(AbMainWindowActions::ACT_DELALL, {listActive, oneMore, standby});
        put(AbMainWindowActions::ACT_RIPNPRN,
            {listActive, &EnblrFullColorTable::getInstance(), oneMore,
             &EnblrSinglePrint::getInstance(), notGrouping, standby});
        put(AbMainWindowActions::ACT_RIP_PRN, {listActive, editable, oneMore, standby});
        put(AbMainWindowActions::ACT_RIP, {listActive, editable, oneMore, standby});
        put(AbMainWindowActions::ACT_PRN,
            {listActive, oneMore, &EnblrRipped::getInstance(), standby});
        put(AbMainWindowActions::ACT_UNGROUP, {listActive, editable, oneMore, standby});
        // The one entry that asks the executing list's checker in place of the job list's. It also
        // leaves out the standby checker that the other job commands carry.
        put(AbMainWindowActions::ACT_STOP, {&EnblrExecListActive::getInstance(), oneMore});
        put(AbMainWindowActions::ACT_DUP, {listActive, oneMore, notGrouping, standby});
        put(AbMainWindowActions::ACT_BACKUP, {listActive, closeEditor, noExec, oneMore, standby});
        put(AbMainWindowActions::ACT_POWEROFF, {&EnblrSupportPowerOff::getInstance(), onlyOne});
        return table;
    }();
    return c_oTable;
}

} // namespace

// Creates no actions yet. _createActions() is virtual, and a call from this constructor would
// reach the version of this class and miss the derived one.
AbMainWindowActions::AbMainWindowActions(AbMainWindow &mainWindow)
    : QObject(nullptr), i_mdtrRoot(mainWindow), i_mprAct(new gui::ActionMapper(this))
{
}

AbMainWindowActions::~AbMainWindowActions() = default;

// An unknown key yields an empty list, the same answer as for a key that has no conditions.
QList<gui::IfEnableChecker *> AbMainWindowActions::queryEnableCheckers(const QString &key)
{
    return mainActionCheckers().value(key);
}

void AbMainWindowActions::_buildAction()
{
    _createActions();
    // Localising comes last so that it covers the derived class's actions as well as the common
    // ones.
    i_mprAct->localize();
}

void AbMainWindowActions::_createActions()
{
    for (const char *key : MAIN_ACTION_ORDER)
        _createAction(key);
}

// Filing the action in the mapper is what lets _bindAction() and the menus find it by key later;
// i_sKey_l records the creation order beside it.
gui::ObservableAction *AbMainWindowActions::_createAction(const char *key)
{
    gui::ObservableAction *action =
        gui::ActionFactory::getInstance()->create(QString::fromLatin1(key), this, this);
    i_mprAct->addAction(action);
    i_sKey_l.append(QString::fromLatin1(key));
    return action;
}

// Walks the common table and not i_sKey_l, so actions that a derived class created on its own are
// not bound here. It may run again, since _bindAction() clears the old checkers first.
void AbMainWindowActions::setEnabler()
{
    for (const char *key : MAIN_ACTION_ORDER)
        _bindAction(QString::fromLatin1(key));
}

void AbMainWindowActions::_bindAction(const QString &key)
{
    gui::ObservableAction *action = i_mprAct->getAction(key);
    if (!action)
        return;
    // Without this, a second setEnabler() would add every checker again. It comes before the
    // header test, so headers are left with none.
    action->clearEnableChecker();
    if (isMainMenuHeader(key))
        return;
    // For ACT_DUP this adds four checkers: job list active, one or more selected, not grouping,
    // standby.
    for (gui::IfEnableChecker *checker : queryEnableCheckers(key))
        action->addEnableChecker(checker);
    i_mprAct->setCommand(action, createMainWindowCommand(key), false);
}

bool AbMainWindowActions::isExecuting() const
{
    return _isExecuting();
}

// The lock is not recursive, so this must not be called by code that already holds i_oLock.
bool AbMainWindowActions::_isExecuting() const
{
    std::scoped_lock guard(i_oLock);
    return i_bExecuting;
}

void AbMainWindowActions::_setExecuting(bool executing)
{
    std::scoped_lock guard(i_oLock);
    i_bExecuting = executing;
}

// With a pause of 500 ms, an action that starts at 0 and runs for 200 ms keeps the mark until
// about 700 ms; another one fired at 600 ms is dropped, not queued.
void AbMainWindowActions::update(const QString &key, const std::optional<gui::ComponentEvent> &event)
{
    {
        // An action fired while another one of this window runs is dropped, quietly.
        std::scoped_lock guard(i_oLock);
        if (i_bExecuting)
            return;
        // Test and set share one lock, so two calls cannot both pass. The lock is released before
        // the command runs, because a command that asks isExecuting() would otherwise block on it.
        i_bExecuting = true;
    }
    try {
        // Exit leaves a pending edit of the copies alone: the window goes anyway.
        if (key != QLatin1String(ACT_EXIT))
            i_mdtrRoot.reportActionStart();
        i_mprAct->forceCommand(key, event);
    } catch (...) {
        // A failure stops here, so the code below still starts the pause that clears the mark. If
        // reportActionStart() throws, the command is skipped.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // The pause keeps the mark and the window's input lock, while the event loop goes on.
    QPointer<AbMainWindowActions> self(this);
    // This callback is the one place that lowers the mark. It checks the guarded pointer because
    // the window and its actions may be gone when the pause ends.
    i_mdtrRoot.holdInput(ACTION_PAUSE_MS, [self] {
        if (self)
            self->_setExecuting(false);
    });
}

} // namespace kelp::shell
