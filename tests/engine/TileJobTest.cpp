// Tiled and plate jobs run through the job controller on the engine and print stand-ins: every
// tile and plate start runs to success, the courses of the tile kinds (statuses, messages, tile
// documents, RIP data) with the stand-ins failing on demand, the pass counter that shows the
// first pass of every tile as 1, the tile header lines ahead of each tile's lines, and a 2 x 2
// tiled job whose four printed tiles, put side by side, give back the input page.
#include "TileTestSupport.h"

#include "../common/CountedGhostscript.h"
#include "../common/TestSupport.h"
#include "../common/VexPrintImage.h"
#include "../common/VexRasterImage.h"

#include "engine/AbTileJobStructure.h"
#include "engine/OrbJobBuilder.h"
#include "engine/PrgrsTileNumber.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlLayout.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace kelp::engine::enginetest {
namespace {
namespace tilerun {

using foundation::JobStatLiteral;

// The input: 40 x 20 dots at 72 dpi, cyan left half, magenta right half, black top-left corner.
constexpr double PAGE_W_MM = 40 * 25.4 / 72;
constexpr double PAGE_H_MM = 20 * 25.4 / 72;

// Hands the builder's structures to the test while the real builder makes them.
class KeepingBuilder final : public IfJobBuilder {
public:
    std::vector<Structure> i_oMade_l;

#define KELP_TILETEST_KEEP_JL(Name)                                                                \
    Structure Name(const Job &job, const Layout &layout, JobKey key) override                      \
    {                                                                                              \
        return _keep(OrbJobBuilder::getInstance().Name(job, layout, key));                         \
    }
#define KELP_TILETEST_KEEP_JLC(Name)                                                               \
    Structure Name(const Job &job, const Layout &layout, int cycles, JobKey key) override          \
    {                                                                                              \
        return _keep(OrbJobBuilder::getInstance().Name(job, layout, cycles, key));                 \
    }
#define KELP_TILETEST_KEEP_LC(Name)                                                                \
    Structure Name(const Layout &layout, int cycles, JobKey key) override                          \
    {                                                                                              \
        return _keep(OrbJobBuilder::getInstance().Name(layout, cycles, key));                      \
    }
    KELP_TILETEST_KEEP_JL(buildTileRipOnly)
    KELP_TILETEST_KEEP_JL(buildWhiteGenerateRipOnly)
    KELP_TILETEST_KEEP_JL(buildSpecialGenerateRipOnly)
    KELP_TILETEST_KEEP_JLC(buildTileRIPnPrint)
    KELP_TILETEST_KEEP_JLC(buildTileRIPnPrintOptimize)
    KELP_TILETEST_KEEP_LC(buildTileRIP_Print)
    KELP_TILETEST_KEEP_LC(buildTileAnywhereRIP_Print)
    KELP_TILETEST_KEEP_LC(buildTilePrintOnly)
    KELP_TILETEST_KEEP_LC(buildTileAnywherePrintOnly)
    KELP_TILETEST_KEEP_LC(buildWhiteGenerateRIP_Print)
    KELP_TILETEST_KEEP_LC(buildSpecialGenerateRIP_Print)
    KELP_TILETEST_KEEP_JLC(buildWhiteGenerateRIPnPrint)
    KELP_TILETEST_KEEP_JLC(buildSpecialGenerateRIPnPrint)
#undef KELP_TILETEST_KEEP_JL
#undef KELP_TILETEST_KEEP_JLC
#undef KELP_TILETEST_KEEP_LC

private:
    Structure _keep(Structure structure)
    {
        i_oMade_l.push_back(structure);
        return structure;
    }
};

// The installation's own English texts, so the tests read the messages' arguments.
class SourceTextsEnv final : public foundation::IfAppEnv {
public:
    explicit SourceTextsEnv(QString logDir) : i_sLog(std::move(logDir)) {}
    QString queryAppLogDir_() const override { return i_sLog; }
    QString queryLocalizeDir_() const override
    {
        return test::sourcePath(QStringLiteral("install/Localize/"));
    }
    int getLengthUnit() const override { return 0; }

private:
    QString i_sLog;
};

class TileJobTest : public TileFixture {
protected:
    TileJobTest()
        : i_oTexts(i_oDir.path() + QStringLiteral("/Log/")),
          i_pPrevAppEnv(foundation::IfAppEnv::get())
    {
        // The keys are shown in front of the texts.
        foundation::IfAppEnv::install(&i_oTexts);
        foundation::MsgLocalizer::resetForTest();
        foundation::MsgLocalizer::getInstance()->setShowDesc(true);
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME), [this] { return &i_oKeeping; });
    }
    ~TileJobTest() override
    {
        JobControler::getInstance().cancelAllJobs();
        waitAllEnded();
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME));
        foundation::IfAppEnv::install(i_pPrevAppEnv);
        foundation::MsgLocalizer::resetForTest();
    }

    // The fixture spooled on the stand-in by the real builder.
    Job spoolInput(const QString &fixture, const QString &name)
    {
        Job j;
        const QString path = input(fixture, name);
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME));
        OrbJobBuilder::registerClass();
        const bool spooled = JobControler::getInstance().startSpool(
            PRINTER, path, foundation::MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true);
        const bool ended = waitAllEnded();
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME), [this] { return &i_oKeeping; });
        const QStringList keys = jobKeys(foundation::MethodLiteral::IDX_COLOR);
        if (!spooled || !ended || keys.size() != qsizetype(i_nSpooled) + 1)
            return j;
        ++i_nSpooled;
        for (const QString &key : keys)
            if (!i_sSpooled_l.contains(key))
                j = fetch(key);
        i_sSpooled_l.append(j.sKey);
        return j;
    }

    // The input spooled on the stand-in, cut into 2 x 2 tiles of its full size (the tile
    // rectangles count from the right and bottom edges); the tiles to print are placed in the
    // layout, 10 mm apart.
    Job spoolTiled(const QList<QPoint> &printList,
                   const QString &fixture = QStringLiteral("rip/cmyk.tif"),
                   const QString &name = QStringLiteral("Tiled.tif"))
    {
        Job j = spoolInput(fixture, name);
        if (j.sKey.isEmpty())
            return j;
        jobmodel::XmlEdit *edit = j.pJob->getEditParam();
        edit->setScale(foundation::DimDouble(PAGE_W_MM, PAGE_H_MM));
        edit->setTileScanDivision(2);
        edit->setTileFeedDivision(2);
        edit->setTileWorkSize(foundation::RectDouble(0, 0, PAGE_W_MM, PAGE_H_MM));
        edit->setTileScanPositions(QList<std::optional<double>>{PAGE_W_MM / 2, PAGE_W_MM / 2});
        edit->setTileFeedPositions(QList<std::optional<double>>{PAGE_H_MM / 2, PAGE_H_MM / 2});
        edit->setTilePrintTile(printList);
        const std::shared_ptr<jobmodel::PositionJob> position =
            j.pLayout->getLayoutParam()->getPosition(0);
        for (const QPoint &tile : printList)
            position->addTile(tile, foundation::PtDouble((tile.x() - 1) * 10, (tile.y() - 1) * 10));
        // A print area wide and long enough for the whole page.
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), PRINTER);
        area->setPrintArea(foundation::RectDouble(0, 0, 100, 200));
        area->setOrgPosition(foundation::PtDouble(0, 0));
        j.pLayout->setAreaParam(std::move(area));
        EXPECT_TRUE(j.pLayout->saveAreaParam());
        // Saved as the editor saves them: a job that ends lets its folders go.
        EXPECT_TRUE(j.pJob->saveEditParam());
        EXPECT_TRUE(j.pLayout->saveLayoutParam());
        return j;
    }

    // The job's folders as the store has them now.
    static Job fetch(const QString &key)
    {
        Job j;
        j.sKey = key;
        j.pJob = colorStore()->getJobDir(key);
        j.pLayout = j.pJob ? colorStore()->getLayoutDir(j.pJob->getLayoutDir()) : nullptr;
        return j;
    }
    // The job's tiles to print, saved.
    static Job printList(const QString &key, const QList<QPoint> &tiles)
    {
        Job j = fetch(key);
        j.pJob->getEditParam()->setTilePrintTile(tiles);
        EXPECT_TRUE(j.pJob->saveEditParam());
        return j;
    }

    // The tile messages since the mark, each as its key's end with its numbers:
    // "TILE_RIP_START 1,2", "TILE_CMD_START 1,2 #3", "TILE_CMD_START #2" (free placement).
    QStringList tileMessages(qsizetype from = 0)
    {
        static const QRegularExpression keyed(QStringLiteral("^info `[IE]J\\d_JOB\\d{3}_(\\w+)' "));
        static const QRegularExpression copy(QStringLiteral("copy (\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression tile(QStringLiteral("tile \\((\\d+), (\\d+)\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList found;
        for (const QString &line : i_oMediator.lines().mid(from)) {
            const QRegularExpressionMatch key = keyed.match(line);
            if (!key.hasMatch() || !key.captured(1).startsWith(QLatin1String("TILE")))
                continue;
            QString item = key.captured(1);
            const QRegularExpressionMatch t = tile.match(line);
            if (t.hasMatch())
                item += QStringLiteral(" %1,%2").arg(t.captured(1), t.captured(2));
            const QRegularExpressionMatch c = copy.match(line);
            if (c.hasMatch())
                item += QStringLiteral(" #") + c.captured(1);
            found.append(item);
        }
        return found;
    }

    // The statuses the job's rows showed; redraws after the end (data removed, delete flags
    // applied) repeat the status the job keeps and are not steps of their own.
    QList<int> statusesOf(const QString &key, qsizetype from)
    {
        QList<int> statuses = i_oStatus.statuses(key).mid(from);
        while (statuses.size() > 1 && statuses.last() == statuses[statuses.size() - 2] &&
               statuses.last() != JobStatLiteral::IDX_EXEC_TILING)
            statuses.removeLast();
        return statuses;
    }

    KeepingBuilder i_oKeeping;
    int i_nSpooled = 0;
    QStringList i_sSpooled_l;
    SourceTextsEnv i_oTexts;
    foundation::IfAppEnv *i_pPrevAppEnv;
};

const QPoint T11(1, 1);
const QPoint T21(2, 1);
const QPoint T12(1, 2);
const QPoint T22(2, 2);

struct RunCase {
    const char *name;
    QList<QPoint> tiles;
    QList<QPoint> ripped; // RIP data made first by a tile RIP-only job
    std::function<bool(const TileJob &)> start;
    QString fail;         // stand-in operations to fail ("" none)
    QList<int> statuses;  // from the start on
    QStringList messages; // from the start on
    bool ripDataKept;     // of the tiles of the list
};

class TileRun : public TileJobTest, public ::testing::WithParamInterface<RunCase> {};

constexpr int WAIT_TILE = JobStatLiteral::IDX_JOB_WAIT_TILE;
constexpr int TILING = JobStatLiteral::IDX_EXEC_TILING;
constexpr int STANDBY = JobStatLiteral::IDX_JOB_STANDBY;
constexpr int CANCELING = JobStatLiteral::IDX_CANCELING;
constexpr int FAILED = JobStatLiteral::IDX_FAILED;
constexpr int CANCEL = JobStatLiteral::IDX_CANCEL;

TEST_P(TileRun, EndsWithItsStatusesMessagesAndData)
{
    const RunCase &c = GetParam();
    const QString key = spoolTiled(c.tiles).sKey;
    ASSERT_FALSE(key.isEmpty());
    if (!c.ripped.isEmpty()) {
        const Job first = printList(key, c.ripped);
        ASSERT_TRUE(JobControler::getInstance().startTileRipOnly(first.pJob, first.pLayout));
        ASSERT_TRUE(waitAllEnded());
    }
    const Job j = printList(key, c.tiles);
    const qsizetype lines = i_oMediator.lines().size();
    const qsizetype statuses = i_oStatus.statuses(j.sKey).size();
    {
        test::ScopedEnv fail("KELP_VEX_FAIL", c.fail);
        ASSERT_TRUE(c.start(j)) << test::str(i_oMediator.lines().join(QLatin1Char('\n')));
        ASSERT_TRUE(waitAllEnded());
    }
    EXPECT_EQ(statusesOf(j.sKey, statuses), c.statuses);
    EXPECT_EQ(tileMessages(lines), c.messages)
        << test::str(i_oMediator.lines().mid(lines).join(QLatin1Char('\n')));
    for (const QPoint &tile : c.tiles)
        EXPECT_EQ(
            jobstore::ClDirControler::getInstance().isExistRipData(tile.x(), tile.y(), j.sKey),
            c.ripDataKept)
            << tile.x() << "," << tile.y();
}

INSTANTIATE_TEST_SUITE_P(
    Courses, TileRun,
    ::testing::Values(RunCase{"TileRipOnly",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRipOnly(j.pJob,
                                                                                      j.pLayout);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, STANDBY},
                              {"TILE_RIP_START 1,1", "TILE_RIP_FINISH 1,1", "TILE_RIP_START 2,1",
                               "TILE_RIP_FINISH 2,1"},
                              true},
                      RunCase{"TileRipOnlyFails",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRipOnly(j.pJob,
                                                                                      j.pLayout);
                              },
                              "VexOrbCtrl7.tileRip",
                              {WAIT_TILE, TILING, CANCELING, FAILED},
                              {"TILE_RIP_START 1,1", "TILE_RIP_ERR 1,1"},
                              false},
                      // The engine's cancel ends the job cancelled and drops its RIP data.
                      RunCase{"TileRipOnlyCancelledByTheEngine",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRipOnly(j.pJob,
                                                                                      j.pLayout);
                              },
                              "VexOrbCtrl7.tileRip:cancel",
                              {WAIT_TILE, TILING, CANCELING, CANCEL},
                              {"TILE_RIP_START 1,1"},
                              false},
                      // A retry error ends cancelled rather than staying "cancelling", with the
                      // error.
                      RunCase{"TileRipOnlyRetryError",
                              {T11},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRipOnly(j.pJob,
                                                                                      j.pLayout);
                              },
                              "VexOrbCtrl7.tileRip:retry",
                              {WAIT_TILE, TILING, CANCELING, CANCEL},
                              {"TILE_RIP_START 1,1", "TILE_RIP_ERR 1,1"},
                              false},
                      // Two passes per tile, every pass a RIP and print: the first pass of each
                      // tile is 1.
                      RunCase{"TileRipAndPrint",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRIPnPrint(
                                      j.pJob, j.pLayout, 2);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, TILING, TILING, STANDBY},
                              {"TILE_RIPnPRN_START 1,1 #1", "TILE_RIPnPRN_FINISH 1,1 #1",
                               "TILE_RIPnPRN_START 1,1 #2", "TILE_RIPnPRN_FINISH 1,1 #2",
                               "TILE_RIPnPRN_START 2,1 #1", "TILE_RIPnPRN_FINISH 2,1 #1",
                               "TILE_RIPnPRN_START 2,1 #2", "TILE_RIPnPRN_FINISH 2,1 #2"},
                              true},
                      RunCase{"TileRipAndPrintFails",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRIPnPrint(
                                      j.pJob, j.pLayout, 2);
                              },
                              "VexOrbCtrl7.tileRipPrint",
                              {WAIT_TILE, TILING, CANCELING, FAILED},
                              {"TILE_RIPnPRN_START 1,1 #1", "TILE_RIPnPRN_ERR 1,1 #1"},
                              false},
                      // Two tiles already ripped, three passes each: 1, 2, 3 and 1, 2, 3 again.
                      RunCase{"TilePrintOnly",
                              {T11, T21},
                              {T11, T21},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTilePrintOnly(j.pLayout,
                                                                                        3);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, TILING, TILING, TILING, TILING, STANDBY},
                              {"TILE_CMD_START 1,1 #1", "TILE_CMD_FINISH 1,1 #1",
                               "TILE_CMD_START 1,1 #2", "TILE_CMD_FINISH 1,1 #2",
                               "TILE_CMD_START 1,1 #3", "TILE_CMD_FINISH 1,1 #3",
                               "TILE_CMD_START 2,1 #1", "TILE_CMD_FINISH 2,1 #1",
                               "TILE_CMD_START 2,1 #2", "TILE_CMD_FINISH 2,1 #2",
                               "TILE_CMD_START 2,1 #3", "TILE_CMD_FINISH 2,1 #3"},
                              true},
                      // A failed print keeps the RIP data, so the tiles can be printed again.
                      RunCase{"TilePrintOnlyFails",
                              {T11},
                              {T11},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTilePrintOnly(j.pLayout,
                                                                                        1);
                              },
                              "VexCmdPrn7.tilePrint",
                              {WAIT_TILE, TILING, CANCELING, FAILED},
                              {"TILE_CMD_START 1,1 #1", "TILE_CMD_ERR 1,1 #1"},
                              true},
                      // The second tile has RIP data: RIP of 1, its pass, the pass of 2.
                      RunCase{"TileRipThenPrint",
                              {T11, T21},
                              {T21},
                              [](const TileJob &j) {
                                  return JobControler::getInstance().startTileRIP_Print(j.pLayout,
                                                                                        1);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, TILING, STANDBY},
                              {"TILE_RIP_START 1,1", "TILE_RIP_FINISH 1,1", "TILE_CMD_START 1,1 #1",
                               "TILE_CMD_FINISH 1,1 #1", "TILE_CMD_START 2,1 #1",
                               "TILE_CMD_FINISH 2,1 #1"},
                              true},
                      // With both RIP-and-print files kept, one RIP and print per tile and prints
                      // of its data: the passes of each tile still read 1, 2, 3.
                      RunCase{"OptimizedTileRipAndPrint",
                              {T11, T21},
                              {},
                              [](const TileJob &j) {
                                  settings::XmlEnv::getInstance()->setRipPrintCreateCmyk(true);
                                  settings::XmlEnv::getInstance()->setRipPrintCreateBinary(true);
                                  return JobControler::getInstance().startTileRIPnPrint(
                                      j.pJob, j.pLayout, 3);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, TILING, TILING, TILING, TILING, STANDBY},
                              {"TILE_RIPnPRN_START 1,1 #1", "TILE_RIPnPRN_FINISH 1,1 #1",
                               "TILE_CMD_START 1,1 #2", "TILE_CMD_FINISH 1,1 #2",
                               "TILE_CMD_START 1,1 #3", "TILE_CMD_FINISH 1,1 #3",
                               "TILE_RIPnPRN_START 2,1 #1", "TILE_RIPnPRN_FINISH 2,1 #1",
                               "TILE_CMD_START 2,1 #2", "TILE_CMD_FINISH 2,1 #2",
                               "TILE_CMD_START 2,1 #3", "TILE_CMD_FINISH 2,1 #3"},
                              true},
                      // Tiles at their own places: the pass counter counts the passes of the whole
                      // layout.
                      RunCase{"TileAnywhereRipThenPrint",
                              {T11, T21},
                              {T21},
                              [](const TileJob &j) {
                                  j.pJob->getEditParam()->setTileFreeLocation(true);
                                  return j.pJob->saveEditParam() &&
                                         JobControler::getInstance().startTileRIP_Print(j.pLayout,
                                                                                        2);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, TILING, STANDBY},
                              {"TILE_RIP_START 1,1", "TILE_RIP_FINISH 1,1", "TILE_CMD_START #1",
                               "TILE_CMD_FINISH #1", "TILE_CMD_START #2", "TILE_CMD_FINISH #2"},
                              true},
                      RunCase{"TileAnywherePrintOnly",
                              {T11, T21},
                              {T11, T21},
                              [](const TileJob &j) {
                                  j.pJob->getEditParam()->setTileFreeLocation(true);
                                  return j.pJob->saveEditParam() &&
                                         JobControler::getInstance().startTilePrintOnly(j.pLayout,
                                                                                        2);
                              },
                              "",
                              {WAIT_TILE, TILING, TILING, STANDBY},
                              {"TILE_CMD_START #1", "TILE_CMD_FINISH #1", "TILE_CMD_START #2",
                               "TILE_CMD_FINISH #2"},
                              true}),
    [](const auto &info) { return std::string(info.param.name); });

