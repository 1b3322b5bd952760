// Hands out job and layout keys: the local time "yyyyMMdd_HHmmss_SSS", taken again until the
// caller's test finds the key free, and never the same key twice for one folder in this
// process (so two intakes, copies or imports in one millisecond, with or without the
// controller's lock, cannot meet in one folder). Static; any thread. The clock is a test seam.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class QDateTime;

namespace kelp::jobstore {

class JobKeyClock {
public:
    // The key's form as stored folder names show it (Qt writes the milliseconds as "zzz").
    static constexpr const char *KEY_PATTERN = "yyyyMMdd_HHmmss_SSS";
    static constexpr int KEY_LENGTH = 19;

    using Clock = std::function<QDateTime()>;
    // taken: whether the key is in use (registered, or a folder of that name exists); it
    // throws when it cannot tell. scope: the folder the key will name a child of.
    using IsTaken = std::function<bool(const QString &key)>;

    // A fresh key, reserved under scope for the rest of the process. The exception of taken
    // passes through (no key).
    static QString nextKey(const QString &scope, const IsTaken &taken);
    // The time a key was made from (milliseconds dropped), none for a text that is no key.
    static std::optional<QDateTime> decodeKey(const QString &key);

    // Replaces the clock (nullptr: the system's local time); answers the previous one.
    static Clock setClock(Clock clock);

private:
    static QDateTime _now();
};

} // namespace kelp::jobstore
