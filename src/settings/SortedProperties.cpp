/*
 * Keeps a key table behind a mutex and stamps it with a revision number drawn from one
 * process-wide counter. A setter changes the table and takes the next revision under the same
 * lock, so a reader of revision() never sees a new table with an old number. Parsing and encoding
 * are left to PropertiesCodec. Where two tables are involved, the other one is copied first and
 * the locks are taken one after the other.
 */
#include "settings/SortedProperties.h"

#include <QtCore/QIODevice>
#include <QtCore/QMutexLocker>

#include <atomic>

namespace kelp::settings {

using foundation::PropertiesCodec;

namespace {

// Atomic because each table has its own lock, which does not order the increments of different
// tables.
std::atomic<quint64> g_nSortedRevision{0};

} // namespace

SortedProperties::SortedProperties()
{
    // An empty new table takes a number too; counting starts at 1, so 0 is no live revision.
    _touch();
}

SortedProperties::SortedProperties(const SortedProperties &other) : i_oTable(other.getTable())
{
    _touch();
}

void SortedProperties::_touch()
{
    i_nRevision = ++g_nSortedRevision;
}

quint64 SortedProperties::revision() const
{
    QMutexLocker lock(&i_oLock);
    return i_nRevision;
}

SortedProperties &SortedProperties::operator=(const SortedProperties &other)
{
    if (this != &other) {
        // Snapshot before locking: with both locks held, a = b and b = a on two threads could
        // deadlock.
        Table copy = other.getTable();
        QMutexLocker lock(&i_oLock);
        i_oTable.swap(copy);
        _touch();
    }
    return *this;
}

QString SortedProperties::getProperty(const QString &key) const
{
    QMutexLocker lock(&i_oLock);
    const auto found = i_oTable.constFind(key);
    return found == i_oTable.constEnd() ? QString() : found.value();
}

void SortedProperties::setProperty(const QString &key, const QString &value)
{
    QMutexLocker lock(&i_oLock);
    i_oTable.insert(key, value.isNull() ? QString(QLatin1String("")) : value);
    _touch();
}

void SortedProperties::remove(const QString &key)
{
    QMutexLocker lock(&i_oLock);
    // Removing a missing key changes nothing, so the revision stays.
    if (i_oTable.remove(key))
        _touch();
}

bool SortedProperties::containsKey(const QString &key) const
{
    QMutexLocker lock(&i_oLock);
    return i_oTable.contains(key);
}

void SortedProperties::clear()
{
    QMutexLocker lock(&i_oLock);
    i_oTable.clear();
    _touch();
}

int SortedProperties::size() const
{
    QMutexLocker lock(&i_oLock);
    return int(i_oTable.size());
}

QStringList SortedProperties::keys() const
{
    QMutexLocker lock(&i_oLock);
    return i_oTable.keys();
}

SortedProperties::Table SortedProperties::getTable() const
{
    QMutexLocker lock(&i_oLock);
    return i_oTable;
}

bool SortedProperties::load(const QByteArray &data)
{
    // Parsed before the lock is taken, so readers are not held up and a failed parse has touched
    // nothing.
    std::optional<Table> read = PropertiesCodec::read(data);
    if (!read)
        return false;
    QMutexLocker lock(&i_oLock);
    // The usual load goes into an empty table: the parsed one is taken as it is.
    if (i_oTable.isEmpty())
        i_oTable = std::move(*read);
    else
        for (auto entry = read->constBegin(); entry != read->constEnd(); ++entry)
            i_oTable.insert(entry.key(), entry.value());
    _touch();
    return true;
}

QByteArray SortedProperties::store(const QString &header) const
{
    // The lock is held for the whole encoding so a concurrent set never shows half-applied.
    QMutexLocker lock(&i_oLock);
    return PropertiesCodec::write(i_oTable, header);
}

bool SortedProperties::store(QIODevice &device, const QString &header) const
{
    const QByteArray bytes = store(header);
    return device.write(bytes) == bytes.size();
}

bool SortedProperties::equals(const SortedProperties &other) const
{
    if (this == &other)
        return true;
    const Table theirs = other.getTable();
    QMutexLocker lock(&i_oLock);
    return i_oTable == theirs;
}

} // namespace kelp::settings
