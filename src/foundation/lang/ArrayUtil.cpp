/*
 * Searches texts without regard to case and compares and copies nested lists, leaving the
 * comparison of elements to ObjectUtil. Comparison opens rows one level deep, whereas the copy
 * recurses as deep as lists are nested.
 */
#include "foundation/lang/ArrayUtil.h"

#include "foundation/lang/ObjectUtil.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace kelp::foundation {

namespace {

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList;
}

bool rowsEqual(const QVariant &a, const QVariant &b)
{
    // Unless both sides are lists the pair is compared as whole values, which also covers absent
    // rows.
    if (!isList(a) || !isList(b))
        return ObjectUtil::equals(a, b);
    const QVariantList rowA = a.toList();
    const QVariantList rowB = b.toList();
    if (rowA.size() != rowB.size())
        return false;
    for (qsizetype i = 0; i < rowA.size(); ++i) {
        if (!ObjectUtil::equals(rowA.at(i), rowB.at(i)))
            return false;
    }
    return true;
}

} // namespace

qsizetype ArrayUtil::indexOfIgnoreCase(const QList<QString> &texts, const QString &text)
{
    if (text.isNull())
        return -1;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString &element = texts.at(i);
        if (!element.isNull() && element.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ArrayUtil::equals2d(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!rowsEqual(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

QVariantList ArrayUtil::clone2d(const QVariantList &a)
{
    QVariantList copy;
    copy.reserve(a.size());
    // The clone is wrapped in a QVariant so that append adds it as one element; a bare
    // QVariantList would have its elements appended singly.
    for (const QVariant &element : a)
        copy.append(isList(element) ? QVariant(clone2d(element.toList())) : element);
    return copy;
}

} // namespace kelp::foundation
