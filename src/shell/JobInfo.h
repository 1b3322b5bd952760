// One row of every job table: the values of the job's columns by column key, and the job's
// identity (its folder name, printer number and print method). A value type: tables, commands
// and enable checkers exchange copies, so a row read on any thread never changes under its reader.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QImage>

#include <optional>

namespace kelp::shell {

class JobInfo {
public:
    // Column keys; each is also the literal key of the column's title.
    static constexpr const char *PRINTER = "a102";
    static constexpr const char *GROUP = "c415";
    static constexpr const char *FILE = "c402";
    static constexpr const char *FORMAT = "c403";
    static constexpr const char *THUMB = "c404";
    static constexpr const char *STAT = "c830";
    static constexpr const char *FILESIZE = "u030";
    static constexpr const char *RIPDATA = "c413";
    static constexpr const char *DATE = "c829";
    static constexpr const char *CYCLE = "c407";
    static constexpr const char *METHOD = "c205";

    // The kind of value a column holds, which decides how rows compare and cells draw.
    enum class ValueType { Text, Image, Long, Integer, Date };

    JobInfo() = default;
    JobInfo(const QString &subDir, int printerNo, int method);

    // The stored value; an invalid QVariant when the key is absent.
    QVariant get(const QString &key) const { return i_val_m.value(key); }
    // An invalid (null) value is not stored.
    void put(const QString &key, const QVariant &value);
    bool containsKey(const QString &key) const { return i_val_m.contains(key); }
    void remove(const QString &key) { i_val_m.remove(key); }

    // The value as text; the empty text when absent.
    QString getString(const QString &key) const;
    // The value as that type; none when absent or of another kind.
    std::optional<qint64> getLong(const QString &key) const;
    std::optional<int> getInteger(const QString &key) const;
    std::optional<QDateTime> getDate(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<bool> getBoolean(const QString &key) const;
    // The decoded picture of an image or thumbnail value; a null image when absent.
    QImage getImage(const QString &key) const;

    QString getSubDir() const { return i_sSubDir; }
    int getPrinterNo() const { return i_nmPrn; }
    void setPrinterNo(int printerNo) { i_nmPrn = printerNo; }
    int getMethod() const { return i_idxMethod; }

    bool operator==(const JobInfo &other) const = default;

private:
    QHash<QString, QVariant> i_val_m;
    QString i_sSubDir;
    int i_nmPrn = 0;
    int i_idxMethod = 0;
};

} // namespace kelp::shell
