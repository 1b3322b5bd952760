// "FileIoLog.properties": the settings of the file access log. Process-wide singleton; the logger
// reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropFileIoLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "FileIoLog.properties";
    static constexpr const char *MY_HEADER = "File access log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropFileIoLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropFileIoLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropFileIoLog>;

    PropFileIoLog();
    PropFileIoLog(const PropFileIoLog &other) = default;
};

} // namespace kelp::settings
