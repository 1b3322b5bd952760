// Plays WAV files on a thread of its own per request, once or repeatedly; the sound notifications
// hand their files to it. Process-wide singleton; callable from any thread, returns at once.
#pragma once

#include "foundation/logging/IfSoundPlayer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kelp::gui {

class IfAudioLine;

class AudioPlayer final : public foundation::IfSoundPlayer {
public:
    // Bytes read from the sound file and written to the line in one go.
    static constexpr int EXTERNAL_BUFFER_SIZE = 128000;

    using LineFactory = std::function<std::unique_ptr<IfAudioLine>()>;

    // Created on first use.
    static AudioPlayer &getInstance();

    // Plays file once, unless a sound is playing (the request is then dropped).
    void play(const QString &file) override;
    // Plays file again and again until stop(), unless a sound is playing.
    void start(const QString &file) override;
    // Ends the playing sound after the block being written; does not wait for it.
    void stop() override;

    bool isPlaying() const;
    // Waits until every playback thread has ended; false when timeout passed first. For the
    // shut-down and for tests.
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

    // Where the playback threads get their output line (the sound device unless replaced).
    // Returns the factory used before; an empty factory restores the sound device.
    LineFactory setLineFactory(LineFactory factory);

private:
    struct State;

    AudioPlayer();

    void _launch(const QString &file, bool repeat);

    std::shared_ptr<State> i_pState;
};

} // namespace kelp::gui
