/*
 * Writes a special ink set into a preset's properties and reads it back, converting codes to and
 * from text. Writing goes through codeOf() and joinCodes(), reading through readInteger() and
 * parseCodes(). Unreadable text becomes an empty optional, which the preset-level readers turn
 * into 0 or an empty list.
 */
#include "printsettings/SpecialInksetKeys.h"

#include "printsettings/CurveCodec.h"

#include "settings/AbTextProperty.h"
#include "settings/SpecialInksetItem.h"

#include <QtCore/QStringList>

namespace kelp::printsettings {

void SpecialInksetKeys::setInkset(settings::AbTextProperty &preset,
                                  const std::optional<settings::SpecialInksetItem> &inkset)
{
    QList<int> codes;
    if (inkset) {
        for (const settings::InkItem &ink : inkset->getInks()) {
            // An ink without a code is left out of both list and count: three inks, one of them
            // without a code, are stored with a count of 2.
            if (ink.getCode())
                codes.append(*ink.getCode());
        }
    }
    preset.set(QString::fromLatin1(KEY_SPECIAL_INKSET), codeOf(inkset));
    preset.set(QString::fromLatin1(KEY_SPECIAL_INK_COUNT), int(codes.size()));
    preset.set(QString::fromLatin1(KEY_SPECIAL_INK), joinCodes(codes));
}

QList<int> SpecialInksetKeys::getSpInks(const settings::AbTextProperty &preset)
{
    return parseCodes(preset.getString(QString::fromLatin1(KEY_SPECIAL_INK)))
        .value_or(QList<int>());
}

QString SpecialInksetKeys::getSpecialInksetDesc(const settings::AbTextProperty &preset)
{
    return codeText(readInteger(preset, QString::fromLatin1(KEY_SPECIAL_INKSET)).value_or(0));
}

QString SpecialInksetKeys::codeText(int code)
{
    // Widened to 64 bits first, because the absolute value of the smallest int does not fit an
    // int. The sign is added after padding, so -7 gives -0007 and 12345 stays as it is.
    const QString digits = QString::number(qAbs(qint64(code)));
    const QString padded =
        digits.size() < 4 ? QString(4 - digits.size(), QLatin1Char('0')) + digits : digits;
    return code < 0 ? QLatin1Char('-') + padded : padded;
}

int SpecialInksetKeys::codeOf(const std::optional<settings::SpecialInksetItem> &inkset)
{
    return inkset ? inkset->getCode().value_or(0) : 0;
}

std::optional<QList<int>> SpecialInksetKeys::parseCodes(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QList<int> codes;
    for (QStringView element : QStringView(text).split(QLatin1Char(','))) {
        const std::optional<int> code = CurveCodec::parseInt(element);
        // One bad element rejects the whole list: "129,x" gives none, not a list with 129 alone.
        if (!code)
            return std::nullopt;
        codes.append(*code);
    }
    return codes;
}

QString SpecialInksetKeys::joinCodes(const QList<int> &codes)
{
    QStringList texts;
    for (int code : codes)
        texts.append(QString::number(code));
    return texts.join(QLatin1Char(','));
}

std::optional<int> SpecialInksetKeys::readInteger(const settings::AbTextProperty &preset,
                                                  const QString &key)
{
    const QString text = preset.getString(key);
    // A null string counts as a missing key and is not parsed; an empty but non-null one still
    // goes to parseInt().
    return text.isNull() ? std::nullopt : CurveCodec::parseInt(text);
}

} // namespace kelp::printsettings
