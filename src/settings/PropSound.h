// "Sound.properties": whether notification sounds play and the sound file of each message kind.
// Process-wide singleton; read by the sound notifications on any thread, changed on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropSound final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "Sound.properties";
    static constexpr const char *MY_HEADER = "Sound setting";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropSound &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropSound *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

    // "Notify"; false when the key is missing.
    bool isNotify() const;
    // Stores "Notify" in memory; the caller saves.
    void setNotify(bool notify);

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropSound>;

    PropSound();
    PropSound(const PropSound &other) = default;
};

} // namespace kelp::settings
