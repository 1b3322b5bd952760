// The RIP stand-in's colour matching through ICC profiles: a chart of RGB and CMYK patches
// (neutrals, pure primaries, colours inside and outside the printing gamut) ripped with real
// profiles in the installation's "Profile/Input" and "Profile/Device" folders, each patch's
// inks compared with Little CMS's own transform of its colour (computed here with the library,
// not with the engine's code); the switches that turn matching off, and missing or damaged
// profiles.
#include "IccTestProfiles.h"
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "settings/DbRecord.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

using Cmyk = std::array<int, 4>;

// Dots a side: a whole number of points at 360 dpi, and each patch's centre in JPEG blocks of
// its own patch alone.
constexpr int PATCH = 40;
constexpr int COLUMNS = 6;

// The RGB chart: neutrals, pure primaries and secondaries (outside any printing gamut), and
// colours well inside it.
const QRgb RGB_CHART[] = {
    qRgb(0, 0, 0),      qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(64, 64, 64),
    qRgb(255, 0, 0),    qRgb(0, 255, 0),     qRgb(0, 0, 255),     qRgb(0, 255, 255),
    qRgb(255, 0, 255),  qRgb(255, 255, 0),   qRgb(200, 150, 120), qRgb(90, 140, 200),
};
// The CMYK chart: no ink, pure inks, a neutral, the full overprint of every ink (beyond any
// printer's ink limit) and ordinary colours.
const Cmyk CMYK_CHART[] = {
    {0, 0, 0, 0},       {255, 0, 0, 0},     {0, 255, 0, 0},   {0, 0, 255, 0},
    {0, 0, 0, 255},     {128, 128, 128, 0}, {255, 255, 255, 255}, {255, 255, 0, 0},
    {40, 180, 220, 20}, {200, 30, 60, 90},  {0, 0, 0, 128},   {100, 60, 0, 30},
};
constexpr int PATCHES = 12;

QSize chartSize()
{
    return QSize(COLUMNS * PATCH, PATCHES / COLUMNS * PATCH);
}
QPoint patchCentre(int i)
{
    return QPoint((i % COLUMNS) * PATCH + PATCH / 2, (i / COLUMNS) * PATCH + PATCH / 2);
}

QImage rgbChart()
{
    QImage chart(chartSize(), QImage::Format_RGB32);
    for (int i = 0; i < PATCHES; ++i)
        for (int y = 0; y < PATCH; ++y)
            for (int x = 0; x < PATCH; ++x)
                chart.setPixel((i % COLUMNS) * PATCH + x, (i / COLUMNS) * PATCH + y, RGB_CHART[i]);
    // 360 dpi, the print resolution: one picture dot a raster dot.
    chart.setDotsPerMeterX(14173);
    chart.setDotsPerMeterY(14173);
    return chart;
}

// The CMYK chart's dots, C M Y K a dot, rows from the top.
QByteArray cmykChartDots()
{
    const QSize size = chartSize();
    QByteArray dots(qsizetype(size.width()) * size.height() * 4, '\0');
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const Cmyk &c = CMYK_CHART[(y / PATCH) * COLUMNS + x / PATCH];
            for (int k = 0; k < 4; ++k)
                dots[(qsizetype(y) * size.width() + x) * 4 + k] = char(c[size_t(k)]);
        }
    return dots;
}

