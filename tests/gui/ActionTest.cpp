// Actions and their commands: enable checkers decide, a refused action only sounds the warning,
// a command runs here or on a worker thread whose result comes back to the GUI thread.
#include "../foundation/LoggingTestSupport.h"
#include "../foundation/MessageTestSupport.h"

#include "gui/ActionFactory.h"
#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/IfActionCommand.h"
#include "gui/IfActionObserver.h"
#include "gui/IfEnableChecker.h"
#include "gui/IfImageResource.h"
#include "gui/ObservableAction.h"

#include "foundation/logging/IfSoundSettings.h"

#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelp::gui {
namespace {

using foundation::IfSoundSettings;
using foundation::msgtest::RecordingSoundPlayer;
using foundation::msgtest::ScopedSoundPlayer;

// Names a file for the warning key alone and returns a null string for the rest, so counting one
// exact request tells a warning from other sounds.
class WarningOnlySettings final : public IfSoundSettings {
public:
    bool isNotify() const override { return true; }
    QString getSoundFile(const QString &key) const override
    {
        // The file name must stay the same as in warnings(), which counts the text "play
        // warning.wav".
        return key == QLatin1String(KEY_WARNING) ? QStringLiteral("warning.wav") : QString();
    }
};

// Gives a fixed answer and logs each question, so a test can check who was asked, how often, and
// whether a reason was to be shown. The tests own the checkers and hand the action plain pointers.
class ScriptedChecker final : public IfEnableChecker {
public:
    explicit ScriptedChecker(bool answer) : bAnswer(answer) {}
    bool isEnabled(bool showReason) override
    {
        oAsked_l.push_back(showReason);
        return bAnswer;
    }
    // Open to change between two questions, as the refresh test does to turn a refusal into
    // consent.
    bool bAnswer;
    std::vector<bool> oAsked_l; // showReason of each question
};

// The window's action set: hands every performed key to its mapper.
class ForwardingActionSet final : public IfActionObserver {
public:
    // Logs the key and event before forwarding, so both are on record whatever the mapper does
    // with the key. The event is empty when the action was forced.
    void update(const QString &key, const std::optional<ComponentEvent> &event) override
    {
        oKey_l.push_back(key);
        oEvent_l.push_back(event);
        if (pMapper)
            pMapper->forceCommand(key, event);
    }
    // The fixture points this at its own mapper; while null, update() only records.
    ActionMapper *pMapper = nullptr;
    std::vector<QString> oKey_l;
    std::vector<std::optional<ComponentEvent>> oEvent_l;
};

// Runs on the GUI thread or on a worker. What exec() writes is atomic because the test thread may
// read it meanwhile; the fields of done() are plain because done() is expected on the GUI thread.
// The switches and the future must be set before the command starts.
class RecordingCommand final : public IfActionCommand {
public:
    void exec(const std::optional<ComponentEvent> &) override
    {
        // Stored before the wait and the throw, so the thread is known even for a run that hangs
        // or fails.
        pExecThread = QThread::currentThread();
        if (bWaitForRelease) {
            // Bounded, so a broken mapper fails the test instead of hanging it.
            test::waitMoving([&](int ms) {
                return oRelease.wait_for(std::chrono::milliseconds(ms))
                    == std::future_status::ready;
            });
        }
        // Thrown ahead of the increment below, so iExec counts only runs that reached their end.
        if (bThrow)
            throw std::runtime_error("command failed");
        ++iExec;
    }
    void done(const std::optional<ComponentEvent> &) override
    {
        pDoneThread = QThread::currentThread();
        ++iDone;
    }

    bool bWaitForRelease = false;
    bool bThrow = false;
    // Read only when bWaitForRelease is set; it must then hold a shared state, since waiting on an
    // empty future is undefined.
    std::shared_future<void> oRelease;
    std::atomic<QThread *> pExecThread{nullptr};
    QThread *pDoneThread = nullptr;
    std::atomic<int> iExec{0};
    int iDone = 0;
};

// Connects action, action set and mapper as a window would: a performed action calls
// i_oSet.update(), which calls i_oMapper.forceCommand(). The sound settings and the sound player
// are swapped for the length of each test.
class ActionTest : public foundation::logtest::SeamFixture {
protected:
    ActionTest() : i_oPlayerGuard(&i_oPlayer)
    {
        // The previous settings are kept because the instance is global and the destructor has to
        // put them back.
        i_pPreviousSettings = IfSoundSettings::setInstance(&i_oSettings);
        i_oSet.pMapper = &i_oMapper;
    }
    // The destructor body runs before the members are destroyed, so the global pointer is off
    // i_oSettings before that object ends.
    ~ActionTest() override { IfSoundSettings::setInstance(i_pPreviousSettings); }

