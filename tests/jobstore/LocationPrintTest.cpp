// Printing through the print library's stand-in: a job, a group and a tiled job sent to a file
// port and read back sheet by sheet against the placement views, the values the library reports
// landing in the RIP and tile documents, RIP and print in one step, printer-command files passed
// on byte for byte, and the output ports' failure paths (nothing half-written at a file port, a device that stops taking
// data fails within its time-out).
#include "JobStoreTestSupport.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationJobs.h"
#include "jobstore/LocationPages.h"
#include "jobstore/LocationPanel.h"
#include "jobstore/LocationTiles.h"
#include "jobstore/LocationWhites.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"
#include "settings/DbRecord.h"
#include "settings/PropPortFile.h"
#include "settings/PropPortPsvr.h"
#include "settings/PropPortUsb2.h"

#include "foundation/CommandPrint.h"
#include "foundation/IfProgressObserver.h"
#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <thread>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::CommandPrint;
using foundation::MethodLiteral;
using foundation::PtDouble;
using jobmodel::XmlEdit;
using jobmodel::XmlPrint;
using jobmodel::XmlRip;
using kelp::vex::VexRaster;

constexpr int LP_PRINTER = 2;
constexpr int LP_METHOD = MethodLiteral::IDX_APP_SEP;
const QString LP_LAYOUT = QStringLiteral("20240102_030405_006");
const QString LP_JOB = QStringLiteral("20240102_030405_006");
const QList<int> LP_INKS{vex::VEX_INK_CYAN, vex::VEX_INK_MAGENTA, vex::VEX_INK_YELLOW,
                         vex::VEX_INK_BLACK};

// A halftoned CMYK raster whose planes differ from one another and from other seeds; the black
// plane stays empty when asked, so an unprinted plate can be told apart.
VexRaster lpRaster(QSize size, int seed, bool blackEmpty = false)
{
    VexRaster raster;
    raster.iWidth = size.width();
    raster.iHeight = size.height();
    raster.iBits = 1;
    raster.dScanDpi = raster.dFeedDpi = 254;
    for (int ink : LP_INKS)
        raster.inks.append(char(ink));
    raster.allocate();
    for (int p = 0; p < 4; ++p) {
        if (p == 3 && blackEmpty)
            continue;
        for (int y = 0; y < raster.iHeight; ++y) {
            uchar *row = raster.row(p, y);
            for (int x = 0; x < raster.iWidth; ++x) {
                if ((x * (p + 1) + y * 3 + seed) % (5 + p) == 0)
                    row[x / 8] |= uchar(0x80 >> (x % 8));
            }
        }
    }
    return raster;
}

qint64 lpDots(const VexRaster &raster, int plane)
{
    qint64 dots = 0;
    for (int y = 0; y < raster.iHeight; ++y) {
        for (int x = 0; x < raster.iWidth; ++x)
            dots += raster.value(plane, x, y) ? 1 : 0;
    }
    return dots;
}

struct LpPlaced {
    VexRaster raster;
    QPoint at;           // media dots
    bool layer = false;  // laid over what is below instead of covering it
};

// Compares a printed sheet with the rasters painted at their places (a later one covering an
// earlier one), every ink plane dot by dot.
void lpExpectSheet(const test::VexPrintedSheet &printed, const QRect &sheet,
                   const QList<LpPlaced> &placed)
{
    ASSERT_EQ(printed.rctSheet, sheet);
    for (int plane = 0; plane < LP_INKS.size(); ++plane) {
        SCOPED_TRACE(plane);
        QByteArray expected(qsizetype(sheet.width()) * sheet.height(), '\0');
        for (const LpPlaced &p : placed) {
            const QRect cut = QRect(p.at, QSize(p.raster.iWidth, p.raster.iHeight)) & sheet;
            for (int y = cut.top(); y <= cut.bottom(); ++y) {
                for (int x = cut.left(); x <= cut.right(); ++x) {
                    char &dot = expected[qsizetype(y - sheet.y()) * sheet.width() + x - sheet.x()];
                    const char value = char(p.raster.value(plane, x - p.at.x(), y - p.at.y()));
                    dot = p.layer ? char(dot | value) : value;
                }
            }
        }
        const int index = printed.raster.planeOf(LP_INKS[plane]);
        const QByteArray actual = index < 0
            ? QByteArray(expected.size(), '\0')
            : printed.raster.data.mid(qsizetype(index) * expected.size(), expected.size());
        EXPECT_TRUE(actual == expected) << "plane differs from the placed rasters";
    }
}

