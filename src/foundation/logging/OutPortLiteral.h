// The output ports of a printer: port codes as stored in printer records, their descriptors
// (used in settings file and class names), display names, the IEEE 1394 device paths and the
// port driver files. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class OutPortLiteral {
public:
    // No port chosen; like every code not listed below it has no descriptor and no name.
    static constexpr int PORT_NONE = -1;
    static constexpr int PORT_NULL = 0;
    static constexpr int PORT_1284 = 12840000;
    static constexpr int PORT_1394 = 13940000;
    static constexpr int PORT_FILE = 41730000;
    static constexpr int PORT_USB = 65800000;
    static constexpr int PORT_USB2 = 65800002;
    static constexpr int PORT_USB_PARA = 65801284;
    static constexpr int PORT_PSVR = 95080000;

    static constexpr const char *DESC_NULL = "Null";
    static constexpr const char *DESC_1284 = "1284";
    static constexpr const char *DESC_1394 = "1394";
    static constexpr const char *DESC_FILE = "File";
    static constexpr const char *DESC_USB = "Usb";
    static constexpr const char *DESC_USB2 = "Usb2";
    static constexpr const char *DESC_USB_PARA = "UsbPara";
    static constexpr const char *DESC_PSVR = "Psvr";

    // Message patterns of the IEEE 1394 status and plot channel device paths; {0} is the
    // printer's device port number, the quoted braces are literal braces.
    static constexpr const char *PATH_1394_STAT =
        R"(\\?\1394#TALVOR&Printer_Status#{0}#'{'af8006d1-a63f-11d4-a2c5-0090cc0b07a7'}')";
    static constexpr const char *PATH_1394_PLOT =
        R"(\\?\1394#TALVOR&Printer#{0}#'{'af8006d1-a63f-11d4-a2c5-0090cc0b07a7'}')";

    // Port driver files whose versions the version dialog shows.
    static constexpr const char *DVR_1394 = "PRNFWP.SYS";
    static constexpr const char *DVR_PRNUSB2D = "PRNUSB2D.SYS";
    static constexpr const char *DVR_PRNUSB2S = "PRNUSB2S.SYS";

    // The printer server's default TCP port (the usual raw printing port).
    static constexpr int DFLT_TCP_PORT = 9100;

    // The display name of a port kind: "Null" itself for PORT_NULL, the Literal text for the
    // other listed codes, a null text for any other code.
    static QString getOutPortName(int code);
    // The descriptor of a listed code; a null text for any other code.
    static QString getOutPortDesc(int code);
    static QString get1394StatusPath(const QString &devicePortNo);
    static QString get1394PlotPath(const QString &devicePortNo);
};

} // namespace kelp::foundation
