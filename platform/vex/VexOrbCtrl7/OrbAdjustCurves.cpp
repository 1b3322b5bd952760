/*
 * Picks one preset path in the constructor, the colour adjust path first and the separation one
 * only when that is empty, parses the file into a key and value hash, and bakes it into two sets
 * of four 256-entry tables. After that the page code only looks up a table set by page kind. When
 * no path is found or no entry is read, the tables keep the identity they were initialised with.
 * Parsing and building are static and touch no object state, so they also work on a hash made
 * elsewhere.
 */
#include "OrbAdjustCurves.h"

#include <QtCore/QFile>

#include <algorithm>
#include <array>
#include <optional>

namespace kelp::vex::orb {

namespace {
namespace orbadjust {

const QString ADJUST_FILE = QStringLiteral("OrbAdjustCurves.cpp");

// The plane of each ink code, in plane order (C, M, Y, K).
constexpr int PLANE_INKS[4] = {1, 2, 3, 4};
const char *const DENSITY_NAMES[4] = {"Cyan", "Magenta", "Yellow", "Black"};

using Table = std::array<uchar, 256>;

// A stored curve of 256 values in 0 .. outMax as an 8-bit table; none when absent or broken.
std::optional<Table> table(const QHash<QString, QString> &preset, const QString &key, int outMax)
{
    const QString text = preset.value(key);
    if (text.isEmpty())
        return std::nullopt;
    const QStringList values = text.split(QLatin1Char(','));
    if (values.size() != 256)
        return std::nullopt;
    Table out{};
    for (int i = 0; i < 256; ++i) {
        bool ok = false;
        // One unparsable value drops the whole curve, while a number out of range is only clamped
        // below.
        const long long value = values.at(i).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        const long long clamped = std::clamp<long long>(value, 0, outMax);
        // Adding half of outMax rounds to nearest: with outMax 65535, 32768 gives 8388607 / 65535
        // = 128. With outMax 255 each value comes back unchanged.
        out[size_t(i)] = uchar((clamped * 255 + outMax / 2) / outMax);
    }
    return out;
}

QString inkKey(const char *prefix, int ink)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(ink, 4, 10, QLatin1Char('0'));
}

QString limitKey(int ink, int index)
{
    // The index comes before the ink in the key, the reverse of the parameters: ink 4, index 1
    // gives LimitCurve_01_0004.
    return QStringLiteral("LimitCurve_%1_%2").arg(index, 2, 10, QLatin1Char('0')).arg(ink, 4, 10,
                                                                                      QLatin1Char('0'));
}

int integer(const QHash<QString, QString> &preset, const QString &key)
{
    bool ok = false;
    const int value = preset.value(key).trimmed().toInt(&ok);
    // A missing key reads as an empty string, fails to parse and so counts as 0, which means no
    // change.
    return ok ? std::clamp(value, -50, 50) : 0;
}

} // namespace orbadjust
} // namespace

OrbAdjustCurves::OrbAdjustCurves(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit)
{
    const QString profile = print.queryDeviceProfile();
    QString path = edit.queryColorAdjustFilePath(profile);
    bool separation = false;
    if (path.isEmpty()) {
        path = edit.querySeparationAdjustFilePath(profile);
        separation = !path.isEmpty();
    }
    if (path.isEmpty())
        return;
    const QHash<QString, QString> preset = readPreset(path);
    // A file that opens but holds no usable entry ends here too.
    if (preset.isEmpty()) {
        cb->notifyLog(1, QStringLiteral("adjust preset %1 unreadable: no adjustment").arg(path),
                      orbadjust::ADJUST_FILE, __LINE__);
        return;
    }
    build(preset, separation, i_oVector, i_oPicture);
    cb->notifyLog(2, QStringLiteral("adjust preset %1 applied").arg(path), orbadjust::ADJUST_FILE,
                  __LINE__);
}

const OrbInkCurves &OrbAdjustCurves::forPage(OrbPageKind kind) const
{
    return kind == OrbPageKind::Vector ? i_oVector : i_oPicture;
}

QHash<QString, QString> OrbAdjustCurves::readPreset(const QString &path)
{
    QHash<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('!'))
            continue;
        const qsizetype equals = line.indexOf('=');
        // Skips lines with no equals sign or with nothing before it. The split is at the first
        // one, so a value may contain more.
        if (equals <= 0)
            continue;
        // A key that occurs twice keeps its last value.
        entries.insert(QString::fromLatin1(line.left(equals)).trimmed(),
                       QString::fromLatin1(line.mid(equals + 1)).trimmed());
    }
    return entries;
}

void OrbAdjustCurves::build(const QHash<QString, QString> &preset, bool separation,
                            OrbInkCurves &vector, OrbInkCurves &picture)
{
    vector = OrbInkCurves::identity();
    picture = OrbInkCurves::identity();
    // Presets of the newer profiles hold 16-bit curves and two-limit keys.
    const bool wide = preset.contains(orbadjust::limitKey(1, 1)) ||
                      preset.contains(orbadjust::inkKey("LinearCurve", 1)) ||
                      preset.contains(orbadjust::limitKey(4, 1));
    // One choice for the whole preset: it sets both the keys read below and the scale of their
    // values.
    const int outMax = wide ? 65535 : 255;
    const int total = separation ? 0 : orbadjust::integer(preset, QStringLiteral("g_TotalDensity"));
    for (size_t plane = 0; plane < 4; ++plane) {
        const int ink = separation ? 4 : orbadjust::PLANE_INKS[plane];
        std::optional<orbadjust::Table> first;
        if (!separation)
            first = wide ? orbadjust::table(preset, orbadjust::inkKey("LinearCurve", ink), outMax)
                         : orbadjust::table(preset, orbadjust::inkKey("GrayCurve", ink), outMax);
        const std::optional<orbadjust::Table> limit =
            wide ? orbadjust::table(preset, orbadjust::limitKey(ink, 1), outMax)
                 : orbadjust::table(preset, orbadjust::inkKey("LimitCurve", ink), outMax);
        const QString name = QLatin1String(orbadjust::DENSITY_NAMES[plane]);
        // Both terms lie in -50..50, so the percentage stays in 0..200: a total of 10 and r_Cyan
        // of -20 give 90.
        const int picturePercent =
            separation ? 100 : 100 + total + orbadjust::integer(preset, QStringLiteral("r_") + name);
        const int vectorPercent =
            separation ? 100 : 100 + total + orbadjust::integer(preset, QStringLiteral("v_") + name);
        for (int v = 0; v < 256; ++v) {
            int value = v;
            if (first)
                value = (*first)[size_t(value)];
            // The limit curve is indexed by the first curve's output, not by v, so the order of
            // the two steps matters.
            if (limit)
                value = (*limit)[size_t(value)];
            // At 90 percent 200 becomes 18050 / 100 = 180; at 150 percent it would be 300 and is
            // held at 255.
            picture.lut[plane][size_t(v)] = uchar(std::clamp((value * picturePercent + 50) / 100, 0, 255));
            vector.lut[plane][size_t(v)] = uchar(std::clamp((value * vectorPercent + 50) / 100, 0, 255));
        }
    }
    const OrbInkCurves plain = OrbInkCurves::identity();
    // Set from the finished tables, so a preset whose steps change nothing still counts as plain.
    picture.bIdentity = picture.lut == plain.lut;
    vector.bIdentity = vector.lut == plain.lut;
}

} // namespace kelp::vex::orb