// Records the library's errors; the work space is always sufficient; cancels at the first
// progress report when asked.
class LpPrint : public CommandPrint {
public:
    LpPrint(const QString &dir) : CommandPrint(dir, dir, nullptr, LP_PRINTER) {}
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_iError_l.append(id & 0xFFF);
    }
    bool notifyProgress(int phase, int percent, int page) override
    {
        if (bCancelAtFirst)
            indicateCancel();
        return CommandPrint::notifyProgress(phase, percent, page);
    }
    QList<int> i_iError_l;
    bool bCancelAtFirst = false;

protected:
    bool _checkWorkSpace() override { return true; }
};

class LpRip : public foundation::OrbRip {
public:
    LpRip(const QString &source, const QString &dir, const QString &work)
        : OrbRip(source, dir, work, nullptr, LP_PRINTER)
    {
    }

protected:
    bool _checkWorkSpace() override { return true; }
};

class LocationPrintTest : public jobstoretest::JobStoreFixture {
protected:
    LocationPrintTest()
        : i_oNative("KELP_NATIVE_DIR", test::nativeBuildDir()),
          i_oPorts("KELP_PORTS", i_oDir.path() + QStringLiteral("/Ports.json")),
          i_oFail("KELP_VEX_FAIL", QString())
    {
        addPrinter(LP_PRINTER, QStringLiteral("010501"));
        auto &registry = foundation::ClassRegistry::getInstance();
        registry.unregisterClass(QStringLiteral("ApDirControler"));
        ApDirControler::registerClass();
        ApDirControler::disposeInstance();
        // 254 dpi: ten dots per millimetre.
        auto profile = i_oPrintProfiles.add(7, QStringLiteral("Dev"));
        settings::DbRecord record;
        record.put(QStringLiteral("ScanResolution"), 254);
        record.put(QStringLiteral("FeedResolution"), 254);
        profile->setRecord(record);
        i_sOut = i_oDir.path() + QStringLiteral("/Out");
        QDir().mkpath(i_sOut);
        i_oFilePort.set(QStringLiteral("Directory"), i_sOut);
        i_oFilePort.setVqxFileName(QStringLiteral("print.vqx"));
    }
    ~LocationPrintTest() override { ApDirControler::disposeInstance(); }

    struct Job {
        QString key = LP_JOB;
        QSize size{40, 24};
        QList<int> pages{1};
        std::function<void(XmlEdit &)> edit;
    };

