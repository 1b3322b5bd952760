// The rows of one profile-database answer, in the order the library added them. The caller makes
// it empty, the library fills it (addRecord, then one set per column into that row) and the
// caller reads the rows; clear() readies it for the next query. One thread at a time.
#pragma once

#include "foundation/native/IfDbRecords.h"

#include "settings/DbRecord.h"

#include <QtCore/QList>

namespace kelp::settings {

class DbRecords : public foundation::IfDbRecords {
public:
    DbRecords() = default;
    ~DbRecords() override;

    int size() const override { return int(i_rcrdDb_l.size()); }
    using foundation::IfDbRecords::set;
    void set(const QString &column, bool value) override;
    void set(const QString &column, const QString &value) override;
    void set(const QString &column, std::int64_t value) override;
    // Built in the local time zone, as the database's dates are wall-clock times.
    void set(const QString &column, int year, int month, int day, int hour, int minute,
             int second) override;
    void set(const QString &column, std::int32_t value) override;
    void set(const QString &column, float value) override;
    void set(const QString &column, double value) override;
    // Removes the first row equal to the given one.
    void removeRecord(const DbRecord &row);
    // std::out_of_range for an index outside the rows.
    const DbRecord &getRecord(int index) const;
    // The first row; std::out_of_range when there is none.
    const DbRecord &getRecord() const;
    void clear() override;
    void addRecord(const DbRecord &row);
    void addRecord() override;

private:
    // The row opened last; a set before any addRecord() opens one, so no value is lost.
    DbRecord &_lastRecord();

    QList<DbRecord> i_rcrdDb_l;
};

} // namespace kelp::settings