    // The count runs over the whole test and is not reset, so callers compare it with a value
    // taken earlier.
    int warnings()
    {
        return int(i_oPlayer.getRequests().count(QStringLiteral("play warning.wav")));
    }

    // Must stay declared before i_oPlayerGuard, which takes its address; in reverse order of
    // destruction the guard then goes first.
    RecordingSoundPlayer i_oPlayer;
    ScopedSoundPlayer i_oPlayerGuard;
    WarningOnlySettings i_oSettings;
    IfSoundSettings *i_pPreviousSettings = nullptr;
    ActionMapper i_oMapper;
    ForwardingActionSet i_oSet;
    QObject i_oWindow;
};

// Each row gives the plain flag, the checkers' answers in the order they are added, and the
// expected result. In FirstRefusalEnds the answers are false, true: the first checker refuses, the
// second is not reached, so one question is counted. With the plain flag off no checker is asked.
TEST_F(ActionTest, EnablementIsThePlainFlagThenTheFirstRefusingChecker)
{
    struct Case {
        const char *name;
        bool plain;
        std::vector<bool> answers;
        bool enabled;
        size_t asked; // checkers asked
    };
    const Case cases[] = {{"NoCheckers", true, {}, true, 0},
                          {"PlainFlagOff", false, {true}, false, 0},
                          {"AllAgree", true, {true, true}, true, 2},
                          {"FirstRefusalEnds", true, {false, true}, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
        std::vector<std::unique_ptr<ScriptedChecker>> checkers;
        for (bool answer : c.answers) {
            checkers.push_back(std::make_unique<ScriptedChecker>(answer));
            action.addEnableChecker(checkers.back().get());
        }
        // The questions are totalled over the whole life of the action, so adding checkers and
        // setting the flag must ask none. For AllAgree the single isEnabled() call below accounts
        // for both expected questions.
        action.setEnabled(c.plain);
        EXPECT_EQ(action.isEnabled(), c.enabled);
        size_t asked = 0;
        for (const auto &checker : checkers) {
            asked += checker->oAsked_l.size();
            for (bool showReason : checker->oAsked_l)
                EXPECT_FALSE(showReason) << "greying must stay quiet";
        }
        EXPECT_EQ(asked, c.asked);
    }
}

// Both ways of performing an action have to pass the checkers, and a refusal must stop before the
// observer is told. The refusing checker is added first, so the accepting one proves that
// questioning ends there.
TEST_F(ActionTest, RefusedActionSoundsTheWarningAndRunsNothing)
{
    auto command = std::make_shared<RecordingCommand>();
    ObservableAction *action =
        ActionFactory::getInstance()->create(QStringLiteral("ac402e021"), &i_oSet, &i_oWindow);
    i_oMapper.addAction(action);
    // The last argument false picks the foreground: the command runs inside the call, so its
    // counter can be read straight after the trigger.
    i_oMapper.setCommand(action, command, false);
    ScriptedChecker refuses(false);
    ScriptedChecker accepts(true);
    action->addEnableChecker(&refuses);
    action->addEnableChecker(&accepts);

    for (const char *how : {"Chosen", "Forced"}) {
        SCOPED_TRACE(how);
        const int before = warnings();
        // Cleared each round so that the expected list holds this round's single question and not
        // the one before.
        refuses.oAsked_l.clear();
        if (QLatin1String(how) == QLatin1String("Chosen"))
            action->trigger();
        else
            action->forceAction();
        // Unlike a plain isEnabled() query, an attempt to perform the action asks with showReason
        // true, and exactly once.
        EXPECT_EQ(refuses.oAsked_l, std::vector<bool>{true}) << "asked to show its reason";
        EXPECT_TRUE(accepts.oAsked_l.empty());
        EXPECT_EQ(warnings(), before + 1);
        // The set has heard nothing in either round, so the refusal happened in the action itself
        // and not in the mapper.
        EXPECT_TRUE(i_oSet.oKey_l.empty());
        EXPECT_EQ(command->iExec.load(), 0);
    }

    // Once allowed, the same action runs its command.
    action->removeEnableChecker(&refuses);
    // Only the accepting checker is left, so the trigger passes through the set to the mapper and
    // the count goes from 0 to 1.
    action->trigger();
    EXPECT_EQ(command->iExec.load(), 1);
}

// The action is not filed in the mapper here, because only what the observer receives matters:
// entry 0 comes from trigger(), entry 1 from forceAction().
TEST_F(ActionTest, ObserverHearsTheKeyWithTheEventOrNoneWhenForced)
{
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    action.trigger();
    action.forceAction();
    // Must be an ASSERT, as the lines below index both entries.
    ASSERT_EQ(i_oSet.oKey_l.size(), 2u);
    EXPECT_EQ(i_oSet.oKey_l[0], QStringLiteral("ac402e021"));
    ASSERT_TRUE(i_oSet.oEvent_l[0].has_value());
    EXPECT_EQ(i_oSet.oEvent_l[0]->eType, ComponentEvent::Type::Action);
    EXPECT_EQ(i_oSet.oKey_l[1], QStringLiteral("ac402e021"));
    EXPECT_FALSE(i_oSet.oEvent_l[1].has_value());
}

// The action is filed but setCommand() is not called, so the mapper knows the key and has nothing
// to run. Calling forceCommand() directly leaves the action's own checks out of the count.
TEST_F(ActionTest, KeyWithoutCommandOnlySoundsTheWarning)
{
    ObservableAction action(QStringLiteral("ac999e001"), &i_oSet);
    i_oMapper.addAction(&action);
    const int before = warnings();
    i_oMapper.forceCommand(QStringLiteral("ac999e001"), std::nullopt);
    EXPECT_EQ(warnings(), before + 1);
}

TEST_F(ActionTest, ForegroundCommandHasRunWhenForceCommandReturns)
{
    auto command = std::make_shared<RecordingCommand>();
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    i_oMapper.addAction(&action);
    i_oMapper.setCommand(&action, command, false);
    // Set up before the command starts, so that a signal sent during the call would be counted
    // too.
    QSignalSpy finished(&i_oMapper, &ActionMapper::commandFinished);
    i_oMapper.forceCommand(QStringLiteral("ac402e021"), std::nullopt);
    EXPECT_EQ(command->iExec.load(), 1);
    EXPECT_EQ(command->pExecThread.load(), QThread::currentThread());
    // In the foreground done() follows exec() within the same call, so no event processing is
    // needed before this check.
    EXPECT_EQ(command->iDone, 1);
    EXPECT_EQ(finished.count(), 0) << "only background commands report back";
}

TEST_F(ActionTest, FailingForegroundCommandStaysInsideTheMapper)
{
    auto command = std::make_shared<RecordingCommand>();
    command->bThrow = true;
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    i_oMapper.addAction(&action);
    i_oMapper.setCommand(&action, command, false);
    action.trigger(); // an exception escaping here would unwind through Qt's event handling
    // The exception also skips done(), which is kept for commands that succeeded.
    EXPECT_EQ(command->iDone, 0);
}

TEST_F(ActionTest, BackgroundCommandRunsOnAWorkerAndPostsItsResultBack)
{
    std::promise<void> release;
    auto command = std::make_shared<RecordingCommand>();
    command->bWaitForRelease = true;
    // The command waits on this future until the test fulfils the promise, which fixes the order:
    // trigger() returns first, exec() finishes later.
    command->oRelease = release.get_future().share();
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    i_oMapper.addAction(&action);
    // The last argument true sends exec() to a worker thread. In the foreground, trigger() would
    // itself wait for a release that is only given after it.
    i_oMapper.setCommand(&action, command, true);
    QSignalSpy finished(&i_oMapper, &ActionMapper::commandFinished);

    action.trigger();
    // forceCommand has returned while the command still waits for its release.
    EXPECT_EQ(command->iExec.load(), 0);
    release.set_value();

    ASSERT_TRUE(test::waitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(command->iExec.load(), 1);
    EXPECT_NE(command->pExecThread.load(), QThread::currentThread());
    EXPECT_EQ(command->pDoneThread, QThread::currentThread());
    // Checked with no further wait, so done() must have run by the time commandFinished is seen.
    EXPECT_EQ(command->iDone, 1);
    // The signal carries the action key first and then whether the command succeeded.
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("ac402e021"));
    EXPECT_TRUE(finished.at(0).at(1).toBool());
}

TEST_F(ActionTest, FailingBackgroundCommandReportsFailureAndSkipsDone)
{
    auto command = std::make_shared<RecordingCommand>();
    command->bThrow = true;
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    i_oMapper.addAction(&action);
    i_oMapper.setCommand(&action, command, true);
    QSignalSpy finished(&i_oMapper, &ActionMapper::commandFinished);
    i_oMapper.forceCommand(QStringLiteral("ac402e021"), std::nullopt);
    // A failure must be reported as well; without the signal this wait would end unsuccessfully
    // and stop the test.
    ASSERT_TRUE(test::waitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    EXPECT_EQ(command->iDone, 0);
}

TEST_F(ActionTest, ResultOfAClosedWindowIsDropped)
{
    std::promise<void> release;
    auto command = std::make_shared<RecordingCommand>();
    command->bWaitForRelease = true;
    command->oRelease = release.get_future().share();
    {
        // The inner scope stands for the window: the action and then the mapper are destroyed
        // while the command is still held. The command lives on because the test keeps a shared
        // pointer to it.
        ActionMapper mapper;
        // No observer is needed, since forceCommand() is called on the mapper directly.
        ObservableAction action(QStringLiteral("ac402e021"), nullptr);
        mapper.addAction(&action);
        mapper.setCommand(&action, command, true);
        mapper.forceCommand(QStringLiteral("ac402e021"), std::nullopt);
    }
    // Released only once the mapper is gone, so the command cannot finish while there is still
    // someone to take its result.
    release.set_value();
    // The command still runs to its end; its done() has no window to report to.
    EXPECT_TRUE(test::waitUntil([&] { return command->iExec.load() == 1; }));
    // Delivers what has been posted to this thread, so a done() waiting in the queue would show up
    // in the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(command->iDone, 0);
}

// Knows one file name, made of "ActionIcon_", the action key and ".png", so one key has an image
// and its neighbour has none.
class OneImage final : public IfImageResource {
public:
    std::optional<QImage> loadImage(const QString &name) const override
    {
        if (name != QLatin1String("ActionIcon_ac100e001.png"))
            return std::nullopt;
        QImage image(16, 16, QImage::Format_ARGB32);
        // A new QImage of a given size has undefined pixels until it is filled.
        image.fill(Qt::red);
        return image;
    }
};

TEST_F(ActionTest, FactoryGivesAnIconOnlyWhenTheKeyHasAnImage)
{
    OneImage images;
    const IfImageResource *previous = IfImageResource::setInstance(&images);
    ObservableAction *with =
        ActionFactory::getInstance()->create(QStringLiteral("ac100e001"), &i_oSet, &i_oWindow);
    ObservableAction *without =
        ActionFactory::getInstance()->create(QStringLiteral("ac100e002"), &i_oSet, &i_oWindow);
    // Put back before the icons are read, so the factory must load the image during create(); one
    // fetched later would no longer find it.
    IfImageResource::setInstance(previous);
    EXPECT_FALSE(with->icon().isNull());
    EXPECT_TRUE(without->icon().isNull());
    EXPECT_EQ(with->objectName(), QStringLiteral("ac100e001"));
    EXPECT_EQ(with->getActionCommandKey(), QStringLiteral("ac100e001"));
}

TEST_F(ActionTest, MapperFilesByKeyAndLocalizesFromTheTables)
{
    // The table lists only the tail of the action key: ac402e021 takes its text from the entry
    // e021.
    writeTable(QStringLiteral("Literal.properties"), "e021=Print Job\n");
    ObservableAction first(QStringLiteral("ac402e021"), &i_oSet);
    ObservableAction second(QStringLiteral("ac402e021"), &i_oSet);
    // This key has no such tail, so localize() finds no text for it and must leave the present one
    // alone.
    ObservableAction shortKey(QStringLiteral("ac402"), &i_oSet);
    shortKey.setText(QStringLiteral("keep"));
    i_oMapper.addAction(&first);
    i_oMapper.addAction(&second);
    i_oMapper.addAction(&shortKey);
    // Two actions share the key and the one added last wins; an unknown key gives null.
    EXPECT_EQ(i_oMapper.getAction(QStringLiteral("ac402e021")), &second);
    EXPECT_EQ(i_oMapper.getAction(QStringLiteral("missing")), nullptr);
    i_oMapper.localize();
    EXPECT_EQ(second.text(), QStringLiteral("Print Job"));
    EXPECT_EQ(shortKey.text(), QStringLiteral("keep"));
}

TEST_F(ActionTest, RefreshGreysEntriesWithoutLosingThePlainFlag)
{
    ObservableAction action(QStringLiteral("ac402e021"), &i_oSet);
    ScriptedChecker checker(false);
    action.addEnableChecker(&checker);
    action.refreshEnabled();
    // The qualified call reads Qt's own state, which menus and buttons show, without asking the
    // checkers.
    EXPECT_FALSE(action.QAction::isEnabled());
    checker.bAnswer = true;
    action.refreshEnabled();
    // Had the refusal been stored in the plain flag, this second refresh would still find the
    // action disabled.
    EXPECT_TRUE(action.QAction::isEnabled());
    EXPECT_TRUE(action.isEnabled());
}

} // namespace
} // namespace kelp::gui