    // The job's documents and one raster per page (seeded by page and key).
    QList<VexRaster> saveJob(const Job &job, bool blackEmpty = false)
    {
        QList<VexRaster> rasters;
        JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, job.key));
        dir.setPrinterNo(LP_PRINTER);
        dir.setLayoutDir(LP_LAYOUT);
        EXPECT_TRUE(dir.savePropDir());
        XmlEdit *edit = dir.createEditParam();
        if (job.edit)
            job.edit(*edit);
        EXPECT_TRUE(dir.saveEditParam());
        XmlRip *rip = dir.createRipInfo();
        rip->setPages(job.pages);
        rip->setEditedSize(job.size);
        rip->setCmykFileBaseName(QStringLiteral("Rip"));
        for (int page : job.pages) {
            rasters.append(lpRaster(job.size, page * 7 + int(qHash(job.key) % 5), blackEmpty));
            EXPECT_GT(vex::vexWriteRaster(dir.getThisDir() + QLatin1Char('/')
                                              + rip->queryBinaryFileName(page),
                                          rasters.last()),
                      0);
        }
        EXPECT_TRUE(dir.saveRipInfo());
        return rasters;
    }

    std::unique_ptr<LayoutDir> layoutOf(const QList<std::pair<QString, PtDouble>> &jobs,
                                        const std::function<void(XmlPrint &)> &print = {},
                                        double areaX = 0, double areaScan = 100,
                                        int policyScan = 0)
    {
        auto layout = std::make_unique<LayoutDir>(LP_METHOD,
                                                  makeLayoutFolder(LP_METHOD, LP_LAYOUT));
        auto doc = std::make_unique<jobmodel::XmlLayout>();
        for (const auto &job : jobs)
            doc->addJob(job.first, job.second);
        layout->setLayoutParam(std::move(doc));
        auto prm = settings::AccessXml::newPropertyAs<XmlPrint>(QStringLiteral("XmlPrint"),
                                                               LP_PRINTER);
        prm->setDeviceProfile(7, QStringLiteral("Dev"));
        if (print)
            print(*prm);
        layout->setPrintParam(std::move(prm));
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), LP_PRINTER);
        area->setPrintArea(foundation::RectDouble(areaX, 0, areaScan, 200));
        area->setOrgPosition(PtDouble(0, 0));
        area->setPlacePolicyScan(policyScan);
        area->setPlacePolicyFeed(0);
        layout->setAreaParam(std::move(area));
        return layout;
    }

    QString outPath() const { return i_sOut + QStringLiteral("/print.vqx"); }

    std::optional<test::VexPrintData> printed() const { return test::vexReadPrintData(outPath()); }

    test::ScopedEnv i_oNative;
    test::ScopedEnv i_oPorts;
    test::ScopedEnv i_oFail;
    QString i_sOut;
    settings::PropPortFile i_oFilePort;
};

TEST_F(LocationPrintTest, PagePrintsMatchTheViewsBoundsCopiesAndClip)
{
    struct Sheet {
        QRect rect;
        QList<std::pair<int, QPoint>> pages;  // page (index into the rasters), media place
    };
    struct PageCase {
        const char *name;
        Job job;
        PtDouble offsetMm;
        std::function<void(XmlPrint &)> print;
        double areaX = 0;
        double areaScan = 100;
        int policyScan = 0;
        QList<Sheet> sheets;
    };
    const PageCase cases[] = {
        {"OneCopyAtItsOffset", {}, {2, 3}, {}, 0, 100, 0,
         {{QRect(20, 30, 40, 24), {{0, {20, 30}}}}}},
        {"ThreeCopiesInTwoColumns",
         {.edit = [](XmlEdit &e) {
              e.setDuplicateCount(3);
              e.setDuplicateScanCount(2);
              e.setDuplicateMarginScan(1.0);
              e.setDuplicateMarginFeed(2.0);
          }},
         {2, 3}, {}, 0, 100, 0,
         {{QRect(20, 30, 90, 68), {{0, {20, 30}}, {0, {70, 30}}, {0, {20, 74}}}}}},
        {"TwoPagesStackAlongTheFeed",
         {.pages = {1, 2}, .edit = [](XmlEdit &e) { e.setPageMarginFeed(1.0); }},
         {0, 0}, {}, 0, 100, 0,
         {{QRect(0, 0, 40, 58), {{0, {0, 0}}, {1, {0, 34}}}}}},
        {"FormFeedPutsEachPageOnASheetOfItsOwn", {.pages = {1, 2}}, {0, 0},
         [](XmlPrint &p) { p.setSendFfEveryPage(true); }, 0, 100, 0,
         {{QRect(0, 0, 40, 24), {{0, {0, 0}}}}, {QRect(0, 0, 40, 24), {{1, {0, 0}}}}}},
        {"ClipCutsTheRightSide", {}, {2, 0}, {}, 0, 5, 0,
         {{QRect(20, 0, 30, 24), {{0, {20, 0}}}}}},
        {"ClipCutsTheLeftSideInsideAByte", {}, {0, 0}, {}, 3, 100, 1,
         {{QRect(30, 0, 20, 24), {{0, {10, 0}}}}}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        const QList<VexRaster> rasters = saveJob(c.job);
        auto layout = layoutOf({{LP_JOB, c.offsetMm}}, c.print, c.areaX, c.areaScan,
                               c.policyScan);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        EXPECT_TRUE(print.i_iError_l.isEmpty());
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->dScanDpi, 254);
        ASSERT_EQ(data->sheets.size(), c.sheets.size());
        for (int s = 0; s < c.sheets.size(); ++s) {
            QList<LpPlaced> placed;
            for (const auto &[page, at] : c.sheets[s].pages)
                placed.append({rasters[page], at});
            lpExpectSheet(data->sheets[s], c.sheets[s].rect, placed);
        }
    }
}

