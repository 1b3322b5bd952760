// USB 2.0 port settings "OutPortUsb2.properties": buffers, write time-out, the printer's device
// name on the bus, and the command-dump switch. Device paths come from the port enumeration and
// are cached per object. Owned by the printer's environment record; jobs get clones.
#pragma once

#include "settings/AbPropOutPort.h"
#include "settings/IfVqxDebugPortProperty.h"

namespace kelp::settings {

class PropPortUsb2 final : public AbPropOutPort, public IfVqxDebugPortProperty {
public:
    static constexpr const char *MY_VERSION = "1.01";

    // folder: null for an in-memory template with the defaults; else the printer's Env folder.
    explicit PropPortUsb2(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    void setVqxFilePath(const QString &path) override;
    int queryWriteTimeout() const;
    // The cached path, else the enumerated status path of the printer named "PrinterName"
    // (cached once the enumeration worked); "" when the enumeration failed.
    QString queryStatusDevicePath();
    QString queryPrinterName() const;
    QString queryPlotDevicePath();
    QString queryVqxFilePath() const override;
    bool queryVqxFileOutput() const override;
    int getVqxFileIndex() override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    PropPortUsb2(const PropPortUsb2 &other) = default;

    QString i_sPlotPath;
    QString i_sStatPath;
    QString i_sPath;
    int i_idxVqx = 0;
};

} // namespace kelp::settings
