// Box of one text that may be absent, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <QtCore/QString>

namespace kelp::foundation {

class STRING final : public AbValueBox<QString> {
public:
    STRING() = default;

    // A null QString is Java's null: the box becomes empty again.
    void setString(const QString &value)
    {
        _store(value.isNull() ? std::nullopt : std::optional<QString>(value));
    }
    // A null QString while the box is empty.
    QString getString() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator== (an empty box
    // differs from one holding the empty text).
    bool equals(const STRING *other) const
    {
        return other == this || (other && *this == *other);
    }
    STRING clone() const { return *this; }

    bool operator==(const STRING &) const = default;
};

} // namespace kelp::foundation
