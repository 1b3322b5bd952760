#include "foundation/logging/LogLevel.h"

#include <array>

namespace kelp::foundation {

namespace {

struct LevelText {
    const LogLevel *pLevel;
    const char *pJapanese;
};

// The Japanese display names of the Java runtime the stored logs were written with; other
// languages show the names themselves, like Java's root resource.
const std::array<LevelText, 9> &levelTexts()
{
    static const std::array<LevelText, 9> c_aText = {{
        {&LogLevel::OFF, "オフ"},
        {&LogLevel::SEVERE, "重大"},
        {&LogLevel::WARNING, "警告"},
        {&LogLevel::INFO, "情報"},
        {&LogLevel::CONFIG, "構成"},
        {&LogLevel::FINE, "詳細"},
        {&LogLevel::FINER, "詳細レベル (中)"},
        {&LogLevel::FINEST, "詳細レベル (高)"},
        {&LogLevel::ALL, "すべて"},
    }};
    return c_aText;
}

} // namespace

QString LogLevel::getLocalizedName(const QLocale &locale) const
{
    if (locale.language() == QLocale::Japanese) {
        for (const LevelText &text : levelTexts()) {
            if (text.pLevel->i_iValue == i_iValue)
                return QString::fromUtf8(text.pJapanese);
        }
    }
    return getName();
}

std::optional<LogLevel> LogLevel::findByName(const QString &name)
{
    for (const LevelText &text : levelTexts()) {
        if (name == QLatin1String(text.pLevel->i_pName))
            return *text.pLevel;
    }
    return std::nullopt;
}

} // namespace kelp::foundation
