// USB-to-parallel port settings "OutPortUsbPara.properties": buffers and the adapter's port
// number. Owned by the printer's environment record.
#pragma once

#include "settings/AbPropOutPort.h"

namespace kelp::settings {

class PropPortUsbPara final : public AbPropOutPort {
public:
    static constexpr const char *MY_VERSION = "1.03";

    explicit PropPortUsbPara(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    // "USB" and "PortNo" ("USB1").
    QString queryPortName() const;

protected:
    void _setDefaults() override;

private:
    PropPortUsbPara(const PropPortUsbPara &other) = default;
};

} // namespace kelp::settings
