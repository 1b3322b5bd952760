/*
 * Settles absence before looking at values, so two absent values match and an absent one counts as
 * null and zero. Tests on variants then go by the stored type, without converting texts to
 * numbers. Clean-up leaves it to the object to list its members to a walker.
 */
#include "foundation/lang/ObjectUtil.h"

#include "foundation/lang/CleanupFieldWalker.h"
#include "foundation/lang/IfCleanupFields.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

namespace kelp::foundation {

bool ObjectUtil::equals(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // QVariant's own == converts between numeric types, so without the type test int 1 would equal
    // qlonglong 1.
    return a.metaType() == b.metaType() && a == b;
}

bool ObjectUtil::equals(const QString &a, const QString &b)
{
    // QString's == takes null and "" as equal; here they differ.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

bool ObjectUtil::equalsIgnoreCase(const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ObjectUtil::isNull(const QVariant &value)
{
    if (!value.isValid())
        return true;
    // A stored 0 or false is therefore not null.
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    return false;
}

bool ObjectUtil::isZero(const QVariant &value)
{
    if (!value.isValid())
        return true;
    switch (value.typeId()) {
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong() == 0;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return value.toULongLong() == 0;
    case QMetaType::Float:
        return value.toFloat() == 0.0f;
    case QMetaType::Double:
        // -0.0 also counts as zero.
        return value.toDouble() == 0.0;
    default:
        // Texts, flags, characters (plain char and QChar, like Java's Character) and other
        // objects are not numbers, which the callers count as zero.
        return true;
    }
}

void ObjectUtil::cleanupField(IfCleanupFields *object)
{
    if (!object)
        return;
    // A new walker serves each call.
    CleanupFieldWalker walker;
    object->listCleanupFields(walker);
}

} // namespace kelp::foundation
