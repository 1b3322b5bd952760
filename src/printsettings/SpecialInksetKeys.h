// The keys with which the special colour and colour replace presets record the special ink set
// they were made for ("SpecialInkset", "SpecialInkCount", "SpecialInk"), and the text forms
// shared by the presets and their registries: a set code as at least four digits, ink-code
// lists joined by ",". Stateless; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace kelp::settings {
class AbTextProperty;
class SpecialInksetItem;
} // namespace kelp::settings

namespace kelp::printsettings {

class SpecialInksetKeys {
public:
    static constexpr const char *KEY_SPECIAL_INKSET = "SpecialInkset";
    static constexpr const char *KEY_SPECIAL_INK_COUNT = "SpecialInkCount";
    static constexpr const char *KEY_SPECIAL_INK = "SpecialInk";

    // Stores the set's code, ink count and ink codes; 0, 0 and "" without a set.
    static void setInkset(settings::AbTextProperty &preset,
                          const std::optional<settings::SpecialInksetItem> &inkset);
    // The codes of "SpecialInk"; empty when the key is missing, empty or not a list of
    // integers.
    static QList<int> getSpInks(const settings::AbTextProperty &preset);
    // The stored "SpecialInkset" as at least four digits (0000 when missing or unreadable).
    static QString getSpecialInksetDesc(const settings::AbTextProperty &preset);
    // "{0,number,####0000}": at least four digits, zero-padded, no grouping.
    static QString codeText(int code);
    // The set's code; 0 without a set or code.
    static int codeOf(const std::optional<settings::SpecialInksetItem> &inkset);
    // Decimal integers joined by ","; none when the text is empty or any element is no integer.
    static std::optional<QList<int>> parseCodes(const QString &text);
    static QString joinCodes(const QList<int> &codes);
    // The integer under key; none when missing or no integer (nothing logged).
    static std::optional<int> readInteger(const settings::AbTextProperty &preset,
                                          const QString &key);

private:
    SpecialInksetKeys() = delete;
};

} // namespace kelp::printsettings
