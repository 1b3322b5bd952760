#include "foundation/logging/IfSoundPlayer.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// No sound device is not an error: the notifications carry on in silence.
class SilentSoundPlayer final : public IfSoundPlayer {
public:
    void play(const QString &) override {}
    void start(const QString &) override {}
    void stop() override {}
};

std::atomic<IfSoundPlayer *> c_oIfSoundPlayerInstance{nullptr};

} // namespace

IfSoundPlayer &IfSoundPlayer::getInstance()
{
    static SilentSoundPlayer c_oDefault;
    IfSoundPlayer *installed = c_oIfSoundPlayerInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfSoundPlayer *IfSoundPlayer::setInstance(IfSoundPlayer *instance)
{
    return c_oIfSoundPlayerInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
