/*
 * Collects database answers row by row: addRecord() opens a row and each set() writes one column
 * into the last one. The set() overloads differ in the QVariant type they store, which decides the
 * DbRecord getter that can read the column later.
 */
#include "settings/DbRecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <stdexcept>

namespace kelp::settings {

DbRecords::~DbRecords() = default;

DbRecord &DbRecords::_lastRecord()
{
    if (i_rcrdDb_l.isEmpty())
        i_rcrdDb_l.append(DbRecord());
    return i_rcrdDb_l.last();
}

void DbRecords::set(const QString &column, bool value)
{
    _lastRecord().put(column, QVariant(value));
}

void DbRecords::set(const QString &column, const QString &value)
{
    _lastRecord().put(column, QVariant(value));
}

void DbRecords::set(const QString &column, std::int64_t value)
{
    // The cast fixes the stored type at LongLong, the one getLong accepts, even where std::int64_t
    // is a plain long.
    _lastRecord().put(column, QVariant(qlonglong(value)));
}

// Fields are added in turn from 1 January, so no month end cuts the day short: 2023, month 2, day
// 31 goes to 1 February, then 30 days on to 3 March.
void DbRecords::set(const QString &column, int year, int month, int day, int hour, int minute,
                    int second)
{
    // Like Java's lenient Calendar: a time outside its range rolls over into the next field.
    const QDateTime at = QDateTime(QDate(year, 1, 1), QTime(0, 0))
                             .addMonths(month - 1)
                             .addDays(day - 1)
                             .addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
    _lastRecord().put(column, QVariant(at));
}

void DbRecords::set(const QString &column, std::int32_t value)
{
    _lastRecord().put(column, QVariant(int(value)));
}

void DbRecords::set(const QString &column, float value)
{
    _lastRecord().put(column, QVariant(value));
}

void DbRecords::set(const QString &column, double value)
{
    _lastRecord().put(column, QVariant(value));
}

void DbRecords::removeRecord(const DbRecord &row)
{
    for (qsizetype i = 0; i < i_rcrdDb_l.size(); ++i) {
        if (i_rcrdDb_l[i].equals(row)) {
            // Returning at once leaves further equal rows in place.
            i_rcrdDb_l.removeAt(i);
            return;
        }
    }
}

const DbRecord &DbRecords::getRecord(int index) const
{
    if (index < 0 || index >= i_rcrdDb_l.size())
        throw std::out_of_range("no row " + std::to_string(index));
    return i_rcrdDb_l[index];
}

const DbRecord &DbRecords::getRecord() const
{
    return getRecord(0);
}

void DbRecords::clear()
{
    i_rcrdDb_l.clear();
}

void DbRecords::addRecord(const DbRecord &row)
{
    // The copy becomes the last row, so a following set() writes into it.
    i_rcrdDb_l.append(row);
}

void DbRecords::addRecord()
{
    i_rcrdDb_l.append(DbRecord());
}

} // namespace kelp::settings
