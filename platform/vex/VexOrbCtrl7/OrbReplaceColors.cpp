#include "OrbReplaceColors.h"

#include "OrbAdjustCurves.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <optional>

namespace kelp::vex::orb {

namespace {
namespace orbreplace {

const QString REPLACE_FILE = QStringLiteral("OrbReplaceColors.cpp");

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QList<int> numbers(const QString &text)
{
    QList<int> values;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<int> value = number(part);
        if (!value)
            return {};
        values.append(*value);
    }
    return values;
}

// The plane of an ink code (1 C, 2 M, 3 Y, 4 K); -1 for the inks this engine has no plane for.
int planeOf(int ink)
{
    return ink >= 1 && ink <= 4 ? ink - 1 : -1;
}

} // namespace orbreplace
} // namespace

OrbReplaceColors::OrbReplaceColors(IfVexCallback *cb, const IfVexPrint &print,
                                   const IfVexEdit &edit)
{
    const QString path =
        edit.queryColorReplaceFilePath(print.queryDeviceProfile(), print.querySpecialColorset());
    if (path.isEmpty())
        return;
    const QHash<QString, QString> preset = OrbAdjustCurves::readPreset(path);
    *this = fromPreset(preset);
    cb->notifyLog(isPlain() ? 1 : 2,
                  isPlain() ? QStringLiteral("replace preset %1 unreadable or empty: no replacement")
                                  .arg(path)
                            : QStringLiteral("replace preset %1 applied").arg(path),
                  orbreplace::REPLACE_FILE, __LINE__);
}

OrbReplaceColors OrbReplaceColors::fromPreset(const QHash<QString, QString> &preset)
{
    using orbreplace::number;
    using orbreplace::numbers;
    OrbReplaceColors replace;
    if (number(preset.value(QStringLiteral("ReplaceMode"))).value_or(0) == 1) {
        const int source = orbreplace::planeOf(
            number(preset.value(QStringLiteral("MonoColorSrc"))).value_or(0));
        for (const int ink : numbers(preset.value(QStringLiteral("MonoColorDst")))) {
            if (const int plane = orbreplace::planeOf(ink); plane >= 0)
                replace.i_aTarget[size_t(plane)] = true;
        }
        replace.i_bMono = source >= 0;
        replace.i_iSource = std::max(source, 0);
        return replace;
    }
    // "ColorValueToInk_NNNN=K,C,M,Y;a1,...,an", one amount per "MultiColorInk" code.
    const QList<int> inks = numbers(preset.value(QStringLiteral("MultiColorInk")));
    const int count = number(preset.value(QStringLiteral("ColorValueToInkCount"))).value_or(0);
    for (int i = 0; i < count; ++i) {
        const QString text =
            preset.value(QStringLiteral("ColorValueToInk_%1").arg(i, 4, 10, QLatin1Char('0')));
        const QStringList parts = text.split(QLatin1Char(';'));
        if (parts.size() != 2)
            continue;
        const QList<int> kcmy = numbers(parts.at(0));
        const QList<int> amounts = numbers(parts.at(1));
        if (kcmy.size() != 4 || amounts.size() != inks.size())
            continue;
        quint32 value = 0;
        for (const int channel : kcmy)
            value = (value << 8) | quint32(std::clamp(channel, 0, 255));
        std::array<uchar, 4> planes{};
        for (qsizetype k = 0; k < inks.size(); ++k) {
            if (const int plane = orbreplace::planeOf(inks.at(k)); plane >= 0)
                planes[size_t(plane)] = uchar(std::clamp(amounts.at(k), 0, 255));
        }
        replace.i_oColor.insert(value, planes);
    }
    return replace;
}

void OrbReplaceColors::apply(OrbCmykImage &image) const
{
    if (isPlain() || image.isNull())
        return;
    for (int y = 0; y < image.iHeight; ++y) {
        for (int x = 0; x < image.iWidth; ++x) {
            uchar *dot = image.at(x, y); // C, M, Y, K
            if (i_bMono) {
                const uchar value = dot[i_iSource];
                for (size_t plane = 0; plane < 4; ++plane)
                    dot[plane] = i_aTarget[plane] ? value : 0;
                continue;
            }
            const quint32 kcmy = (quint32(dot[3]) << 24) | (quint32(dot[0]) << 16) |
                                 (quint32(dot[1]) << 8) | quint32(dot[2]);
            const auto found = i_oColor.constFind(kcmy);
            if (found != i_oColor.constEnd())
                std::copy(found->begin(), found->end(), dot);
        }
    }
}

} // namespace kelp::vex::orb
