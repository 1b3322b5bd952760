// "AppLog.properties": the settings of the application log. Process-wide singleton; the logger
// reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropAppLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "AppLog.properties";
    static constexpr const char *MY_HEADER = "Application log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropAppLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropAppLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _upTo_1_03() override;

private:
    friend class TextPropertySingleton<PropAppLog>;

    PropAppLog();
    PropAppLog(const PropAppLog &other) = default;
};

} // namespace kelp::settings
