// "Debug.properties": service switches placed by hand (printer count, extra output ports, job
// backup). Never written but by the upgrade on load. Process-wide singleton; any thread reads it.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropDebug final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "Debug.properties";
    static constexpr const char *MY_HEADER = "Debug setting";
    static constexpr const char *MY_VERSION = "1.04";

    // Made and loaded on the first call (class lock).
    static PropDebug &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropDebug *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

    // Job backup is always offered with the Orb engine core; otherwise "EnableJobBackup".
    bool isJobBackuppable() const;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropDebug>;

    PropDebug();
    PropDebug(const PropDebug &other) = default;
};

} // namespace kelp::settings
