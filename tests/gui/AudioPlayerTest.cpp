// The audio player's request rules (one sound at a time, stop, repeat) against a recording
// output line whose writes the test lets through one by one.
#include "gui/AudioPlayer.h"
#include "TestSupport.h"

#include "gui/IfAudioLine.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace kelp::gui {
namespace {

using namespace std::chrono_literals;

// Waits for the player's threads to end; false once the program stood still.
bool idleWhileMoving(const AudioPlayer &player)
{
    // Waits in short slices of ms milliseconds, so waitMoving can decide between them whether to
    // go on.
    return test::waitMoving(
        [&](int ms) { return player.waitUntilIdle(std::chrono::milliseconds(ms)); });
}

// What the lines saw. A gated line blocks in each write until the test grants that line a pass.
struct LineLog {
    // Guards the fields below, which the player's threads write while the test reads them. A test
    // may read without it once the player is idle.
    std::mutex oLock;
    std::condition_variable oChanged;
    bool bGated = false;
    bool bFailOpen = false;
    // This and the next three lists share one index, the order in which the lines were made. Each
    // inner list holds the sizes of that line's finished writes.
    std::vector<std::vector<std::size_t>> oWrite_l;
    // Passes are counted, so one granted before the line reaches its write is not lost.
    std::vector<int> iPass_l;
    std::vector<bool> bWaiting_l;
    std::vector<bool> bDrained_l;
    // Holds the format of the last open() alone, whichever line made it.
    AudioFormat oFormat;

    // The condition is evaluated with oLock held, so it must read the fields directly; calling
    // opened() from it would lock the same mutex twice. During each wait the lock is released and
    // the lines can move on.
    bool waitFor(const std::function<bool()> &done)
    {
        std::unique_lock lock(oLock);
        return test::waitMoving([&](int ms) {
            return oChanged.wait_for(lock, std::chrono::milliseconds(ms), done);
        });
    }
    void grant(std::size_t line)
    {
        std::lock_guard lock(oLock);
        // at() throws if that line has not been made yet, so wait for the line before granting it
        // a pass.
        ++iPass_l.at(line);
        oChanged.notify_all();
    }
    std::size_t opened()
    {
        std::lock_guard lock(oLock);
        // The line factory adds an entry per line, so this counts lines made, including those
        // whose open() fails.
        return oWrite_l.size();
    }
};

// Writes into the fixture's log through a reference, so no line may outlive the fixture; its
// destructor waits for the player to become idle.
class RecordingLine final : public IfAudioLine {
public:
    RecordingLine(LineLog &log, std::size_t index) : i_oLog(log), i_iIndex(index) {}

    bool open(const AudioFormat &format) override
    {
        std::lock_guard lock(i_oLog.oLock);
        i_oLog.oFormat = format;
        // The format is logged even when the open fails, which plays the part of a missing sound
        // device.
        return !i_oLog.bFailOpen;
    }
    bool write(const char *, std::size_t bytes) override
    {
        std::unique_lock lock(i_oLog.oLock);
        if (i_oLog.bGated) {
            // Announced before blocking, so a test that sees the mark knows the player is inside a
            // write and stays there until granted a pass.
            i_oLog.bWaiting_l[i_iIndex] = true;
            i_oLog.oChanged.notify_all();
            i_oLog.oChanged.wait(lock, [&] { return i_oLog.iPass_l[i_iIndex] > 0; });
            // Each write uses up one pass, so one grant lets exactly one block through.
            --i_oLog.iPass_l[i_iIndex];
            i_oLog.bWaiting_l[i_iIndex] = false;
        }
        // Logged after the gate, so a block still held back does not count as written.
        i_oLog.oWrite_l[i_iIndex].push_back(bytes);
        i_oLog.oChanged.notify_all();
        return true;
    }
    void drainAndClose() override
    {
        std::lock_guard lock(i_oLog.oLock);
        i_oLog.bDrained_l[i_iIndex] = true;
        i_oLog.oChanged.notify_all();
    }

private:
    LineLog &i_oLog;
    std::size_t i_iIndex;
};

class AudioPlayerRequests : public ::testing::Test {
protected:
    AudioPlayerRequests()
    {
        EXPECT_TRUE(i_oDir.isValid());
        // Swaps the line factory of the shared player and keeps the former one for the destructor.
        // The function captures this fixture and runs when the player wants a line.
        i_oBefore = AudioPlayer::getInstance().setLineFactory([this] {
            std::lock_guard lock(i_oLog.oLock);
            // Taken before the lists grow, so the first line gets index 0. All four lists must
            // grow together under the lock, or an index would be missing from one of them.
            const std::size_t index = i_oLog.oWrite_l.size();
            i_oLog.oWrite_l.emplace_back();
            i_oLog.iPass_l.push_back(0);
            i_oLog.bWaiting_l.push_back(false);
            i_oLog.bDrained_l.push_back(false);
            return std::make_unique<RecordingLine>(i_oLog, index);
        });
    }
    ~AudioPlayerRequests() override
    {
        AudioPlayer &player = AudioPlayer::getInstance();
        // Ends a repeating sound first; otherwise the player would keep opening new lines and not
        // become idle.
        player.stop();
        // Let any line still held by the test finish before the log goes away.
        {
            std::lock_guard lock(i_oLog.oLock);
            i_oLog.bGated = false;
            i_oLog.oChanged.notify_all();
        }
        EXPECT_TRUE(idleWhileMoving(player));
        // Put back only after the wait, since a thread still playing could otherwise be using this
        // fixture's factory and log.
        player.setLineFactory(i_oBefore);
    }

