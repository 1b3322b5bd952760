// Kana composition of job titles: only under a Japanese default locale, and exactly the table's
// pairs: the Unicode kana compositions plus the vertical repeat marks.
#include "foundation/lang/NormalizeUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

const QLocale c_oJapan(QLocale::Japanese, QLocale::Japan);

QString pair(char16_t base, char16_t mark)
{
    return QString(QChar(base)) + QChar(mark);
}

TEST(NormalizeUtil, ComposesOnlyUnderJapanese)
{
    const QString ka = pair(u'か', 0x3099);
    {
        test::ScopedDefaultLocale japanese(c_oJapan);
        EXPECT_EQ(NormalizeUtil::getNormalizedString(ka), QStringLiteral("が"));
    }
    EXPECT_EQ(NormalizeUtil::getNormalizedString(ka), ka) << "en_US leaves the pair";
    {
        test::ScopedDefaultLocale japaneseElsewhere(
            QLocale(QLocale::Japanese, QLocale::UnitedStates));
        EXPECT_EQ(NormalizeUtil::getNormalizedString(ka), QStringLiteral("が"))
            << "the language decides, not the country";
    }
}

TEST(NormalizeUtil, VerticalRepeatMarksAreJoinedAlthoughUnicodeIsNot)
{
    test::ScopedDefaultLocale japanese(c_oJapan);
    const struct {
        char16_t base;
        char16_t composed;
    } marks[] = {{0x3031, 0x3032}, {0x3033, 0x3034}};
    for (const auto &m : marks) {
        SCOPED_TRACE(int(m.base));
        const QString text = pair(m.base, 0x3099);
        EXPECT_EQ(text.normalized(QString::NormalizationForm_C), text);
        EXPECT_EQ(NormalizeUtil::getNormalizedString(text), QString(QChar(m.composed)));
    }
}

// Every kana letter and mark followed by either sound mark composes exactly when Unicode
// composes it, so the table has no gap, no extra pair and no wrong result. Half-width kana
// (which Unicode does not compose either) stay apart.
TEST(NormalizeUtil, KanaTableIsExactlyTheUnicodeCompositions)
{
    test::ScopedDefaultLocale japanese(c_oJapan);
    for (char16_t base = 0x3040; base <= 0x30FF; ++base) {
        if (base == 0x3031 || base == 0x3033)
            continue; // the repeat marks, checked above
        for (char16_t mark : {u'\u3099', u'\u309A'}) {
            const QString text = pair(base, mark);
            const QString unicode = text.normalized(QString::NormalizationForm_C);
            const QString expected = unicode.size() == 1 ? unicode : text;
            EXPECT_EQ(NormalizeUtil::getNormalizedString(text), expected)
                << std::hex << "U+" << int(base) << " U+" << int(mark);
        }
    }
    for (const QString &halfWidth : {QStringLiteral("ｶﾞ"), pair(u'ｶ', 0x3099)})
        EXPECT_EQ(NormalizeUtil::getNormalizedString(halfWidth), halfWidth);
}

TEST(NormalizeUtil, ComposesInsideATitleAndLeavesStrayMarks)
{
    test::ScopedDefaultLocale japanese(c_oJapan);
    const QString title = QStringLiteral("ホ") + QChar(0x309A) + QStringLiteral("スター_か") +
                          QChar(0x3099) + QChar(0x3099) + QStringLiteral(".ps");
    EXPECT_EQ(NormalizeUtil::getNormalizedString(title),
              QStringLiteral("ポスター_が") + QChar(0x3099) + QStringLiteral(".ps"));
    const QString stray = QString(QChar(0x3099)) + QStringLiteral("a") + QChar(0x309A);
    EXPECT_EQ(NormalizeUtil::getNormalizedString(stray), stray);
    EXPECT_EQ(NormalizeUtil::getNormalizedString(QString()), QString());
}

} // namespace
} // namespace kelp::foundation
