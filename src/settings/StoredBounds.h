// Whether a window's settings hold bounds (or a divider) the operator gave it, rather than the
// defaults the settings file starts with. Stateless.
#pragma once

#include <QtCore/QRect>

#include <optional>

class QString;

namespace kelp::settings {

class AbTextProperty;

class StoredBounds {
public:
    // The rectangle of the integer keys "X", "Y", "Width", "Height".
    static QRect of(const AbTextProperty &property);
    // false while "Width" and "Height" are missing or equal to what the defaults give.
    static bool isStored(const AbTextProperty &property);
    // false while key is missing or equal to what the defaults give.
    static bool isStored(const AbTextProperty &property, const QString &key);
    // The divider under key the operator left; none while isStored(property, key) is false.
    static std::optional<int> dividerOf(const AbTextProperty &property, const QString &key);
};

} // namespace kelp::settings
