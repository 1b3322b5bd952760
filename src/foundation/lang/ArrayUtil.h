// Case-blind search in a text list and the comparison and copy of nested lists. Stateless; any
// thread.
//
// A nested list is a QVariantList whose elements may themselves hold QVariantLists at any depth;
// an invalid QVariant is an absent element or row.
#pragma once

#include <QtCore/QList>
#include <QtCore/QVariant>

class QString;

namespace kelp::foundation {

class ArrayUtil {
public:
    // Index of the first element equal to text without regard to case; -1 when none is (an
    // empty list included). Null texts match nothing, the searched one included.
    static qsizetype indexOfIgnoreCase(const QList<QString> &texts, const QString &text);

    // True when both have the same number of rows and each pair of rows is equal element by
    // element (ObjectUtil::equals; two absent elements or two absent rows are equal).
    static bool equals2d(const QVariantList &a, const QVariantList &b);

    // A copy in which every element holding a list is replaced by its own clone2d copy, at any
    // depth; other elements are copied as they are, so pointers in them still name the same
    // objects.
    static QVariantList clone2d(const QVariantList &a);
};

} // namespace kelp::foundation