// A 2 x 2 tiled job RIPped and printed tile by tile: the four printed tiles, each decoded from
// the printer data and put at its place (tiles count from the right and bottom edges, and
// touch without overlap here), give back the input page; the tile header lines come ahead of
// each tile's lines.
TEST_F(TileJobTest, FourPrintedTilesMakeUpTheInputPage)
{
    const QList<QPoint> tiles{T11, T21, T12, T22};
    const QString key = spoolTiled(tiles).sKey;
    ASSERT_FALSE(key.isEmpty());
    const Job j = fetch(key);
    ASSERT_TRUE(JobControler::getInstance().startTileRIPnPrint(j.pJob, j.pLayout, 1));
    ASSERT_TRUE(waitAllEnded());

    // Each tile is printed into its own file ("<name>_CC_RR.vqx"), which holds one sheet: the
    // tile alone.
    const QDir out(outDir());
    ASSERT_EQ(out.entryList({QStringLiteral("*.vqx")}, QDir::Files).size(), 4);
    QList<QImage> printed;
    for (const QPoint &tile : tiles) {
        const QStringList named = out.entryList(
            {QStringLiteral("*_%1_%2.vqx").arg(tile.x(), 2, 10, QLatin1Char('0')).arg(tile.y(), 2, 10, QLatin1Char('0'))},
            QDir::Files);
        ASSERT_EQ(named.size(), 1);
        QFile file(out.filePath(named.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<test::VexPrintData> data = test::vexReadPrintBytes(file.readAll());
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        printed.append(test::vexPrintedSheetToImage(data->sheets.first()));
    }
    // Tile (1, 1) is the bottom right quarter, (2, 1) the bottom left, (1, 2) the top right.
    const int w = printed[0].width();
    const int h = printed[0].height();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    for (const QImage &tile : printed)
        EXPECT_EQ(tile.size(), QSize(w, h));
    QImage page(2 * w, 2 * h, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        for (int n = 0; n < 4; ++n)
            painter.drawImage(QPoint(tiles[n].x() == 1 ? w : 0, tiles[n].y() == 1 ? h : 0),
                              printed[n]);
    }
    QImage input(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            input.setPixel(x, y,
                           x < 8 && y < 6 ? qRgb(0, 0, 0)
                           : x < 20       ? qRgb(0, 255, 255)
                                          : qRgb(255, 0, 255));
    const QImage expected = input.scaled(page.size());
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb a = page.pixel(x, y), b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) >
                96)
                ++differing;
        }
    // Only the resampled borders between the colour fields may differ.
    EXPECT_LT(differing, page.width() * page.height() / 20);

    // One header per tile, each ahead of that tile's own lines.
    ASSERT_FALSE(i_oKeeping.i_oMade_l.empty());
    QStringList rows;
    for (const auto &content : i_oKeeping.i_oMade_l.back()->queryProgressRows()) {
        const std::optional<QPoint> tile = content->getLook().oTile;
        rows.append(tile ? QStringLiteral("tile %1,%2").arg(tile->x()).arg(tile->y())
                         : QStringLiteral("line"));
    }
    EXPECT_EQ(rows, (QStringList{"tile 1,1", "line", "line", "tile 2,1", "line", "line", "tile 1,2",
                                 "line", "line", "tile 2,2", "line", "line"}));
    // A tile printed in one pass shows no pass counter.
    const auto lines = i_oKeeping.i_oMade_l.back()->getProgressContents(
        AbTileJobRequest::formatTileKey(ReqOrbTileRipPrint::PROGRESS_KEY, T21));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]->getLook().eCounter, AbProgressContent::Counter::NONE);
}

