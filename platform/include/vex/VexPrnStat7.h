// "VexPrnStat7": reads a printer's status (versions, engine state and counters, media, inks,
// heaters, LED-pointer area) through its output port into the caller's status record, and
// answers the model and engine state of the printer on a port (the connection test).
#pragma once

#include "vex/VexNative.h"

#include <QtCore/QString>


namespace kelp::vex {

// What the printer libraries read of the output-port settings of the printer's current port.
class IfVexPortSettings {
public:
    virtual ~IfVexPortSettings() = default;
    // The port code (65800002 USB 2.0, 13940000 IEEE 1394, 12840000 IEEE 1284, ...).
    virtual int queryPortCode() const = 0;
    // A settings value ("PrinterName", "DevicePortNo", "PortNo", ...); empty when missing.
    virtual QString getString(const QString &key) const = 0;
};

// The caller's status record, filled by the library during a reading.
class IfVexPrnStatRecord {
public:
    virtual ~IfVexPrnStatRecord() = default;
    virtual void notifyLiteralStatus(const QString &statusVersion, const QString &maker,
                                     const QString &model, const QString &engineVersion,
                                     const QString &command, const QString &commandVersion) = 0;
    virtual void notifyGeneralStatus(int status, int error, const QString &history1,
                                     const QString &history2, const QString &history3,
                                     const QString &history4, qint64 printLength,
                                     qint64 lifeSeconds, qint64 scanCount,
                                     qint64 printedArea, int wiper, int wiping, int rubbing,
                                     float headGap, int filled, const QString &printerName) = 0;
    virtual void notifyMediaStatus(qint64 scan, qint64 feed, float thickness,
                                   int mediaCount, int scanOrigin, int validAreaRight,
                                   int leftOrigin, qint64 residual) = 0;
    virtual void notifyHeaterStatus(int index, int temperature, int status) = 0;
    virtual void notifyAreaStatus(int p1x, int p1y, int p2x, int p2y) = 0;
    virtual void notifyInkStatus(int slot, int inkType, int inkColor, int maker, int version,
                                 const QString &lotNo, int limitYear, int limitMonth, int capacity,
                                 qint64 serial, int write, int illuminant, int icInfo,
                                 int exchange) = 0;
    virtual void notifyInkRemain(int slot, int percent, float remainCc, qint64 shot) = 0;
    virtual void notifyInkset(int index, const QString &inkTypeName) = 0;
};

// The eight switches of a reading, in the caller's order.
struct VexStatusGroups {
    bool bLiteral = false;
    bool bGeneral = true;
    bool bMedia = true;
    bool bInk = true;
    bool bInkRemain = true;
    bool bInkset = true;
    bool bHeater = false;
    bool bArea = false;
};

class IfVexPrnStat7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexPrnStat7";

    // Hands over the installation folder of the running program.
    virtual void setEnv(IfVexCallback *cb, const QString &installDir) = 0;
    virtual int refreshStatus(IfVexCallback *cb) = 0;
    // Reads the printer (printerNo, or -1 for the printer the port settings name) and fills the
    // record's groups that the switches ask for; inkSlots, maxInksets and heaters bound the
    // slots, ink sets and heaters reported. VEX_SUCCESS, else VEX_FAILED after notifyError.
    virtual int getRefreshedStatus(IfVexCallback *cb, int printerNo, const QString &modelCode,
                                   const IfVexPortSettings &port, IfVexPrnStatRecord &record,
                                   const VexStatusGroups &groups, int inkSlots, int maxInksets,
                                   int heaters) = 0;
    // The model text and engine state of the printer on the port.
    virtual int getModelStatus(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                               QString &model, int &engineState) = 0;
    // One group of the printer's status; the index names the ink set, slot or heater.
    // Without a readable printer nothing is filled.
    virtual void getGroupStatus(IfVexCallback *cb, int printerNo, IfVexPrnStatRecord &record,
                                int group, int index) = 0;

    // The groups of getGroupStatus.
    static constexpr int GROUP_MEDIA = 0;
    static constexpr int GROUP_LITERAL = 1;
    static constexpr int GROUP_INKSET = 2;
    static constexpr int GROUP_INK = 3;
    static constexpr int GROUP_INK_REMAIN = 4;
    static constexpr int GROUP_HEATER = 5;
    static constexpr int GROUP_GENERAL = 6;
    static constexpr int GROUP_AREA = 7;
};

} // namespace kelp::vex
