// The spool road on the engine stand-ins: pre-RIP (Ghostscript or the image readers), the
// PostScript analysis and the preview inspection into BmfIo, the RIP of an edited job read back
// through the raster reader, cancels from another thread, hostile inputs and forced results,
// pages too large for the preview, the media or the disk, and Ghostscript's lifetime.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"
#include "VexRasterImage.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"

#include "foundation/native/BmfAccess.h"
#include "foundation/native/IfProgressObserver.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"
#include "foundation/native/PsAnalyze.h"

#include "vex/VexDsc.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include <signal.h>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

// Records the errors the library reports; the disk check always finds space.
template <class Wrapper>
class RecordingWrapper : public Wrapper {
public:
    using Wrapper::Wrapper;
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_iError_l.append(id & 0xFFF);
        i_sAdd_l.append(add);
    }
    QList<int> i_iError_l;
    QStringList i_sAdd_l;

protected:
    bool _checkWorkSpace() override { return true; }
};

class CountingObserver final : public foundation::IfProgressObserver {
public:
    // Runs once, at the first percentage above 0 (the input is being read by then).
    std::function<void()> fnOnPercent;
    void notifyReadPercentChanged(int) override {}
    void notifyPhaseChanged(int) override {}
    void notifyPercentChanged(int percent) override
    {
        if (percent > 0 && fnOnPercent)
            std::exchange(fnOnPercent, nullptr)();
    }
    void notifyPageChanged(int) override {}
    void notifyCancelDetected() override { ++iCancelSeen; }
    std::atomic<int> iCancelSeen{0};
};

// A PDF of one page per size (in points, written with that many decimals), each with a stroked
// diagonal or the drawing given (PDF page content).
QByteArray pdfOfPages(const QList<QSizeF> &pages, int decimals = 2,
                      const QByteArray &drawing = QByteArray())
{
    QList<QByteArray> objects;
    QByteArray kids;
    for (qsizetype i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size())
            + " >>";
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QByteArray w = QByteArray::number(pages.at(i).width(), 'f', decimals);
        const QByteArray h = QByteArray::number(pages.at(i).height(), 'f', decimals);
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h
                       + "] /Contents " + QByteArray::number(4 + 2 * i) + " 0 R >>";
        const QByteArray stream =
            drawing.isEmpty() ? "4 w 0 0 m " + w + " " + h + " l S" : drawing;
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream
                       + "\nendstream";
    }
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype n = 0; n < objects.size(); ++n) {
        offsets << out.size();
        out += QByteArray::number(n + 1) + " 0 obj\n" + objects.at(n) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1)
           + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A PostScript program of one page per size (in points, written with that many decimals), each
// set by setpagedevice, with a stroked diagonal or the drawing given.
QByteArray psOfPages(const QList<QSizeF> &pages, int decimals = 2,
                     const QByteArray &drawing = QByteArray())
{
    QByteArray out = "%!PS\n";
    for (const QSizeF &page : pages) {
        const QByteArray w = QByteArray::number(page.width(), 'f', decimals);
        const QByteArray h = QByteArray::number(page.height(), 'f', decimals);
        out += "<< /PageSize [" + w + " " + h + "] >> setpagedevice\n"
               + (drawing.isEmpty()
                      ? "4 setlinewidth 0 0 moveto " + w + " " + h + " lineto stroke"
                      : drawing)
               + " showpage\n";
    }
    return out;
}

constexpr double POINTS_PER_MM = 72.0 / 25.4;

// The largest file below the folder, in bytes.
qint64 largestFileBelow(const QString &folder)
{
    qint64 largest = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        largest = std::max(largest, it.fileInfo().size());
    }
    return largest;
}

// Whether the process has ended (gone, or a zombie nobody has reaped yet).
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state == 'Z' || state == 'X';
}

class RipEngineTest : public jobstoretest::JobStoreFixture {
protected:
    RipEngineTest() : i_oNative("KELP_NATIVE_DIR", kelp::test::nativeBuildDir()) {}