// Seals repeat the page in their grid; white-layer pages are laid one over the other.
TEST_F(LocationPrintTest, PanelAndLayerPrintsLayTheirPagesAsTheViewsSay)
{
    {
        SCOPED_TRACE("ThreeSealsInFourColumnsPrintOneRow");
        const QList<VexRaster> rasters = saveJob({.edit = [](XmlEdit &e) {
            e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
            e.setSealCounts(3);
            e.setSealScanCounts(4);
            e.setSealMarginScan(1.0);
        }});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPanel();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.panelPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(0, 0, 140, 24),
                      {{rasters[0], {0, 0}}, {rasters[0], {50, 0}}, {rasters[0], {100, 0}}});
    }
    {
        SCOPED_TRACE("WhiteLayerPagesAreLaidOverOneAnother");
        ApDirControler::disposeInstance();
        const QList<VexRaster> rasters = saveJob({.pages = {1, 2}});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationWhites();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.pageLayerPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(0, 0, 40, 24),
                      {{rasters[0], {0, 0}}, {rasters[1], {0, 0}, true}});
    }
}

TEST_F(LocationPrintTest, ReportedValuesLandInTheRipInformation)
{
    const QList<VexRaster> rasters =
        saveJob({.edit = [](XmlEdit &e) {
                     e.setDuplicateCount(3);
                     e.setDuplicateScanCount(3);
                 }},
                true);
    auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    LpPrint print(layout->getThisDir());
    ASSERT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_SUCCESS);
    ASSERT_TRUE(view->getJobDir()->saveRipInfo());

    JobDir reread(LP_METHOD, view->getJobDir()->getThisDir());
    XmlRip *rip = reread.getRipInfo();
    ASSERT_NE(rip, nullptr);
    EXPECT_EQ(rip->getEditedSize(), QSize(40, 24));
    EXPECT_EQ(rip->getBinaryFileSize(),
              QFileInfo(reread.getThisDir() + QLatin1Char('/') + rip->queryBinaryFileName(1)).size());
    const XmlRip::PagePlateMap plates{{1, {{1, true}, {2, true}, {3, true}, {4, false}}}};
    EXPECT_EQ(rip->getPrintPlate(), plates);
    XmlRip::InkMap inks;
    for (int plane = 0; plane < 4; ++plane)
        inks[LP_INKS[plane]] = int(lpDots(rasters[0], plane) * 3);
    EXPECT_EQ(rip->getInkUsed(), inks) << "ink of the three copies";
}

