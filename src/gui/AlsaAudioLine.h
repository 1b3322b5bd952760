// The audio line of the sound device ("default" PCM of the platform's audio system). Made and
// used by one playback thread of the audio player.
#pragma once

#include "gui/IfAudioLine.h"

namespace kelp::gui {

class AlsaAudioLine final : public IfAudioLine {
public:
    AlsaAudioLine() = default;
    ~AlsaAudioLine() override;
    AlsaAudioLine(const AlsaAudioLine &) = delete;
    AlsaAudioLine &operator=(const AlsaAudioLine &) = delete;

    bool open(const AudioFormat &format) override;
    bool write(const char *data, std::size_t bytes) override;
    void drainAndClose() override;

private:
    void *i_pPcm = nullptr;   // snd_pcm_t, kept opaque so the platform header stays out
    int i_iFrameBytes = 0;
};

} // namespace kelp::gui