// However a tiled job's recipe RIPs its tiles (one after another, with their prints between, or
// every tile once per pass), the RIP renders the page once for all of them.
TEST_F(TileJobTest, ATiledJobsRipRendersItsPageOnce)
{
    const QList<QPoint> tiles{T11, T21, T12, T22};
    struct Start {
        const char *name;
        std::function<bool(const Job &)> start;
    };
    const Start starts[] = {
        {"RipOnly",
         [](const Job &j) { return JobControler::getInstance().startTileRipOnly(j.pJob, j.pLayout); }},
        {"RipThenPrint",
         [](const Job &j) { return JobControler::getInstance().startTileRIP_Print(j.pLayout, 1); }},
        {"RipAndPrintTwoPasses",
         [](const Job &j) {
             return JobControler::getInstance().startTileRIPnPrint(j.pJob, j.pLayout, 2);
         }},
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        const Job j = spoolTiled(tiles, QStringLiteral("rip/drawing.eps"),
                                 QStringLiteral("Tiled%1.eps").arg(i_nSpooled));
        ASSERT_FALSE(j.sKey.isEmpty());
        const QTemporaryDir runs;
        const test::CountedGhostscript gs(runs.path());
        ASSERT_TRUE(s.start(j)) << test::str(i_oMediator.lines().join(QLatin1Char('\n')));
        ASSERT_TRUE(waitAllEnded());
        for (const QPoint &tile : tiles)
            EXPECT_TRUE(
                jobstore::ClDirControler::getInstance().isExistRipData(tile.x(), tile.y(), j.sKey))
                << tile.x() << "," << tile.y();
        EXPECT_EQ(gs.runs(), 1);
    }
}

