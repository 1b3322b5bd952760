// The spool road on the engine stand-ins: pre-RIP (Ghostscript or the image readers), the
// PostScript analysis and the preview inspection into BmfIo, the RIP of an edited job read back
// through the raster reader, cancels from another thread, hostile inputs and forced results.
#include "JobStoreTestSupport.h"
#include "VexRasterImage.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"

#include "foundation/BmfAccess.h"
#include "foundation/IfProgressObserver.h"
#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"
#include "foundation/PsAnalyze.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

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

class RipEngineTest : public jobstoretest::JobStoreFixture {
protected:
    RipEngineTest() : i_oNative("KELP_NATIVE_DIR", QStringLiteral(KELP_NATIVE_BUILD_DIR)) {}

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
    // step's result.
    int spool(JobDir &dir)
    {
        jobmodel::XmlSpool &doc = *dir.getSpoolInfo();
        RecordingWrapper<foundation::OrbRip> orb(dir.getInputFilePath(), dir.getThisDir(),
                                          dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (const int result = orb.preRip(*i_pEnv, doc))
            return result;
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

    // The input drawn the same way: turned clockwise, then scaled to the edited size.
    QImage input(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            input.setPixel(x, y, x < 8 && y < 6 ? qRgb(0, 0, 0)
                                 : x < 20      ? qRgb(0, 255, 255)
                                               : qRgb(255, 0, 255));
    const QImage expected = input.transformed(QTransform().rotate(90)).scaled(edited);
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
    EXPECT_LT(qGray(decoded.pixel(edited.width() - 3, 3)), 40);  // the black corner, turned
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

} // namespace
} // namespace kelp::jobstore
