#include "foundation/lang/NormalizeUtil.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <array>

namespace kelp::foundation {

namespace {

struct KanaPair {
    char16_t base;
    char16_t mark;
    char16_t composed;
};

// A fixed table rather than Unicode normalisation, which would also reorder and compose far more
// than kana; half-width kana are deliberately left alone. The first two pairs are the vertical
// repeat marks, which Unicode does not compose; the rest are exactly the canonical compositions
// with U+3099 (voiced) and U+309A (semi-voiced) in code-point order. No pair yields a character
// another pair consumes, so one pass gives what applying the pairs one after another gives.
constexpr std::array<KanaPair, 60> c_oKana_a{{
    {u'\u3031', u'\u3099', u'\u3032'}, // 〱 -> 〲
    {u'\u3033', u'\u3099', u'\u3034'}, // 〳 -> 〴
    {u'\u3046', u'\u3099', u'\u3094'}, // う -> ゔ
    {u'\u304B', u'\u3099', u'\u304C'}, // か -> が
    {u'\u304D', u'\u3099', u'\u304E'}, // き -> ぎ
    {u'\u304F', u'\u3099', u'\u3050'}, // く -> ぐ
    {u'\u3051', u'\u3099', u'\u3052'}, // け -> げ
    {u'\u3053', u'\u3099', u'\u3054'}, // こ -> ご
    {u'\u3055', u'\u3099', u'\u3056'}, // さ -> ざ
    {u'\u3057', u'\u3099', u'\u3058'}, // し -> じ
    {u'\u3059', u'\u3099', u'\u305A'}, // す -> ず
    {u'\u305B', u'\u3099', u'\u305C'}, // せ -> ぜ
    {u'\u305D', u'\u3099', u'\u305E'}, // そ -> ぞ
    {u'\u305F', u'\u3099', u'\u3060'}, // た -> だ
    {u'\u3061', u'\u3099', u'\u3062'}, // ち -> ぢ
    {u'\u3064', u'\u3099', u'\u3065'}, // つ -> づ
    {u'\u3066', u'\u3099', u'\u3067'}, // て -> で
    {u'\u3068', u'\u3099', u'\u3069'}, // と -> ど
    {u'\u306F', u'\u3099', u'\u3070'}, // は -> ば
    {u'\u306F', u'\u309A', u'\u3071'}, // は -> ぱ
    {u'\u3072', u'\u3099', u'\u3073'}, // ひ -> び
    {u'\u3072', u'\u309A', u'\u3074'}, // ひ -> ぴ
    {u'\u3075', u'\u3099', u'\u3076'}, // ふ -> ぶ
    {u'\u3075', u'\u309A', u'\u3077'}, // ふ -> ぷ
    {u'\u3078', u'\u3099', u'\u3079'}, // へ -> べ
    {u'\u3078', u'\u309A', u'\u307A'}, // へ -> ぺ
    {u'\u307B', u'\u3099', u'\u307C'}, // ほ -> ぼ
    {u'\u307B', u'\u309A', u'\u307D'}, // ほ -> ぽ
    {u'\u309D', u'\u3099', u'\u309E'}, // ゝ -> ゞ
    {u'\u30A6', u'\u3099', u'\u30F4'}, // ウ -> ヴ
    {u'\u30AB', u'\u3099', u'\u30AC'}, // カ -> ガ
    {u'\u30AD', u'\u3099', u'\u30AE'}, // キ -> ギ
    {u'\u30AF', u'\u3099', u'\u30B0'}, // ク -> グ
    {u'\u30B1', u'\u3099', u'\u30B2'}, // ケ -> ゲ
    {u'\u30B3', u'\u3099', u'\u30B4'}, // コ -> ゴ
    {u'\u30B5', u'\u3099', u'\u30B6'}, // サ -> ザ
    {u'\u30B7', u'\u3099', u'\u30B8'}, // シ -> ジ
    {u'\u30B9', u'\u3099', u'\u30BA'}, // ス -> ズ
    {u'\u30BB', u'\u3099', u'\u30BC'}, // セ -> ゼ
    {u'\u30BD', u'\u3099', u'\u30BE'}, // ソ -> ゾ
    {u'\u30BF', u'\u3099', u'\u30C0'}, // タ -> ダ
    {u'\u30C1', u'\u3099', u'\u30C2'}, // チ -> ヂ
    {u'\u30C4', u'\u3099', u'\u30C5'}, // ツ -> ヅ
    {u'\u30C6', u'\u3099', u'\u30C7'}, // テ -> デ
    {u'\u30C8', u'\u3099', u'\u30C9'}, // ト -> ド
    {u'\u30CF', u'\u3099', u'\u30D0'}, // ハ -> バ
    {u'\u30CF', u'\u309A', u'\u30D1'}, // ハ -> パ
    {u'\u30D2', u'\u3099', u'\u30D3'}, // ヒ -> ビ
    {u'\u30D2', u'\u309A', u'\u30D4'}, // ヒ -> ピ
    {u'\u30D5', u'\u3099', u'\u30D6'}, // フ -> ブ
    {u'\u30D5', u'\u309A', u'\u30D7'}, // フ -> プ
    {u'\u30D8', u'\u3099', u'\u30D9'}, // ヘ -> ベ
    {u'\u30D8', u'\u309A', u'\u30DA'}, // ヘ -> ペ
    {u'\u30DB', u'\u3099', u'\u30DC'}, // ホ -> ボ
    {u'\u30DB', u'\u309A', u'\u30DD'}, // ホ -> ポ
    {u'\u30EF', u'\u3099', u'\u30F7'}, // ワ -> ヷ
    {u'\u30F0', u'\u3099', u'\u30F8'}, // ヰ -> ヸ
    {u'\u30F1', u'\u3099', u'\u30F9'}, // ヱ -> ヹ
    {u'\u30F2', u'\u3099', u'\u30FA'}, // ヲ -> ヺ
    {u'\u30FD', u'\u3099', u'\u30FE'}, // ヽ -> ヾ
}};

bool isSoundMark(QChar c)
{
    return c.unicode() == 0x3099 || c.unicode() == 0x309A;
}

} // namespace

QString NormalizeUtil::getNormalizedString(const QString &text)
{
    // Language only: a Japanese title is composed whatever country the operator chose.
    if (QLocale().language() != QLocale::Japanese)
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i + 1 < text.size() && isSoundMark(text.at(i + 1))) {
            const char16_t mark = text.at(i + 1).unicode();
            const auto pair =
                std::find_if(c_oKana_a.begin(), c_oKana_a.end(), [&](const KanaPair &p) {
                    return p.base == c.unicode() && p.mark == mark;
                });
            if (pair != c_oKana_a.end()) {
                result.append(QChar(pair->composed));
                ++i;
                continue;
            }
        }
        result.append(c);
    }
    return result;
}

} // namespace kelp::foundation
