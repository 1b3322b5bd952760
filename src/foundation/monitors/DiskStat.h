// One reading of the job drive: its letter, its size and its free space. A value type; the disk
// monitor keeps the current one under its lock and hands out copies.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class DiskStat {
public:
    DiskStat() = default;
    DiskStat(const QString &driveLetter, std::int64_t total)
        : i_sDriveLetter(driveLetter), i_lTotal(total)
    {
    }

    DiskStat clone() const { return *this; }
    void setFree(std::int64_t bytes) { i_lFree = bytes; }
    // Back to "not read yet".
    void resetStatus() { i_lFree = -1; }
    // true when there is no previous reading or the free space differs.
    bool isCapacityStatusChanged(const DiskStat *previous) const
    {
        return !previous || previous->i_lFree != i_lFree;
    }
    // Bytes of the drive; -1 when it could not be read.
    std::int64_t getTotal() const { return i_lTotal; }
    // Free bytes; -1 until read or when they could not be read.
    std::int64_t getFree() const { return i_lFree; }
    QString getDriveLetter() const { return i_sDriveLetter; }

    bool operator==(const DiskStat &) const = default;

private:
    QString i_sDriveLetter;
    std::int64_t i_lTotal = -1;
    std::int64_t i_lFree = -1;
};

} // namespace kelp::foundation
