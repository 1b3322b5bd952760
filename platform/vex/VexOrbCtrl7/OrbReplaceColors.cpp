/*
 * Reads a colour replace preset's key and text pairs into one of two rules, then rewrites a page's
 * dots by it. fromPreset fills either the mono-colour members or the table of packed colour
 * values, and apply picks its path by i_bMono. Text that doesn't parse drops an entry or leaves
 * the object plain rather than raising an error. apply changes no member, so one object can serve
 * several pages.
 */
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

// Blank or non-numeric text gives no value rather than 0, so each caller picks its own default
// with value_or.
std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// All or nothing: one bad part empties the whole list, while empty parts are skipped. "10,,20"
// gives two values and "10,x,20" none, so the size checks in fromPreset then turn down a damaged
// entry.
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

// A special ink's code: one byte, not a process ink.
bool isSpecial(int ink)
{
    return ink > 4 && ink <= 255;
}

} // namespace orbreplace
} // namespace

OrbReplaceColors::OrbReplaceColors(IfVexCallback *cb, const IfVexPrint &print,
                                   const IfVexEdit &edit)
{
    const QString path =
        edit.queryColorReplaceFilePath(print.queryDeviceProfile(), print.querySpecialColorset());
    // Without a path the object stays plain and nothing is logged.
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
    // A missing or unreadable mode counts as 0 and so takes the multi-colour path.
    if (number(preset.value(QStringLiteral("ReplaceMode"))).value_or(0) == 1) {
        const int source = orbreplace::planeOf(
            number(preset.value(QStringLiteral("MonoColorSrc"))).value_or(0));
        for (const int ink : numbers(preset.value(QStringLiteral("MonoColorDst")))) {
            if (const int plane = orbreplace::planeOf(ink); plane >= 0)
                replace.i_aTarget[size_t(plane)] = true;
            else if (orbreplace::isSpecial(ink) && !replace.i_oMonoSpecial_l.contains(ink))
                replace.i_oMonoSpecial_l.append(ink);
        }
        // Without a usable source channel this stays false, and as the mono path never fills
        // i_oColor, the result is plain.
        replace.i_bMono = source >= 0;
        // Keeps the index within the dot's four bytes even when planeOf gave -1.
        replace.i_iSource = std::max(source, 0);
        return replace;
    }
    // "ColorValueToInk_NNNN=K,C,M,Y;a1,...,an", one amount per "MultiColorInk" code.
    const QList<int> inks = numbers(preset.value(QStringLiteral("MultiColorInk")));
    // This list must be complete before the entries are read: each entry's special amounts are
    // sized and indexed by it.
    for (const int ink : inks)
        if (orbreplace::isSpecial(ink) && !replace.i_oSpecial_l.contains(ink))
            replace.i_oSpecial_l.append(ink);
    const int count = number(preset.value(QStringLiteral("ColorValueToInkCount"))).value_or(0);
    for (int i = 0; i < count; ++i) {
        // The index is padded to four digits: entry 7 is read from "ColorValueToInk_0007". A
        // missing key gives empty text, which splits into one part and is skipped below.
        const QString text =
            preset.value(QStringLiteral("ColorValueToInk_%1").arg(i, 4, 10, QLatin1Char('0')));
        const QStringList parts = text.split(QLatin1Char(';'));
        if (parts.size() != 2)
            continue;
        const QList<int> kcmy = numbers(parts.at(0));
        const QList<int> amounts = numbers(parts.at(1));
        // Amounts pair with inks by position, so a different count would put them on the wrong
        // inks.
        if (kcmy.size() != 4 || amounts.size() != inks.size())
            continue;
        // The first channel, K, ends up in the top byte: "0,255,0,0" packs to 0x00FF0000. apply
        // must build its key in the same order.
        quint32 value = 0;
        for (const int channel : kcmy)
            value = (value << 8) | quint32(std::clamp(channel, 0, 255));
        Entry entry;
        entry.special.fill(0, replace.i_oSpecial_l.size());
        for (qsizetype k = 0; k < inks.size(); ++k) {
            const auto amount = uchar(std::clamp(amounts.at(k), 0, 255));
            if (const int plane = orbreplace::planeOf(inks.at(k)); plane >= 0) {
                entry.process[size_t(plane)] = amount;
            } else if (const qsizetype s = replace.i_oSpecial_l.indexOf(inks.at(k)); s >= 0) {
                entry.special[s] = std::max(entry.special.at(s), amount);
            }
        }
        // A later entry with the same colour value replaces the earlier one.
        replace.i_oColor.insert(value, entry);
    }
    return replace;
}

