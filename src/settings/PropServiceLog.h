// "ServiceLog.properties": the settings of the service control log. Process-wide singleton; the
// logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropServiceLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "ServiceLog.properties";
    static constexpr const char *MY_HEADER = "Service control log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropServiceLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropServiceLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropServiceLog>;

    PropServiceLog();
    PropServiceLog(const PropServiceLog &other) = default;
};

} // namespace kelp::settings
