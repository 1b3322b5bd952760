// "ProfileDbLog.properties": the settings of the profile database access log. Process-wide
// singleton; the logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropProfileDbLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "ProfileDbLog.properties";
    static constexpr const char *MY_HEADER = "Profile DB access log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropProfileDbLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropProfileDbLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropProfileDbLog>;

    PropProfileDbLog();
    PropProfileDbLog(const PropProfileDbLog &other) = default;
};

} // namespace kelp::settings
