// The sounds of the message kinds: which setting names each file, and that a sound switched off,
// missing or failing never disturbs the caller but leaves its "ignored" line in the log.
#include "LoggingTestSupport.h"
#include "MessageTestSupport.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/IfSoundSettings.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SoundIssue.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace kelp::foundation {
namespace {

using msgtest::LoggedLine;
using msgtest::RecordingLogHandler;
using msgtest::RecordingMessagePresenter;
using msgtest::RecordingSoundPlayer;
using msgtest::ScopedMessagePresenter;
using msgtest::ScopedSoundPlayer;

// Checks the path from a message kind through the sound settings to the player, and what is logged
// when no sound comes out. The fixture replaces the player with a recording one and listens to the
// application log, while settings are replaced just in the tests that build a guard for them. Each
// test triggers sounds through SoundIssue or MsgIssue and then compares the player's requests with
// the "ignored" lines. Requests and log lines pile up within a test, so later checks skip or count
// the earlier ones.
class MapSoundSettings final : public IfSoundSettings {
public:
    bool bNotify = true;
    std::map<QString, QString> oFile_m;

    bool isNotify() const override { return bNotify; }
    // A key without an entry gives an empty name, the same as a sound that has not been set.
    QString getSoundFile(const QString &key) const override
    {
        const auto found = oFile_m.find(key);
        return found == oFile_m.end() ? QString() : found->second;
    }
};

// Installs the settings for one scope and puts the previous ones back. The settings are not owned,
// so they have to be declared before the guard.
class ScopedSoundSettings {
public:
    explicit ScopedSoundSettings(IfSoundSettings *settings)
        : i_pPrevious(IfSoundSettings::setInstance(settings))
    {
    }
    ~ScopedSoundSettings() { IfSoundSettings::setInstance(i_pPrevious); }
    ScopedSoundSettings(const ScopedSoundSettings &) = delete;
    ScopedSoundSettings &operator=(const ScopedSoundSettings &) = delete;

private:
    IfSoundSettings *i_pPrevious;
};

// Fails on play and start with a fixed text, which the test later finds inside the "ignored" line;
// stop does nothing.
class ThrowingSoundPlayer final : public IfSoundPlayer {
public:
    void play(const QString &) override { throw std::runtime_error("no audio line"); }
    void start(const QString &) override { throw std::runtime_error("no audio line"); }
    void stop() override {}
};

class SoundIssueTest : public logtest::SeamFixture {
protected:
    // The application log is set up before its logger is fetched and the recorder attached, so the
    // lines of the test body reach i_oAppLog.
    SoundIssueTest()
    {
        useAppLog(QStringLiteral("ALL"));
        i_pAppLogger = AppLogger::getLogger();
        i_pAppLogger->addHandler(i_oAppLog);
    }
    // Detached here so that the logger does not go on feeding this test's recorder after the test.
    ~SoundIssueTest() override { i_pAppLogger->removeHandler(i_oAppLog); }

    // Compares the whole line, not a part of it: the argument "no audio line" matches "EXCEPTION
    // WAS IGNORED (no audio line)", and an empty argument matches just the line with empty
    // brackets.
    std::vector<LoggedLine> ignoredLines(const QString &argument)
    {
        std::vector<LoggedLine> found;
        const QString text = QStringLiteral("EXCEPTION WAS IGNORED (") + argument + ')';
        for (const LoggedLine &line : i_oAppLog->getLines()) {
            if (line.sText == text)
                found.push_back(line);
        }
        return found;
    }

    Logger *i_pAppLogger = nullptr;
    std::shared_ptr<RecordingLogHandler> i_oAppLog = std::make_shared<RecordingLogHandler>();
    RecordingSoundPlayer i_oPlayer;
    // Declared after i_oPlayer and so destroyed before it; the previous player is back before the
    // recording one is gone.
    ScopedSoundPlayer i_oPlayerGuard{&i_oPlayer};
    // Not installed by the fixture. Until a test builds a ScopedSoundSettings, changes made here
    // have no effect on the sounds.
    MapSoundSettings i_oSettings;
};

struct KindCase {
    const char *name;
    void (*sound)();
    const char *key;
    const char *defaultFile;
};

// The order of the rows is also the order in which the sounds are triggered and expected. A new
// row changes the number of requests that the test below skips.
const KindCase c_aKindCase[] = {
    {"Detect", &SoundIssue::detect, "Detect", "tada.wav"},
    {"Warning", &SoundIssue::warning, "Warning", "chord.wav"},
    {"Error", &SoundIssue::error, "Error", "ding.wav"},
    {"Advice", &SoundIssue::advice, "Advice", "chimes.wav"},
    {"Info", &SoundIssue::info, "Info", "notify.wav"},
};

TEST_F(SoundIssueTest, EachKindPlaysTheFileOfItsSetting)
{
    for (const KindCase &c : c_aKindCase) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IfSoundSettings::getDefaultSoundFile(QLatin1String(c.key),
                                                       QStringLiteral("/opt/kelp/Media/")),
                  QStringLiteral("/opt/kelp/Media/") + QLatin1String(c.defaultFile));
        i_oSettings.oFile_m[QLatin1String(c.key)] =
            QStringLiteral("/snd/") + QLatin1String(c.key) + QStringLiteral(".wav");
    }
    {
        // i_oSettings is already filled but not yet installed, so the bare default names are
        // expected, such as "play tada.wav" and not "play /snd/Detect.wav".
        SCOPED_TRACE("default settings");
        for (const KindCase &c : c_aKindCase)
            c.sound();
        QStringList expected;
        for (const KindCase &c : c_aKindCase)
            expected << QStringLiteral("play ") + QLatin1String(c.defaultFile);
        EXPECT_EQ(i_oPlayer.getRequests(), expected);
    }
    {
        SCOPED_TRACE("installed settings");
        ScopedSoundSettings guard(&i_oSettings);
        for (const KindCase &c : c_aKindCase)
            c.sound();
        QStringList expected;
        for (const KindCase &c : c_aKindCase)
            expected << QStringLiteral("play /snd/") + QLatin1String(c.key) + ".wav";
        // The player still holds the five requests of the default round, one for each row of
        // c_aKindCase; mid(5) leaves those of the second round.
        EXPECT_EQ(i_oPlayer.getRequests().mid(5), expected);
    }
    // Ten sounds were played by now, and none may have left an "ignored" line.
    EXPECT_TRUE(ignoredLines(QString()).empty());
    EXPECT_EQ(IfSoundSettings::getDefaultSoundFile(QStringLiteral("Beep"), QString()), QString());
}

