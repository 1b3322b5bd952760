// "PrnStatLog.properties": the settings of the printer status log. Process-wide singleton; the
// logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrnStatLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "PrnStatLog.properties";
    static constexpr const char *MY_HEADER = "Printer status log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropPrnStatLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropPrnStatLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _upTo_1_03() override;

private:
    friend class TextPropertySingleton<PropPrnStatLog>;

    PropPrnStatLog();
    PropPrnStatLog(const PropPrnStatLog &other) = default;
};

} // namespace kelp::settings
