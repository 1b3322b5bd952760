// Network print-server port settings "OutPortPsvr.properties": host, TCP port, queue name,
// time-outs and socket buffer, and the command-dump switch. Offered only when the debug settings
// enable the print-server port. Owned by the printer's environment record; jobs get clones.
#pragma once

#include "settings/AbPropOutPort.h"
#include "settings/IfVqxDebugPortProperty.h"

namespace kelp::settings {

class PropPortPsvr final : public AbPropOutPort, public IfVqxDebugPortProperty {
public:
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *KEY_HOST_NAME = "HostName";
    static constexpr const char *KEY_CONNECT_TM_OUT = "ConnectTmOut";
    static constexpr const char *KEY_SO_BUF_SIZE = "SoBufSize";

    explicit PropPortPsvr(const QString &folder = QString());

    std::unique_ptr<AbTextProperty> clone() const override;

    void setPortNo(int portNo);
    void setVqxFilePath(const QString &path) override;
    void setHostName(const QString &hostName);
    int querySoBufSize() const;
    QString queryPrinterName() const;
    int queryPortNo() const;
    QString queryVqxFilePath() const override;
    bool queryVqxFileOutput() const override;
    QString queryHostName() const;
    int queryConnectTimeout() const;
    int getPortNo() const { return queryPortNo(); }
    int getVqxFileIndex() override;
    QString getHostName() const { return queryHostName(); }

protected:
    void _setDefaults() override;

private:
    PropPortPsvr(const PropPortPsvr &other) = default;

    QString i_sPath;
    int i_idxVqx = 0;
};

} // namespace kelp::settings
