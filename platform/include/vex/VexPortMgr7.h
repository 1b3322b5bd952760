// "VexPortMgr7": the printers connected to the computer's IEEE 1394 and USB 2.0 ports, and the two
// connection faults the program refuses to run with (one IEEE 1394 printer seen twice on the
// bus, two USB 2.0 printers of one device name).
#pragma once

#include "vex/VexNative.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kelp::vex {

// The caller's list of port records, filled by enumPorts: addRecord() appends an empty record,
// set() stores a value in the record added last.
class IfVexPortRecords {
public:
    virtual ~IfVexPortRecords() = default;
    virtual void addRecord() = 0;
    virtual void set(const QString &key, const QVariant &value) = 0;
};

class IfVexPortMgr7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexPortMgr7";

    // Port codes of the kinds this library enumerates.
    static constexpr int PORT_1394 = 13940000;
    static constexpr int PORT_USB2 = 65800002;

    // Appends one record per printer found on ports of that kind ("PortCode" int,
    // "PrinterName", "PortNo", and for USB 2.0 "StatPath" and "PlotPath"). VEX_SUCCESS, else
    // VEX_FAILED after notifyError.
    virtual int enumPorts(IfVexCallback *cb, int portCode, IfVexPortRecords &records) = 0;
    // Not 0 when two USB 2.0 printers carry the same device name.
    virtual int checkUsb2PrinterNameRepetition(IfVexCallback *cb) = 0;
    // Not 0 when one IEEE 1394 printer is connected twice (two interfaces on the bus).
    virtual int check1394BusRepetition(IfVexCallback *cb) = 0;
};

} // namespace kelp::vex