    // A job of the method reading the fixture where it lies.
    std::unique_ptr<JobDir> job(int method, const QString &fixture)
    {
        i_sFolder = makeJobFolder(method, QStringLiteral("20240102_030405_006"));
        auto dir = std::make_unique<JobDir>(method, i_sFolder);
        dir->setInputFilePath(test::fixturePath(QStringLiteral("rip/") + fixture));
        jobmodel::XmlSpool *spool = dir->createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        return dir;
    }
    // Pre-RIP, analysis and inspection as the spool structure runs them; the first failing
    // step's result. keptPages: the page count the structure leaves after the pre-RIP (a
    // RIP-separated job keeps one), 0 for the engine's.
    int spool(JobDir &dir, int keptPages = 0)
    {
        jobmodel::XmlSpool &doc = *dir.getSpoolInfo();
        RecordingWrapper<foundation::OrbRip> orb(dir.getInputFilePath(), dir.getThisDir(),
                                          dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (const int result = orb.preRip(*i_pEnv, doc))
            return result;
        if (keptPages > 0)
            doc.setPages(keptPages);
        RecordingWrapper<foundation::PsAnalyze> analyze(dir.getInputFilePath(), dir.getThisDir(),
                                                 dir.getWrkDir(), nullptr);
        analyze.startProgress();
        if (const int result = analyze.analyzeFile(*i_pEnv, doc))
            return result;
        RecordingWrapper<foundation::BmfAccess> inspect(dir.getThisDir(), dir.getWrkDir(), nullptr);
        inspect.startProgress();
        BmfIo io(dir);
        return inspect.inspectBmf(*i_pEnv, doc, io);
    }
    QString at(const QString &name) const { return i_sFolder + QLatin1Char('/') + name; }
    // The engine's staging folders in the job's work folder.
    static QStringList stagingLeft(const JobDir &dir)
    {
        return QDir(dir.getWrkDir()).entryList({QStringLiteral("gs-*"), QStringLiteral("bmf-*")},
                                               QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // A job reading an input made here.
    std::unique_ptr<JobDir> jobOf(int method, const QString &name, const QByteArray &bytes)
    {
        const QString path = jobRoot() + QStringLiteral("/../inputs/") + name;
        writeFile(path, bytes);
        auto dir = job(method, QStringLiteral("cmyk.tif"));
        dir->setInputFilePath(QDir::cleanPath(path));
        return dir;
    }

    // The spooled job RIPped as the spool step leaves it (scaled to the page's own size) at the
    // engine's default 360 dpi; its CMYK raster.
    // ratioPercent: the edit document gives the scale as that ratio alone (no scaled size), so
    // the engine works out the page's dots from its inches.
    std::optional<kelp::vex::VexRaster> ripAsSpooled(JobDir &dir,
                                                     std::optional<double> ratioPercent = {})
    {
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        if (ratioPercent)
            edit->setScaleRatio(foundation::DimDouble(*ratioPercent, *ratioPercent));
        else
            edit->setScale(dir.getSpoolInfo()->queryPaperSizeMm());
        jobmodel::XmlPrint print;
        print.setDefaults();
        jobmodel::XmlRip *rip = dir.createRipInfo();
        rip->setDefaults();
        RecordingWrapper<foundation::OrbRip> orb(dir.getInputFilePath(), dir.getThisDir(),
                                                 dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        const int rc = orb.colorRip(*i_pEnv, *dir.getSpoolInfo(), *rip, print, *edit);
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(orb.i_sAdd_l.join(QLatin1Char(',')));
        return kelp::vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/')
                                        + rip->queryCmykFileName(1));
    }

    test::ScopedEnv i_oNative;
    QString i_sFolder;
};

TEST_F(RipEngineTest, SpoolFillsTheSpoolDocumentAndWritesThePreviews)
{
    struct Case {
        const char *fixture;
        int format;
        int pages;
        QSize preview;
        const char *title;
        bool rgbRaster, cmykRaster, cmykVector, grayVector;
    };
    const Case cases[] = {
        {"two-pages.pdf", jobmodel::XmlSpool::FORMAT_PDF, 2, {144, 108}, "Two pages", false,
         false, true, true},
        {"drawing.eps", jobmodel::XmlSpool::FORMAT_EPS, 1, {72, 48}, "Drawing", false, false,
         true, true},
        {"cmyk.tif", jobmodel::XmlSpool::FORMAT_TIFF, 1, {40, 20}, "cmyk.tif", false, true,
         false, false},
        {"photo.jpg", jobmodel::XmlSpool::FORMAT_JPEG, 1, {48, 32}, "photo.jpg", true, false,
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        auto dir = job(MethodLiteral::IDX_COLOR, QString::fromLatin1(c.fixture));
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        ASSERT_TRUE(dir->saveSpoolInfo());
        dir->disposeSpoolInfo();
        const jobmodel::XmlSpool *doc = dir->getSpoolInfo();  // as read back from SpoolInfo.xml
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->queryFormat(), c.format);
        EXPECT_EQ(doc->queryPages(), c.pages);
        EXPECT_EQ(QSize(doc->queryPreviewScan(), doc->queryPreviewFeed()), c.preview);
        EXPECT_EQ(doc->getTitle(), QString::fromLatin1(c.title));
        EXPECT_NEAR(doc->queryScanResolution(), 72.0, 0.5);
        // Colour flags: the union over the pages.
        EXPECT_EQ(doc->queryRgbRaster(), c.rgbRaster);
        EXPECT_EQ(doc->queryCmykRaster(), c.cmykRaster);
        EXPECT_EQ(doc->queryCmykVector(), c.cmykVector);
        EXPECT_EQ(doc->queryGrayVector(), c.grayVector);
        for (int page = 0; page < c.pages; ++page) {
            const QString number = QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(QFileInfo(at(QStringLiteral("page") + number + QStringLiteral(".ppx"))).size(),
                      qint64(c.preview.width()) * c.preview.height() * 6);
            EXPECT_EQ(QImage(at(QStringLiteral("Preview_") + number + QStringLiteral(".jpeg"))).size(),
                      c.preview);
            EXPECT_TRUE(exists(at(QStringLiteral("Thumbnail_") + number + QStringLiteral(".jpeg"))));
        }
        QDir(i_sFolder).removeRecursively();
    }
}

TEST_F(RipEngineTest, InspectedJobHoldsEachPreviewPageOnceAsItsOwnPageFile)
{
    struct Case {
        int method;
        int keptPages;  // 0: the engine's two
        int pageFiles;
    };
    const Case cases[] = {
        {MethodLiteral::IDX_COLOR, 0, 2},
        {MethodLiteral::IDX_RIP_SEP, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        auto dir = job(c.method, QStringLiteral("two-pages.pdf"));
        ASSERT_EQ(spool(*dir, c.keptPages), AbRipNativeParent::NATIVE_SUCCESS);
        const jobmodel::XmlSpool *doc = dir->getSpoolInfo();
        const qint64 pageBytes = qint64(doc->queryPreviewScan()) * doc->queryPreviewFeed() * 6;
        EXPECT_EQ(QDir(i_sFolder).entryList({QStringLiteral("*.ppx")}, QDir::Files).size(),
                  c.pageFiles);
        for (int page = 1; page <= c.pageFiles; ++page)
            EXPECT_EQ(QFileInfo(at(BmfIo::getPpxFileName(page))).size(), pageBytes);
        // The engine's copies of the pages, read by nothing once inspected, are gone.
        QStringList left;
        QDirIterator files(i_sFolder, QDir::Files | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext())
            if (const QString name = files.next(); name.endsWith(QLatin1String(".bmf")))
                left << name;
        EXPECT_EQ(left, QStringList());
        // The job still opens for pixel picking.
        BmfIo reader(*dir);
        EXPECT_TRUE(reader.openInputChannel(1));
        QDir(i_sFolder).removeRecursively();
    }
}

TEST(VexDsc, PdfPageCountIsTheCountOfThePageTreeDictionary)
{
    const std::pair<const char *, int> cases[] = {
        {"<< /Type /Pages /Kids [3 0 R] /Count 3 >>", 3},
        {"<</Type/Pages/Count 12>>", 12},
        {"<< /Count 5 /Kids [] /Type /Pages >>", 5},
        {"/Type\n/Pages\r/Count\n\n20 >>", 20},
        {"<< /Type /Pages /Count /Kids 9 /Count\t4 >>", 4},
        {"<< /Type /Page /Count 8 >> << /Type /Pages /Count 7 >>", 7},
        {"/Type/Pages/Count 40 /Type/Pages/Count 2", 40},
        {"<< /Type /PagesX /Count 3 >>", -1},
        {"<< /Count 2 /Type /Pages_x >>", -1},
        {"<< /Type /Pages >> << /Count 3 >>", -1},
        {"<< /Count 3 >> << /Type /Pages >>", -1},
        {"<< /Type /Pages /Count3 >>", -1},
        {"", -1},
    };
    for (const auto &[text, pages] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vex::vexdsc::pdfPageCount(QByteArrayView(text)), pages);
    }
}

TEST_F(RipEngineTest, PreviewShowsThePageContent)
{
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("cmyk.tif"));
    ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
    const QImage preview(at(QStringLiteral("Preview_000.jpeg")));
    // Cyan left half, magenta right half, black top-left corner.
    EXPECT_LT(qRed(preview.pixel(12, 15)), 40);
    EXPECT_GT(qGreen(preview.pixel(12, 15)), 200);
    EXPECT_LT(qGreen(preview.pixel(30, 10)), 40);
    EXPECT_LT(qGray(preview.pixel(2, 2)), 40);
}

TEST_F(RipEngineTest, RipSeparatedJobGetsItsFourSeparationPreviews)
{
    auto dir = job(MethodLiteral::IDX_RIP_SEP, QStringLiteral("cmyk.tif"));
    ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
    for (int n = 1; n <= 4; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(exists(at(QStringLiteral("S_Preview_") + number + QStringLiteral(".jpeg"))));
        EXPECT_TRUE(exists(at(QStringLiteral("S_Thumbnail_") + number + QStringLiteral(".jpeg"))));
    }
    EXPECT_FALSE(exists(at(QStringLiteral("Preview_000.jpeg"))));
    // The cyan plate is dark where the input is cyan and white where it is magenta.
    const QImage cyan(at(QStringLiteral("S_Preview_001.jpeg")));
    EXPECT_LT(qGray(cyan.pixel(12, 15)), 30);
    EXPECT_GT(qGray(cyan.pixel(30, 15)), 225);
}

TEST_F(RipEngineTest, ColorRipAppliesScaleAndRotationToTheRaster)
{
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("cmyk.tif"));
    ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
    // The 40 x 20 dots input at 72 dpi, halved and turned a quarter: 3.528 x 7.056 mm.
    auto edit = std::make_unique<jobmodel::XmlEdit>();
    edit->setDefaults();
    edit->setRotate(90);
    edit->setScaleRatio(foundation::DimDouble(50, 50));
    edit->setScale(foundation::DimDouble(20 * 25.4 / 72 / 2, 40 * 25.4 / 72 / 2));
    jobmodel::XmlPrint print;
    print.setDefaults();
    jobmodel::XmlRip *rip = dir->createRipInfo();
    rip->setDefaults();

    RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(), dir->getWrkDir(),
                                      nullptr, 0);
    orb.startProgress();
    ASSERT_EQ(orb.colorRip(*i_pEnv, *dir->getSpoolInfo(), *rip, print, *edit),
              AbRipNativeParent::NATIVE_SUCCESS)
        << test::str(orb.i_sAdd_l.join(QLatin1Char(',')));

