// The output-port checks of the start-up and the printer-setting dialog: enumeration of the
// IEEE 1394 and USB 2.0 printers, the IEEE 1394 driver version for several printers, a doubled
// IEEE 1394 connection and repeated USB 2.0 device names. Static; any thread (the port manager
// serialises its calls). A failed check shows its error and answers false.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {
class PortRecords;
}

namespace kelp::settings {

class PortUtil {
public:
    // The lowest IEEE 1394 driver version that drives several printers.
    static constexpr double MIN_1394_MULTI_DRIVER_VERSION = 2.0;

    // IEEE 1394 printers, then USB 2.0 printers, appended to records.
    static bool enumPrinterPorts(foundation::PortRecords &records);
    // The checks of one port kind; true for kinds without checks.
    static bool checkPortProblem(int portCode);
    // IEEE 1394 first, then USB 2.0; false at the first failing kind.
    static bool checkAllPortProblem();

    // Steps, public for the printer-setting dialog and for tests.
    // The number of IEEE 1394 printers; a failed enumeration is an abnormal return (throws).
    static int _get1394PortCount();
    static bool _check1394DriverVersion(int count);
    static bool _check1394BusRepetition();
    static bool _checkUsb2PrinterNameRepetition();
    // A recorded driver version text as a number: up to its second point ("2.00.1234" is 2.0);
    // 0 for a missing or unreadable text.
    static double _getDriverVersion(const QString &text);

private:
    PortUtil() = delete;
};

} // namespace kelp::settings
