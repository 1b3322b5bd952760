#include "gui/AudioPlayer.h"

#include "gui/AlsaAudioLine.h"
#include "gui/IfAudioLine.h"
#include "gui/WavStream.h"

#include "foundation/logging/ThreadOwner.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace kelp::gui {

namespace {

using Cancel = std::shared_ptr<std::atomic<bool>>;

std::unique_ptr<IfAudioLine> deviceLine()
{
    return std::make_unique<AlsaAudioLine>();
}

// One pass over the file. False when the file or the device failed, so that a repeated sound
// does not retry a broken file for ever.
bool playOnce(const QString &file, const std::atomic<bool> &cancel,
              const AudioPlayer::LineFactory &factory)
{
    std::unique_ptr<IfAudioLine> line;
    bool played = false;
    try {
        WavStream stream(file);
        line = factory();
        if (line && line->open(stream.getFormat())) {
            played = true;
            while (!cancel.load()) {
                const QByteArray block = stream.read(AudioPlayer::EXTERNAL_BUFFER_SIZE);
                if (block.isEmpty())
                    break;
                if (!line->write(block.constData(), std::size_t(block.size()))) {
                    played = false;
                    break;
                }
            }
        }
    } catch (...) {
        // No file, no WAVE data or no sound device: a notification sound is not worth more.
        played = false;
    }
    if (line) {
        try {
            line->drainAndClose();
        } catch (...) {
        }
    }
    return played;
}

} // namespace

struct AudioPlayer::State {
    mutable std::mutex oLock;
    mutable std::condition_variable oIdle;
    bool bPlaying = false;
    // Each accepted request gets its own cancel request, so that a request accepted right after
    // stop() cannot revive the playback that stop() ended.
    Cancel pCancel;
    int iThreads = 0;
    LineFactory oFactory = &deviceLine;

    // Clears the playing mark unless a newer request already owns it.
    void finish(const Cancel &mine)
    {
        std::lock_guard lock(oLock);
        if (pCancel == mine) {
            bPlaying = false;
            pCancel.reset();
        }
        --iThreads;
        oIdle.notify_all();
    }
};

AudioPlayer &AudioPlayer::getInstance()
{
    static AudioPlayer c_oInstance;
    return c_oInstance;
}

AudioPlayer::AudioPlayer() : i_pState(std::make_shared<State>()) {}

void AudioPlayer::play(const QString &file)
{
    _launch(file, false);
}

void AudioPlayer::start(const QString &file)
{
    _launch(file, true);
}

void AudioPlayer::stop()
{
    std::lock_guard lock(i_pState->oLock);
    if (i_pState->pCancel)
        i_pState->pCancel->store(true);
    i_pState->pCancel.reset();
    i_pState->bPlaying = false;
}

bool AudioPlayer::isPlaying() const
{
    std::lock_guard lock(i_pState->oLock);
    return i_pState->bPlaying;
}

bool AudioPlayer::waitUntilIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(i_pState->oLock);
    return i_pState->oIdle.wait_for(lock, timeout, [this] { return i_pState->iThreads == 0; });
}

AudioPlayer::LineFactory AudioPlayer::setLineFactory(LineFactory factory)
{
    std::lock_guard lock(i_pState->oLock);
    LineFactory before = std::move(i_pState->oFactory);
    i_pState->oFactory = factory ? std::move(factory) : LineFactory(&deviceLine);
    return before;
}

void AudioPlayer::_launch(const QString &file, bool repeat)
{
    Cancel cancel = std::make_shared<std::atomic<bool>>(false);
    LineFactory factory;
    {
        std::lock_guard lock(i_pState->oLock);
        if (i_pState->bPlaying)
            return;
        i_pState->bPlaying = true;
        i_pState->pCancel = cancel;
        factory = i_pState->oFactory;
        ++i_pState->iThreads;
    }
    std::shared_ptr<State> state = i_pState;
    // The shut-down stops the sound like stop() and joins the thread.
    const bool started = foundation::ThreadOwner::getInstance().start(
        [state, cancel, factory, file, repeat](std::stop_token stop) {
            std::stop_callback onStop(stop, [cancel] { cancel->store(true); });
            if (repeat) {
                while (!cancel->load() && playOnce(file, *cancel, factory)) {
                }
            } else {
                playOnce(file, *cancel, factory);
            }
            state->finish(cancel);
        });
    // No thread to be had: the request is dropped like one made while a sound plays.
    if (!started)
        state->finish(cancel);
}

} // namespace kelp::gui
