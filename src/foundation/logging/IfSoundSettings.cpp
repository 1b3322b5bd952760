/*
 * Supplies the sound settings from the installed object or from built-in defaults, which take
 * their file names from the same static table that getDefaultSoundFile() offers to other callers.
 */
#include "foundation/logging/IfSoundSettings.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultSoundSettings final : public IfSoundSettings {
public:
    bool isNotify() const override { return true; }
    QString getSoundFile(const QString &key) const override
    {
        // With no media folder the bare file name remains: KEY_ERROR gives "ding.wav".
        return getDefaultSoundFile(key, QString());
    }
};

std::atomic<IfSoundSettings *> c_oIfSoundSettingsInstance{nullptr};

} // namespace

QString IfSoundSettings::getDefaultSoundFile(const QString &key, const QString &mediaDir)
{
    static const struct {
        const char *key;
        const char *file;
    } c_aDefault[] = {
        {KEY_DETECT, "tada.wav"},   {KEY_WARNING, "chord.wav"}, {KEY_ERROR, "ding.wav"},
        {KEY_ADVICE, "chimes.wav"}, {KEY_INFO, "notify.wav"},
    };
    for (const auto &entry : c_aDefault) {
        // The match is case-sensitive, and mediaDir is prefixed as it stands: KEY_INFO with
        // "media/" gives "media/notify.wav", with "media" it gives "medianotify.wav".
        if (key == QLatin1String(entry.key))
            return mediaDir + QLatin1String(entry.file);
    }
    return {};
}

IfSoundSettings &IfSoundSettings::getInstance()
{
    static DefaultSoundSettings c_oDefault;
    IfSoundSettings *installed = c_oIfSoundSettingsInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfSoundSettings *IfSoundSettings::setInstance(IfSoundSettings *instance)
{
    return c_oIfSoundSettingsInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