    // A mono 16-bit 8000 Hz WAVE file with that many bytes of samples.
    QString wav(const QString &name, quint32 dataBytes)
    {
        QByteArray bytes("RIFF");
        auto add32 = [&](quint32 v) {
            char b[4];
            // WAVE numbers are little-endian, so the bytes are laid out explicitly instead of
            // copying the host's order.
            qToLittleEndian(v, b);
            bytes.append(b, 4);
        };
        auto add16 = [&](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            bytes.append(b, 2);
        };
        // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 gives 36, so
        // 300000 bytes of samples give 300036.
        add32(36 + dataBytes);
        // The space after "fmt" belongs to the chunk name, which has to be four characters long.
        bytes.append("WAVEfmt ");
        add32(16);
        // Format 1 is plain PCM; the next value is the channel count.
        add16(1);
        add16(1);
        add32(8000);
        // Bytes per second: 8000 samples of one channel at 2 bytes each make 16000. The block size
        // that follows is 1 channel times 2 bytes.
        add32(16000);
        add16(2);
        add16(16);
        bytes.append("data");
        add32(dataBytes);
        bytes.append(QByteArray(int(dataBytes), '\x01'));
        const QString path = i_oDir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes on leaving the function, so the whole content is on disk before a
        // caller plays the path.
        return path;
    }

    bool waiting(std::size_t line)
    {
        return i_oLog.waitFor([&] {
            // The size is checked first because the test may ask before the player has made that
            // line.
            return i_oLog.bWaiting_l.size() > line && i_oLog.bWaiting_l[line];
        });
    }
    bool drained(std::size_t line)
    {
        return i_oLog.waitFor([&] {
            return i_oLog.bDrained_l.size() > line && i_oLog.bDrained_l[line];
        });
    }

