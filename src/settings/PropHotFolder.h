// "HotFolder_NN.properties" (and "HotFolder-NN.properties" for the printer-command folders):
// where one hot folder is, which printer, print method and saved condition its files are spooled
// with, how it is shared, and the names of its driver printer, port and printer share. It is
// also the parameter block of every call of the printer-driver library, which reads the names
// through the queries and reports what it found through the notify operations.
// Owned by the hot-folder controller for the whole run; used on the controller's calling thread
// and read by the folder's watcher (keys only).
#pragma once

#include "settings/AbTextProperty.h"

#include "foundation/native/IfHotFolderDriverInfo.h"

namespace kelp::settings {

class PropHotFolder final : public AbTextProperty, public foundation::IfHotFolderDriverInfo {
public:
    static constexpr const char *MY_VERSION = "1.03";
    static constexpr const char *MY_FILE_PREFIX = "HotFolder";
    static constexpr const char *NUMBER_PATTERN = "{0,number,##00}";

    static constexpr const char *KEY_PORT_NAME = "PortName";
    static constexpr const char *KEY_METHOD = "Method";
    static constexpr const char *KEY_CONDITION = "Condition";
    static constexpr const char *KEY_COMMENT = "Comment";
    static constexpr const char *KEY_PRINTER_NAME = "PrinterName";
    static constexpr const char *KEY_PRINTER_NO = "PrinterNo";
    static constexpr const char *KEY_SHARED_PRINTER = "SharedPrinter";
    static constexpr const char *KEY_HOT_DIR = "HotDir";
    static constexpr const char *KEY_HOT_SHARE = "HotShare";

    // Longest AppleTalk spooler name.
    static constexpr int MAX_SPOOLER_NAME = 31;

    // Loads the folder's file when it exists (missing keys then come from the defaults in
    // memory); otherwise the defaults stay in memory and nothing is written until a save.
    explicit PropHotFolder(int hotFolderNo);

    // The file name of a hot-folder number: "HotFolder_03.properties", "HotFolder-01.properties".
    static QString getFileName(int hotFolderNo);
    // The number formatted as in the file name and header ("03", "-01").
    static QString formatNumber(int hotFolderNo);

    std::unique_ptr<AbTextProperty> clone() const override;
    void copy(AbTextProperty *target) const override;

    int getHotFolderNo() const { return i_nmPort; }

    // foundation::IfHotFolderDriverInfo
    QString querySharedPrinterName() const override;
    int queryPrinterNo() const override;
    QString queryPrinterName() const override;
    QString queryPpdFileName() const override;
    QString queryPortName() const override;
    QString queryPortMonitorName() const override;
    QString queryPortMonitorFileName() const override;
    QString queryMaclanSpoolerName() const override;
    QString queryLastPrinterName() const override;
    QString queryHotShareName() const override;
    QString queryHotFolderName() const override;
    QString queryComment() const override;
    void notifyPrinterExistence(bool exists) override { i_bExistPrinter = exists; }
    void notifyPortExistence(bool exists) override { i_bExistPort = exists; }
    void notifyMonitorExistence(bool exists) override { i_bExistMonitor = exists; }
    void notifyDriverExistence(bool exists) override { i_bExistDriver = exists; }

    bool getPrinterExistence() const { return i_bExistPrinter; }
    bool getPortExistence() const { return i_bExistPort; }
    bool getMonitorExistence() const { return i_bExistMonitor; }
    bool getDriverExistence() const { return i_bExistDriver; }
    // Remembers the current printer name, before a rename.
    void backupPrinterName();

protected:
    void _setDefaults() override;

private:
    PropHotFolder(const PropHotFolder &other) = default;

    int i_nmPort = 0;
    QString i_sLastPrinterName;
    QString i_sPortDescription;
    bool i_bExistMonitor = false;
    bool i_bExistPort = false;
    bool i_bExistDriver = false;
    bool i_bExistPrinter = false;
};

} // namespace kelp::settings
