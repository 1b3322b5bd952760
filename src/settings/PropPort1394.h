// IEEE 1394 port settings "OutPort1394.properties": buffers, transfer mode, the device's port
// number that forms its device paths, and the command-dump switch. The port driver's write
// time-out lives in the registry; the defaults want it at 50 s, written when the settings are
// saved, never when a template is merely built. Owned by the printer's environment record.
#pragma once

#include "settings/AbPropOutPort.h"
#include "settings/IfVqxDebugPortProperty.h"

namespace kelp::settings {

class PropPort1394 final : public AbPropOutPort, public IfVqxDebugPortProperty {
public:
    static constexpr const char *MY_VERSION = "1.06";
    static constexpr const char *KEY_DEVICE_PORT_NO = "DevicePortNo";
    static constexpr const char *RENT_WRITE_DATA_TIME_OUT = "WriteDataTimeOut";
    static constexpr double DEFAULT_WRITE_DATA_TMOUT = 50.0;

    explicit PropPort1394(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    // "" when "DevicePortNo" is absent or empty, else the device path built from it.
    QString queryStatusDevicePath() const;
    QString queryPlotDevicePath() const;
    // The driver's write time-out in seconds (registry, tenths of a second).
    double getWriteDataTmout() const;
    void setWriteDataTmout(double seconds);
    bool queryVqxFileOutput() const override;
    void setVqxFilePath(const QString &path) override;
    QString queryVqxFilePath() const override;
    int getVqxFileIndex() override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    bool _saveProperty(const QString &path) override;

private:
    PropPort1394(const PropPort1394 &other) = default;

    QString i_sPath;
    int i_idxVqx = 0;
    // The defaults ran: the driver's time-out is checked at the next successful save.
    bool i_bTmoutPending = false;
};

} // namespace kelp::settings