    QTemporaryDir i_oDir;
    LineLog i_oLog;
    AudioPlayer::LineFactory i_oBefore;
};

TEST_F(AudioPlayerRequests, PlaysTheFileInBlocksThenDrainsAndClearsTheMark)
{
    AudioPlayer &player = AudioPlayer::getInstance();
    player.play(wav(QStringLiteral("chime.wav"), 300000));
    ASSERT_TRUE(idleWhileMoving(player));
    EXPECT_FALSE(player.isPlaying());
    ASSERT_EQ(i_oLog.opened(), 1u);
    // 300000 bytes split into two full blocks of 128000 and a rest of 44000, so the last block
    // must be cut to what remains.
    EXPECT_EQ(i_oLog.oWrite_l[0], (std::vector<std::size_t>{128000, 128000, 44000}));
    EXPECT_TRUE(i_oLog.bDrained_l[0]);
    EXPECT_EQ(i_oLog.oFormat.iSampleRate, 8000);
    EXPECT_EQ(i_oLog.oFormat.iBitsPerSample, 16);
}

TEST_F(AudioPlayerRequests, BrokenFileOrNoDeviceEndsQuietlyForPlayAndStart)
{
    QFile text(i_oDir.path() + QStringLiteral("/text.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Starts with the right four letters but has no WAVE mark after the size, so checking the
    // first word alone would not reject it.
    text.write("RIFF but not really a sound");
    text.close();
    const QString good = wav(QStringLiteral("good.wav"), 100);
    struct Case {
        const char *sName;
        QString sFile;
        bool bFailOpen;
    };
    const Case cases[] = {
        {"missing file", i_oDir.path() + QStringLiteral("/missing.wav"), false},
        {"no WAVE data", text.fileName(), false},
        {"no sound device", good, true},
    };
    AudioPlayer &player = AudioPlayer::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Set without the lock, which works because the player is idle between cases and no line
        // is reading the flag.
        i_oLog.bFailOpen = c.bFailOpen;
        player.play(c.sFile);
        EXPECT_TRUE(idleWhileMoving(player));
        EXPECT_FALSE(player.isPlaying());
        // A repeated sound that cannot be played ends instead of retrying for ever.
        player.start(c.sFile);
        EXPECT_TRUE(idleWhileMoving(player));
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST_F(AudioPlayerRequests, InstalledNotificationSoundsPlayToTheEnd)
{
    AudioPlayer &player = AudioPlayer::getInstance();
    const char *names[] = {"notify.wav", "chimes.wav", "ding.wav", "chord.wav", "tada.wav"};
    for (std::size_t line = 0; line < std::size(names); ++line) {
        SCOPED_TRACE(names[line]);
        const QString path = kelp::test::sourcePath(QStringLiteral("install/Sound/")) +
                             QString::fromLatin1(names[line]);
        player.play(path);
        ASSERT_TRUE(idleWhileMoving(player));
        // One line per file: the player is idle before each play(), so the line index keeps step
        // with the loop.
        ASSERT_EQ(i_oLog.opened(), line + 1);
        std::size_t written = 0;
        for (const std::size_t bytes : i_oLog.oWrite_l[line])
            written += bytes;
        // The file size less 44 bytes of header must equal the bytes written, so these files have
        // to hold a plain header and no further chunks.
        EXPECT_EQ(written, std::size_t(QFile(path).size() - 44));
        EXPECT_EQ(i_oLog.oFormat.iSampleRate, 22050);
    }
}

TEST_F(AudioPlayerRequests, MissingFileOnTheSoundDeviceEndsQuietly)
{
    AudioPlayer &player = AudioPlayer::getInstance();
    // Takes the recording lines out of use for this test; the fixture's destructor restores the
    // earlier factory all the same.
    player.setLineFactory({});
    player.play(i_oDir.path() + QStringLiteral("/missing.wav"));
    EXPECT_TRUE(idleWhileMoving(player));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerRequests, RequestsWhilePlayingAreDroppedAndStopEndsTheRepeat)
{
    // Must be set before the first request, or the sound could run through before the test looks.
    i_oLog.bGated = true;
    AudioPlayer &player = AudioPlayer::getInstance();
    const QString file = wav(QStringLiteral("alarm.wav"), 1000);
    player.start(file);
    ASSERT_TRUE(waiting(0));
    player.play(file);
    player.start(file);
    EXPECT_TRUE(player.isPlaying());

    // The first pass goes through, the second waits in its block; stop ends it after that block.
    i_oLog.grant(0);
    ASSERT_TRUE(waiting(1));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    i_oLog.grant(1);
    ASSERT_TRUE(idleWhileMoving(player));
    ASSERT_EQ(i_oLog.opened(), 2u) << "only the repeat's own passes open lines";
    EXPECT_EQ(i_oLog.oWrite_l[1].size(), 1u);
    // A stopped line is still drained and closed, after the block it was writing.
    EXPECT_TRUE(i_oLog.bDrained_l[1]);

    // After stop the next request is accepted again.
    player.play(file);
    ASSERT_TRUE(waiting(2));
    EXPECT_TRUE(player.isPlaying());
    i_oLog.grant(2);
    ASSERT_TRUE(idleWhileMoving(player));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerRequests, StoppedPlaybackLeavesTheNextRequestsMark)
{
    i_oLog.bGated = true;
    AudioPlayer &player = AudioPlayer::getInstance();
    const QString file = wav(QStringLiteral("beep.wav"), 1000);
    player.play(file);
    ASSERT_TRUE(waiting(0));
    player.stop();
    player.play(file);
    ASSERT_TRUE(waiting(1));

    // The stopped sound ends after its block and must not end or unmark the new one.
    i_oLog.grant(0);
    // Waits until the old line has closed, so the checks below look at the mark after the stopped
    // sound has passed its last write.
    ASSERT_TRUE(drained(0));
    EXPECT_TRUE(player.isPlaying());
    player.play(file);
    EXPECT_EQ(i_oLog.opened(), 2u);

    i_oLog.grant(1);
    ASSERT_TRUE(idleWhileMoving(player));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(i_oLog.oWrite_l[1].size(), 1u);
}

} // namespace
} // namespace kelp::gui