    const int dpi = 360;  // no device profile: the engine's default resolution
    const QSize edited(edit->queryScaleScan(dpi), edit->queryScaleFeed(dpi));
    EXPECT_EQ(QSize(rip->queryEditedScanSize(), rip->queryEditedFeedSize()), edited);
    const std::optional<kelp::vex::VexRaster> planes =
        kelp::vex::vexReadRaster(at(rip->queryCmykFileName(1)));
    ASSERT_TRUE(planes);
    EXPECT_EQ(QSize(planes->iWidth, planes->iHeight), edited);
    EXPECT_EQ(planes->dScanDpi, dpi);
    const std::optional<QImage> binary = test::vexRasterFileToImage(at(rip->queryBinaryFileName(1)));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->size(), edited);
    EXPECT_GT(rip->queryCmykFileSize(), 0);

    // The input drawn the same way: turned counter-clockwise, then scaled to the edited size.
    QImage input(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            input.setPixel(x, y, x < 8 && y < 6 ? qRgb(0, 0, 0)
                                 : x < 20      ? qRgb(0, 255, 255)
                                               : qRgb(255, 0, 255));
    const QImage expected = input.transformed(QTransform().rotate(-90)).scaled(edited);
    const QImage decoded = test::vexRasterToImage(*planes);
    int differing = 0;
    for (int y = 0; y < edited.height(); ++y)
        for (int x = 0; x < edited.width(); ++x) {
            const QRgb a = decoded.pixel(x, y), b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                    + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    // Only the resampled borders between the colour fields may differ.
    EXPECT_LT(differing, edited.width() * edited.height() / 20);
    // The page's black top-left corner, turned a quarter counter-clockwise: bottom left.
    EXPECT_LT(qGray(decoded.pixel(3, edited.height() - 3)), 40);
    EXPECT_GT(qGray(decoded.pixel(edited.width() - 3, 3)), 40);
}

// Ink use is what one copy of the page takes, in microlitres: a full dot is a 10 pl drop, a dot
// of ink value v counts v / 255 of it. The page, ten times the input's size, is 141 x 71 mm at
// 360 dpi: a few hundredths of a millilitre per ink, never the dot count.
TEST_F(RipEngineTest, ColorRipReportsTheInkOfOneCopyInMicrolitres)
{
    i_pEnv->setCalculateInkConsumption(true);  // counted only while the workstation asks
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("cmyk.tif"));
    ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
    auto edit = std::make_unique<jobmodel::XmlEdit>();
    edit->setDefaults();
    edit->setDuplicateCount(3);
    edit->setScaleRatio(foundation::DimDouble(1000, 1000));
    edit->setScale(foundation::DimDouble(40 * 25.4 / 72 * 10, 20 * 25.4 / 72 * 10));
    jobmodel::XmlPrint print;
    print.setDefaults();
    jobmodel::XmlRip *rip = dir->createRipInfo();
    rip->setDefaults();
    RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(),
                                             dir->getWrkDir(), nullptr, 0);
    orb.startProgress();
    ASSERT_EQ(orb.colorRip(*i_pEnv, *dir->getSpoolInfo(), *rip, print, *edit),
              AbRipNativeParent::NATIVE_SUCCESS)
        << test::str(orb.i_sAdd_l.join(QLatin1Char(',')));

    const std::optional<kelp::vex::VexRaster> planes =
        kelp::vex::vexReadRaster(at(rip->queryCmykFileName(1)));
    ASSERT_TRUE(planes);
    ASSERT_TRUE(rip->getInkUsed().has_value());
    const jobmodel::XmlRip::InkMap used = *rip->getInkUsed();
    int inked = 0;
    for (int p = 0; p < planes->planes(); ++p) {
        const int ink = uchar(planes->inks.at(p));
        SCOPED_TRACE(ink);
        double fullDots = 0;
        for (int y = 0; y < planes->iHeight; ++y)
            for (int x = 0; x < planes->iWidth; ++x)
                fullDots += planes->row(p, y)[x] / 255.0;
        ASSERT_TRUE(used.count(ink));
        EXPECT_NEAR(used.at(ink), fullDots * 10 / 1e6, 0.5) << "microlitres of 10 pl drops";
        EXPECT_LT(used.at(ink), 1000) << "less than a millilitre on 100 square centimetres";
        inked += used.at(ink) > 0;
    }
    EXPECT_GE(inked, 2) << "the cyan and magenta fields carry ink";
}