// Every tile and plate start runs to success on the stand-ins.
TEST_F(TileJobTest, EveryTileAndPlateStartSucceeds)
{
    const QString key = spoolTiled({T11, T21}).sKey;
    ASSERT_FALSE(key.isEmpty());
    struct Start {
        const char *name;
        std::function<bool(const TileJob &)> start;
    };
    JobControler &controler = JobControler::getInstance();
    const Start starts[] = {
        {"TileRipOnly",
         [&](const TileJob &j) { return controler.startTileRipOnly(j.pJob, j.pLayout); }},
        {"TilePrintOnly",
         [&](const TileJob &j) { return controler.startTilePrintOnly(j.pLayout, 2); }},
        {"TileRIP_Print",
         [&](const TileJob &j) { return controler.startTileRIP_Print(j.pLayout, 1); }},
        {"TileRIPnPrint",
         [&](const TileJob &j) { return controler.startTileRIPnPrint(j.pJob, j.pLayout, 2); }},
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        const Job j = fetch(key);
        const qsizetype from = i_oStatus.statuses(key).size();
        ASSERT_TRUE(s.start(j));
        ASSERT_TRUE(waitAllEnded());
        const QList<int> statuses = i_oStatus.statuses(key).mid(from);
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), STANDBY);
        EXPECT_FALSE(statuses.contains(FAILED));
    }
    // The two passes of a tile's RIP and print moved one pair of lines to pass 2 of 2.
    const auto lines = i_oKeeping.i_oMade_l.back()->getProgressContents(
        AbTileJobRequest::formatTileKey(ReqOrbTileRipPrint::PROGRESS_KEY, T11));
    ASSERT_EQ(lines.size(), 2U);
    for (const auto &line : lines) {
        EXPECT_EQ(line->getLook().eCounter, AbProgressContent::Counter::TIMES);
        EXPECT_EQ(line->getCurrentTimes(), 2);
        EXPECT_EQ(line->getTotalTimes(), 2);
    }
}

