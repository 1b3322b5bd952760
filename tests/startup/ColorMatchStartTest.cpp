// Colour matching end to end on `make run`'s demo installation (model 010501, File port): a
// chart of RGB and CMYK patches (neutrals, pure primaries and secondaries, the full overprint
// of every ink, ordinary colours) made here is spooled through the hot folder, RIPped and
// printed; each patch's share of inked dots on every plate of the decoded print is compared
// with Little CMS's own transform of the patch's colour from the job's input profile to its
// device profile with the job's intent, worked out here with the library and the profile files
// of the installation (never with the program's conversion):
// - a table of jobs that takes every intent, both RGB and both CMYK input profiles and both
//   four-ink device profiles at least once, each row changing one value of the first, so each
//   change moves the patches outside the printing gamut as the library moves them;
// - the same picture as a JPEG, a TIFF and inside a PDF prints the same inks, a gray picture
//   too (as the same gray in RGB does).
// The jobs keep the colour-adjust list's standard entry (no preset), whose curves are the
// device profile's own and so already inside its ICC profile.
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace kelp::startuptest::colormatch {
namespace {

using Inks = std::array<double, 4>; // C M Y K, 0..255
using Cmyk = std::array<uchar, 4>;

// Dots a patch side at 360 dpi; six patches a row.
constexpr int PATCH = 40;
constexpr int COLUMNS = 6;
constexpr int PATCHES = 12;
constexpr int DPI = 360;

// RGB: neutrals, the pure primaries and secondaries (outside any printing gamut) and colours
// well inside it.
const QRgb RGB_CHART[PATCHES] = {
    qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(64, 64, 64),
    qRgb(255, 0, 0),   qRgb(0, 255, 0),     qRgb(0, 0, 255),     qRgb(0, 255, 255),
    qRgb(255, 0, 255), qRgb(255, 255, 0),   qRgb(200, 150, 120), qRgb(90, 140, 200),
};
// CMYK: no ink, the pure inks, a neutral, the full overprint of every ink and of two (beyond any
// printer's ink limit) and ordinary colours.
const Cmyk CMYK_CHART[PATCHES] = {
    Cmyk{0, 0, 0, 0},       Cmyk{255, 0, 0, 0},     Cmyk{0, 255, 0, 0},       Cmyk{0, 0, 255, 0},
    Cmyk{0, 0, 0, 255},     Cmyk{128, 128, 128, 0}, Cmyk{255, 255, 255, 255}, Cmyk{255, 255, 0, 0},
    Cmyk{40, 180, 220, 20}, Cmyk{200, 30, 60, 90},  Cmyk{0, 0, 0, 128},       Cmyk{100, 60, 0, 30},
};
// Gray: black, white, the mid-tones and the light and dark ends.
const uchar GRAY_CHART[PATCHES] = {0, 255, 128, 64, 192, 16, 240, 32, 96, 160, 224, 200};
// The patches outside the printing gamut.
constexpr int RGB_OUT_OF_GAMUT[] = {4, 5, 6, 7, 8, 9};
constexpr int CMYK_OUT_OF_GAMUT[] = {6, 7};

// 2 % and 1 % of full ink.
constexpr double MATCH_TOLERANCE = 255 * 0.02;
constexpr double ROUTE_TOLERANCE = 255 * 0.01;

// One patch block's dots: rows of six patches, the colour of patch i from colour(i).
template <class Colour> QByteArray chartDots(int channels, const Colour &colour)
{
    const int width = COLUMNS * PATCH, height = PATCHES / COLUMNS * PATCH;
    QByteArray dots(qsizetype(width) * height * channels, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = colour((y / PATCH) * COLUMNS + x / PATCH);
            for (int k = 0; k < channels; ++k)
                dots[(qsizetype(y) * width + x) * channels + k] = char(c[size_t(k)]);
        }
    return dots;
}
QByteArray rgbDots()
{
    return chartDots(3, [](int i) {
        return std::array<uchar, 3>{uchar(qRed(RGB_CHART[i])), uchar(qGreen(RGB_CHART[i])),
                                    uchar(qBlue(RGB_CHART[i]))};
    });
}
QByteArray cmykDots()
{
    return chartDots(4, [](int i) { return CMYK_CHART[i]; });
}

QByteArray grayDots()
{
    return chartDots(1, [](int i) { return std::array<uchar, 1>{GRAY_CHART[i]}; });
}

QImage grayChart()
{
    const QByteArray dots = grayDots();
    QImage chart(COLUMNS * PATCH, PATCHES / COLUMNS * PATCH, QImage::Format_Grayscale8);
    for (int y = 0; y < chart.height(); ++y)
        std::copy_n(dots.constData() + qsizetype(y) * chart.width(), chart.width(),
                    reinterpret_cast<char *>(chart.scanLine(y)));
    chart.setDotsPerMeterX(qRound(DPI / 0.0254));
    chart.setDotsPerMeterY(qRound(DPI / 0.0254));
    return chart;
}

QImage rgbChart()
{
    const QByteArray dots = rgbDots();
    QImage chart(COLUMNS * PATCH, PATCHES / COLUMNS * PATCH, QImage::Format_RGB888);
    for (int y = 0; y < chart.height(); ++y)
        std::copy_n(dots.constData() + qsizetype(y) * chart.width() * 3, chart.width() * 3,
                    reinterpret_cast<char *>(chart.scanLine(y)));
    chart.setDotsPerMeterX(qRound(DPI / 0.0254));
    chart.setDotsPerMeterY(qRound(DPI / 0.0254));
    return chart;
}

// A one-page PDF of the blocks at 360 dpi, one above the other: DeviceRGB, DeviceCMYK or
// DeviceGray images.
struct Block {
    QByteArray dots;
    const char *space; // "/DeviceRGB", "/DeviceCMYK", "/DeviceGray"
};
QByteArray pdfOfBlocks(const QList<Block> &blocks)
{
    const double blockW = COLUMNS * PATCH * 72.0 / DPI;
    const double blockH = PATCHES / COLUMNS * PATCH * 72.0 / DPI;
    const double pageH = blockH * double(blocks.size());
    QByteArray content;
    QByteArray xobjects;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        content += "q " + QByteArray::number(blockW) + " 0 0 " + QByteArray::number(blockH) +
                   " 0 " + QByteArray::number(pageH - blockH * double(b + 1)) + " cm /Im" +
                   QByteArray::number(b) + " Do Q\n";
        xobjects += "/Im" + QByteArray::number(b) + " " + QByteArray::number(5 + b) + " 0 R ";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(blockW) + " " +
           QByteArray::number(pageH) + "] /Contents 4 0 R /Resources << /XObject << " + xobjects +
           ">> >> >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "endstream");
    for (const Block &block : blocks)
        object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(COLUMNS * PATCH) +
               " /Height " + QByteArray::number(PATCHES / COLUMNS * PATCH) + " /ColorSpace " +
               block.space + " /BitsPerComponent 8 /Length " +
               QByteArray::number(block.dots.size()) + " >>\nstream\n" + block.dots +
               "\nendstream");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// An uncompressed 8-bit CMYK TIFF of the CMYK block at 360 dpi (little-endian, one strip).
QByteArray cmykTiff()
{
    const QByteArray dots = cmykDots();
    const int width = COLUMNS * PATCH, height = PATCHES / COLUMNS * PATCH;
    QByteArray tiff("II*\0", 4);
    const auto u16 = [&tiff](int v) {
        tiff += char(v & 0xff);
        tiff += char((v >> 8) & 0xff);
    };
    const auto u32 = [&tiff](quint32 v) {
        for (int i = 0; i < 4; ++i)
            tiff += char((v >> (8 * i)) & 0xff);
    };
    const int entries = 11;
    const quint32 extra = 8 + 2 + entries * 12 + 4;
    const quint32 data = extra + 8 + 16;
    u32(8);
    u16(entries);
    const auto entry = [&](int tag, int type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    entry(256, 4, 1, quint32(width));
    entry(257, 4, 1, quint32(height));
    entry(258, 3, 4, extra);           // bits per sample
    entry(259, 3, 1, 1);               // no compression
    entry(262, 3, 1, 5);               // separated (CMYK)
    entry(273, 4, 1, data);            // strip offset
    entry(277, 3, 1, 4);               // samples per dot
    entry(278, 4, 1, quint32(height)); // rows per strip
    entry(279, 4, 1, quint32(dots.size()));
    entry(282, 5, 1, extra + 8); // resolutions, dots per inch
    entry(283, 5, 1, extra + 16);
    u32(0);
    for (int i = 0; i < 4; ++i)
        u16(8);
    for (int i = 0; i < 2; ++i) {
        u32(DPI);
        u32(1);
    }
    return tiff + dots;
}

struct ProfileCloser {
    void operator()(void *profile) const
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// Little CMS's own inks of a colour (3 RGB or 4 CMYK channels) from the input profile file to
// the device profile file with the ICC intent (0 perceptual ... 3 absolute colorimetric), with
// no black point compensation, as the RIP is documented to convert.
Inks libraryInks(const QString &input, const QString &device, int iccIntent, const uchar *colour,
                 bool rgb)
{
    const Profile in(cmsOpenProfileFromFile(QFile::encodeName(input).constData(), "r"));
    const Profile out(cmsOpenProfileFromFile(QFile::encodeName(device).constData(), "r"));
    EXPECT_TRUE(in && out) << test::str(input) << " " << test::str(device);
    if (!in || !out)
        return {};
    cmsHTRANSFORM transform =
        cmsCreateTransform(in.get(), rgb ? TYPE_RGB_8 : TYPE_CMYK_8, out.get(), TYPE_CMYK_8,
                           cmsUInt32Number(iccIntent), 0);
    EXPECT_NE(transform, nullptr);
    if (!transform)
        return {};
    uchar inks[4] = {};
    cmsDoTransform(transform, colour, inks, 1);
    cmsDeleteTransform(transform);
    return {double(inks[0]), double(inks[1]), double(inks[2]), double(inks[3])};
}

// The patches' inks of a print: per patch the share of inked dots of each process plate over
// the middle of the patch (away from its edges), as an ink value 0..255. The print's one band
// is the page; block b of the page holds the patches of row pair b.
struct PrintedChart {
    std::vector<std::array<Inks, PATCHES>> blocks;
};
std::optional<PrintedChart> readChart(const test::VexPrintData &data, int blocks)
{
    if (data.sheets.size() != 1 || data.sheets[0].bands.size() != 1)
        return std::nullopt;
    const test::VexPrintedSheet &sheet = data.sheets[0];
    const QRect band = sheet.bands.first().translated(-sheet.rctSheet.topLeft());
    const double perX = double(band.width()) / (COLUMNS * PATCH);
    const double perY = double(band.height()) / (blocks * PATCHES / COLUMNS * PATCH);
    PrintedChart chart;
    for (int b = 0; b < blocks; ++b) {
        std::array<Inks, PATCHES> patches{};
        for (int i = 0; i < PATCHES; ++i) {
            const int column = i % COLUMNS;
            const int row = b * (PATCHES / COLUMNS) + i / COLUMNS;
            const int x0 = band.x() + int(std::ceil((column * PATCH + PATCH * 0.2) * perX));
            const int x1 = band.x() + int(std::floor((column * PATCH + PATCH * 0.8) * perX));
            const int y0 = band.y() + int(std::ceil((row * PATCH + PATCH * 0.2) * perY));
            const int y1 = band.y() + int(std::floor((row * PATCH + PATCH * 0.8) * perY));
            for (int ink = vex::VEX_INK_CYAN; ink <= vex::VEX_INK_BLACK; ++ink) {
                const int plane = sheet.raster.planeOf(ink);
                qint64 inked = 0;
                if (plane >= 0)
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x)
                            inked += sheet.raster.value(plane, x, y) != 0;
                patches[size_t(i)][size_t(ink - 1)] =
                    255.0 * double(inked) / (double(x1 - x0) * (y1 - y0));
            }
        }
        chart.blocks.push_back(patches);
    }
    return chart;
}

std::string inksText(const Inks &inks)
{
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << inks[0] << '/' << inks[1] << '/' << inks[2] << '/' << inks[3];
    return text.str();
}

// A job's colour settings: the intent of both parts (1..4, vex/VexIntent.h), the input
// profiles and the device profile, by the demo database's codes and names.
struct Settings {
    const char *label;
    int intent;
    int rgbCode;
    const char *rgb;
    int cmykCode;
    const char *cmyk;
    int deviceCode;
    const char *device;
};

constexpr Settings BASE{
    "base", jobmodel::XmlEdit::IDX_INTNT_RELATIVE, 1, "sRGB.icm", 101, "TalvorCMYK.icm",
    1027,   "01050100_Full_Banner_1440x1440_v2"};

Settings changed(const char *label, const std::function<void(Settings &)> &change)
{
    Settings s = BASE;
    s.label = label;
    change(s);
    return s;
}

class ColorMatchStartTest : public DemoProgramTest {
protected:
    void tableSteps();
    void routeSteps();

    QString profile(const char *folder, const char *name) const
    {
        return demo() + QStringLiteral("/Profile/") + QLatin1String(folder) + QLatin1Char('/') +
               QLatin1String(name);
    }

    // The bytes spooled through the hot folder under name: written beside it, then moved in.
    void spoolBytes(const QString &name, const QByteArray &bytes)
    {
        const int before = i_pList->rowCount();
        const QString staged = i_oFiles.path() + QLatin1Char('/') + name;
        QSaveFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                    file.commit());
        ASSERT_TRUE(QFile::copy(staged, demo() + QStringLiteral("/Hot/Demo/") + name));
        ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
            << test::str(said());
    }

    // The job of file takes the settings: matching on through ICC for both parts, no save
    // colours, no colour replacement, the colour-adjust list's standard entry.
    void applySettings(const QString &file, const Settings &s)
    {
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        ASSERT_NE(store, nullptr);
        const std::shared_ptr<jobstore::JobDir> job =
            store->getJobDir(EditorSteps(*i_pWindow, *i_pList).subDirOf(file));
        ASSERT_NE(job, nullptr);
        jobmodel::XmlEdit *edit = job->getEditParam();
        ASSERT_NE(edit, nullptr);
        edit->setColorMaching(true);
        edit->setIllustMatching(jobmodel::XmlEdit::IDX_MCH_ICM);
        edit->setImageMatching(jobmodel::XmlEdit::IDX_MCH_ICM);
        edit->setIllustIntent(s.intent);
        edit->setImageIntent(s.intent);
        edit->setRgbMatching(true);
        edit->setRgbProfile(s.rgbCode, QString::fromLatin1(s.rgb));
        edit->setCmykMatching(true);
        edit->setCmykProfile(s.cmykCode, QString::fromLatin1(s.cmyk));
        edit->setIllustSaveColor(0);
        edit->setImageSaveColor(0);
        edit->setColorReplaceFile(QString());
        edit->setColorAdjustFile(QString());
        ASSERT_TRUE(job->saveEditParam());
        const std::shared_ptr<jobstore::LayoutDir> layout =
            store->getLayoutDir(job->getLayoutDir());
        ASSERT_NE(layout, nullptr);
        jobmodel::XmlPrint *print = layout->getPrintParam();
        ASSERT_NE(print, nullptr);
        print->setDeviceProfile(s.deviceCode, QString::fromLatin1(s.device));
        ASSERT_TRUE(layout->savePrintParam());
    }

    // What the library makes of the chart with the settings: the RGB block, the CMYK block.
    std::array<std::array<Inks, PATCHES>, 2> expected(const Settings &s) const
    {
        const QString device = profile("Device", s.device);
        std::array<std::array<Inks, PATCHES>, 2> inks{};
        for (int i = 0; i < PATCHES; ++i) {
            const uchar rgb[3] = {uchar(qRed(RGB_CHART[i])), uchar(qGreen(RGB_CHART[i])),
                                  uchar(qBlue(RGB_CHART[i]))};
            inks[0][size_t(i)] =
                libraryInks(profile("Input", s.rgb), device, s.intent - 1, rgb, true);
            inks[1][size_t(i)] = libraryInks(profile("Input", s.cmyk), device, s.intent - 1,
                                             CMYK_CHART[i].data(), false);
        }
        return inks;
    }

    // The print of the job of file with the settings, its patches read back.
    std::optional<PrintedChart> printWith(const QString &file, const Settings &s, int blocks)
    {
        applySettings(file, s);
        if (HasFatalFailure())
            return std::nullopt;
        std::optional<test::VexPrintData> data;
        print(file, data);
        if (HasFatalFailure())
            return std::nullopt;
        std::optional<PrintedChart> chart = readChart(*data, blocks);
        EXPECT_TRUE(chart) << "not one sheet of one band";
        return chart;
    }

    // Every patch within tolerance of the wanted inks; the largest deviation seen.
    static double expectNear(const std::array<Inks, PATCHES> &got,
                             const std::array<Inks, PATCHES> &want, double tolerance,
                             const char *what)
    {
        double worst = 0;
        for (int i = 0; i < PATCHES; ++i) {
            for (size_t ink = 0; ink < 4; ++ink)
                worst = std::max(worst, std::abs(got[size_t(i)][ink] - want[size_t(i)][ink]));
            for (size_t ink = 0; ink < 4; ++ink)
                EXPECT_LE(std::abs(got[size_t(i)][ink] - want[size_t(i)][ink]), tolerance)
                    << what << " patch " << i << " ink " << ink << ": printed "
                    << inksText(got[size_t(i)]) << ", wanted " << inksText(want[size_t(i)]);
        }
        return worst;
    }

    QTemporaryDir i_oFiles;
};

void ColorMatchStartTest::tableSteps()
{
    started();
    if (HasFatalFailure())
        return;
    const QString file = QStringLiteral("chart.pdf");
    spoolBytes(file, pdfOfBlocks({{rgbDots(), "/DeviceRGB"}, {cmykDots(), "/DeviceCMYK"}}));
    if (HasFatalFailure())
        return;
    // What each row changes against the first, and which block that change acts on.
    struct Row {
        Settings settings;
        int block; // -1: both
    };
    const Row rows[] = {
        {BASE, -1},
        {changed("perceptual",
                 [](Settings &s) { s.intent = jobmodel::XmlEdit::IDX_INTNT_PERCEPTUAL; }),
         -1},
        {changed("saturation",
                 [](Settings &s) { s.intent = jobmodel::XmlEdit::IDX_INTNT_SATURATION; }),
         -1},
        {changed("absolute", [](Settings &s) { s.intent = jobmodel::XmlEdit::IDX_INTNT_ABSOLUTE; }),
         -1},
        {changed("Adobe RGB",
                 [](Settings &s) {
                     s.rgbCode = 2;
                     s.rgb = "AdobeRGB1998.icc";
                 }),
         0},
        {changed("wide CMYK",
                 [](Settings &s) {
                     s.cmykCode = 102;
                     s.cmyk = "WideTalvorCMYK.icm";
                 }),
         1},
        {changed("ink-limited device",
                 [](Settings &s) {
                     s.deviceCode = 1187;
                     s.device = "01050100_Full_Banner_1440x720_v2";
                 }),
         -1},
    };
    std::optional<PrintedChart> base;
    std::array<std::array<Inks, PATCHES>, 2> baseWanted{};
    double worst = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.settings.label);
        const std::optional<PrintedChart> printed = printWith(file, row.settings, 2);
        if (HasFatalFailure() || !printed)
            return;
        const auto wanted = expected(row.settings);
        const double rowWorst =
            std::max(expectNear(printed->blocks[0], wanted[0], MATCH_TOLERANCE, "RGB"),
                     expectNear(printed->blocks[1], wanted[1], MATCH_TOLERANCE, "CMYK"));
        std::printf("[ colour ] %s: within %.2f %% of full ink of Little CMS\n", row.settings.label,
                    rowWorst * 100 / 255);
        worst = std::max(worst, rowWorst);
        if (!base) {
            base = printed;
            baseWanted = wanted;
            continue;
        }
        // The change moves the patches outside the gamut as the library moves them (the
        // library moves at least one of them by more than twice the tolerance, so a print that
        // ignored the change would fail here).
        double moved = 0;
        for (int block = 0; block < 2; ++block) {
            if (row.block >= 0 && row.block != block)
                continue;
            const std::vector<int> outside =
                block == 0
                    ? std::vector<int>(std::begin(RGB_OUT_OF_GAMUT), std::end(RGB_OUT_OF_GAMUT))
                    : std::vector<int>(std::begin(CMYK_OUT_OF_GAMUT), std::end(CMYK_OUT_OF_GAMUT));
            for (const int i : outside)
                for (size_t ink = 0; ink < 4; ++ink) {
                    const double library = wanted[size_t(block)][size_t(i)][ink] -
                                           baseWanted[size_t(block)][size_t(i)][ink];
                    const double print = printed->blocks[size_t(block)][size_t(i)][ink] -
                                         base->blocks[size_t(block)][size_t(i)][ink];
                    moved = std::max(moved, std::abs(library));
                    EXPECT_NEAR(print, library, MATCH_TOLERANCE)
                        << (block ? "CMYK" : "RGB") << " patch " << i << " ink " << ink;
                }
        }
        EXPECT_GT(moved, 2 * MATCH_TOLERANCE) << "the library hardly moves the patches";
        std::printf("[ colour ] %s: the library moves the patches outside the gamut by up to "
                    "%.1f %% of full ink\n",
                    row.settings.label, moved * 100 / 255);
    }
    std::printf("[ colour ] worst deviation from Little CMS over the table: %.2f %% of full ink\n",
                worst * 100 / 255);
}

