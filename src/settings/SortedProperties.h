// The key table of a text settings file: text keys to text values, stored in ascending key order
// in the java.util.Properties line format. Owned by its settings file object; every single
// operation is atomic, so any thread may read or set while another thread stores.
#pragma once

#include "foundation/lang/PropertiesCodec.h"

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QIODevice;

namespace kelp::settings {

class SortedProperties {
public:
    using Table = foundation::PropertiesCodec::Table;

    SortedProperties();
    SortedProperties(const SortedProperties &other);
    SortedProperties &operator=(const SortedProperties &other);

    // The value, or a null text when the key is missing.
    QString getProperty(const QString &key) const;
    // A null value is kept as an empty text: the file format cannot tell them apart.
    void setProperty(const QString &key, const QString &value);
    void remove(const QString &key);
    bool containsKey(const QString &key) const;
    void clear();
    int size() const;
    // A snapshot in ascending key order: later changes do not affect a walk over it.
    QStringList keys() const;
    Table getTable() const;

    // Merges the entries of data into the table (a key read replaces that key's value, a later
    // line for the same key wins). A malformed \uXXXX escape leaves the table as it was: false.
    bool load(const QByteArray &data);
    // The file content: "#" + header (none for a null header), then the sorted key=value lines.
    QByteArray store(const QString &header) const;
    // Writes store(header) to the device; false when the device took less than all of it.
    bool store(QIODevice &device, const QString &header) const;

    bool equals(const SortedProperties &other) const;
    // Changes with every change of the table (set, remove, clear, load, assignment) and is
    // never the same for two tables: equal numbers mean the same table, unchanged.
    quint64 revision() const;
    bool operator==(const SortedProperties &other) const { return equals(other); }

private:
    // The next revision of any table; called with the lock held.
    void _touch();

    mutable QMutex i_oLock;
    Table i_oTable;
    quint64 i_nRevision = 0;
};

} // namespace kelp::settings