TEST_F(RipEngineTest, CancelFromAnotherThreadStopsPreRipAtTheNextQuery)
{
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("twenty-pages.pdf"));
    RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(), dir->getWrkDir(),
                                      nullptr, 0);
    CountingObserver observer;
    observer.fnOnPercent = [&orb] { std::thread([&orb] { orb.indicateCancel(); }).join(); };
    orb.setProgressObserver(&observer);
    orb.startProgress();
    EXPECT_EQ(orb.preRip(*i_pEnv, *dir->getSpoolInfo()), AbRipNativeParent::NATIVE_CANCEL);
    EXPECT_EQ(observer.iCancelSeen, 1);
    // Nothing half-made is left behind.
    EXPECT_TRUE(QDir(dir->getWrkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(RipEngineTest, HostileOrDamagedInputFailsWithAReason)
{
    struct Case {
        const char *fixture;
        const char *timeLimitMs;  // only the endless program should meet it
        int error;
    };
    const Case cases[] = {{"loop.ps", "2000", 0x202},
                          {"file-access.ps", "120000", 0x201},
                          {"truncated.pdf", "120000", 0x200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        test::ScopedEnv limit("KELP_VEX_GS_TIMEOUT_MS", QString::fromLatin1(c.timeLimitMs));
        auto dir = job(MethodLiteral::IDX_COLOR, QString::fromLatin1(c.fixture));
        RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(),
                                          dir->getWrkDir(), nullptr, 0);
        orb.startProgress();
        EXPECT_EQ(orb.preRip(*i_pEnv, *dir->getSpoolInfo()), AbRipNativeParent::NATIVE_FAILED);
        ASSERT_EQ(orb.i_iError_l.size(), 1);
        EXPECT_EQ(orb.i_iError_l.front(), c.error);
        EXPECT_TRUE(QDir(dir->getWrkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
    EXPECT_FALSE(exists(QStringLiteral("/tmp/kelp-vex-hostile")));
}

TEST_F(RipEngineTest, ControlSwitchForcesFailureCancelOrRetry)
{
    struct Case {
        const char *entry;
        int result;
        int errors;
    };
    const Case cases[] = {{"VexOrbCtrl7.preRip", AbRipNativeParent::NATIVE_FAILED, 1},
                          {"VexOrbCtrl7.*:cancel", AbRipNativeParent::NATIVE_CANCEL, 0},
                          {"VexOrbCtrl7.preRip:retry", AbRipNativeParent::NATIVE_RETRY_ERROR, 1}};
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("cmyk.tif"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        test::ScopedEnv fail("KELP_VEX_FAIL", QString::fromLatin1(c.entry));
        RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(),
                                          dir->getWrkDir(), nullptr, 0);
        EXPECT_EQ(orb.preRip(*i_pEnv, *dir->getSpoolInfo()), c.result);
        EXPECT_EQ(orb.i_iError_l.size(), c.errors);
    }
    test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexBmfAccs7.inspectBmf:retry"));
    EXPECT_EQ(spool(*dir), AbRipNativeParent::NATIVE_RETRY_ERROR);
}

TEST_F(RipEngineTest, LargePagesArePreviewedAtPreviewSizeWithoutRenderingThemWhole)
{
    // Sizes in millimetres; the preview's longer side is at most 1200 dots, a page that fits
    // stays at 72 dpi.
    struct Case {
        const char *name;
        bool pdf;
        QList<QSizeF> pagesMm;
        QSize preview;
    };
    const QSizeF a4(210, 297);
    const Case cases[] = {
        {"PdfTenMetresSquare", true, {{10000, 10000}}, {1200, 1200}},
        {"PdfA0", true, {{841, 1189}}, {849, 1200}},
        {"PsBannerTwentyMetres", false, {{20000, 1000}}, {1200, 60}},
        {"PsA4ThenAHugePageThenA4", false, {a4, {20000, 20000}, a4}, {595, 842}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QSizeF> points;
        for (const QSizeF &mm : c.pagesMm)
            points << mm * POINTS_PER_MM;
        auto dir = jobOf(MethodLiteral::IDX_COLOR,
                         QString::fromLatin1(c.name) + (c.pdf ? QStringLiteral(".pdf")
                                                              : QStringLiteral(".ps")),
                         c.pdf ? pdfOfPages(points) : psOfPages(points));
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        const jobmodel::XmlSpool *doc = dir->getSpoolInfo();
        EXPECT_EQ(doc->queryPages(), c.pagesMm.size());
        EXPECT_NEAR(doc->queryPreviewScan(), c.preview.width(), 2);
        EXPECT_NEAR(doc->queryPreviewFeed(), c.preview.height(), 2);
        // The resolutions still give the first page's size.
        EXPECT_NEAR(doc->queryPreviewScan() / doc->queryScanResolution() * 25.4,
                    c.pagesMm.front().width(), c.pagesMm.front().width() / 100);
        EXPECT_NEAR(doc->queryPreviewFeed() / doc->queryFeedResolution() * 25.4,
                    c.pagesMm.front().height(), c.pagesMm.front().height() / 100);
        // Nothing near a page at full size was ever written.
        EXPECT_LT(largestFileBelow(i_sFolder), 16 << 20);
        EXPECT_TRUE(stagingLeft(*dir).isEmpty());
        QDir(i_sFolder).removeRecursively();
    }
}

TEST_F(RipEngineTest, PageReadsAsItsOwnSizeNotAsItsPreviewDots)
{
    // Media boxes as page description writers give them (to the thousandth of a point); the
    // previews are whole dots (200 mm is 566.93 dots at 72 dpi).
    struct Case {
        const char *name;
        bool pdf;
        QSizeF mm;
    };
    const Case cases[] = {
        {"Pdf200By100", true, {200, 100}},
        {"Ps200By100", false, {200, 100}},
        {"PdfA4", true, {210, 297}},
        {"PdfBannerPreviewedSmaller", true, {3000, 1000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QSizeF> points{c.mm * POINTS_PER_MM};
        auto dir = jobOf(MethodLiteral::IDX_COLOR,
                         QString::fromLatin1(c.name) + (c.pdf ? QStringLiteral(".pdf")
                                                              : QStringLiteral(".ps")),
                         c.pdf ? pdfOfPages(points, 3) : psOfPages(points, 3));
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        ASSERT_TRUE(dir->saveSpoolInfo());
        dir->disposeSpoolInfo();
        const jobmodel::XmlSpool *doc = dir->getSpoolInfo();
        ASSERT_NE(doc, nullptr);
        const foundation::DimDouble size = doc->queryPaperSizeMm();
        EXPECT_NEAR(size.getWidth(), c.mm.width(), 1e-9);
        EXPECT_NEAR(size.getHeight(), c.mm.height(), 1e-9);
        // Never a hair over: equal tiles of a length that divides the page leave no sliver.
        EXPECT_LE(size.getWidth(), c.mm.width());
        EXPECT_LE(size.getHeight(), c.mm.height());
        QDir(i_sFolder).removeRecursively();
    }
}

// A picture file states its resolution per inch; the image readers hand it over in whole dots
// per metre (150 dpi as 149.987 or 150.012). A picture of whole inches at a whole resolution
// reads as its own size and prints as whole dots: 1500 x 1000 dots at 150 dpi are 254 x
// 169.333 mm, 3,600 x 2,400 dots at 360 dpi.
TEST_F(RipEngineTest, PictureAtAWholeResolutionReadsAndPrintsAtItsOwnSize)
{
    struct Case {
        const char *name;
        const char *format;
        QSize dots;
        QSize printed;
    };
    const Case cases[] = {
        {"tiff.tif", "TIFF", {1500, 1000}, {3600, 2400}},  // previewed smaller
        {"jpeg.jpg", "JPEG", {1500, 1000}, {3600, 2400}},
        {"small.tif", "TIFF", {300, 200}, {720, 480}},
        {"small.jpg", "JPEG", {300, 200}, {720, 480}},
        {"small.png", "PNG", {300, 200}, {720, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The files written say 150 dpi: the writers round 5,906 dots per metre to it.
        QImage picture(c.dots, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 200));
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(5906);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, c.format));
        auto dir = jobOf(MethodLiteral::IDX_COLOR, QString::fromLatin1(c.name), bytes);
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        const foundation::DimDouble size = dir->getSpoolInfo()->queryPaperSizeMm();
        EXPECT_NEAR(size.getWidth(), c.dots.width() / 150.0 * 25.4, 1e-9);
        EXPECT_NEAR(size.getHeight(), c.dots.height() / 150.0 * 25.4, 1e-9);
        const std::optional<kelp::vex::VexRaster> planes = ripAsSpooled(*dir);
        ASSERT_TRUE(planes);
        EXPECT_EQ(QSize(planes->iWidth, planes->iHeight), c.printed);
        QDir(i_sFolder).removeRecursively();
    }
}

// A page whose length is no whole number of dots at the print resolution (the frame cuts it to
// whole dots) is still rendered at that resolution: what the page draws at whole dots lies on
// those dots, across a 30-inch page and along it. The page is 2160.18 x 72.18 points, 10,800.9
// x 360.9 dots at 360 dpi; its black bar lies at x 5,000 to 10,000 dots from the left and 90.9
// to 270.9 dots up from the foot. Ghostscript lays the foot on the last of 361 rows, so the bar
// reaches from a tenth of a dot into row 90 to a tenth into row 270.
TEST_F(RipEngineTest, PageIsRenderedAtThePrintResolutionItself)
{
    const QList<QSizeF> page{{2160.18, 72.18}};
    struct Case {
        const char *extension;
        QByteArray input;
    };
    const Case cases[] = {
        {".ps", psOfPages(page, 2, "0 0 0 1 setcmykcolor 1000 18.18 1000 36 rectfill")},
        {".pdf", pdfOfPages(page, 2, "0 0 0 1 k 1000 18.18 1000 36 re f")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        auto dir = jobOf(MethodLiteral::IDX_COLOR,
                         QStringLiteral("bar") + QString::fromLatin1(c.extension), c.input);
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        const std::optional<kelp::vex::VexRaster> planes = ripAsSpooled(*dir);
        ASSERT_TRUE(planes);
        ASSERT_EQ(QSize(planes->iWidth, planes->iHeight), QSize(10800, 360));
        // The black bar's first and last dot along a row and down a column through it.
        const auto span = [&](bool across) {
            int first = -1, last = -1;
            const int length = across ? planes->iWidth : planes->iHeight;
            for (int i = 0; i < length; ++i) {
                if (planes->value(3, across ? i : 7500, across ? 180 : i) > 127) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            return std::pair(first, last);
        };
        EXPECT_EQ(span(true), std::pair(5000, 9999));
        EXPECT_EQ(span(false), std::pair(90, 270));
        QDir(i_sFolder).removeRecursively();
    }
}

// A page scaled by a ratio alone is as many dots as its scaled length holds whole, its part of a
// dot cut off however large (never rounded up to a dot the page does not fill); a length that is
// a whole number of dots stays that number whichever side of it the arithmetic lands.
TEST_F(RipEngineTest, PageScaledByARatioIsItsLengthInWholeDotsCutDown)
{
    struct Case {
        const char *name;
        QSizeF mm;
        double percent;
        QSize dots;  // at 360 dpi
    };
    const Case cases[] = {
        // 2,834.65 x 1,417.32 dots: a large part cut as a small one.
        {"200By100", {200, 100}, 100, {2834, 1417}},
        // 1,417.32 x 708.66 dots.
        {"200By100AtHalf", {200, 100}, 50, {1417, 708}},
        // 10 x 5 inches: 3,600 x 1,800 dots; at 30 % 1,080 x 540.
        {"TenByFiveInches", {254, 127}, 100, {3600, 1800}},
        {"TenByFiveInchesAt30", {254, 127}, 30, {1080, 540}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QSizeF> points{c.mm * POINTS_PER_MM};
        auto dir = jobOf(MethodLiteral::IDX_COLOR, QString::fromLatin1(c.name) + QStringLiteral(".pdf"),
                         pdfOfPages(points, 3));
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        const std::optional<kelp::vex::VexRaster> planes = ripAsSpooled(*dir, c.percent);
        ASSERT_TRUE(planes);
        EXPECT_EQ(QSize(planes->iWidth, planes->iHeight), c.dots);
        QDir(i_sFolder).removeRecursively();
    }
}

TEST_F(RipEngineTest, RasterBeyondTheMediaOrTheDiskIsRefusedBeforeAnythingIsWritten)
{
    // Printer 1 takes 1600 mm wide rolls, printer 2 is a 610 x 420 mm flat bed; no printer: the
    // engine's own page memory bounds the raster. 360 dpi throughout (no device profile).
    addPrinter(1, QStringLiteral("010301"));
    addPrinter(2, QStringLiteral("040201"));
    struct Case {
        const char *name;
        int printer;
        QSizeF pageMm;
        double scalePercent;
        int pagesAsked;
        int error;  // 0: RIPped
    };
    const Case cases[] = {
        {"WiderThanTheRoll", 1, {2000, 1000}, 100, 1, 0x209},
        {"ScaledDownToFitTheRoll", 1, {2000, 1000}, 5, 1, 0},
        {"LongerThanTheFlatBed", 2, {500, 500}, 100, 1, 0x209},
        {"MoreThanThePageMemory", 0, {10000, 10000}, 100, 1, 0x209},
        {"MoreThanTheDiskHolds", 1, {1000, 500}, 100, 100000, 0x20a},
    };
    const QByteArray messages =
        test::readAll(test::sourcePath(QStringLiteral("install/Localize/Message.properties")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QSizeF> points{c.pageMm * POINTS_PER_MM};
        auto dir = jobOf(MethodLiteral::IDX_COLOR, QString::fromLatin1(c.name) + QStringLiteral(".pdf"),
                         pdfOfPages(points));
        ASSERT_EQ(spool(*dir), AbRipNativeParent::NATIVE_SUCCESS);
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        edit->setScaleRatio(foundation::DimDouble(c.scalePercent, c.scalePercent));
        jobmodel::XmlPrint print;
        print.setDefaults();
        if (c.printer != 0)
            print.setPrinter(c.printer);
        EXPECT_EQ(print.queryMaxMediaScanSize(), c.printer == 1 ? 1600 : c.printer == 2 ? 610 : 0);
        EXPECT_EQ(print.queryMaxMediaFeedSize(), c.printer == 2 ? 420 : 0);
        jobmodel::XmlRip *rip = dir->createRipInfo();
        rip->setDefaults();
        rip->setPages(QList<int>(c.pagesAsked, 1));

        // The job folder and its work folder as the spool left them: the preview pages.
        const auto files = [&dir] {
            QStringList found;
            QDirIterator it(dir->getThisDir(), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found.append(QDir(dir->getThisDir()).relativeFilePath(it.next()));
            found.sort();
            return found;
        };
        const QStringList spooled = files();
        EXPECT_TRUE(spooled.contains(QStringLiteral("page000.ppx")))
            << test::str(spooled.join(QLatin1Char(',')));

        RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(),
                                                 dir->getWrkDir(), nullptr, 0);
        orb.startProgress();
        const int result = orb.colorRip(*i_pEnv, *dir->getSpoolInfo(), *rip, print, *edit);
        const QStringList rasters = QDir(i_sFolder).entryList(
            {QStringLiteral("*.cmyk"), QStringLiteral("*.bin")}, QDir::Files);
        if (c.error == 0) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS)
                << test::str(orb.i_sAdd_l.join(QLatin1Char(',')));
            EXPECT_EQ(rasters.size(), 2);
        } else {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
            EXPECT_EQ(orb.i_iError_l, QList<int>({c.error}));
            // The job shows the detail's own text.
            EXPECT_TRUE(messages.contains(
                QStringLiteral("\nEN0_VEX_%1=").arg(c.error, 3, 16, QLatin1Char('0')).toLatin1()));
            EXPECT_TRUE(rasters.isEmpty()) << test::str(rasters.join(QLatin1Char(',')));
            EXPECT_TRUE(stagingLeft(*dir).isEmpty());
            // The refused RIP wrote nothing and took nothing: the spool's preview pages stay for
            // the job list and the editor, where the operator scales the job to fit.
            EXPECT_EQ(files(), spooled);
        }
        QDir(i_sFolder).removeRecursively();
    }
}

// Only as the helper process of the next test: spools the endless program until it is ended.
TEST_F(RipEngineTest, RenderingHelperProcess)
{
    if (qEnvironmentVariableIsEmpty("KELP_TEST_RENDER_HELPER"))
        GTEST_SKIP() << "runs only as the helper of GhostscriptEndsWithItsParentOrItsOwnTimeLimit";
    auto dir = job(MethodLiteral::IDX_COLOR, QStringLiteral("loop.ps"));
    RecordingWrapper<foundation::OrbRip> orb(dir->getInputFilePath(), dir->getThisDir(),
                                             dir->getWrkDir(), nullptr, 0);
    orb.startProgress();
    orb.preRip(*i_pEnv, *dir->getSpoolInfo());
}

TEST_F(RipEngineTest, GhostscriptEndsWithItsParentOrItsOwnTimeLimit)
{
    // A helper process renders an endless program; Ghostscript (its pid recorded by a wrapper
    // that then becomes Ghostscript) must end when the helper is killed, and also on its own
    // time limit when the helper is stopped and can no longer end it.
    struct Case {
        const char *name;
        int signal;
        const char *timeLimitMs;
    };
    const Case cases[] = {{"ParentKilled", SIGKILL, "600000"}, {"ParentStopped", SIGSTOP, "3000"}};
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    ASSERT_FALSE(gs.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString pidFile = temp.filePath(QStringLiteral("gs.pid"));
        const QString wrapper = temp.filePath(QStringLiteral("gs-wrapper"));
        writeFile(wrapper, "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec '" + gs.toUtf8()
                               + "' \"$@\"\n");
        ASSERT_TRUE(QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner
                                                       | QFile::ExeOwner));
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELP_TEST_RENDER_HELPER"), QStringLiteral("1"));
        environment.insert(QStringLiteral("KELP_VEX_GS"), wrapper);
        environment.insert(QStringLiteral("KELP_VEX_GS_TIMEOUT_MS"), QString::fromLatin1(c.timeLimitMs));
        helper.setProcessEnvironment(environment);
        helper.setProgram(QCoreApplication::applicationFilePath());
        helper.setArguments({QStringLiteral("--gtest_filter=RipEngineTest.RenderingHelperProcess")});
        helper.setStandardOutputFile(QProcess::nullDevice());
        helper.setStandardErrorFile(QProcess::nullDevice());
        helper.start();
        ASSERT_TRUE(helper.waitForStarted());

        qint64 gsPid = 0;
        // A loaded machine starts the helper slowly: only one that stands still fails.
        test::StillWatch starting;
        while (gsPid == 0 && !starting.stoodStill()) {
            QFile file(pidFile);
            if (file.open(QIODevice::ReadOnly))
                gsPid = file.readAll().trimmed().toLongLong();
            if (gsPid == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_GT(gsPid, 0) << "the helper never started Ghostscript";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside its run
        ASSERT_FALSE(processEnded(gsPid));
        ::kill(pid_t(helper.processId()), c.signal);

        bool ended = false;
        test::StillWatch ending;
        while (!ended && !ending.stoodStill()) {
            ended = processEnded(gsPid);
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(ended);
        if (!ended)
            ::kill(pid_t(gsPid), SIGKILL);
        ::kill(pid_t(helper.processId()), SIGKILL);
        helper.waitForFinished(-1);
    }
}

} // namespace
} // namespace kelp::jobstore
