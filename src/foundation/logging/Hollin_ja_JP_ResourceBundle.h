// The vendor table of Hollin in Japanese (Japan): the vendor's own words for some terms and
// its ASCII forms of full-width punctuation, applied to every text of the parent table.
// Immutable; any thread.
#pragma once

#include "foundation/logging/AbVendorResourceBundle.h"

namespace kelp::foundation {

class Hollin_ja_JP_ResourceBundle final : public AbVendorResourceBundle {
public:
    explicit Hollin_ja_JP_ResourceBundle(std::shared_ptr<const ResourceBundle> parent);

    // The replacements in the order they are applied: first the vendor's words, then the
    // single-character substitutions.
    struct Replacement {
        const char16_t *pFrom;
        const char16_t *pTo;
    };
    static const Replacement WORD_REPLACEMENTS[3];
    static const Replacement CHARACTER_REPLACEMENTS[19];

    // text with every replacement applied, each over the whole text from left to right and
    // searching on after the text it put in.
    static QString rewrite(const QString &text);

protected:
    std::optional<QString> handleGetObject(const QString &key) const override;
    QString _getBundleName() const override
    {
        return QStringLiteral("rip.localize.Hollin_ja_JP_ResourceBundle");
    }
};

} // namespace kelp::foundation
