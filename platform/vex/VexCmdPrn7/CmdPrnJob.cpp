/*
 * Turns a print document's settings into the text record of "key=value" lines, and separately
 * checks whether those settings are ones a printer can take. The check asks the document for its
 * values and answers with the first that falls outside its limits; the record writer asks for them
 * again and writes them as they are, without calling the check. Both convert margins to dots with
 * the resolutions passed in, so a check speaks for a record only when both get the same pair. The
 * record ends with the lines of the device adjustment preset, read from its file at each call, and
 * a preset that cannot be read adds none. Nothing is kept between calls.
 */
#include "CmdPrnJob.h"

#include "vex/VexPrintRanges.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace kelp::vex {
namespace {
namespace cmdprnjob {

const QString PRESET_EXTENSION = QStringLiteral(".properties");

// Gives the fewest digits that read back as the same double, with a point whatever the user's
// locale, so 2.5 becomes "2.5".
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// An absent list and an empty one both give empty text, so the record does not tell them apart.
QString list(const std::optional<QList<int>> &values)
{
    QStringList texts;
    for (int v : values.value_or(QList<int>()))
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

// A stored preset line's key or value without the escapes of a properties file.
QString unescaped(const QString &text)
{
    // A backslash is dropped and the character after it taken literally: "a\=b" gives "a=b" and a
    // doubled backslash gives one. A lone backslash at the very end has nothing to escape and
    // stays.
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain.trimmed();
}

// The preset's values in file order; none when the preset cannot be read.
QList<QPair<QString, QString>> presetValues(const QString &dir, const QString &file)
{
    QList<QPair<QString, QString>> values;
    // A name with a slash gives no values, as an empty one does, instead of reaching a file in
    // some other folder.
    if (dir.isEmpty() || file.isEmpty() || file.contains(QLatin1Char('/')))
        return values;
    QFile in(QDir(dir).filePath(file));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    for (const QByteArray &raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        // Finds the first "=" or ":" that is not escaped; a backslash skips the character after
        // it. In "a\:b=c" the colon at index 2 is passed over and eq becomes 4, which gives the
        // key "a:b" and the value "c".
        qsizetype eq = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (line.at(i) == QLatin1Char('=') || line.at(i) == QLatin1Char(':')) {
                eq = i;
                break;
            }
        }
        // Drops a line without a separator (-1) and one whose key is empty (0).
        if (eq <= 0)
            continue;
        const QString key = unescaped(line.left(eq));
        // Tested on the unescaped key, so an escaped spelling of these names is left out of the
        // record too.
        if (key.startsWith(QLatin1Char('_')) || key == QLatin1String("Removable"))
            continue;
        // A key that occurs twice is kept twice, in file order.
        values.append({key, unescaped(line.mid(eq + 1))});
    }
    return values;
}

bool lengthFits(double mm)
{
    return std::isfinite(mm) && mm >= 0.0 && mm <= VEX_MAX_LENGTH_MM;
}

// The limit is turned from millimetres into dots instead of the dots into millimetres, which
// avoids dividing by the resolution. At 254 dpi it is ten dots for each millimetre; at a
// resolution of 0 or below it is 0, so only a margin of 0 fits.
bool dotsFit(int dots, int dpi)
{
    return dots >= 0 && double(dots) <= VEX_MAX_LENGTH_MM / 25.4 * std::max(dpi, 0);
}

// Pass 0 is a document that names none (its query's answer for an absent pass): the printer
// takes its own. A pass named is one the device profile lists, when it lists any.
bool passFits(const IfVexPrint &print, int pass)
{
    if (pass == 0)
        return true;
    // This bound holds even for a pass the profile lists.
    if (pass < 1 || pass > VEX_MAX_PASS)
        return false;
    const QList<int> offered = print.queryDeviceProfilePasses();
    return offered.isEmpty() || offered.contains(pass);
}

} // namespace cmdprnjob
} // namespace

// Checks the pass first, then the ranged values, the margins and the feed, and stops at the first
// misfit, so a document with several bad values has only one named.
QString cmdPrnJobRefusedValue(const IfVexPrint &print, int dpiScan, int dpiFeed)
{
    using namespace cmdprnjob;
    const auto named = [](const char *key, const QString &value) {
        return QLatin1String(key) + QLatin1Char(' ') + value;
    };
    if (const int pass = print.queryPass(); !passFits(print, pass))
        return named("pass", QString::number(pass));
    struct Value {
        const char *key;
        int value;
    };
    // Every other value of vex/VexPrintRanges.h, in the record's order.
    const Value values[] = {
        {"direction", print.queryDirection()},
        {"overprint", print.queryOverprint()},
        {"scanDry", print.queryScanDry()},
        {"adsorbFan", print.queryAdsorbFan()},
        {"artworkDensity", print.queryArtworkDensity()},
        {"artworkQuality", print.queryArtworkQuality()},
        {"heaterStandbyMode", print.queryHeaterStandbyMode()},
        {"heaterStandbyTime", print.queryHeaterStandbyTime()},
        {"heaterOffMode", print.queryHeaterOffMode()},
        {"heaterOffTime", print.queryHeaterOffTime()},
        {"useHeadunit", print.queryUseHeadunit()},
        {"specialColorCompositionQuality", print.querySpecialColorCompositionQuality()},
        {"colorUvIllumination", print.queryColorUvIllumination()},
        {"clearPrintTimes", print.queryClearPrintTimes()},
        {"clearUvTimes", print.queryClearUvTimes()},
        {"dotSizeMode", print.queryDotSizeMode()},
    };
    // A key without an entry in the range table passes unchecked, so a key misspelt above would
    // quietly lose its check.
    for (const Value &v : values) {
        const VexPrintRange *range = vexPrintRangeOf(v.key);
        if (range && !vexPrintValueFits(*range, v.value))
            return named(v.key, QString::number(v.value));
    }
    // Each margin carries the resolution it was asked with, because its limit in dots depends on
    // it.
    struct Margin {
        const char *key;
        int dots;
        int dpi;
    };
    const Margin margins[] = {
        {"beforeMargin", print.queryBeforeMargin(dpiFeed), dpiFeed},
        {"afterMargin", print.queryAfterMargin(dpiFeed), dpiFeed},
        {"testPrintMarginScan", print.queryTestPrintMarginScan(dpiScan), dpiScan},
        {"testPrintMarginFeed", print.queryTestPrintMarginFeed(dpiFeed), dpiFeed},
    };
    for (const Margin &m : margins) {
        if (!dotsFit(m.dots, m.dpi))
            return named(m.key, QString::number(m.dots));
    }
    if (const double feed = print.queryAfterFeed(); !lengthFits(feed))
        return named("afterFeed", number(feed));
    return QString();
}