// Every plate start runs to success with the page list the builder wrote (the stand-in renders
// one raster per listed page, so the job has two pages) and leaves the job's RIP document at
// page 1, saved.
TEST_F(TileJobTest, PlateGenerationsSucceedAndEndAtPageOne)
{
    const QString key =
        spoolInput(QStringLiteral("rip/two-pages.pdf"), QStringLiteral("Plates.pdf")).sKey;
    ASSERT_FALSE(key.isEmpty());
    {
        // The printing kinds need a print area the pages fall in.
        const Job j = fetch(key);
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), PRINTER);
        area->setPrintArea(foundation::RectDouble(0, 0, 100, 200));
        area->setOrgPosition(foundation::PtDouble(0, 0));
        j.pLayout->setAreaParam(std::move(area));
        ASSERT_TRUE(j.pLayout->saveAreaParam());
    }
    JobControler &controler = JobControler::getInstance();
    struct Start {
        const char *name;
        int endStatus;
        std::function<bool(const TileJob &)> start;
    };
    // The printing kinds leave their jobs printed.
    constexpr int PRINTED = JobStatLiteral::IDX_JOB_PRINTED;
    const Start starts[] = {
        {"WhiteRipOnly", STANDBY,
         [&](const TileJob &j) { return controler.startWhiteGenerateRipOnly(j.pJob, j.pLayout); }},
        {"SpecialRipOnly", STANDBY,
         [&](const TileJob &j) {
             return controler.startSpecialGenerateRipOnly(j.pJob, j.pLayout);
         }},
        {"WhiteRipThenPrint", PRINTED,
         [&](const TileJob &j) { return controler.startWhiteGenerateRIP_Print(j.pLayout, 2); }},
        {"SpecialRipThenPrint", PRINTED,
         [&](const TileJob &j) { return controler.startSpecialGenerateRIP_Print(j.pLayout, 1); }},
        {"WhiteRipAndPrint", PRINTED,
         [&](const TileJob &j) {
             return controler.startWhiteGenerateRIPnPrint(j.pJob, j.pLayout, 2);
         }},
        {"SpecialRipAndPrint", PRINTED,
         [&](const TileJob &j) {
             return controler.startSpecialGenerateRIPnPrint(j.pJob, j.pLayout, 1);
         }},
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        const Job j = fetch(key);
        const qsizetype from = i_oStatus.statuses(key).size();
        const qsizetype lines = i_oMediator.lines().size();
        ASSERT_TRUE(s.start(j));
        ASSERT_TRUE(waitAllEnded());
        const QList<int> statuses = i_oStatus.statuses(key).mid(from);
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), s.endStatus)
            << test::str(i_oMediator.lines().mid(lines).join(QLatin1Char('\n')));
        EXPECT_FALSE(statuses.contains(FAILED));
        jobstore::JobDir reread(foundation::MethodLiteral::IDX_COLOR, j.pJob->getThisDir());
        ASSERT_NE(reread.getRipInfo(), nullptr);
        EXPECT_EQ(reread.getRipInfo()->getPages(), std::optional<QList<int>>(QList<int>{1}));
    }
}

} // namespace tilerun
} // namespace
} // namespace kelp::engine::enginetest