TEST_F(LocationPrintTest, GroupOfThreePrintsEachJobAtItsOffsetInZOrder)
{
    const QString keys[] = {QStringLiteral("20240102_030405_101"),
                            QStringLiteral("20240102_030405_102"),
                            QStringLiteral("20240102_030405_103")};
    QList<VexRaster> rasters;
    rasters += saveJob({.key = keys[0], .size = {40, 24}});
    rasters += saveJob({.key = keys[1], .size = {33, 20}});
    rasters += saveJob({.key = keys[2], .size = {16, 30}});
    // The second job overlaps the first; the third sits apart. The first is on top.
    auto layout = layoutOf({{keys[0], PtDouble(1, 2)}, {keys[1], PtDouble(3, 3)},
                            {keys[2], PtDouble(8, 0)}});
    layout->getLayoutParam()->getPosition(0)->setZOrder(10);
    const QRect rects[] = {QRect(10, 20, 40, 24), QRect(30, 30, 33, 20), QRect(80, 0, 16, 30)};
    for (int layers = 0; layers < 2; ++layers) {
        SCOPED_TRACE(layers ? "JobLayers" : "Anywhere");
        auto view = layout->createLocationJobs();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        const int rc = layers
            ? print.jobLayerPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort)
            : print.anywherePrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort);
        ASSERT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS);
        const QRect bound(10, 0, 86, 50);
        EXPECT_EQ(QRect(view->queryBoundX(254, 254), view->queryBoundY(254, 254),
                        view->queryBoundScan(254, 254), view->queryBoundFeed(254, 254)),
                  bound);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        if (!layers) {
            // In z-order: the first job last, covering the second where they overlap.
            EXPECT_EQ(data->sheets[0].bands, QList<QRect>({rects[1], rects[2], rects[0]}));
            lpExpectSheet(data->sheets[0], bound,
                          {{rasters[1], {30, 30}}, {rasters[2], {80, 0}}, {rasters[0], {10, 20}}});
        } else {
            EXPECT_EQ(data->sheets[0].bands, QList<QRect>({rects[0], rects[1], rects[2]}));
            // Layers lay their ink over one another: where both jobs print, both inks show.
            const test::VexPrintedSheet &sheet = data->sheets[0];
            const int c = sheet.raster.planeOf(vex::VEX_INK_CYAN);
            bool bothShown = true;
            for (int y = 30; y < 44; ++y) {
                for (int x = 30; x < 50; ++x) {
                    const bool first = rasters[0].value(0, x - 10, y - 20) != 0;
                    const bool second = rasters[1].value(0, x - 30, y - 30) != 0;
                    bothShown = bothShown
                        && (sheet.raster.value(c, x - 10, y) != 0) == (first || second);
                }
            }
            EXPECT_TRUE(bothShown);
        }
    }
}

// RIP and print in one step: the raster the RIP writes under the view's names is what reaches
// the port, and the RIP's reports reach the view.
TEST_F(LocationPrintTest, RipAndPrintSendsWhatItRasterised)
{
    struct RipPrintCase {
        const char *name;
        bool white;
    };
    for (const RipPrintCase &c : {RipPrintCase{"Colour", false}, RipPrintCase{"WhiteGenerated", true}}) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        saveJob({});
        {
            JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
            dir.setInputFilePath(test::fixturePath(QStringLiteral("rip/cmyk.tif")));
            EXPECT_TRUE(dir.savePropDir());
            jobmodel::XmlSpool *spool = dir.createSpoolInfo();
            spool->setDefaults();
            spool->setSpooled(1);
            LpRip pre(dir.getInputFilePath(), dir.getThisDir(), dir.getWrkDir());
            ASSERT_EQ(pre.preRip(*i_pEnv, *spool), AbRipNativeParent::NATIVE_SUCCESS);
            ASSERT_TRUE(dir.saveSpoolInfo());
            // The RIP's reports are to come from this step alone.
            dir.getRipInfo()->setEditedSize(std::nullopt);
            ASSERT_TRUE(dir.saveRipInfo());
        }
        auto layout = layoutOf({{LP_JOB, PtDouble(1, 1)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        JobDir *job = view->getJobDir();
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        const int rc = c.white
            ? orb.whiteGenerateRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                        *job->getEditParam(), *view, i_oFilePort)
            : orb.colorRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                *job->getEditParam(), *view, i_oFilePort);
        ASSERT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS);

        const auto raster = vex::vexReadRaster(view->queryPageBinaryFilePath(1));
        ASSERT_TRUE(raster.has_value());
        EXPECT_EQ(raster->dScanDpi, 254);
        EXPECT_EQ(QSize(view->queryPageEditedScanSize(), view->queryPageEditedFeedSize()),
                  QSize(raster->iWidth, raster->iHeight));
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(10, 10, raster->iWidth, raster->iHeight),
                      {{*raster, {10, 10}}});
        EXPECT_EQ(data->sheets[0].raster.planeOf(vex::VEX_INK_WHITE) >= 0, c.white);
    }
}