// In multi-colour mode an ink that has amount 0 in each entry is left out; in mono-colour mode the
// inks are returned without looking at amounts.
QList<int> OrbReplaceColors::laidSpecialInks() const
{
    if (i_bMono)
        return i_oMonoSpecial_l;
    QList<int> laid;
    for (qsizetype s = 0; s < i_oSpecial_l.size(); ++s) {
        for (const Entry &entry : i_oColor) {
            if (entry.special.at(s) > 0) {
                laid.append(i_oSpecial_l.at(s));
                break;
            }
        }
    }
    return laid;
}

void OrbReplaceColors::apply(OrbCmykImage &image, OrbReplacedSpecial *special,
                             QByteArray *replaced) const
{
    // Both outputs are cleared before the early return, so a plain preset or null image leaves no
    // results from an earlier page in them.
    if (special)
        *special = OrbReplacedSpecial();
    if (replaced)
        replaced->clear();
    if (isPlain() || image.isNull())
        return;
    if (replaced)
        *replaced = QByteArray(qsizetype(image.iWidth) * image.iHeight, '\0');
    const QList<int> &specialInks = i_bMono ? i_oMonoSpecial_l : i_oSpecial_l;
    // The special planes this page takes, in the order of specialInks.
    QList<OrbReplacedSpecial::Plane *> planes;
    if (special && !specialInks.isEmpty()) {
        special->iWidth = image.iWidth;
        const qsizetype dots = qsizetype(image.iWidth) * image.iHeight;
        for (const int ink : specialInks) {
            OrbReplacedSpecial::Plane &plane = special->planes[ink];
            plane.taken = QByteArray(dots, '\0');
            plane.amount = QByteArray(dots, '\0');
        }
        // Pointers are taken in a second pass because inserting into a QHash can move its values.
        for (const int ink : specialInks)
            planes.append(&special->planes[ink]);
    }
    for (int y = 0; y < image.iHeight; ++y) {
        for (int x = 0; x < image.iWidth; ++x) {
            uchar *dot = image.at(x, y); // C, M, Y, K
            const qsizetype index = qsizetype(y) * image.iWidth + x;
            if (i_bMono) {
                // Copied first, since the loop below may overwrite the source: with C at 200 as
                // source and M the only target, C becomes 0 before M is set to 200.
                const uchar value = dot[i_iSource];
                for (size_t plane = 0; plane < 4; ++plane)
                    dot[plane] = i_aTarget[plane] ? value : 0;
                if (replaced)
                    (*replaced)[index] = 1;
                for (OrbReplacedSpecial::Plane *plane : planes) {
                    plane->taken[index] = 1;
                    plane->amount[index] = char(value);
                }
                continue;
            }
            // The dot is stored C, M, Y, K but the key has K on top, so the bytes 255, 0, 0, 0
            // give 0x00FF0000 as in fromPreset.
            const quint32 kcmy = (quint32(dot[3]) << 24) | (quint32(dot[0]) << 16) |
                                 (quint32(dot[1]) << 8) | quint32(dot[2]);
            // Only an exact match counts; a dot one step off in a channel keeps its inks and its 0
            // marks.
            const auto found = i_oColor.constFind(kcmy);
            if (found == i_oColor.constEnd())
                continue;
            std::copy(found->process.begin(), found->process.end(), dot);
            if (replaced)
                (*replaced)[index] = 1;
            // planes and the entry's special amounts both follow i_oSpecial_l, so s means the same
            // ink in each. planes is empty when the caller passed no special.
            for (qsizetype s = 0; s < planes.size(); ++s) {
                planes.at(s)->taken[index] = 1;
                planes.at(s)->amount[index] = char(found->special.at(s));
            }
        }
    }
}

} // namespace kelp::vex::orb