QByteArray cmdPrnJobText(const IfVexPrint &print, int dpiScan, int dpiFeed)
{
    using namespace cmdprnjob;
    QString preset = print.queryDeviceAdjustFile();
    // The full name is kept for opening the file, while the record shows it without the extension:
    // "Matte.properties" is written as "Matte".
    const QString file = preset;
    if (preset.endsWith(PRESET_EXTENSION))
        preset.chop(PRESET_EXTENSION.size());
    // The order here is the order of the record's lines.
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("pass"), QString::number(print.queryPass())},
        {QStringLiteral("direction"), QString::number(print.queryDirection())},
        {QStringLiteral("fastPrint"), flag(print.queryFastPrint())},
        {QStringLiteral("mediaCut"), flag(print.queryMediaCut())},
        {QStringLiteral("overprint"), QString::number(print.queryOverprint())},
        {QStringLiteral("scanDry"), QString::number(print.queryScanDry())},
        {QStringLiteral("adsorbFan"), QString::number(print.queryAdsorbFan())},
        {QStringLiteral("artworkDensity"), QString::number(print.queryArtworkDensity())},
        {QStringLiteral("artworkQuality"), QString::number(print.queryArtworkQuality())},
        {QStringLiteral("heaterStandbyMode"), QString::number(print.queryHeaterStandbyMode())},
        {QStringLiteral("heaterStandbyTime"), QString::number(print.queryHeaterStandbyTime())},
        {QStringLiteral("heaterOffMode"), QString::number(print.queryHeaterOffMode())},
        {QStringLiteral("heaterOffTime"), QString::number(print.queryHeaterOffTime())},
        {QStringLiteral("useHeadunit"), QString::number(print.queryUseHeadunit())},
        {QStringLiteral("deviceAdjustSet"), preset},
        {QStringLiteral("sendFfEveryPage"), flag(print.querySendFfEveryPage())},
        {QStringLiteral("beforeMargin"), QString::number(print.queryBeforeMargin(dpiFeed))},
        {QStringLiteral("afterMargin"), QString::number(print.queryAfterMargin(dpiFeed))},
        {QStringLiteral("afterFeed"), number(print.queryAfterFeed())},
        {QStringLiteral("afterSpaceFeed"), flag(print.queryAfterSpaceFeed())},
        {QStringLiteral("testPrintMarginScan"),
         QString::number(print.queryTestPrintMarginScan(dpiScan))},
        {QStringLiteral("testPrintMarginFeed"),
         QString::number(print.queryTestPrintMarginFeed(dpiFeed))},
        {QStringLiteral("specialColorCompositionQuality"),
         QString::number(print.querySpecialColorCompositionQuality())},
        {QStringLiteral("colorUvIrradiation"), QString::number(print.queryColorUvIrradiation())},
        {QStringLiteral("colorUvIllumination"), QString::number(print.queryColorUvIllumination())},
        {QStringLiteral("clearPrintTimes"), QString::number(print.queryClearPrintTimes())},
        {QStringLiteral("clearUvIrradiation"), QString::number(print.queryClearUvIrradiation())},
        {QStringLiteral("clearUvTimes"), QString::number(print.queryClearUvTimes())},
        {QStringLiteral("clearUvIllumination"), list(print.queryClearUvIllumination())},
        {QStringLiteral("dotSizeMode"), QString::number(print.queryDotSizeMode())},
        {QStringLiteral("dotSize"), list(print.queryDotSize())},
        {QStringLiteral("appSepCdInk"), QString::number(print.queryAppSepInkCode())},
        {QStringLiteral("ripSepCdInk"), QString::number(print.queryRipSepInkCode())},
    };
    QByteArray text;
    const auto line = [&text](const QString &key, const QString &value) {
        // A value never breaks its line.
        QString plain = value;
        // Each break character becomes one blank, so a carriage return with a line feed leaves
        // two.
        plain.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        text += (key + QLatin1Char('=') + plain + QLatin1Char('\n')).toUtf8();
    };
    for (const auto &[key, value] : values)
        line(key, value);
    // The prefix keeps the preset's keys apart from the print's own: a preset's "pass" is written
    // as "deviceAdjust.pass" and does not collide with the line "pass" above.
    for (const auto &[key, value] : presetValues(print.queryDeviceAdjustDir(), file))
        line(QStringLiteral("deviceAdjust.") + key, value);
    return text;
}

} // namespace kelp::vex
