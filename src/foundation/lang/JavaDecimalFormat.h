// java.text.DecimalFormat over ICU: Java's patterns, the locale's symbols and Java's HALF_EVEN
// rounding of the exact binary value of a double. Value type; format() is const and may run on
// several threads at once, the setters need the object to themselves.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <concepts>
#include <cstdint>
#include <memory>

namespace kelp::foundation {

class JavaDecimalFormat {
public:
    // new DecimalFormat(pattern, DecimalFormatSymbols.getInstance(locale)); a pattern Java
    // rejects leaves the object invalid, and an invalid object formats to an empty text.
    explicit JavaDecimalFormat(const QString &pattern, const QLocale &locale = QLocale());
    // NumberFormat.getInstance / getIntegerInstance / getPercentInstance / getCurrencyInstance.
    static JavaDecimalFormat numberInstance(const QLocale &locale = QLocale());
    static JavaDecimalFormat integerInstance(const QLocale &locale = QLocale());
    static JavaDecimalFormat percentInstance(const QLocale &locale = QLocale());
    static JavaDecimalFormat currencyInstance(const QLocale &locale = QLocale());

    JavaDecimalFormat(const JavaDecimalFormat &other);
    JavaDecimalFormat &operator=(const JavaDecimalFormat &other);
    JavaDecimalFormat(JavaDecimalFormat &&other) noexcept;
    JavaDecimalFormat &operator=(JavaDecimalFormat &&other) noexcept;
    ~JavaDecimalFormat();

    bool isValid() const;
    QString toPattern() const;

    // Java's setters: raising the minimum raises the maximum and the other way round.
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setGroupingUsed(bool used);
    int getMinimumFractionDigits() const;
    int getMaximumFractionDigits() const;
    bool isGroupingUsed() const;

    // NumberFormat.format(double) and, for MessageFormat, Format.format(Object). Java sends the
    // first through an exact fast path for its default number and currency layouts; the second
    // always takes the general route, which rounds a lone 5 below 0.001 down (0.0005 with
    // three fraction digits: "0.001" and "0").
    QString format(double value) const;
    QString formatAsObject(double value) const;
    template <std::integral Integer> QString format(Integer value) const
    {
        return _formatLong(static_cast<std::int64_t>(value));
    }

private:
    struct Impl;
    explicit JavaDecimalFormat(std::unique_ptr<Impl> impl);
    QString _formatDouble(double value, bool generalPath) const;
    QString _formatLong(std::int64_t value) const;

    std::unique_ptr<Impl> i_pImpl;
};

} // namespace kelp::foundation
