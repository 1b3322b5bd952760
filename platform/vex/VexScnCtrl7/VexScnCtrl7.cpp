// Stand-in of the scanner library. The scanners are simulated: KELP_SCANNERS names them
// (separated by commas; set but empty means none is connected), two by default. Each "scan"
// lays the same test manuscript on the glass, a colour chart of KELP_SCANNER_MANUSCRIPT
// millimetres ("297x210" by default): a white sheet with a grid of ink and mixed-colour patches
// and a gray wedge along its lower edge. Images are rendered at the size asked for, and a point
// measures the sRGB colour of the chart there as Lab (D50). Every operation can be made to fail
// with the failure switch ("VexScnCtrl7.startScan", ...), or to throw as a faulty scanner driver
// would ("VexScnCtrl7.startScan:throw": a std::runtime_error naming the operation). Calls may
// come from several threads; one lock keeps the scanner state.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexScnCtrl7.h"

#include <QtCore/QStringList>

#include <algorithm>

#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace kelp::vex {
namespace {

// Computes scans from a formula instead of reading a device. startScan fixes the sheet's size,
// after which the image, point and size methods answer until the scanner is closed, cleaned up or
// swapped for another index. Both the image and the point measurement get their colours from
// chartColour, which depends only on position and sheet size, so they agree with each other. The
// environment is read anew when scanners are listed or a scan starts, not when the library is
// initialized.
const QString c_sScnLibrary = QStringLiteral("VexScnCtrl7");

constexpr int ERR_SCN_INFO = 0x2e1;
constexpr int ERR_SCN_SCAN = 0x2e2;
constexpr int ERR_SCN_SIZE = 0x2e3;
constexpr int ERR_SCN_IMAGE = 0x2e4;
constexpr int ERR_SCN_POINT = 0x2e5;
// Bounds the rendering to 20000 by 20000 pixels, with one row of at most 60000 bytes held at a
// time.
constexpr int MAX_LONGER_EDGE = 20000;

struct ScnRgb {
    int r;
    int g;
    int b;
};

// The chart's patches, row by row: the inks, their two-ink mixtures, then tints and grays.
constexpr int CHART_COLUMNS = 6;
constexpr int CHART_ROWS = 3;
// The two counts fix the array's size. If they grow without new colours being added, the remaining
// patches silently become {0, 0, 0}, which is black.
constexpr std::array<ScnRgb, CHART_COLUMNS * CHART_ROWS> c_rgbPatch{{
    {0, 174, 239},   {236, 0, 140},   {255, 242, 0},   {35, 31, 32},   {237, 28, 36},
    {0, 166, 81},    {46, 49, 146},   {247, 148, 29},  {0, 114, 188},  {141, 198, 63},
    {102, 45, 145},  {198, 156, 109}, {128, 128, 128}, {191, 191, 191}, {64, 64, 64},
    {153, 217, 234}, {245, 173, 206}, {255, 249, 174},
}};

QStringList scannerNames()
{
    if (!qEnvironmentVariableIsSet("KELP_SCANNERS"))
        return {QStringLiteral("Kelp Chart Scanner A4"), QStringLiteral("Kelp Chart Scanner A3")};
    QStringList names;
    // Blank parts are dropped before numbering, so "A, ,B" gives two scanners and B has index 1.
    for (const QString &name : qEnvironmentVariable("KELP_SCANNERS").split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    return names;
}

// The manuscript's size: "<width>x<height>" in millimetres, both positive; else A4 landscape.
void manuscriptSize(double &width, double &height)
{
    // The defaults are set first, so each way out leaves a usable size. One bad half rejects both:
    // "420xabc" gives 297 by 210, not 420 by 210. An unset variable splits into one part and also
    // ends with the defaults.
    width = 297.0;
    height = 210.0;
    const QStringList parts =
        qEnvironmentVariable("KELP_SCANNER_MANUSCRIPT").split(QLatin1Char('x'));
    if (parts.size() != 2)
        return;
    bool okW = false;
    bool okH = false;
    const double w = parts.at(0).toDouble(&okW);
    const double h = parts.at(1).toDouble(&okH);
    if (okW && okH && w > 0 && h > 0 && w < 10000 && h < 10000) {
        width = w;
        height = h;
    }
}

// The chart's colour at (u, v) millimetres from the image's origin.
ScnRgb chartColour(double u, double v, double width, double height)
{
    // For a sheet of 297 by 210 the margin is 12.6 mm and the wedge begins at 168 mm. The lower
    // margin is only half as wide, so the wedge ends at 203.7 mm.
    const double margin = std::min(width, height) * 0.06;
    const double wedgeTop = height * 0.8;
    if (u < margin || u > width - margin || v < margin || v > height - margin / 2)
        return {255, 255, 255};
    if (v >= wedgeTop) {
        // The margin test above keeps u within the wedge, so the result stays in 0 to 255. On the
        // 297 mm sheet the wedge is 271.8 mm long, and u = 80.55 gives 63.75, rounded to 64.
        const int gray = int(std::lround(255.0 * (u - margin) / (width - 2 * margin)));
        return {gray, gray, gray};
    }
    const double cellW = (width - 2 * margin) / CHART_COLUMNS;
    const double cellH = (wedgeTop - margin * 1.5) / CHART_ROWS;
    // At the right margin the division can reach 6, one past the last column, so the column is
    // clamped. The row is not: on the 210 mm sheet the patches end at 161.7 mm, and a row of 3
    // means the white strip above the wedge.
    const int column = std::clamp(int((u - margin) / cellW), 0, CHART_COLUMNS - 1);
    const int row = int((v - margin) / cellH);
    if (row >= CHART_ROWS)
        return {255, 255, 255};
    // A thin white gap between the patches.
    const double inU = u - margin - column * cellW;
    // The gap is cut from the left and top of each cell only. At (120, 80) on the 297 by 210
    // sheet, cells measure 45.3 by 49.7 mm, giving column 2 and row 1; the point lies 16.8 and
    // 17.7 mm into the cell, clear of the gap, and takes patch 8, {0, 114, 188}.
    const double inV = v - margin - row * cellH;
    if (inU < cellW * 0.06 || inV < cellH * 0.06)
        return {255, 255, 255};
    return c_rgbPatch.at(std::size_t(row * CHART_COLUMNS + column));
}

double srgbToLinear(int channel)
{
    const double c = channel / 255.0;
    // The sRGB curve is a straight line near black and a power above it: channel 10 (0.0392) still
    // falls on the line, channel 11 (0.0431) on the power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Near zero a straight line replaces the cube root, whose slope would grow without limit. The
    // two branches meet at epsilon, where both give 6/29.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

// sRGB to CIE Lab under D50 (the ICC's Bradford-adapted sRGB matrix).
void rgbToLab(const ScnRgb &rgb, double &l, double &a, double &b)
{
    const double r = srgbToLinear(rgb.r);
    const double g = srgbToLinear(rgb.g);
    const double bl = srgbToLinear(rgb.b);
    // X and Z are divided by the D50 white point; Y needs no division because its white is 1.
    // White therefore gives 1 in all three, hence L = 100 with a and b at 0 apart from rounding.
    const double x = (0.4360747 * r + 0.3850649 * g + 0.1430804 * bl) / 0.96422;
    const double y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * bl;
    const double z = (0.0139322 * r + 0.0971045 * g + 0.7141733 * bl) / 0.82521;
    const double fx = labF(x);
    const double fy = labF(y);
    const double fz = labF(z);
    l = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

class VexScnCtrl7 final : public IfVexScnCtrl7 {
public:
    int initialize(IfVexCallback *) override { return VEX_SUCCESS; }
    void cleaning() override
    {
        std::scoped_lock guard(i_oLock);
        // The chosen scanner index survives, and so do the size fields, which count for nothing
        // while this flag is false.
        i_bScanned = false;
    }

    int startScan(IfVexCallback *cb) override
    {
        std::scoped_lock guard(i_oLock);
        if (const int forced = _forced(cb, QStringLiteral("startScan"), ERR_SCN_SCAN))
            return forced;
        // The index is checked here and not in setScannerIndex, which accepts any number, because
        // the list of names may differ by the time of the scan. A failed start leaves an earlier
        // scan in place.
        if (i_iScanner < 0 || i_iScanner >= scannerNames().size()) {
            _report(cb, ERR_SCN_SCAN, QStringLiteral("no scanner %1").arg(i_iScanner));
            return VEX_FAILED;
        }
        manuscriptSize(i_dWidth, i_dHeight);
        i_bScanned = true;
        return VEX_SUCCESS;
    }

    void setScannerIndex(IfVexCallback *, int index) override
    {
        std::scoped_lock guard(i_oLock);
        // Choosing the same scanner again keeps the scan; only a real change discards it.
        if (index != i_iScanner)
            i_bScanned = false;
        i_iScanner = index;
    }

    int getScannerPointMeasure(IfVexCallback *cb, double xMm, double yMm, const int *,
                               double &l, double &a, double &b) override
    {
        std::scoped_lock guard(i_oLock);
        if (const int forced = _forced(cb, QStringLiteral("getScannerPointMeasure"), ERR_SCN_POINT))
            return forced;
        // The range is written as a negated "inside" test so that a NaN coordinate is refused too.
        // On failure l, a and b are left as they were.
        if (!i_bScanned || !(xMm >= 0 && xMm <= i_dWidth && yMm >= 0 && yMm <= i_dHeight)) {
            _report(cb, ERR_SCN_POINT, QStringLiteral("(%1, %2)").arg(xMm).arg(yMm));
            return VEX_FAILED;
        }
        // Measured points run from the opposite corner to the image, as if the sheet were turned
        // by 180 degrees. On a 297 by 210 sheet, (177, 130) reads the chart at (120, 80).
        rgbToLab(chartColour(i_dWidth - xMm, i_dHeight - yMm, i_dWidth, i_dHeight), l, a, b);
        return VEX_SUCCESS;
    }

    int getScannerInfo(IfVexCallback *cb, const IfVexEnv &, IfVexScannerRecords &records) override
    {
        std::scoped_lock guard(i_oLock);
        if (const int forced = _forced(cb, QStringLiteral("getScannerInfo"), ERR_SCN_INFO))
            return forced;
        // Records come in the order of scannerNames, so a record's position is the index to pass
        // to setScannerIndex. No scan is needed, and an empty list still succeeds.
        for (const QString &name : scannerNames()) {
            records.addRecord();
            records.set(QStringLiteral("ScannerName"), name);
        }
        return VEX_SUCCESS;
    }

    int getScannerImage(IfVexCallback *cb, int longerEdge, const double *trim,
                        IfVexScannerImage &image) override
    {
        std::scoped_lock guard(i_oLock);
        if (const int forced = _forced(cb, QStringLiteral("getScannerImage"), ERR_SCN_IMAGE))
            return forced;
        double left = 0.0;
        double top = 0.0;
        double width = i_dWidth;
        double height = i_dHeight;
        // trim must point to four values in millimetres: left, top, width and height. Null means
        // the whole sheet.
        if (trim) {
            left = trim[0];
            top = trim[1];
            width = trim[2];
            height = trim[3];
        }
        // The tiny allowance lets a trim that reaches the edge pass despite rounding in the sum.
        // Requiring a positive width and height also keeps the division for the scale below from
        // dividing by zero.
        const bool inside = left >= 0 && top >= 0 && width > 0 && height > 0 &&
                            left + width <= i_dWidth + 1e-9 && top + height <= i_dHeight + 1e-9;
        if (!i_bScanned || longerEdge <= 0 || longerEdge > MAX_LONGER_EDGE || !inside) {
            _report(cb, ERR_SCN_IMAGE, QStringLiteral("%1").arg(longerEdge));
            return VEX_FAILED;
        }
        // A 297 by 210 sheet with a longer edge of 1000 gives a scale of 3.367, hence 1000 by 707
        // pixels at 86 dpi. The lower limit of 1 keeps a very thin trim from losing its short side
        // altogether.
        const double scale = longerEdge / std::max(width, height); // pixels per millimetre
        const int pixelsW = std::max(1, int(std::lround(width * scale)));
        const int pixelsH = std::max(1, int(std::lround(height * scale)));
        const int dpi = int(std::lround(scale * 25.4));
        image.notifyImegeSize(dpi, dpi, pixelsW, pixelsH);
        QByteArray row(pixelsW * 3, '\0');
        for (int y = 0; y < pixelsH; ++y) {
            // Adding a half samples the middle of the pixel; without it the picture would shift by
            // half a pixel. The trim's offset is added here, while chartColour still gets the full
            // sheet size, so a trimmed image shows the same patches as the whole one.
            const double v = top + (y + 0.5) / scale;
            for (int x = 0; x < pixelsW; ++x) {
                const ScnRgb rgb = chartColour(left + (x + 0.5) / scale, v, i_dWidth, i_dHeight);
                // Pixels are stored blue first, three bytes each, with no padding at the end of
                // the row.
                row[3 * x] = char(rgb.b);
                row[3 * x + 1] = char(rgb.g);
                row[3 * x + 2] = char(rgb.r);
            }
            image.notifyImegeData(0, y, pixelsW, row);
        }
        return VEX_SUCCESS;
    }

    int getManuscriptSize(IfVexCallback *cb, double &widthMm, double &heightMm) override
    {
        std::scoped_lock guard(i_oLock);
        if (const int forced = _forced(cb, QStringLiteral("getManuscriptSize"), ERR_SCN_SIZE))
            return forced;
        if (!i_bScanned) {
            _report(cb, ERR_SCN_SIZE, QString());
            return VEX_FAILED;
        }
        widthMm = i_dWidth;
        heightMm = i_dHeight;
        return VEX_SUCCESS;
    }

    void closeScanner(IfVexCallback *) override
    {
        std::scoped_lock guard(i_oLock);
        i_bScanned = false;
    }

private:
    static int _forced(IfVexCallback *cb, const QString &operation, int detail)
    {
        // The throwing form is looked up first, so it wins over an ordinary forced result. Callers
        // ask before changing anything, and their scoped lock is released as the exception passes,
        // so the scanner stays usable afterwards.
        if (vexFailEntries().contains(c_sScnLibrary + QLatin1Char('.') + operation +
                                      QLatin1String(":throw")))
            throw std::runtime_error("simulated scanner fault in " + operation.toStdString());
        return vexForcedResultReported(cb, c_sScnLibrary, operation, detail,
                                       QStringLiteral(__FILE__));
    }
    static void _report(IfVexCallback *cb, int detail, const QString &add)
    {
        cb->notifyError(vexErrorId(detail, VEX_ERR_CODE_NONE, VEX_ERR_INFO_TEXT), 0, add,
                        QStringLiteral(__FILE__), __LINE__);
    }

    std::mutex i_oLock;
    int i_iScanner = 0;
    bool i_bScanned = false;
    // The size is in millimetres and is set only by startScan; read it only while i_bScanned is
    // true.
    double i_dWidth = 0.0;
    double i_dHeight = 0.0;
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexScnCtrl7)
