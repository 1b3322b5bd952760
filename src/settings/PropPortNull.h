// Null port settings "OutPortNull.properties": the data goes nowhere at a simulated rate, for
// service work; offered only when the debug settings enable the null port. Owned by the
// printer's environment record; jobs get clones.
#pragma once

#include "settings/AbPropOutPort.h"
#include "settings/IfVqxDebugPortProperty.h"

namespace kelp::settings {

class PropPortNull final : public AbPropOutPort, public IfVqxDebugPortProperty {
public:
    static constexpr const char *MY_VERSION = "1.01";
    static constexpr const char *KEY_MBPS = "Mbps";

    explicit PropPortNull(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    // The simulated transfer rate in megabits per second ("Mbps").
    int querySimulatedMbps() const;
    bool queryVqxFileOutput() const override;
    void setVqxFilePath(const QString &path) override;
    QString queryVqxFilePath() const override;
    int getVqxFileIndex() override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    PropPortNull(const PropPortNull &other) = default;

    QString i_sPath;
    int i_idxVqx = 0;
};

} // namespace kelp::settings