// An uncompressed 8-bit CMYK TIFF of the dots at 360 dpi (little-endian, one strip).
QByteArray cmykTiff(const QByteArray &dots, QSize size)
{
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
    const quint32 ifd = 8;
    const quint32 extra = ifd + 2 + entries * 12 + 4;  // bits per sample, then resolutions
    const quint32 data = extra + 8 + 16;
    u32(ifd);
    u16(entries);
    const auto entry = [&](int tag, int type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    entry(256, 4, 1, quint32(size.width()));
    entry(257, 4, 1, quint32(size.height()));
    entry(258, 3, 4, extra);
    entry(259, 3, 1, 1);                  // no compression
    entry(262, 3, 1, 5);                  // separated (CMYK)
    entry(273, 4, 1, data);               // strip offset
    entry(277, 3, 1, 4);                  // samples per dot
    entry(278, 4, 1, quint32(size.height()));
    entry(279, 4, 1, quint32(dots.size()));
    entry(282, 5, 1, extra + 8);          // resolutions, dots per inch
    entry(283, 5, 1, extra + 16);
    u32(0);
    for (int i = 0; i < 4; ++i)
        u16(8);
    u32(360);
    u32(1);
    u32(360);
    u32(1);
    tiff += dots;
    return tiff;
}

// The gray chart: black, white, the mid-tones and the light and dark ends.
const int GRAY_CHART[] = {0, 255, 128, 64, 192, 16, 240, 32, 96, 160, 224, 200};

QImage grayChart()
{
    QImage chart(chartSize(), QImage::Format_Grayscale8);
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            chart.scanLine(y)[x] = uchar(GRAY_CHART[(y / PATCH) * COLUMNS + x / PATCH]);
    chart.setDotsPerMeterX(14173);
    chart.setDotsPerMeterY(14173);
    return chart;
}

// The gray chart's patches as PDF fills of gray colours (a page of vector objects).
QByteArray grayFills()
{
    QByteArray content;
    const double side = PATCH * 72.0 / 360;
    const int rows = PATCHES / COLUMNS;
    for (int i = 0; i < PATCHES; ++i)
        content += QByteArray::number(GRAY_CHART[i] / 255.0, 'f', 6) + " g " +
                   QByteArray::number((i % COLUMNS) * side) + " " +
                   QByteArray::number((rows - 1 - i / COLUMNS) * side) + " " +
                   QByteArray::number(side) + " " + QByteArray::number(side) + " re f\n";
    return content;
}

// A one-page PDF at 360 dpi whose page is the picture (dots of the colour space:
// "/DeviceRGB", "/DeviceCMYK" or "/DeviceGray"), or, with fills, those vector objects alone.
QByteArray pdfOfPicture(const QByteArray &dots, QSize size, const QByteArray &space,
                        const QByteArray &fills = QByteArray())
{
    const double w = size.width() * 72.0 / 360, h = size.height() * 72.0 / 360;
    const QByteArray content = !fills.isEmpty()
        ? fills
        : "q " + QByteArray::number(w) + " 0 0 " + QByteArray::number(h) + " 0 0 cm /Im Do Q\n";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(w) + " " +
           QByteArray::number(h) +
           "] /Contents 4 0 R /Resources << /XObject << /Im 5 0 R >> >> >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "endstream");
    object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) +
           " /Height " + QByteArray::number(size.height()) + " /ColorSpace " + space +
           " /BitsPerComponent 8 /Length " +
           QByteArray::number(dots.size()) + " >>\nstream\n" + dots + "\nendstream");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The installation's input profiles: under each name the free profile that stands in for it.
struct InstalledProfile {
    const char *name;
    const char *source;
};
const InstalledProfile PROFILES[] = {
    {"sRGB.icm", "sRGB.icc"},
    {"AdobeRGB1998.icc", "AdobeRGB1998.icc"},
    {"TalvorCMYK.icm", "default_cmyk.icc"},
    {"WideTalvorCMYK.icm", "ps_cmyk.icc"},
};

