// The sound of each message kind: plays the file the sound settings name for it through the
// audio player. Static and stateless; any thread. A sound never fails its caller: every failure,
// and a sound that is switched off, is passed to IgnoreExceptionHandler.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class SoundIssue {
public:
    static void detect();
    static void warning();
    static void error();
    static void advice();
    static void info();

    // Repeated playback of file, and its end; passed to the player only while sound
    // notification is on.
    static void start(const QString &file);
    static void stop();

private:
    static void _play(const char *key);
};

} // namespace kelp::foundation