class LocationTilePrintTest : public LocationPrintTest {
protected:
    // A 2 x 2 tiled job: tile (c, r) of 30 x 20 dots placed at its stored offset, 4 mm apart
    // across and 3 mm along, the whole set 1 mm in.
    std::map<std::pair<int, int>, VexRaster> saveTiled()
    {
        std::map<std::pair<int, int>, VexRaster> rasters;
        saveJob({});
        {
            JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
            for (int c = 1; c <= 2; ++c) {
                for (int r = 1; r <= 2; ++r) {
                    XmlRip *info = dir.createTileInfo(c, r);
                    info->setPages(QList<int>{1});
                    info->setEditedSize(QSize(30, 20));
                    info->setTileNumber(QPoint(c, r));
                    info->setCmykFileBaseName(QStringLiteral("Tile"));
                    rasters[{c, r}] = lpRaster(QSize(30, 20), c * 10 + r, c == 2 && r == 2);
                    EXPECT_GT(vex::vexWriteRaster(dir.getThisDir() + QLatin1Char('/')
                                                      + info->queryTileBinaryFileName(),
                                                  rasters[{c, r}]),
                              0);
                    EXPECT_TRUE(dir.saveTileInfo(c, r));
                }
            }
        }
        i_pLayout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto position = i_pLayout->getLayoutParam()->getPosition(0);
        for (int c = 1; c <= 2; ++c) {
            for (int r = 1; r <= 2; ++r)
                position->addTile(QPoint(c, r), PtDouble(1 + (c - 1) * 4, (r - 1) * 3));
        }
        return rasters;
    }

    std::unique_ptr<LayoutDir> i_pLayout;
};

TEST_F(LocationTilePrintTest, TiledJobPrintsEveryTileAtItsOffsetAndReportsPerTile)
{
    auto rasters = saveTiled();
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    LpPrint print(i_pLayout->getThisDir());
    ASSERT_EQ(print.tileAnywherePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_SUCCESS);
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    QList<LpPlaced> placed;
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            const QPoint at(10 + view->queryTileOffsetScan(254, c, r),
                            view->queryTileOffsetFeed(254, c, r));
            EXPECT_EQ(at, QPoint(10 + (c - 1) * 40, (r - 1) * 30));
            placed.append({rasters[{c, r}], at});
        }
    }
    lpExpectSheet(data->sheets[0], QRect(10, 0, 70, 50), placed);

    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r)
            ASSERT_TRUE(view->getJobDir()->saveTileInfo(c, r));
    }
    JobDir reread(LP_METHOD, view->getJobDir()->getThisDir());
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(QStringLiteral("TileInfo_%1_%2").arg(c).arg(r).toStdString());
            XmlRip *tile = reread.getTileInfo(c, r);
            ASSERT_NE(tile, nullptr);
            const VexRaster &raster = rasters[{c, r}];
            EXPECT_EQ(tile->getBinaryFileSize(),
                      QFileInfo(reread.getThisDir() + QLatin1Char('/')
                                + tile->queryTileBinaryFileName())
                          .size());
            const bool black = !(c == 2 && r == 2);
            const XmlRip::PagePlateMap plates{{1, {{1, true}, {2, true}, {3, true}, {4, black}}}};
            EXPECT_EQ(tile->getPrintPlate(), plates);
            EXPECT_EQ(tile->getInkUsed()->at(vex::VEX_INK_MAGENTA), int(lpDots(raster, 1)));
        }
    }
}