void ColorMatchStartTest::routeSteps()
{
    started();
    if (HasFatalFailure())
        return;
    // The other value of every profile than the table's first row, so pictures are matched
    // through each profile too.
    const Settings s = changed("routes", [](Settings &s) {
        s.intent = jobmodel::XmlEdit::IDX_INTNT_SATURATION;
        s.rgbCode = 2;
        s.rgb = "AdobeRGB1998.icc";
        s.cmykCode = 102;
        s.cmyk = "WideTalvorCMYK.icm";
        s.deviceCode = 1187;
        s.device = "01050100_Full_Banner_1440x720_v2";
    });
    const auto saved = [](const QImage &chart, const char *format, int quality = -1) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && chart.save(&buffer, format, quality));
        return bytes;
    };
    // What each route's first block holds.
    enum Kind { RgbBlock, CmykBlock, GrayBlock };
    struct Route {
        QString file;
        QByteArray bytes;
        int blocks;
        Kind kind;
    };
    const Route routes[] = {
        {QStringLiteral("chart.jpg"), saved(rgbChart(), "JPEG", 100), 1, RgbBlock},
        {QStringLiteral("chart.tif"), saved(rgbChart(), "TIFF"), 1, RgbBlock},
        {QStringLiteral("chart.pdf"),
         pdfOfBlocks(
             {{rgbDots(), "/DeviceRGB"}, {cmykDots(), "/DeviceCMYK"}, {grayDots(), "/DeviceGray"}}),
         3, RgbBlock},
        {QStringLiteral("chart-cmyk.tif"), cmykTiff(), 1, CmykBlock},
        {QStringLiteral("gray.jpg"), saved(grayChart(), "JPEG", 100), 1, GrayBlock},
        {QStringLiteral("gray.tif"), saved(grayChart(), "TIFF"), 1, GrayBlock},
    };
    if (HasFailure())
        return;
    const auto expectedRgbAndCmyk = expected(s);
    // A gray prints as the same gray in RGB does, through the RGB input profile.
    std::array<Inks, PATCHES> expectedGray{};
    for (int i = 0; i < PATCHES; ++i) {
        const uchar rgb[3] = {GRAY_CHART[i], GRAY_CHART[i], GRAY_CHART[i]};
        expectedGray[size_t(i)] = libraryInks(profile("Input", s.rgb), profile("Device", s.device),
                                              s.intent - 1, rgb, true);
    }
    const std::array<Inks, PATCHES> wanted[] = {expectedRgbAndCmyk[0], expectedRgbAndCmyk[1],
                                                expectedGray};
    std::vector<PrintedChart> printed;
    double worstMatch = 0;
    for (const Route &route : routes) {
        SCOPED_TRACE(test::str(route.file));
        spoolBytes(route.file, route.bytes);
        if (HasFatalFailure())
            return;
        const std::optional<PrintedChart> chartPrinted = printWith(route.file, s, route.blocks);
        if (HasFatalFailure() || !chartPrinted)
            return;
        for (int block = 0; block < route.blocks; ++block)
            worstMatch = std::max(worstMatch, expectNear(chartPrinted->blocks[size_t(block)],
                                                         wanted[route.kind + block],
                                                         MATCH_TOLERANCE, "against the library"));
        printed.push_back(*chartPrinted);
    }
    // The JPEG, the TIFF and the PDF's RGB block; the CMYK TIFF and the PDF's CMYK block; the
    // gray JPEG, the gray TIFF and the PDF's gray block.
    struct Pair {
        const char *what;
        const std::array<Inks, PATCHES> &one;
        const std::array<Inks, PATCHES> &other;
    };
    const Pair pairs[] = {
        {"JPEG against PDF", printed[0].blocks[0], printed[2].blocks[0]},
        {"TIFF against PDF", printed[1].blocks[0], printed[2].blocks[0]},
        {"JPEG against TIFF", printed[0].blocks[0], printed[1].blocks[0]},
        {"CMYK TIFF against PDF", printed[3].blocks[0], printed[2].blocks[1]},
        {"gray JPEG against PDF", printed[4].blocks[0], printed[2].blocks[2]},
        {"gray TIFF against PDF", printed[5].blocks[0], printed[2].blocks[2]},
    };
    for (const Pair &pair : pairs)
        std::printf("[ colour ] %s: within %.2f %% of full ink\n", pair.what,
                    expectNear(pair.one, pair.other, ROUTE_TOLERANCE, pair.what) * 100 / 255);
    std::printf("[ colour ] every route within %.2f %% of full ink of Little CMS\n",
                worstMatch * 100 / 255);
}

TEST_F(ColorMatchStartTest, EveryIntentAndProfilePrintsAsLittleCmsConverts)
{
    runProgram([this] { tableSteps(); });
}

TEST_F(ColorMatchStartTest, TheSamePictureAsJpegTiffAndPdfPrintsTheSameInks)
{
    runProgram([this] { routeSteps(); });
}

} // namespace
} // namespace kelp::startuptest::colormatch
