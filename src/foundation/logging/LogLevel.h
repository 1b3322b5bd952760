// The levels of java.util.logging with their values and display names (Java's English and
// Japanese resources). An immutable value type; any thread.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class LogLevel {
public:
    static const LogLevel OFF;
    static const LogLevel SEVERE;
    static const LogLevel WARNING;
    static const LogLevel INFO;
    static const LogLevel CONFIG;
    static const LogLevel FINE;
    static const LogLevel FINER;
    static const LogLevel FINEST;
    static const LogLevel ALL;

    constexpr LogLevel() = default;

    constexpr int intValue() const { return i_iValue; }
    // The fixed upper-case name ("INFO").
    QString getName() const { return QString::fromLatin1(i_pName); }
    // Display name in the default locale: the name in English, Java's ja texts in Japanese.
    QString getLocalizedName() const { return getLocalizedName(QLocale()); }
    QString getLocalizedName(const QLocale &locale) const;

    // One of the nine standard names, compared exactly; nullopt for any other text.
    static std::optional<LogLevel> findByName(const QString &name);

    friend constexpr bool operator==(const LogLevel &a, const LogLevel &b)
    {
        return a.i_iValue == b.i_iValue;
    }

private:
    constexpr LogLevel(int value, const char *name) : i_iValue(value), i_pName(name) {}

    int i_iValue = 800;
    const char *i_pName = "INFO";
};

inline constexpr LogLevel LogLevel::OFF{0x7fffffff, "OFF"};
inline constexpr LogLevel LogLevel::SEVERE{1000, "SEVERE"};
inline constexpr LogLevel LogLevel::WARNING{900, "WARNING"};
inline constexpr LogLevel LogLevel::INFO{800, "INFO"};
inline constexpr LogLevel LogLevel::CONFIG{700, "CONFIG"};
inline constexpr LogLevel LogLevel::FINE{500, "FINE"};
inline constexpr LogLevel LogLevel::FINER{400, "FINER"};
inline constexpr LogLevel LogLevel::FINEST{300, "FINEST"};
inline constexpr LogLevel LogLevel::ALL{-0x7fffffff - 1, "ALL"};

} // namespace kelp::foundation
