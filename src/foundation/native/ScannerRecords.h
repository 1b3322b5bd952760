// The ordered list of scanner records the scanner library fills: it appends an empty record and
// then sets its values. Owned by its caller; one thread fills it, readers get copies of records.
#pragma once

#include "foundation/native/ScannerRecord.h"

#include "vex/VexScnCtrl7.h"

#include <QtCore/QList>

namespace kelp::foundation {

class ScannerRecords : public kelp::vex::IfVexScannerRecords {
public:
    static constexpr const char *KEY_SCANNER_NAME = "ScannerName";

    int size() const { return int(i_rcrdScanner_l.size()); }
    // Each stores the value in the record added last; ignored while there is none.
    void set(const QString &key, bool value) { set(key, QVariant(value)); }
    void set(const QString &key, const QVariant &value) override
    {
        if (!i_rcrdScanner_l.isEmpty())
            i_rcrdScanner_l.last().set(key, value);
    }
    void set(const QString &key, qint64 value) { set(key, QVariant(value)); }
    void set(const QString &key, int value) { set(key, QVariant(value)); }
    void set(const QString &key, double value) { set(key, QVariant(value)); }
    void set(const QString &key, const QString &value) { set(key, QVariant(value)); }
    void removeRecord(int index)
    {
        if (index >= 0 && index < i_rcrdScanner_l.size())
            i_rcrdScanner_l.removeAt(index);
    }
    // A copy of the record; an empty record for an index outside the list.
    ScannerRecord getRecord(int index) const { return i_rcrdScanner_l.value(index); }
    // The first record (an empty one when there is none).
    ScannerRecord getRecord() const { return getRecord(0); }
    void clear() { i_rcrdScanner_l.clear(); }
    void addRecord(const ScannerRecord &record) { i_rcrdScanner_l.append(record); }
    void addRecord() override { i_rcrdScanner_l.append(ScannerRecord()); }

private:
    QList<ScannerRecord> i_rcrdScanner_l;
};

} // namespace kelp::foundation
