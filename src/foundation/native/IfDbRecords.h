// The row list a profile-database query fills: the library opens a row with addRecord() and
// then stores each column with one set call, so every set writes into the row opened last.
// The settings store's DbRecords implements it. Filled and read on the calling thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class IfDbRecords {
public:
    virtual ~IfDbRecords() = default;

    virtual int size() const = 0;
    virtual void set(const QString &column, bool value) = 0;
    virtual void set(const QString &column, const QString &value) = 0;
    virtual void set(const QString &column, std::int64_t value) = 0;
    // month 1 to 12.
    virtual void set(const QString &column, int year, int month, int day, int hour, int minute,
                     int second) = 0;
    virtual void set(const QString &column, std::int32_t value) = 0;
    virtual void set(const QString &column, float value) = 0;
    virtual void set(const QString &column, double value) = 0;
    // Without it a literal would pick the boolean overload.
    void set(const QString &column, const char *value) { set(column, QString::fromUtf8(value)); }
    virtual void clear() = 0;
    virtual void addRecord() = 0;
};

} // namespace kelp::foundation
