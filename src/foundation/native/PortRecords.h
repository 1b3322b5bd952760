// The ordered list of port records the port manager library fills: it appends an empty record
// and then sets its values. Owned by its caller (the port controllers keep the last enumeration);
// one thread fills it, readers get copies of records.
#pragma once

#include "foundation/native/PortRecord.h"

#include "vex/VexPortMgr7.h"

#include <QtCore/QList>

namespace kelp::foundation {

class PortRecords : public kelp::vex::IfVexPortRecords {
public:
    static constexpr const char *KEY_PORT_CODE = "PortCode";
    static constexpr const char *KEY_PRINTER_NAME = "PrinterName";
    static constexpr const char *KEY_PORT_NO = "PortNo";
    static constexpr const char *KEY_STAT_PATH = "StatPath";
    static constexpr const char *KEY_PLOT_PATH = "PlotPath";

    int size() const { return int(i_rcrdPort_l.size()); }
    // Each stores the value in the record added last; ignored while there is none.
    void set(const QString &key, bool value) { set(key, QVariant(value)); }
    void set(const QString &key, const QVariant &value) override;
    void set(const QString &key, qint64 value) { set(key, QVariant(value)); }
    void set(const QString &key, int value) { set(key, QVariant(value)); }
    void set(const QString &key, float value) { set(key, QVariant(value)); }
    void set(const QString &key, double value) { set(key, QVariant(value)); }
    void set(const QString &key, const QString &value) { set(key, QVariant(value)); }
    void removeRecord(int index);
    // A copy of the record; an empty record for an index outside the list.
    PortRecord getRecord(int index) const;
    // The first record (an empty one when there is none).
    PortRecord getRecord() const { return getRecord(0); }
    void clear() { i_rcrdPort_l.clear(); }
    void addRecord(const PortRecord &record) { i_rcrdPort_l.append(record); }
    void addRecord() override { i_rcrdPort_l.append(PortRecord()); }

private:
    QList<PortRecord> i_rcrdPort_l;
};

} // namespace kelp::foundation
