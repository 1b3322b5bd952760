// The sound device's line, loaded at its first use, against the sound system's null device (a
// configuration of the test's own makes it the default one): each format the player sends
// opens, takes its frames and drains.
#include "gui/AlsaAudioLine.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kelp::gui {
namespace {

class AlsaNullDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(i_oDir.isValid());
        const QString path = i_oDir.filePath(QStringLiteral("asound.conf"));
        QFile config(path);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        config.close();
        // Read by the sound system at its first open in this process (each test runs alone).
        ::setenv("ALSA_CONFIG_PATH", QFile::encodeName(path).constData(), 1);
    }
    void TearDown() override { ::unsetenv("ALSA_CONFIG_PATH"); }

    QTemporaryDir i_oDir;
};

TEST_F(AlsaNullDevice, EachSampleFormatOpensWritesAndDrains)
{
    const struct {
        AudioFormat oFormat;
        const char *pName;
    } cases[] = {
        {{8000, 1, 8, false}, "8-bit mono"},
        {{44100, 2, 16, false}, "16-bit stereo"},
        {{48000, 2, 24, false}, "24-bit stereo"},
        {{22050, 1, 32, false}, "32-bit integer mono"},
        {{44100, 2, 32, true}, "32-bit float stereo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pName);
        AlsaAudioLine line;
        ASSERT_TRUE(line.open(c.oFormat));
        const std::vector<char> frames(std::size_t(c.oFormat.frameBytes()) * 1000, 0);
        EXPECT_TRUE(line.write(frames.data(), frames.size()));
        line.drainAndClose();
        // Closed: nothing more is written.
        EXPECT_FALSE(line.write(frames.data(), frames.size()));
    }
}

TEST_F(AlsaNullDevice, AFormatNoDeviceTakesOpensNothing)
{
    AlsaAudioLine line;
    EXPECT_FALSE(line.open({44100, 2, 12, false}));
    const char frame[4] = {};
    EXPECT_FALSE(line.write(frame, sizeof frame));
}

} // namespace
} // namespace kelp::gui
