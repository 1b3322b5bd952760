#include "gui/AlsaAudioLine.h"

#include <alsa/asoundlib.h>

namespace kelp::gui {

namespace {

snd_pcm_t *pcm(void *handle)
{
    return static_cast<snd_pcm_t *>(handle);
}

// A process without a sound device would otherwise print the library's complaints to stderr.
void silentErrors(const char *, int, const char *, int, const char *, ...) {}

} // namespace

AlsaAudioLine::~AlsaAudioLine()
{
    if (i_pPcm)
        snd_pcm_close(pcm(i_pPcm));
}

bool AlsaAudioLine::open(const AudioFormat &format)
{
    snd_lib_error_set_handler(&silentErrors);
    snd_pcm_format_t sample = SND_PCM_FORMAT_UNKNOWN;
    switch (format.iBitsPerSample) {
    case 8: sample = SND_PCM_FORMAT_U8; break;
    case 16: sample = SND_PCM_FORMAT_S16_LE; break;
    case 24: sample = SND_PCM_FORMAT_S24_3LE; break;
    case 32: sample = format.bFloat ? SND_PCM_FORMAT_FLOAT_LE : SND_PCM_FORMAT_S32_LE; break;
    default: return false;
    }
    snd_pcm_t *handle = nullptr;
    if (snd_pcm_open(&handle, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    i_pPcm = handle;
    i_iFrameBytes = format.frameBytes();
    return snd_pcm_set_params(handle, sample, SND_PCM_ACCESS_RW_INTERLEAVED,
                              unsigned(format.iChannels), unsigned(format.iSampleRate), 1,
                              500000) >= 0;
}

bool AlsaAudioLine::write(const char *data, std::size_t bytes)
{
    if (!i_pPcm || i_iFrameBytes <= 0)
        return false;
    snd_pcm_uframes_t left = bytes / std::size_t(i_iFrameBytes);
    while (left > 0) {
        snd_pcm_sframes_t done = snd_pcm_writei(pcm(i_pPcm), data, left);
        if (done < 0)
            done = snd_pcm_recover(pcm(i_pPcm), int(done), 1);
        if (done < 0)
            return false;
        data += std::size_t(done) * std::size_t(i_iFrameBytes);
        left -= snd_pcm_uframes_t(done);
    }
    return true;
}

void AlsaAudioLine::drainAndClose()
{
    if (!i_pPcm)
        return;
    snd_pcm_drain(pcm(i_pPcm));
    snd_pcm_close(pcm(i_pPcm));
    i_pPcm = nullptr;
}

} // namespace kelp::gui