struct ProfileCloser {
    void operator()(void *profile) const
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// Little CMS's own answer: the colour (3 RGB or 4 CMYK channels) from the input profile to the
// device profile with the ICC intent.
Cmyk libraryInks(const QString &input, const QString &device, int intent, const uchar *colour,
                 bool rgb)
{
    const Profile in(cmsOpenProfileFromFile(QFile::encodeName(input).constData(), "r"));
    const Profile out(cmsOpenProfileFromFile(QFile::encodeName(device).constData(), "r"));
    EXPECT_TRUE(in && out) << test::str(input) << " " << test::str(device);
    if (!in || !out)
        return {};
    cmsHTRANSFORM transform = cmsCreateTransform(in.get(), rgb ? TYPE_RGB_8 : TYPE_CMYK_8,
                                                 out.get(), TYPE_CMYK_8,
                                                 cmsUInt32Number(intent), 0);
    uchar inks[4] = {};
    cmsDoTransform(transform, colour, inks, 1);
    cmsDeleteTransform(transform);
    return {inks[0], inks[1], inks[2], inks[3]};
}

// The plain conversion of an RGB colour: C = 255 - R ..., the common part moved to K.
Cmyk plainOf(QRgb rgb)
{
    const int k = 255 - std::max({qRed(rgb), qGreen(rgb), qBlue(rgb)});
    return {255 - qRed(rgb) - k, 255 - qGreen(rgb) - k, 255 - qBlue(rgb) - k, k};
}

struct Job {
    const char *rgb = "sRGB.icm";   // nullptr: RGB matching off
    const char *cmyk = "TalvorCMYK.icm";  // nullptr: CMYK matching off
    const char *device = "GlossDevice";
    int intent = jobmodel::XmlEdit::IDX_INTNT_PERCEPTUAL;
    bool matching = true;
    int illustMethod = jobmodel::XmlEdit::IDX_MCH_ICM;
    int imageMethod = jobmodel::XmlEdit::IDX_MCH_ICM;
    int save = 0;
};

class RipColorMatchFixture : public jobstoretest::RipEngineFixture {
protected:
    RipColorMatchFixture()
    {
        const QString profiles = i_pEnv->queryProfileDir();
        for (const InstalledProfile &p : PROFILES)
            EXPECT_TRUE(icctest::installInputProfile(profiles, QString::fromLatin1(p.name),
                                                     QString::fromLatin1(p.source)))
                << p.source << " (scripts/install-deps.sh)";
        // The device profiles as the demo's profile package makes them from a device profile's
        // records: one of plain curves, one whose every ink is limited to 80 %.
        EXPECT_TRUE(icctest::installDeviceProfile(profiles, QStringLiteral("GlossDevice")));
        EXPECT_TRUE(icctest::installDeviceProfile(profiles, QStringLiteral("PlainDevice"), 80));
        const QImage chart = rgbChart();
        i_sPng = i_oDir.path() + QStringLiteral("/chart.png");
        EXPECT_TRUE(chart.save(i_sPng));
        i_sCmykTiff = i_oDir.path() + QStringLiteral("/chart-cmyk.tif");
        writeFile(i_sCmykTiff, cmykTiff(cmykChartDots(), chartSize()));
    }

    QString profilePath(const char *folder, const char *name) const
    {
        return i_pEnv->queryProfileDir() + QLatin1Char('/') + QLatin1String(folder) +
               QLatin1Char('/') + QLatin1String(name);
    }

