// Base of the output-port settings files "OutPort<kind>.properties", one per printer and port
// kind: buffer sizes, transfer mode and the printer-command sender's buffering. Made without a
// folder it is an in-memory template holding the defaults; with a folder it is loaded, or
// created with its defaults and written. Owned by the printer's environment record; the port
// access hands each print job its own clone. Reads are safe from any thread.
#pragma once

#include "settings/AbTextProperty.h"

#include "foundation/native/IfOutPortProperty.h"

#include <memory>
#include <mutex>

namespace kelp::settings {

class AbPropOutPort : public AbTextProperty, public foundation::IfOutPortProperty {
public:
    static constexpr const char *MY_FILE_NAME = "OutPort{0}.properties";
    static constexpr const char *MY_HEADER = "Output port({0}) setting";

    static constexpr const char *KEY_OUT_BUF_SIZE = "OutBufSize";
    static constexpr const char *KEY_OUT_BUF_MIN = "OutBufMin";
    static constexpr const char *KEY_OUT_BUF_MAX = "OutBufMax";
    static constexpr const char *KEY_SYNC_MODE = "SyncMode";
    static constexpr const char *KEY_FIXED_LENGTH_TRANSFER = "FixedLengthTransfer";
    static constexpr const char *KEY_VQX_BUFFERS = "VqxBuffers";
    static constexpr const char *KEY_VQX_BUFFER_LINES = "VqxBufferLines";
    static constexpr const char *KEY_VQX_TRANS_WORKERS = "VqxTransWorkers";
    static constexpr const char *KEY_THROUGHPUT_LOG = "ThroughputLog";
    static constexpr const char *KEY_WRITE_TM_OUT = "WriteTmOut";
    static constexpr const char *KEY_PRINTER_NAME = "PrinterName";
    static constexpr const char *KEY_MAX_FILE_OUTPUT = "MaxFileOutput";
    static constexpr const char *KEY_FILE_OUTPUT = "FileOutput";
    static constexpr const char *KEY_PORT_NO = "PortNo";
    static constexpr const char *KEY_PORT_NO_MIN = "PortNoMin";
    static constexpr const char *KEY_PORT_NO_MAX = "PortNoMax";

    ~AbPropOutPort() override;

    // The package prefix of the class names the registry builds ("rip.properties.PropPort"
    // followed by the port's descriptor, "Usb2", "1394", ...).
    static constexpr const char *CLASS_PREFIX = "rip.properties.PropPort";

    // The file name of a port kind ("OutPortUsb2.properties").
    static QString getFileName(int portCode);
    // A new settings object of the class with this full name, loaded from (or created with its
    // defaults in) folder. Throws foundation::ClassNotFoundException for a name outside the
    // compiled table of the seven port kinds.
    static std::shared_ptr<AbPropOutPort> createByName(const QString &className,
                                                       const QString &folder);

    QString getString(const QString &key) const override;

    // Re-targets the object at folder's "OutPort<kind>.properties" without loading or writing
    // (the caller saves).
    virtual void setDir(const QString &folder);
    virtual bool queryThroughputLog() const;
    virtual bool querySynchronous() const;
    // The environment document's send-error retry settings, the same for every port; 0 while
    // there is no environment document.
    virtual int queryPrinterSendErrorRetryInterval() const;
    virtual int queryPrinterSendErrorRetryCounts() const;
    int queryPortCode() const override;
    virtual int queryOutBufSize() const;
    virtual int queryOutBufMin() const;
    virtual int queryOutBufMax() const;
    virtual int queryVqxTransWorkers() const;
    virtual int queryVqxBuffers() const;
    virtual int queryVqxBufferLines() const;
    virtual bool queryFixedLengthTransfer() const;
    virtual bool isStatusActive() const;
    virtual bool isCommandActive() const;

    // A copy of the same kind with its own key table.
    std::shared_ptr<AbPropOutPort> cloneOutPort() const;

protected:
    AbPropOutPort(int portCode, const QString &version, bool statusActive, bool commandActive);
    AbPropOutPort(const AbPropOutPort &other);

    // Called last by each kind's constructor, when its defaults and upgrade steps exist: a
    // null folder fills the defaults in memory; otherwise the file is loaded or created.
    void _bind(const QString &folder);
    // The upgrade step of the ports that once had the boolean "FileOutput": it goes, and a
    // missing "MaxFileOutput" becomes 1 when it was true, else 0.
    void _convertFileOutput();
    // The diversion index step of IfVqxDebugPortProperty, under this object's lock.
    int _advanceVqxIndex(int &index);

    int i_cdPort;
    bool i_bStatusActive;
    bool i_bCommandActive;

private:
    QString _pathIn(const QString &folder) const;

    std::mutex i_oVqxLock;
};

} // namespace kelp::settings
