/*
 * Stores a row as a sorted map from column name to QVariant, where the variant's exact type is the
 * column's type. Typed getters check that type and never convert. For the bean form the row is
 * split into one map per value type, and reading it back merges those maps into a single row
 * again. The text form and equality walk the same sorted map.
 */
#include "settings/DbRecord.h"

#include "settings/BeanClass.h"
#include "settings/SortedProperties.h"

#include "foundation/lang/JavaDateFormat.h"
#include "foundation/lang/JavaNumber.h"

namespace kelp::settings {

namespace {

// The bean form keeps one map per value type, since a bean-XML map holds values of one type.
struct TypedMap {
    // Ties a bean property name to the QVariant type it collects and the bean kind its values are
    // written as.
    const char *name;
    int typeId;
    BeanKind kind;
};

// Each type handed to put() needs an entry here: a value of another type would appear in none of
// the maps and be missing from the bean form.
constexpr TypedMap c_aTypedMap[] = {
    {"booleans", QMetaType::Bool, BeanKind::Boolean},
    {"dates", QMetaType::QDateTime, BeanKind::Date},
    {"doubles", QMetaType::Double, BeanKind::Double},
    {"floats", QMetaType::Float, BeanKind::Float},
    {"integers", QMetaType::Int, BeanKind::Integer},
    {"longs", QMetaType::LongLong, BeanKind::Long},
    {"strings", QMetaType::QString, BeanKind::String},
};

// Builds the property for one value type. Its getter picks the row's columns of that type, and its
// setter replaces just those. The lambdas capture the entry by value, so they do not depend on the
// argument's lifetime.
BeanProperty typedProperty(const TypedMap &typed)
{
    return BeanProperty{
        QString::fromLatin1(typed.name),
        BeanType::map(BeanType::of(BeanKind::String), BeanType::of(typed.kind)),
        [typed](const Bean &bean) -> QVariant {
            const auto &record = static_cast<const DbRecord &>(bean);
            BeanMap map;
            for (const QString &column : record.keys()) {
                const QVariant value = record.get(column);
                if (value.typeId() != typed.typeId)
                    continue;
                // Float values travel as double. The widening is exact, so the setter's narrowing
                // gives back the same float.
                map.append({QVariant(column), typed.typeId == QMetaType::Float
                                                  ? QVariant(double(value.toFloat()))
                                                  : value});
            }
            return QVariant::fromValue(map);
        },
        [typed](Bean &bean, const QVariant &value) {
            auto &record = static_cast<DbRecord &>(bean);
            // Only columns of this type are dropped, so maps set earlier for other types survive:
            // setting "integers" replaces an int Pass but leaves a text MediaName. keys() returns
            // a separate list, which makes removing inside the loop possible.
            for (const QString &column : record.keys()) {
                if (record.get(column).typeId() == typed.typeId)
                    record.remove(column);
            }
            for (const auto &[column, stored] : value.value<BeanMap>()) {
                // An invalid variant has no type; stored, it would make a column that is present
                // but that every typed getter rejects.
                if (!stored.isValid())
                    continue;
                if (typed.typeId == QMetaType::Float)
                    record.put(column.toString(), QVariant(float(stored.toDouble())));
                else
                    record.put(column.toString(), stored);
            }
        }};
}

QString typeName(const QVariant &value)
{
    return QString::fromLatin1(value.typeName());
}

} // namespace

DbRecord::~DbRecord() = default;

const BeanClass &DbRecord::dbRecordClass()
{
    static const BeanClass c_oClass = [] {
        QList<BeanProperty> properties;
        for (const TypedMap &typed : c_aTypedMap)
            properties.append(typedProperty(typed));
        return BeanClass(QString::fromLatin1(JAVA_NAME),
                         [] { return std::make_unique<DbRecord>(); }, properties);
    }();
    return c_oClass;
}

void DbRecord::put(const QString &column, const QVariant &value)
{
    // A second put for a column replaces both value and type, so a column has one type at a time.
    i_oValue_m[column] = value;
}

QVariant DbRecord::get(const QString &column) const
{
    const auto found = i_oValue_m.find(column);
    return found == i_oValue_m.end() ? QVariant() : found->second;
}

bool DbRecord::containsKey(const QString &column) const
{
    return i_oValue_m.count(column) != 0;
}

void DbRecord::remove(const QString &column)
{
    i_oValue_m.erase(column);
}

QStringList DbRecord::keys() const
{
    QStringList names;
    for (const auto &entry : i_oValue_m)
        names.append(entry.first);
    return names;
}

SortedProperties DbRecord::getTextFormattedProperties() const
{
    SortedProperties text;
    const foundation::JavaDateFormat dateFormat = foundation::JavaDateFormat::dateTimeInstance(
        foundation::JavaDateFormat::Style::Medium, foundation::JavaDateFormat::Style::Medium);
    for (const auto &[column, value] : i_oValue_m) {
        switch (value.typeId()) {
        case QMetaType::Bool:
            text.setProperty(column, value.toBool() ? QStringLiteral("true")
                                                    : QStringLiteral("false"));
            break;
        case QMetaType::Double:
            text.setProperty(column, foundation::JavaNumber::toString(value.toDouble()));
            break;
        case QMetaType::Float:
            // Passed on as a float, because widened to double 0.1f would be 0.10000000149011612.
            text.setProperty(column, foundation::JavaNumber::toString(value.toFloat()));
            break;
        case QMetaType::QDateTime:
            text.setProperty(column, dateFormat.format(value.toDateTime()));
            break;
        // Takes texts and both integer types; QVariant writes integers in plain decimal, so 720
        // becomes "720".
        default:
            text.setProperty(column, value.toString());
            break;
        }
    }
    return text;
}

// The type must match exactly: an int column holding 8 makes getLong throw instead of widening it.
// The reference points into the map, so it lasts only until the column is removed or the row goes
// away.
const QVariant &DbRecord::_typed(const QString &column, int typeId, const char *type) const
{
    const auto found = i_oValue_m.find(column);
    if (found == i_oValue_m.end())
        throw ColumnError(QStringLiteral("column %1 is absent").arg(column).toStdString());
    if (found->second.typeId() != typeId)
        throw ColumnError(QStringLiteral("column %1 holds %2, not %3")
                              .arg(column, typeName(found->second), QString::fromLatin1(type))
                              .toStdString());
    return found->second;
}

QString DbRecord::getString(const QString &column) const
{
    // Absence has to be answered before _typed, which would throw for it. Dates do the same; the
    // number and boolean getters have no null to return and let it throw.
    if (!containsKey(column))
        return QString();
    return _typed(column, QMetaType::QString, "text").toString();
}

std::int64_t DbRecord::getLong(const QString &column) const
{
    return _typed(column, QMetaType::LongLong, "long").toLongLong();
}

std::int32_t DbRecord::getInteger(const QString &column) const
{
    return _typed(column, QMetaType::Int, "int").toInt();
}

float DbRecord::getFloat(const QString &column) const
{
    return _typed(column, QMetaType::Float, "float").toFloat();
}

double DbRecord::getDouble(const QString &column) const
{
    return _typed(column, QMetaType::Double, "double").toDouble();
}

QDateTime DbRecord::getDate(const QString &column) const
{
    if (!containsKey(column))
        return QDateTime();
    return _typed(column, QMetaType::QDateTime, "date").toDateTime();
}

bool DbRecord::getBoolean(const QString &column) const
{
    return _typed(column, QMetaType::Bool, "boolean").toBool();
}

bool DbRecord::equals(const DbRecord &other) const
{
    // With equal sizes one end check covers both iterators, and since both maps are sorted, equal
    // rows have the same column at each step.
    if (i_oValue_m.size() != other.i_oValue_m.size())
        return false;
    auto mine = i_oValue_m.begin();
    auto theirs = other.i_oValue_m.begin();
    for (; mine != i_oValue_m.end(); ++mine, ++theirs) {
        // Types are compared before values because QVariant's own comparison converts numbers and
        // would call int 1 and long 1 equal.
        if (mine->first != theirs->first || mine->second.typeId() != theirs->second.typeId()
            || mine->second != theirs->second)
            return false;
    }
    return true;
}

} // namespace kelp::settings