    // Pre-RIP and colour RIP of the input as the job says; the contone raster, or the errors.
    std::optional<vex::VexRaster> rip(const QString &input, const Job &job,
                                      QStringList *errors = nullptr)
    {
        QDir(i_oDir.path() + QStringLiteral("/Jobs")).removeRecursively();
        const QString folder =
            makeJobFolder(MethodLiteral::IDX_COLOR, QStringLiteral("20240102_030405_006"));
        JobDir dir(MethodLiteral::IDX_COLOR, folder);
        dir.setInputFilePath(input);
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        jobstoretest::RecordingRip orb(input, dir.getThisDir(), dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (orb.preRip(*i_pEnv, *spool) != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        jobmodel::XmlPrint print;
        print.setDefaults();
        if (job.device) {
            settings::DbRecord record;
            record.put(QStringLiteral("DeviceProfileCode"), 77);
            record.put(QStringLiteral("ScanResolution"), 360);
            record.put(QStringLiteral("FeedResolution"), 360);
            i_oPrintProfiles.add(77, QString::fromLatin1(job.device))->setRecord(record);
            print.setDeviceProfile(77, QString::fromLatin1(job.device));
        }
        jobmodel::XmlEdit edit;
        edit.setDefaults();
        edit.setColorMaching(job.matching);
        edit.setRgbMatching(job.rgb != nullptr);
        if (job.rgb)
            edit.setRgbProfile(1, QString::fromLatin1(job.rgb));
        edit.setCmykMatching(job.cmyk != nullptr);
        if (job.cmyk)
            edit.setCmykProfile(101, QString::fromLatin1(job.cmyk));
        edit.setIllustMatching(job.illustMethod);
        edit.setImageMatching(job.imageMethod);
        edit.setIllustIntent(job.intent);
        edit.setImageIntent(job.intent);
        edit.setIllustSaveColor(job.save);
        edit.setImageSaveColor(job.save);
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        const int rc = orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        if (errors)
            *errors = orb.i_sError_l;
        if (rc != AbRipNativeParent::NATIVE_SUCCESS) {
            EXPECT_TRUE(errors) << test::str(orb.i_sError_l.join(u','));
            return std::nullopt;
        }
        return vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/') + info->queryCmykFileName(1));
    }

    static Cmyk patchInks(const vex::VexRaster &raster, int i)
    {
        const QPoint at = patchCentre(i);
        Cmyk inks{};
        for (int ink = vex::VEX_INK_CYAN; ink <= vex::VEX_INK_BLACK; ++ink)
            inks[size_t(ink - 1)] = raster.value(raster.planeOf(ink), at.x(), at.y());
        return inks;
    }

    // Every patch's inks within tolerance ink values of what expected gives for patch i.
    template <class Expected>
    static void expectPatches(const vex::VexRaster &raster, double tolerance,
                              const Expected &expected)
    {
        // A PDF page's size is taken to the micrometre, never beyond: its frame may be a dot
        // short of the picture's.
        ASSERT_LE(std::abs(raster.iWidth - chartSize().width()), 1);
        ASSERT_LE(std::abs(raster.iHeight - chartSize().height()), 1);
        for (int i = 0; i < PATCHES; ++i) {
            const Cmyk want = expected(i);
            const Cmyk got = patchInks(raster, i);
            for (size_t ink = 0; ink < 4; ++ink)
                EXPECT_LE(std::abs(got[ink] - want[ink]), tolerance)
                    << "patch " << i << " ink " << ink << ": " << got[ink] << " against "
                    << want[ink];
        }
    }

    QString i_sPng;
    QString i_sCmykTiff;
};

// 2 % of full ink.
constexpr double MATCH_TOLERANCE = 255 * 0.02;
// 1 % of full ink.
constexpr double ROUTE_TOLERANCE = 255 * 0.01;

struct MatrixCase {
    const char *rgb;
    const char *cmyk;
    const char *device;
};

class RipColorMatchMatrixTest : public RipColorMatchFixture,
                                public ::testing::WithParamInterface<MatrixCase> {};

// Every intent, for each pair of input and device profiles: the RGB chart through the RGB
// input profile, the CMYK chart through the CMYK one, as the library converts them.
TEST_P(RipColorMatchMatrixTest, PatchesPrintAsTheLibraryConvertsThem)
{
    const MatrixCase &c = GetParam();
    const QString device = profilePath("Device", c.device);
    const QString rgbProfile = profilePath("Input", c.rgb);
    const QString cmykProfile = profilePath("Input", c.cmyk);
    const QByteArray cmykDots = cmykChartDots();
    std::optional<vex::VexRaster> first;
    for (int intent = 1; intent <= 4; ++intent) {
        SCOPED_TRACE(intent);
        Job job;
        job.rgb = c.rgb;
        job.cmyk = c.cmyk;
        job.device = c.device;
        job.intent = intent;
        const std::optional<vex::VexRaster> rgb = rip(i_sPng, job);
        ASSERT_TRUE(rgb);
        expectPatches(*rgb, MATCH_TOLERANCE, [&](int i) {
            const uchar colour[3] = {uchar(qRed(RGB_CHART[i])), uchar(qGreen(RGB_CHART[i])),
                                     uchar(qBlue(RGB_CHART[i]))};
            return libraryInks(rgbProfile, device, intent - 1, colour, true);
        });
        const std::optional<vex::VexRaster> cmyk = rip(i_sCmykTiff, job);
        ASSERT_TRUE(cmyk);
        expectPatches(*cmyk, MATCH_TOLERANCE, [&](int i) {
            return libraryInks(cmykProfile, device, intent - 1,
                               reinterpret_cast<const uchar *>(cmykDots.constData()) +
                                   ((patchCentre(i).y() * chartSize().width()) + patchCentre(i).x()) * 4,
                               false);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, RipColorMatchMatrixTest,
    ::testing::Values(MatrixCase{"sRGB.icm", "TalvorCMYK.icm", "GlossDevice"},
                      MatrixCase{"AdobeRGB1998.icc", "WideTalvorCMYK.icm", "GlossDevice"},
                      MatrixCase{"sRGB.icm", "WideTalvorCMYK.icm", "PlainDevice"},
                      MatrixCase{"AdobeRGB1998.icc", "TalvorCMYK.icm", "PlainDevice"}),
    [](const auto &info) {
        return QString::fromLatin1(info.param.rgb).section(u'.', 0, 0).toStdString() +
               QString::fromLatin1(info.param.cmyk).section(u'.', 0, 0).toStdString() +
               info.param.device;
    });

// The profiles and intents make a difference at all: another input profile, another device
// profile and another intent each change the saturated patches.
TEST_F(RipColorMatchFixture, ProfilesAndIntentsChangeTheOutOfGamutPatches)
{
    Job base;
    base.intent = jobmodel::XmlEdit::IDX_INTNT_RELATIVE;
    const std::optional<vex::VexRaster> printed = rip(i_sPng, base);
    ASSERT_TRUE(printed);
    Job adobe = base;
    adobe.rgb = "AdobeRGB1998.icc";
    Job plain = base;
    plain.device = "PlainDevice";
    Job absolute = base;
    absolute.intent = jobmodel::XmlEdit::IDX_INTNT_ABSOLUTE;
    const std::pair<const char *, Job> others[] = {
        {"RGB input profile", adobe}, {"device profile", plain}, {"intent", absolute}};
    for (const auto &[what, job] : others) {
        SCOPED_TRACE(what);
        const std::optional<vex::VexRaster> other = rip(i_sPng, job);
        ASSERT_TRUE(other);
        int largest = 0;
        for (int i : {5, 7, 9})  // pure green, cyan and yellow: outside the printing gamut
            for (size_t ink = 0; ink < 4; ++ink)
                largest = std::max(largest,
                                   std::abs(patchInks(*other, i)[ink] - patchInks(*printed, i)[ink]));
        EXPECT_GT(largest, 5);
    }
}

// The same picture as PNG, JPEG, TIFF and inside a PDF prints the same inks.
TEST_F(RipColorMatchFixture, SamePictureThroughEveryRoutePrintsTheSameInks)
{
    const QImage chart = rgbChart();
    const QString jpeg = i_oDir.path() + QStringLiteral("/chart.jpg");
    ASSERT_TRUE(chart.save(jpeg, "JPEG", 100));
    const QString tiff = i_oDir.path() + QStringLiteral("/chart.tif");
    ASSERT_TRUE(chart.save(tiff, "TIFF"));
    QByteArray rgbDots;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QRgb dot = chart.pixel(x, y);
            rgbDots += char(qRed(dot));
            rgbDots += char(qGreen(dot));
            rgbDots += char(qBlue(dot));
        }
    const QString pdf = i_oDir.path() + QStringLiteral("/chart.pdf");
    writeFile(pdf, pdfOfPicture(rgbDots, chart.size(), "/DeviceRGB"));
    const QString cmykPdf = i_oDir.path() + QStringLiteral("/chart-cmyk.pdf");
    writeFile(cmykPdf, pdfOfPicture(cmykChartDots(), chartSize(), "/DeviceCMYK"));
    for (int intent = 1; intent <= 4; ++intent) {
        SCOPED_TRACE(intent);
        Job job;
        job.intent = intent;
        job.rgb = intent % 2 ? "sRGB.icm" : "AdobeRGB1998.icc";
        const std::optional<vex::VexRaster> png = rip(i_sPng, job);
        ASSERT_TRUE(png);
        for (const QString &input : {jpeg, tiff, pdf}) {
            SCOPED_TRACE(test::str(QFileInfo(input).fileName()));
            const std::optional<vex::VexRaster> other = rip(input, job);
            ASSERT_TRUE(other);
            expectPatches(*other, ROUTE_TOLERANCE, [&](int i) { return patchInks(*png, i); });
        }
        // CMYK: the TIFF and the PDF.
        const std::optional<vex::VexRaster> cmykTif = rip(i_sCmykTiff, job);
        ASSERT_TRUE(cmykTif);
        const std::optional<vex::VexRaster> cmykPage = rip(cmykPdf, job);
        ASSERT_TRUE(cmykPage);
        expectPatches(*cmykPage, ROUTE_TOLERANCE, [&](int i) { return patchInks(*cmykTif, i); });
    }
}

// A gray picture prints the same inks as a PNG, a JPEG, a TIFF, a gray picture inside a PDF
// and as gray fills of a PDF page, and the inks are those of the same gray in RGB: through the
// RGB input profile while RGB matching is on, else as black ink through the CMYK one, or plain
// where nothing is matched.
TEST_F(RipColorMatchFixture, GrayPrintsTheSameInksFromEveryRoute)
{
    const QImage chart = grayChart();
    QStringList routes;
    for (const auto &[suffix, format] : {std::pair{"jpg", "JPEG"}, std::pair{"tif", "TIFF"}}) {
        routes << i_oDir.path() + QStringLiteral("/gray.") + QLatin1String(suffix);
        ASSERT_TRUE(chart.save(routes.last(), format, 100));
    }
    QByteArray grayDots;
    for (int y = 0; y < chart.height(); ++y)
        grayDots.append(reinterpret_cast<const char *>(chart.constScanLine(y)), chart.width());
    routes << i_oDir.path() + QStringLiteral("/gray-picture.pdf");
    writeFile(routes.last(), pdfOfPicture(grayDots, chart.size(), "/DeviceGray"));
    routes << i_oDir.path() + QStringLiteral("/gray-fills.pdf");
    writeFile(routes.last(), pdfOfPicture(grayDots, chart.size(), "/DeviceGray", grayFills()));
    const QString png = i_oDir.path() + QStringLiteral("/gray.png");
    ASSERT_TRUE(chart.save(png));

    const QString device = profilePath("Device", "GlossDevice");
    const auto throughRgb = [&](const char *rgb, int intent) {
        return [this, device, rgb, intent](int i) {
            const uchar colour[3] = {uchar(GRAY_CHART[i]), uchar(GRAY_CHART[i]),
                                     uchar(GRAY_CHART[i])};
            return libraryInks(profilePath("Input", rgb), device, intent - 1, colour, true);
        };
    };
    const auto blackThroughCmyk = [&](int i) {
        const uchar colour[4] = {0, 0, 0, uchar(255 - GRAY_CHART[i])};
        return libraryInks(profilePath("Input", "TalvorCMYK.icm"), device, 0, colour, false);
    };
    const auto plainBlack = [](int i) { return Cmyk{0, 0, 0, 255 - GRAY_CHART[i]}; };
    struct Case {
        const char *name;
        Job job;
        std::function<Cmyk(int)> expected;
    };
    const auto intent = [](int code, const char *rgb) {
        Job job;
        job.intent = code;
        job.rgb = rgb;
        return job;
    };
    Job rgbOff;
    rgbOff.rgb = nullptr;
    Job nothingMatched;
    nothingMatched.rgb = nullptr;
    nothingMatched.cmyk = nullptr;
    Job off;
    off.matching = false;
    Job grayMethod;
    grayMethod.illustMethod = grayMethod.imageMethod = jobmodel::XmlEdit::IDX_MCH_GRAY;
    const Case cases[] = {
        {"Perceptual", intent(1, "sRGB.icm"), throughRgb("sRGB.icm", 1)},
        {"Relative", intent(2, "AdobeRGB1998.icc"), throughRgb("AdobeRGB1998.icc", 2)},
        {"Saturation", intent(3, "sRGB.icm"), throughRgb("sRGB.icm", 3)},
        {"Absolute", intent(4, "AdobeRGB1998.icc"), throughRgb("AdobeRGB1998.icc", 4)},
        {"RgbMatchingOff", rgbOff, blackThroughCmyk},
        {"RgbAndCmykMatchingOff", nothingMatched, plainBlack},
        {"MatchingOff", off, plainBlack},
        {"GrayMethod", grayMethod, plainBlack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<vex::VexRaster> picture = rip(png, c.job);
        ASSERT_TRUE(picture);
        expectPatches(*picture, MATCH_TOLERANCE, c.expected);
        for (const QString &input : routes) {
            SCOPED_TRACE(test::str(QFileInfo(input).fileName()));
            const std::optional<vex::VexRaster> other = rip(input, c.job);
            ASSERT_TRUE(other);
            expectPatches(*other, ROUTE_TOLERANCE,
                          [&](int i) { return patchInks(*picture, i); });
        }
    }
}

// Each switch changes the print as its rule says.
TEST_F(RipColorMatchFixture, SwitchesChangeThePrintAsTheirRulesSay)
{
    const QString device = profilePath("Device", "GlossDevice");
    const QString srgb = profilePath("Input", "sRGB.icm");
    const QString talvor = profilePath("Input", "TalvorCMYK.icm");
    const QByteArray cmykDots = cmykChartDots();
    const auto cmykOf = [&](int i) {
        const QPoint at = patchCentre(i);
        const auto *dot = reinterpret_cast<const uchar *>(cmykDots.constData()) +
                          (at.y() * chartSize().width() + at.x()) * 4;
        return Cmyk{dot[0], dot[1], dot[2], dot[3]};
    };
    const auto matchedRgb = [&](int i) {
        const uchar colour[3] = {uchar(qRed(RGB_CHART[i])), uchar(qGreen(RGB_CHART[i])),
                                 uchar(qBlue(RGB_CHART[i]))};
        return libraryInks(srgb, device, 0, colour, true);
    };
    const auto matchedCmyk = [&](const Cmyk &c) {
        const uchar colour[4] = {uchar(c[0]), uchar(c[1]), uchar(c[2]), uchar(c[3])};
        return libraryInks(talvor, device, 0, colour, false);
    };
    // A dot of one ink alone whose bit is set keeps its value; the rest is matched.
    const auto saved = [](const Cmyk &plain, int save, const Cmyk &matched) {
        const int inks = (plain[0] != 0) + (plain[1] != 0) + (plain[2] != 0) + (plain[3] != 0);
        const int bit = plain[0] ? 8 : plain[1] ? 4 : plain[2] ? 2 : 1;
        return inks == 1 && (save & bit) ? plain : matched;
    };
    struct Case {
        const char *name;
        Job job;
        std::function<Cmyk(int)> rgbPage;
        std::function<Cmyk(int)> cmykPage;
    };
    Job off;
    off.matching = false;
    Job rgbOff;
    rgbOff.rgb = nullptr;
    Job cmykOff;
    cmykOff.cmyk = nullptr;
    Job gray;
    gray.imageMethod = jobmodel::XmlEdit::IDX_MCH_GRAY;
    Job saveK;
    saveK.save = 0x1;
    Job saveCY;
    saveCY.save = 0x8 | 0x2;
    const Case cases[] = {
        {"MatchingOffIsPlain", off, [](int i) { return plainOf(RGB_CHART[i]); }, cmykOf},
        {"RgbMatchingOffTakesThePlainValuesAsCmyk", rgbOff,
         [&](int i) { return matchedCmyk(plainOf(RGB_CHART[i])); },
         [&](int i) { return matchedCmyk(cmykOf(i)); }},
        {"CmykMatchingOffPrintsCmykAsItIs", cmykOff, matchedRgb, cmykOf},
        {"GrayMethodIsNotMatched", gray, [](int i) { return plainOf(RGB_CHART[i]); }, cmykOf},
        {"SavedBlackStaysPure", saveK,
         [&](int i) { return saved(plainOf(RGB_CHART[i]), 0x1, matchedRgb(i)); },
         [&](int i) { return saved(cmykOf(i), 0x1, matchedCmyk(cmykOf(i))); }},
        {"SavedCyanAndYellowStayPure", saveCY,
         [&](int i) { return saved(plainOf(RGB_CHART[i]), 0x8 | 0x2, matchedRgb(i)); },
         [&](int i) { return saved(cmykOf(i), 0x8 | 0x2, matchedCmyk(cmykOf(i))); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<vex::VexRaster> rgb = rip(i_sPng, c.job);
        ASSERT_TRUE(rgb);
        expectPatches(*rgb, MATCH_TOLERANCE, c.rgbPage);
        const std::optional<vex::VexRaster> cmyk = rip(i_sCmykTiff, c.job);
        ASSERT_TRUE(cmyk);
        expectPatches(*cmyk, MATCH_TOLERANCE, c.cmykPage);
    }
}

// A profile the job names that is not on disk, or is no ICC profile of its kind, fails the
// RIP naming it: the job is never printed unmatched as if matched.
TEST_F(RipColorMatchFixture, MissingOrDamagedProfileFailsNamingIt)
{
    writeFile(profilePath("Input", "Broken.icm"), "Kelp demo profile Broken.icm\n");
    struct Case {
        const char *name;
        Job job;
        const char *named;
    };
    Job missingRgb;
    missingRgb.rgb = "Nowhere.icm";
    Job damagedRgb;
    damagedRgb.rgb = "Broken.icm";
    Job rgbAsCmyk;
    rgbAsCmyk.cmyk = "sRGB.icm";
    Job missingDevice;
    missingDevice.device = "GoneDevice";
    const Case cases[] = {{"MissingInput", missingRgb, "Nowhere.icm"},
                          {"DamagedInput", damagedRgb, "Broken.icm"},
                          {"WrongKindOfInput", rgbAsCmyk, "sRGB.icm"},
                          {"MissingDevice", missingDevice, "GoneDevice"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &input : {i_sPng, i_sCmykTiff}) {
            QStringList errors;
            EXPECT_FALSE(rip(input, c.job, &errors));
            EXPECT_EQ(errors, QStringList{QStringLiteral("210 ") + QLatin1String(c.named)});
        }
    }
}

} // namespace
} // namespace kelp::jobstore