TEST_F(LocationTilePrintTest, OneTilePrintsAloneAtItsTileBound)
{
    auto rasters = saveTiled();
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    LpPrint print(i_pLayout->getThisDir());
    ASSERT_EQ(print.tilePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort, 2, 2),
              AbRipNativeParent::NATIVE_SUCCESS);
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    // Across at its own offset, along at the start: the tile's stored feed offset is not used.
    lpExpectSheet(data->sheets[0], QRect(50, 0, 30, 20), {{rasters[{2, 2}], {50, 0}}});

    LpPrint unplaced(i_pLayout->getThisDir());
    EXPECT_EQ(unplaced.tilePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort, 3, 1),
              AbRipNativeParent::NATIVE_FAILED);
    EXPECT_FALSE(unplaced.i_iError_l.isEmpty());
}

// A loopback print server that keeps what one connection sends.
class LpPrintServer {
public:
    LpPrintServer()
    {
        i_iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(i_iListen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(i_iListen, 1) != 0
            || ::getsockname(i_iListen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        iPort = ntohs(address.sin_port);
        i_oThread = std::thread([this] {
            const int fd = ::accept(i_iListen, nullptr, nullptr);
            char buffer[65536];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                oReceived.append(buffer, n);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~LpPrintServer()
    {
        ::shutdown(i_iListen, SHUT_RDWR);
        if (i_oThread.joinable())
            i_oThread.join();
        ::close(i_iListen);
    }
    // What the connection sent, once it closed.
    QByteArray received()
    {
        if (i_oThread.joinable())
            i_oThread.join();
        return oReceived;
    }

    int iPort = 0;

private:
    int i_iListen;
    std::thread i_oThread;
    QByteArray oReceived;
};

// A printer-command file reaches every kind of output unchanged: a file port, a printer
// device, a port's dump file while it diverts, and a print server.
TEST_F(LocationPrintTest, PrinterCommandFileIsSentByteForByte)
{
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    QRandomGenerator generator(24);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    const QString source = i_oDir.path() + QStringLiteral("/job.vqx");
    writeFile(source, bytes);
    jobmodel::XmlVqx vqx;
    vqx.setVqxFilePath(source);
    vqx.setVqxFileSize(bytes.size());

    const QString device = i_oDir.path() + QStringLiteral("/printer.in");
    writeFile(i_oDir.path() + QStringLiteral("/Ports.json"),
              QStringLiteral("{\"devices\":[{\"PortCode\":65800002,\"PrinterName\":\"VX\","
                             "\"PlotPath\":\"%1\"}]}")
                  .arg(device)
                  .toUtf8());
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    settings::PropPortUsb2 diverting;
    diverting.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    diverting.set(QStringLiteral("MaxFileOutput"), 2);
    const QString dump = i_oDir.path() + QStringLiteral("/VX_0.vqx");
    diverting.setVqxFilePath(dump);
    LpPrintServer server;
    ASSERT_NE(server.iPort, 0);
    settings::PropPortPsvr psvr;
    psvr.setHostName(QStringLiteral("127.0.0.1"));
    psvr.setPortNo(server.iPort);

    struct Target {
        const char *name;
        foundation::IfOutPortProperty *port;
        std::function<QByteArray()> received;
    };
    const Target targets[] = {
        {"FilePort", &i_oFilePort, [this] { return readBytes(outPath()); }},
        {"Usb2Device", &usb, [&] { return readBytes(device); }},
        {"DumpFileWhileDiverting", &diverting, [&] { return readBytes(dump); }},
        {"PrintServer", &psvr, [&] { return server.received(); }},
    };
    for (const Target &t : targets) {
        SCOPED_TRACE(t.name);
        QFile::remove(device);
        LpPrint print(i_oDir.path());
        ASSERT_EQ(print.vqxPrint(*i_pEnv, vqx, *t.port), AbRipNativeParent::NATIVE_SUCCESS);
        EXPECT_TRUE(t.received() == bytes);
        if (t.port == &diverting) {
            EXPECT_FALSE(QFileInfo::exists(device)) << "diverted data does not reach the printer";
        }
    }
}

// A print that fails or is cancelled leaves nothing at the file port: neither the command file
// nor its temporary.
TEST_F(LocationPrintTest, FailedOrCancelledPrintLeavesNoCommandFile)
{
    struct FailCase {
        const char *name;
        bool removeRaster;
        bool cancel;
        int expected;
    };
    const FailCase cases[] = {
        {"RasterFileMissing", true, false, AbRipNativeParent::NATIVE_FAILED},
        {"CancelledWhileSending", false, true, AbRipNativeParent::NATIVE_CANCEL},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        saveJob({.size = {400, 300}});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        if (c.removeRaster)
            QFile::remove(view->queryPageBinaryFilePath(1));
        LpPrint print(layout->getThisDir());
        print.bCancelAtFirst = c.cancel;
        print.startProgress();
        EXPECT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  c.expected);
        EXPECT_EQ(print.i_iError_l.isEmpty(), c.cancel);
        EXPECT_TRUE(filesOf(i_sOut).isEmpty()) << test::str(filesOf(i_sOut).join(u' '));
    }
}

// A printer that stops taking data (a pipe nobody reads, a pipe that fills up) fails the print
// with a message once its write time-out passes, instead of hanging the print channel; one that
// goes away fails it at once.
TEST_F(LocationPrintTest, DeviceThatStopsAcceptingFailsWithinItsTimeout)
{
    const QString fifo = i_oDir.path() + QStringLiteral("/printer.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeFile(i_oDir.path() + QStringLiteral("/Ports.json"),
              QStringLiteral("{\"devices\":[{\"PortCode\":65800002,\"PrinterName\":\"VX\","
                             "\"PlotPath\":\"%1\"}]}")
                  .arg(fifo)
                  .toUtf8());
    const QString source = i_oDir.path() + QStringLiteral("/job.vqx");
    writeFile(source, QByteArray(4 * 1024 * 1024, 'x'));
    jobmodel::XmlVqx vqx;
    vqx.setVqxFilePath(source);
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    usb.set(QStringLiteral("WriteTmOut"), 200);

    enum class Reader { None, NeverReads, GoesAway };
    struct StallCase {
        const char *name;
        Reader reader;
        int error;
    };
    const StallCase cases[] = {
        {"NoReader", Reader::None, 0x2c5},
        {"ReaderThatNeverReads", Reader::NeverReads, 0x2c5},
        {"ReaderThatGoesAwayFailsWithoutEndingTheProgram", Reader::GoesAway, 0x2c4},
    };
    for (const StallCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The reading end is held open but not read, so the pipe fills; or it reads a little
        // and closes.
        const int fd = c.reader == Reader::None
            ? -1
            : ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        std::thread goesAway;
        if (c.reader == Reader::GoesAway) {
            goesAway = std::thread([fd] {
                pollfd p{fd, POLLIN, 0};
                char buffer[1024];
                if (::poll(&p, 1, 5000) == 1)
                    (void)::read(fd, buffer, sizeof buffer);
                ::close(fd);
            });
        }
        LpPrint print(i_oDir.path());
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(print.vqxPrint(*i_pEnv, vqx, usb), AbRipNativeParent::NATIVE_FAILED);
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_EQ(print.i_iError_l, QList<int>({c.error}));
        if (goesAway.joinable())
            goesAway.join();
        else if (fd >= 0)
            ::close(fd);
    }
}

} // namespace
} // namespace kelp::jobstore