TEST_F(SoundIssueTest, SoundSwitchedOffOrUnsetIsSkippedWithIgnoredLine)
{
    struct Case {
        const char *name;
        bool notify;
        const char *infoFile;
    };
    // The first case has a file but notification is off, the second has notification on but no
    // file, so each condition is shown to suppress the sound by itself.
    for (const Case &c : {Case{"notification off", false, "/snd/info.wav"},
                          Case{"no file for the kind", true, ""}}) {
        SCOPED_TRACE(c.name);
        i_oSettings.bNotify = c.notify;
        i_oSettings.oFile_m = {{QStringLiteral("Info"), QString::fromLatin1(c.infoFile)}};
        ScopedSoundSettings guard(&i_oSettings);
        // The log keeps the lines of the earlier pass, so the count is taken anew: 0 before the
        // first case and 1 before the second.
        const size_t before = ignoredLines(QString()).size();

        SoundIssue::info();

        EXPECT_TRUE(i_oPlayer.getRequests().isEmpty());
        const std::vector<LoggedLine> ignored = ignoredLines(QString());
        // Has to stop the test on failure, because back() on an empty list is undefined.
        ASSERT_EQ(ignored.size(), before + 1);
        EXPECT_EQ(ignored.back().oLevel, LogLevel::INFO);
    }
}

TEST_F(SoundIssueTest, MessageWithSoundOffIsStillShownAndLogsTheSkip)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter presenterGuard(&presenter);
    i_oSettings.bNotify = false;
    ScopedSoundSettings guard(&i_oSettings);

    MsgIssue::warning(QStringLiteral("disk almost full"));

    // The dialog must appear although its sound is skipped, and the skip leaves exactly one line.
    ASSERT_EQ(presenter.getShown().size(), 1u);
    EXPECT_EQ(ignoredLines(QString()).size(), 1u);
    EXPECT_TRUE(i_oPlayer.getRequests().isEmpty());
}

TEST_F(SoundIssueTest, FailingPlayerNeverReachesTheCaller)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter presenterGuard(&presenter);
    ThrowingSoundPlayer throwing;
    // Takes the place of the fixture's recording player until the end of this test; the guard then
    // puts that one back.
    ScopedSoundPlayer playerGuard(&throwing);

    // Two routes lead to the failing player, one through a message with its dialog and one
    // directly. Each leaves a line with the exception's text, which makes the two lines counted
    // below, while just the first shows a dialog.
    EXPECT_NO_THROW(MsgIssue::error(QStringLiteral("print failed")));
    EXPECT_NO_THROW(SoundIssue::start(QStringLiteral("/snd/loop.wav")));

    EXPECT_EQ(presenter.getShown().size(), 1u);
    EXPECT_EQ(ignoredLines(QStringLiteral("no audio line")).size(), 2u);
}

TEST_F(SoundIssueTest, StartAndStopPassOnOnlyWhileNotificationIsOn)
{
    ScopedSoundSettings guard(&i_oSettings);
    // The round with notification off comes first and must add nothing, not even the stop. The
    // expected list therefore holds the one start and stop of the second round.
    for (const bool notify : {false, true}) {
        i_oSettings.bNotify = notify;
        SoundIssue::start(QStringLiteral("/snd/loop.wav"));
        SoundIssue::stop();
    }
    // The extra brackets around the list keep the macro from taking the comma between its entries
    // as an argument separator.
    EXPECT_EQ(i_oPlayer.getRequests(),
              (QStringList{QStringLiteral("start /snd/loop.wav"), QStringLiteral("stop")}));
}

} // namespace
} // namespace kelp::foundation
