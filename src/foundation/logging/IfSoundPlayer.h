// The audio player the sound notifications hand their files to. The GUI kit's player installs
// itself here; until then nothing sounds. Callable from any thread; an implementation plays on a
// thread of its own and returns at once.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfSoundPlayer {
public:
    virtual ~IfSoundPlayer() = default;

    // Plays file once, unless a sound is already playing.
    virtual void play(const QString &file) = 0;
    // Plays file again and again until stop(), unless a sound is already playing.
    virtual void start(const QString &file) = 0;
    // Ends the playing sound after the block being written.
    virtual void stop() = 0;

    // The installed object, or a silent player while none is.
    static IfSoundPlayer &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfSoundPlayer *setInstance(IfSoundPlayer *instance);
};

} // namespace kelp::foundation
