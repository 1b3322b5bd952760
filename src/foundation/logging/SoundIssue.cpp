/*
 * Maps each message kind to a settings key and plays the file the settings name for it. The five
 * message methods share _play, while start and stop hand their call straight to the player.
 */
#include "foundation/logging/SoundIssue.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/logging/IfSoundSettings.h"
#include "foundation/logging/IgnoreExceptionHandler.h"

namespace kelp::foundation {

void SoundIssue::detect()
{
    _play(IfSoundSettings::KEY_DETECT);
}

void SoundIssue::warning()
{
    _play(IfSoundSettings::KEY_WARNING);
}

void SoundIssue::error()
{
    _play(IfSoundSettings::KEY_ERROR);
}

void SoundIssue::advice()
{
    _play(IfSoundSettings::KEY_ADVICE);
}

void SoundIssue::info()
{
    _play(IfSoundSettings::KEY_INFO);
}

void SoundIssue::start(const QString &file)
{
    try {
        // Unlike in _play, a call made while notification is off is dropped here without a report.
        if (IfSoundSettings::getInstance().isNotify())
            IfSoundPlayer::getInstance().start(file);
    } catch (...) {
        IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

void SoundIssue::stop()
{
    try {
        if (IfSoundSettings::getInstance().isNotify())
            IfSoundPlayer::getInstance().stop();
    } catch (...) {
        IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

// Relies on skip() throwing: control must land in the catch block, not run on to play().
void SoundIssue::_play(const char *key)
{
    try {
        const IfSoundSettings &settings = IfSoundSettings::getInstance();
        // The skip is reported like a failure, so a silent message still leaves its log line.
        if (!settings.isNotify())
            ExceptionUtil::skip();
        // An empty file name means that no sound is set for this kind, and it is treated like
        // notification being off.
        const QString file = settings.getSoundFile(QLatin1String(key));
        if (file.isEmpty())
            ExceptionUtil::skip();
        IfSoundPlayer::getInstance().play(file);
    } catch (...) {
        IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

} // namespace kelp::foundation
