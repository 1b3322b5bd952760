// A sampled-audio output line the audio player writes decoded PCM to. The player makes one per
// playback through its line factory and uses it only on that playback's thread.
#pragma once

#include <cstddef>

namespace kelp::gui {

struct AudioFormat {
    int iSampleRate = 0;
    int iChannels = 0;
    int iBitsPerSample = 0;   // 8 (unsigned), 16, 24 or 32 (signed little-endian)
    bool bFloat = false;      // 32-bit IEEE float samples

    int frameBytes() const { return iChannels * ((iBitsPerSample + 7) / 8); }
};

class IfAudioLine {
public:
    virtual ~IfAudioLine() = default;

    // Opens the line for format and starts it; false when no device takes it.
    virtual bool open(const AudioFormat &format) = 0;
    // Writes whole frames; false when the device failed.
    virtual bool write(const char *data, std::size_t bytes) = 0;
    // Lets what was written play out, then closes the line. Failures are ignored.
    virtual void drainAndClose() = 0;
};

} // namespace kelp::gui
