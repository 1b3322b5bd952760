/*
 * Plays PCM samples on ALSA's "default" playback device through one table of library calls shared
 * by all lines. open picks the sample format and stores the device handle and frame size, write
 * feeds whole frames until the data is used up, and drainAndClose waits for the rest to play. The
 * destructor closes a line still open without that wait.
 */
#include "gui/AlsaAudioLine.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace kelp::gui {

namespace {

snd_pcm_t *pcm(void *handle)
{
    return static_cast<snd_pcm_t *>(handle);
}

// A process without a sound device would otherwise print the library's complaints to stderr.
void silentErrors(const char *, int, const char *, int, const char *, ...) {}

// The sound library is loaded when the first sound opens its line, not with the program: most
// starts never play one. Without the library (or any of its calls) no line opens, as without
// a sound device.
struct AlsaCalls {
    decltype(&snd_lib_error_set_handler) fnSetErrorHandler = nullptr;
    decltype(&snd_pcm_open) fnOpen = nullptr;
    decltype(&snd_pcm_set_params) fnSetParams = nullptr;
    decltype(&snd_pcm_writei) fnWrite = nullptr;
    decltype(&snd_pcm_recover) fnRecover = nullptr;
    decltype(&snd_pcm_drain) fnDrain = nullptr;
    decltype(&snd_pcm_close) fnClose = nullptr;
    bool bLoaded = false;
};

template <typename Call> bool alsaCall(void *library, const char *name, Call &call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

const AlsaCalls &alsaCalls()
{
    // Built once, even if two threads ask together; a failed load is remembered, not tried again.
    static const AlsaCalls c_oCalls = [] {
        AlsaCalls calls;
        // Kept loaded for the rest of the process, as a linked library would be.
        void *library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return calls;
        // The chain stops at the first missing name and leaves the later pointers null, so open
        // checks bLoaded before any call; the other methods rely on the stored handle instead.
        calls.bLoaded = alsaCall(library, "snd_lib_error_set_handler", calls.fnSetErrorHandler) &&
                        alsaCall(library, "snd_pcm_open", calls.fnOpen) &&
                        alsaCall(library, "snd_pcm_set_params", calls.fnSetParams) &&
                        alsaCall(library, "snd_pcm_writei", calls.fnWrite) &&
                        alsaCall(library, "snd_pcm_recover", calls.fnRecover) &&
                        alsaCall(library, "snd_pcm_drain", calls.fnDrain) &&
                        alsaCall(library, "snd_pcm_close", calls.fnClose);
        return calls;
    }();
    return c_oCalls;
}

} // namespace

AlsaAudioLine::~AlsaAudioLine()
{
    if (i_pPcm)
        alsaCalls().fnClose(pcm(i_pPcm));
}

bool AlsaAudioLine::open(const AudioFormat &format)
{
    const AlsaCalls &alsa = alsaCalls();
    if (!alsa.bLoaded)
        return false;
    // Set before the device is opened, since a failing open would already print.
    alsa.fnSetErrorHandler(&silentErrors);
    snd_pcm_format_t sample = SND_PCM_FORMAT_UNKNOWN;
    switch (format.iBitsPerSample) {
    case 8: sample = SND_PCM_FORMAT_U8; break;
    case 16: sample = SND_PCM_FORMAT_S16_LE; break;
    // Three packed bytes a sample; the four-byte S24_LE would misread them.
    case 24: sample = SND_PCM_FORMAT_S24_3LE; break;
    case 32: sample = format.bFloat ? SND_PCM_FORMAT_FLOAT_LE : SND_PCM_FORMAT_S32_LE; break;
    default: return false;
    }
    snd_pcm_t *handle = nullptr;
    if (alsa.fnOpen(&handle, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    // Stored before the parameters are set, so the handle is still closed later if that fails.
    i_pPcm = handle;
    i_iFrameBytes = format.frameBytes();
    // Lets ALSA resample in software and asks for a latency of 500000 microseconds, half a second.
    return alsa.fnSetParams(handle, sample, SND_PCM_ACCESS_RW_INTERLEAVED,
                            unsigned(format.iChannels), unsigned(format.iSampleRate), 1,
                            500000) >= 0;
}

bool AlsaAudioLine::write(const char *data, std::size_t bytes)
{
    if (!i_pPcm || i_iFrameBytes <= 0)
        return false;
    // An incomplete last frame is dropped: 1026 bytes in 4-byte frames give 256 frames and leave
    // out 2 bytes.
    snd_pcm_uframes_t left = bytes / std::size_t(i_iFrameBytes);
    while (left > 0) {
        snd_pcm_sframes_t done = alsaCalls().fnWrite(pcm(i_pPcm), data, left);
        // Recovery, from an underrun for example, returns 0 on success, so the loop writes the
        // same frames again.
        if (done < 0)
            done = alsaCalls().fnRecover(pcm(i_pPcm), int(done), 1);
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
    alsaCalls().fnDrain(pcm(i_pPcm));
    alsaCalls().fnClose(pcm(i_pPcm));
    // Keeps the destructor from closing the handle twice and makes a later write return false.
    i_pPcm = nullptr;
}

} // namespace kelp::gui
