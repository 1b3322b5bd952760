// One row of a colour replacement table: the texts of its cells by column key, and the colour
// it stands for (a spot index, a packed KCMY value or gradation key, or neither for a preset
// entry named by a colour that is not in the job). A value; rows are built on the table's
// worker as plain data and handed to the GUI thread by copy.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <optional>
#include <utility>

namespace kelp::color {

class ReplaceInfo {
public:
    // Column keys.
    static constexpr const char *SPOT = "r104";         // the colour name
    static constexpr const char *INPUT = "c815";        // the colour on the page
    static constexpr const char *OUTPUT = "c816";       // its replacement
    static constexpr const char *OUTPUT_UPPER = "r301"; // gradation: start amounts
    static constexpr const char *OUTPUT_LOWER = "r302"; // gradation: end amounts

    ReplaceInfo() = default;
    ReplaceInfo(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy)
        : i_idxSpot(spotIndex), i_vlKcmy(kcmy)
    {
    }

    std::optional<int> getSpotIndex() const { return i_idxSpot; }
    std::optional<std::int32_t> getKcmy() const { return i_vlKcmy; }

    // A row identified by a positive spot index matches that index; with the spot index none
    // or 0 a row without spot index whose colour value equals kcmy matches; a negative index,
    // or neither a spot index nor a colour value, matches nothing.
    bool isMatch(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy) const;

    // Sets the cell, replacing a cell of the same key.
    void put(const QString &key, const QVariant &value);
    void put(const char *key, const QVariant &value) { put(QString::fromLatin1(key), value); }
    void remove(const QString &key);
    bool containsKey(const QString &key) const { return _find(key) >= 0; }
    // The cell's value; an invalid variant when the cell is absent.
    QVariant get(const QString &key) const;
    void clear() { i_oCell.clear(); }
    bool isEmpty() const { return i_oCell.isEmpty(); }

    // The cell as that type: none (a null text, an invalid date) when the cell is absent or
    // holds another type.
    QString getString(const QString &key) const;
    QString getString(const char *key) const { return getString(QString::fromLatin1(key)); }
    std::optional<qint64> getLong(const QString &key) const;
    std::optional<int> getInteger(const QString &key) const;
    std::optional<float> getFloat(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    QDateTime getDate(const QString &key) const;
    std::optional<bool> getBoolean(const QString &key) const;

    // Drops the replacement cells ("c816", "r301", "r302").
    void clearInkData();

    // Equal colour and the same cells, in whatever order they were put.
    bool operator==(const ReplaceInfo &other) const;

private:
    qsizetype _find(const QString &key) const;

    // A row has a handful of cells: a short list, not a hash table (whose first block alone
    // is kilobytes, and a table lists thousands of rows).
    QList<std::pair<QString, QVariant>> i_oCell;
    std::optional<int> i_idxSpot;
    std::optional<std::int32_t> i_vlKcmy;
};

} // namespace kelp::color
