// IEEE 1284 parallel port settings "OutPort1284.properties": buffers, write time-out, LPT number
// and the ECP and DMA switches. Its defaults also want the parallel-port driver's DMA channel of
// LPT1 at 3; that registry value is written when the settings are saved, never when a template
// is merely built. Owned by the printer's environment record.
#pragma once

#include "settings/AbPropOutPort.h"

namespace kelp::settings {

class PropPort1284 final : public AbPropOutPort {
public:
    static constexpr const char *MY_VERSION = "1.03";
    static constexpr const char *KEY_USE_ECP = "UseECP";
    static constexpr const char *KEY_USE_DMA = "UseDMA";
    // The DMA channel the driver should use for LPT1.
    static constexpr int DEFAULT_DMA_CHANNEL = 3;

    explicit PropPort1284(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    // Writes the driver's registry value "DMA" of port LPT<portNo>.
    void setDmaChannel(int portNo, int channel);
    int queryWriteTimeout() const;
    bool queryUseECP() const;
    bool queryUseDMA() const;
    // "LPT" and "PortNo" ("LPT1").
    QString queryPortName() const;
    // The driver's registry value "DMA" of LPT<portNo>; 0 when absent or without registry.
    int getDmaChannel(int portNo) const;

protected:
    void _setDefaults() override;
    bool _saveProperty(const QString &path) override;

private:
    PropPort1284(const PropPort1284 &other) = default;
    static QString _dmaKey(int portNo);

    // The defaults ran: the DMA channel is checked at the next successful save.
    bool i_bDmaPending = false;
};

} // namespace kelp::settings
