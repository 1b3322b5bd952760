// Wrapper of the printer-status library "VexPrnStat7": reads one printer's status through its
// current output port into its status record. Each status controller owns one for its printer;
// the printer settings dialog makes one without a number for its connection test. Any thread;
// each library call holds the wrapper's lock, so one printer is read by one call at a time.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include "vex/VexPrnStat7.h"

#include <QtCore/QString>

#include <functional>

namespace kelp::foundation {

class IfOutPortProperty;
class IfPrnStatRecord;
class INTEGER;
class STRING;

class PrnStatIo : public AbRipNativeParent {
public:
    // The switches of a reading, in the library's order.
    using Groups = kelp::vex::VexStatusGroups;

    // For a registered printer: its errors name that printer.
    explicit PrnStatIo(int printerNo);
    // Without a printer (the connection test): printer number -1, no target.
    PrnStatIo();
    ~PrnStatIo() override;

    // The library's own set-up and release, called by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    int getPrinterNo() const { return i_nmPrn; }
    // While it answers true (the printer is printing) the library's warnings are dropped, so a
    // status view refreshed during a print does not interrupt the operator.
    void setPrintingQuery(std::function<bool()> printing);

    void setEnv(const QString &installDir);
    int refreshStatus();
    // Reads the printer's status through the port into the record; NATIVE_SUCCESS when read.
    // A missing port (nullptr) is a failed reading.
    int getRefreshedStatus(const QString &modelCode, const IfOutPortProperty *port,
                           IfPrnStatRecord &record, const Groups &groups, int inkSlots,
                           int maxInksets, int heaters);
    // The model text and engine state of the printer on the port; NATIVE_SUCCESS when read.
    int getModelStatus(const IfOutPortProperty *port, STRING &model, INTEGER &engineState);
    void getMediaStatus(IfPrnStatRecord &record);
    void getLiteralStatus(IfPrnStatRecord &record);
    void getInkset(IfPrnStatRecord &record, int index);
    void getInkStatus(IfPrnStatRecord &record, int slot);
    void getInkRemain(IfPrnStatRecord &record, int slot);
    void getHeaterStatus(IfPrnStatRecord &record, int index);
    void getGeneralStatus(IfPrnStatRecord &record);
    void getAreaStatus(IfPrnStatRecord &record);

protected:
    void _showWarning(const QString &text) override;
    void _showAdvice(const QString &text) override;

private:
    void _group(IfPrnStatRecord &record, int group, int index);
    bool _isPrinting() const;

    int i_nmPrn;
    std::function<bool()> i_fnPrinting;
};

} // namespace kelp::foundation
