// RIP and print of one tile: the tile the edit document cuts from the edited page is rasterised
// under the names its tile document gives, reported to the tile view and sent through the port;
// a tile the division does not have fails at the cut, with nothing written or sent.
#include "LocationPrintTestSupport.h"

#include "../common/CountedGhostscript.h"

#include "jobstore/LocationTiles.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>

#include <tuple>

namespace kelp::jobstore {
namespace {

using lptest::AbRipNativeParent;
using lptest::LP_JOB;
using lptest::LP_METHOD;
using lptest::LpRip;
using lptest::PtDouble;
using lptest::VexRaster;
using lptest::XmlEdit;

// The tiles the layout places: the edit document divides the page 2 x 2, so (3, 1) lies
// outside its division.
const QList<QPoint> TRP_TILES{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}};

class TileRipPrintTest : public lptest::LocationPrintTest {
protected:
    // The CMYK picture job (or the job of that fixture), pre-RIPped, scaled to 16 x 8 mm
    // (160 x 80 dots at 254 dpi) and divided into columns of 6 and 10 mm and rows of 3 and 5 mm;
    // its page RIPped whole too. With a copied input the job reads a copy of the fixture in the
    // test's folder, free to be changed.
    void saveTiledJob(const QString &fixture = QStringLiteral("cmyk.tif"), bool copiedInput = false)
    {
        ApDirControler::disposeInstance();
        Job tiled;
        tiled.edit = [](XmlEdit &edit) {
            edit.setDefaults();
            edit.setScale(foundation::DimDouble(16, 8));
            edit.setTiling(true);
            edit.setTileScanDivision(2);
            edit.setTileFeedDivision(2);
            edit.setTileScanPositions(QList<std::optional<double>>{6.0, 10.0});
            edit.setTileFeedPositions(QList<std::optional<double>>{3.0, 5.0});
            edit.setTileWorkSize(foundation::RectDouble(0, 0, 16, 8));
        };
        saveJob(tiled);
        JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
        ASSERT_NO_FATAL_FAILURE(preRipJob(dir, fixture));
        if (copiedInput) {
            const QString copy = i_oDir.filePath(QStringLiteral("input-") + fixture);
            ASSERT_TRUE(QFile::copy(dir.getInputFilePath(), copy));
            ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
            dir.setInputFilePath(copy);
            ASSERT_TRUE(dir.savePropDir());
        }
        jobmodel::XmlSpool *spool = dir.getSpoolInfo();
        for (const QPoint &tile : TRP_TILES) {
            jobmodel::XmlRip *info = dir.createTileInfo(tile.x(), tile.y());
            info->setPages(QList<int>{1});
            info->setTileNumber(tile);
            info->setCmykFileBaseName(QStringLiteral("Tile"));
            ASSERT_TRUE(dir.saveTileInfo(tile.x(), tile.y()));
        }
        i_pLayout = layoutOf({{LP_JOB, PtDouble(1, 1)}});
        auto position = i_pLayout->getLayoutParam()->getPosition(0);
        for (const QPoint &tile : TRP_TILES)
            position->addTile(tile, PtDouble((tile.x() - 1) * 20, (tile.y() - 1) * 10));

        // The whole edited page, for the tiles to be compared with.
        jobmodel::XmlRip *whole = dir.getRipInfo();
        ASSERT_NE(whole, nullptr);
        LpRip orb(dir.getInputFilePath(), dir.getThisDir(), dir.getWrkDir());
        ASSERT_EQ(
            orb.colorRip(*i_pEnv, *spool, *whole, *i_pLayout->getPrintParam(), *dir.getEditParam()),
            AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(orb.i_sError_l.join(u','));
        const auto page =
            vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/') + whole->queryCmykFileName(1));
        ASSERT_TRUE(page.has_value());
        i_oPage = *page;
    }

    // 2 mm of overlap on the sides named, every tile turned by rotation.
    static void setOverlaps(XmlEdit &edit, bool top, bool left, bool bottom, bool right,
                            int rotation)
    {
        edit.setTileOverlap(2.0);
        edit.setTileOverlapTop(top);
        edit.setTileOverlapLeft(left);
        edit.setTileOverlapBottom(bottom);
        edit.setTileOverlapRight(right);
        QList<std::optional<QList<std::optional<int>>>> rotates;
        for (int col = 0; col < 2; ++col)
            rotates.append(QList<std::optional<int>>{rotation, rotation});
        edit.setTileRotates(rotates);
    }

    // One tile RIPped and printed: what reached the port must be one band of size; answers the
    // tile's contone planes.
    std::optional<VexRaster> printTile(LocationTiles &view, const QPoint &tile, const QSize &size)
    {
        JobDir *job = view.getJobDir();
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        const int rc = orb.tileRipPrint(*i_pEnv, *job->getSpoolInfo(), *i_pLayout->getPrintParam(),
                                        *job->getEditParam(), view, i_oFilePort, tile.x(),
                                        tile.y());
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        const auto data = printed();
        EXPECT_TRUE(data.has_value());
        if (rc != AbRipNativeParent::NATIVE_SUCCESS || !data || data->sheets.size() != 1
            || data->sheets[0].bands.size() != 1) {
            ADD_FAILURE() << "not one band on one sheet";
            return std::nullopt;
        }
        EXPECT_EQ(data->sheets[0].bands[0].size(), size);
        auto planes = vex::vexReadRaster(view.queryTileCmykFilePath(tile.x(), tile.y()));
        EXPECT_TRUE(planes.has_value());
        if (planes) {
            EXPECT_EQ(QSize(planes->iWidth, planes->iHeight), size);
        }
        return planes;
    }

    std::unique_ptr<LayoutDir> i_pLayout;
    VexRaster i_oPage;
};

TEST_F(TileRipPrintTest, OneTileIsCutRasterisedReportedAndSent)
{
    ASSERT_NO_FATAL_FAILURE(saveTiledJob());
    ASSERT_EQ(QSize(i_oPage.iWidth, i_oPage.iHeight), QSize(160, 80));
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    XmlEdit *edit = job->getEditParam();
    // The tile's contone planes are kept, to be compared with the page's.
    i_pEnv->setRipPrintCreateCmyk(true);
    LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
    ASSERT_EQ(orb.tileRipPrint(*i_pEnv, *job->getSpoolInfo(), *i_pLayout->getPrintParam(), *edit,
                               *view, i_oFilePort, 2, 1),
              AbRipNativeParent::NATIVE_SUCCESS)
        << test::str(orb.i_sError_l.join(u','));

    // Column 2, row 1: 10 x 3 mm, its place counted from the page's right and bottom edges.
    const QSize size(edit->queryTileScanSize(1, 0, 254), edit->queryTileFeedSize(1, 0, 254));
    ASSERT_EQ(size, QSize(100, 30));
    const QPoint from(160 - edit->queryTileScanPosition(1, 0, 254) - size.width(),
                      80 - edit->queryTileFeedPosition(1, 0, 254) - size.height());
    const auto planes = vex::vexReadRaster(view->queryTileCmykFilePath(2, 1));
    ASSERT_TRUE(planes.has_value());
    ASSERT_EQ(QSize(planes->iWidth, planes->iHeight), size);
    for (int p = 0; p < planes->planes(); ++p) {
        SCOPED_TRACE(p);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += planes->value(p, x, y) != i_oPage.value(p, from.x() + x, from.y() + y);
        EXPECT_EQ(differing, 0);
    }

    // The tile view heard what a tile document hears.
    EXPECT_EQ(QSize(view->queryTileEditedScanSize(2, 1), view->queryTileEditedFeedSize(2, 1)),
              size);
    EXPECT_EQ(view->queryTileCmykFileSize(2, 1),
              QFileInfo(view->queryTileCmykFilePath(2, 1)).size());
    EXPECT_EQ(view->queryTileBinaryFileSize(2, 1),
              QFileInfo(view->queryTileBinaryFilePath(2, 1)).size());
    EXPECT_FALSE(QFileInfo::exists(view->queryTileCmykFilePath(1, 1)));

    // What reached the port is the tile's halftoned raster, alone on its sheet.
    const auto binary = vex::vexReadRaster(view->queryTileBinaryFilePath(2, 1));
    ASSERT_TRUE(binary.has_value());
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    const QPoint at = data->sheets[0].rctSheet.topLeft();
    EXPECT_EQ(at.x(), view->queryTileBoundX(254, 254, 2, 1));
    lptest::lpExpectSheet(data->sheets[0], QRect(at, size), {{*binary, at}});
}

TEST_F(TileRipPrintTest, TileOutsideTheDivisionFailsAtTheCut)
{
    ASSERT_NO_FATAL_FAILURE(saveTiledJob());
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
    EXPECT_EQ(orb.tileRipPrint(*i_pEnv, *job->getSpoolInfo(), *i_pLayout->getPrintParam(),
                               *job->getEditParam(), *view, i_oFilePort, 3, 1),
              AbRipNativeParent::NATIVE_FAILED);
    EXPECT_EQ(orb.i_sError_l, QStringList{QStringLiteral("207 page 1")});
    EXPECT_FALSE(QFileInfo::exists(view->queryTileCmykFilePath(3, 1)));
    EXPECT_FALSE(QFileInfo::exists(view->queryTileBinaryFilePath(3, 1)));
    EXPECT_EQ(view->queryTileEditedScanSize(3, 1), 0);
    EXPECT_FALSE(QFileInfo::exists(outPath()));
}

TEST_F(TileRipPrintTest, TilesRippedInOneRunAreCutFromOneRenderingOfThePage)
{
    ASSERT_NO_FATAL_FAILURE(saveTiledJob(QStringLiteral("mid-tones.pdf"), true));
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    XmlEdit *edit = job->getEditParam();
    const test::CountedGhostscript gs(i_oDir.path());
    const QList<QPoint> tiles{{1, 1}, {2, 1}, {1, 2}, {2, 2}};

    // One tile RIP, told whether more tiles of the job follow; answers the tile's two rasters.
    const auto ripTile = [&](const QPoint &tile, bool follow) -> std::pair<VexRaster, VexRaster> {
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        orb.setTilesFollow(follow);
        jobmodel::XmlRip *info = job->getTileInfo(tile.x(), tile.y());
        EXPECT_NE(info, nullptr);
        if (!info)
            return {};
        EXPECT_EQ(orb.tileRip(*i_pEnv, *job->getSpoolInfo(), *info, *i_pLayout->getPrintParam(),
                              *edit, tile.x(), tile.y()),
                  AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(orb.i_sError_l.join(u','));
        const QString dir = job->getThisDir() + QLatin1Char('/');
        return {vex::vexReadRaster(dir + info->queryTileCmykFileName()).value_or(VexRaster()),
                vex::vexReadRaster(dir + info->queryTileBinaryFileName()).value_or(VexRaster())};
    };

    // Each tile RIPped alone renders the page for itself; in one run the page is rendered once.
    // Either way every tile holds the dots the whole page has there.
    struct Run {
        const char *name;
        bool oneRun;
        int renderings;
    };
    const Run runs[] = {{"each tile alone", false, 4}, {"the tiles in one run", true, 1}};
    for (const Run &run : runs) {
        SCOPED_TRACE(run.name);
        const int before = gs.runs();
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            const QPoint tile = tiles.at(i);
            SCOPED_TRACE(testing::Message() << "tile " << tile.x() << "," << tile.y());
            const auto [planes, dots] = ripTile(tile, run.oneRun && i + 1 < tiles.size());
            const QSize size(edit->queryTileScanSize(tile.x() - 1, tile.y() - 1, 254),
                             edit->queryTileFeedSize(tile.x() - 1, tile.y() - 1, 254));
            const QPoint from(
                160 - edit->queryTileScanPosition(tile.x() - 1, tile.y() - 1, 254) - size.width(),
                80 - edit->queryTileFeedPosition(tile.x() - 1, tile.y() - 1, 254) - size.height());
            ASSERT_EQ(QSize(planes.iWidth, planes.iHeight), size);
            ASSERT_EQ(QSize(dots.iWidth, dots.iHeight), size);
            int differing = 0;
            for (int p = 0; p < planes.planes(); ++p)
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        differing += planes.value(p, x, y)
                            != i_oPage.value(p, from.x() + x, from.y() + y);
            EXPECT_EQ(differing, 0);
        }
        EXPECT_EQ(gs.runs() - before, run.renderings);
    }

    // The run's last tile let the page go: a tile RIPped later renders it again.
    int before = gs.runs();
    ripTile(tiles.at(0), true);
    EXPECT_EQ(gs.runs() - before, 1);
    // The input changed on disk between two tiles: the next tile renders it afresh, and the
    // tile after that is cut from the new rendering.
    const QByteArray earlierDots = ripTile(tiles.at(1), true).first.data;
    {
        QFile input(job->getInputFilePath());
        QFile other(test::fixturePath(QStringLiteral("rip/red-patch.pdf")));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        ASSERT_TRUE(input.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(input.write(other.readAll()), other.size());
    }
    before = gs.runs();
    const QByteArray laterDots = ripTile(tiles.at(1), true).first.data;
    EXPECT_EQ(gs.runs() - before, 1);
    EXPECT_NE(laterDots, earlierDots);
    EXPECT_EQ(ripTile(tiles.at(1), false).first.data, laterDots);
    EXPECT_EQ(gs.runs() - before, 1);
}

// Each printed tile holds the page over its own rectangle grown by the overlap width on every
// side whose flag is on and that has a neighbour there (the sides named before the tile's own
// rotation), turned by that rotation; tiles mounted side by side so overlap by the set width.
// With the overlap lines on, a dashed black line lies along the tile's own edge of each side
// that overlaps, on the overlap's side of it. Read back from the print that reached the port and the tile's contone file.
TEST_F(TileRipPrintTest, TilesPrintWithTheOverlapsOfTheirSidesAfterTheirRotation)
{
    ASSERT_NO_FATAL_FAILURE(saveTiledJob());
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    XmlEdit *edit = job->getEditParam();
    i_pEnv->setRipPrintCreateCmyk(true);
    // 2 mm at 254 dpi; the columns are 6 and 10 mm wide from the right, the rows 3 and 5 mm
    // high from the bottom of the 16 x 8 mm page.
    constexpr int OV = 20;
    const int colX[2] = {0, 60}, colW[2] = {60, 100}, rowY[2] = {0, 30}, rowH[2] = {30, 50};
    struct Case {
        const char *name;
        bool top, left, bottom, right;
        int rotation;
        bool lines;
    };
    const Case cases[] = {
        {"all sides", true, true, true, true, 0, false},
        {"left only", false, true, false, false, 0, false},
        {"top only", true, false, false, false, 0, false},
        {"top and right, turned 90", true, false, false, true, 90, false},
        {"bottom and left, turned 180", false, true, true, false, 180, false},
        {"all sides, turned 270", true, true, true, true, 270, false},
        {"all sides with overlap lines", true, true, true, true, 0, true},
    };
    const QList<QPoint> tiles{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setOverlaps(*edit, c.top, c.left, c.bottom, c.right, c.rotation);
        edit->setTilePrintOverlapLine(c.lines);
        QMap<QPair<int, int>, QRect> regions;
        for (const QPoint &tile : tiles) {
            SCOPED_TRACE(testing::Message() << "tile " << tile.x() << "," << tile.y());
            const int col = tile.x() - 1, row = tile.y() - 1;
            // The part of the page (dots from its top left) the tile prints.
            const bool growRight = c.right && col > 0, growLeft = c.left && col < 1;
            const bool growBottom = c.bottom && row > 0, growTop = c.top && row < 1;
            const int right = colX[col] - (growRight ? OV : 0);
            const int left = colX[col] + colW[col] + (growLeft ? OV : 0);
            const int bottom = rowY[row] - (growBottom ? OV : 0);
            const int top = rowY[row] + rowH[row] + (growTop ? OV : 0);
            const QRect region(160 - left, 80 - top, left - right, top - bottom);
            regions[{tile.x(), tile.y()}] = region;
            const bool quarter = c.rotation % 180 != 0;
            const QSize size = quarter ? region.size().transposed() : region.size();
            const auto planes = printTile(*view, tile, size);
            ASSERT_TRUE(planes.has_value());
            ASSERT_EQ(QSize(planes->iWidth, planes->iHeight), size);

            // The page's dot under a dot of the tile: the region turned counter-clockwise.
            const auto pageAt = [&](int p, int x, int y) {
                const int w = region.width(), h = region.height();
                QPoint at(x, y);
                switch (c.rotation) {
                case 90:
                    at = QPoint(w - 1 - y, x);
                    break;
                case 180:
                    at = QPoint(w - 1 - x, h - 1 - y);
                    break;
                case 270:
                    at = QPoint(y, h - 1 - x);
                    break;
                default:
                    break;
                }
                return i_oPage.value(p, region.x() + at.x(), region.y() + at.y());
            };
            // The overlap lines (unturned cases): on the overlap's dots next to the tile's own
            // edges, the tile's own part whole.
            QList<int> lineRows, lineColumns;
            if (c.lines) {
                if (growTop)
                    lineRows << OV - 1;
                if (growBottom)
                    lineRows << region.height() - OV;
                if (growLeft)
                    lineColumns << OV - 1;
                if (growRight)
                    lineColumns << region.width() - OV;
            }
            constexpr int DASH = 7;  // two points at 254 dpi
            int differing = 0, dashes = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    bool black = false;
                    if (lineRows.contains(y))
                        black = ((x + region.x()) / DASH) % 2 == 0;
                    if (lineColumns.contains(x))
                        black = black || ((y + region.y()) / DASH) % 2 == 0;
                    dashes += black;
                    for (int p = 0; p < planes->planes(); ++p) {
                        const int expected = black ? (p == 3 ? 255 : 0) : pageAt(p, x, y);
                        differing += planes->value(p, x, y) != expected;
                    }
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(dashes > 0, !lineRows.isEmpty() || !lineColumns.isEmpty());
        }
        // Mounted, neighbours share the set width exactly where one of them carries the overlap.
        if (!c.lines && c.rotation == 0 && !(c.left && c.right)) {
            const QRect shared = regions[{1, 1}].intersected(regions[{2, 1}]);
            EXPECT_EQ(shared.width(), c.left || c.right ? OV : 0);
        }
        if (!c.lines && c.rotation == 0 && !(c.top && c.bottom)) {
            const QRect shared = regions[{1, 1}].intersected(regions[{1, 2}]);
            EXPECT_EQ(shared.height(), c.top || c.bottom ? OV : 0);
        }
    }
}

// A tile prints whole, as the layout keeps room for it: its part of the page (the tile with its
// overlaps) lies in that room where the layout preview draws it, the cut line runs 0.2 mm
// outside it, a corner mark sits at each corner of the tile's own rectangle (a line along the
// scan and one along the feed, out beyond the corner and in along the edge, scan and feed
// lengths exchanged by a quarter turn), and the number's label, the tile's place in the print
// order, lies beside the tile on the side its rotation turns the tile's foot to. Each printed
// tile is read back from its contone file and from what reached the port, and its marks are
// compared with the edit document's geometry, dot by dot.
TEST_F(TileRipPrintTest, TilesPrintTheirCutLineCornerMarksAndNumberWhereTheLayoutKeepsRoom)
{
    ASSERT_NO_FATAL_FAILURE(saveTiledJob());
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    XmlEdit *edit = job->getEditParam();
    i_pEnv->setRipPrintCreateCmyk(true);
    const QList<QPoint> tiles{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    edit->setTilePrintTile(QList<QPoint>{{2, 2}, {1, 2}, {2, 1}, {1, 1}});
    constexpr int DPI = 254;
    const auto dots = [](double mm) { return XmlEdit::toDots(mm, DPI); };
    struct Case {
        const char *name;
        bool top, left, bottom, right;
        double scanOut, scanIn, feedOut, feedIn;  // as stored, before the tile's rotation
        bool cutline, number;
        int rotation;
        // For the first case, the whole printed tile (1, 1) in mm, worked out by hand.
        QSizeF tileOneOne;
        bool overlapLines = false;
    };
    const Case cases[] = {
        // Tile (1, 1) is 6 x 3 mm, 8 x 5 with its overlaps on the left and top, and every
        // side keeps the outer corner length and 1 mm: 4 mm.
        {"corner marks", true, true, true, true, 3, 2, 3, 2, false, false, 0, QSizeF(16, 13)},
        {"corner marks, turned 90", true, true, true, true, 3, 1, 2, 4, false, false, 90, {}},
        {"corner marks on one side's overlap, turned 180", false, true, false, false, 1.5, 2, 2.5,
         1, false, false, 180, {}},
        {"cut line", true, true, true, true, 0, 0, 0, 0, true, false, 0, {}},
        {"cut line and corner marks, turned 270", true, false, true, true, 3, 2, 3, 2, true, false,
         270, {}},
        {"number", true, true, true, true, 0, 0, 0, 0, false, true, 0, {}},
        {"number, turned 90", true, true, true, true, 0, 0, 0, 0, false, true, 90, {}},
        {"number, cut line and corner marks, turned 180", true, true, true, true, 3, 2, 3, 2, true,
         true, 180, {}},
        {"number and corner marks, turned 270", false, false, true, true, 2, 2, 2, 2, false, true,
         270, {}},
        // The overlap lines where the sides overlap a neighbour, none on an outer side: the
        // room the marks take is no overlap.
        {"overlap lines and corner marks", true, true, true, true, 3, 2, 3, 2, false, false, 0, {},
         true},
        {"overlap lines, cut line and number, turned 90", true, true, true, true, 0, 0, 0, 0, true,
         true, 90, {}, true},
        {"overlap lines on the right and bottom, corner marks, turned 180", false, false, true,
         true, 2, 1, 2, 1, false, false, 180, {}, true},
    };
    enum Expect { Page, Black, White, Either };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setOverlaps(*edit, c.top, c.left, c.bottom, c.right, c.rotation);
        edit->setTilePrintOverlapLine(c.overlapLines);
        edit->setTileCornerScanOut(c.scanOut);
        edit->setTileCornerScanIn(c.scanIn);
        edit->setTileCornerFeedOut(c.feedOut);
        edit->setTileCornerFeedIn(c.feedIn);
        edit->setPrintCutline(c.cutline);
        edit->setTilePrintNumber(c.number);
        const bool quarter = c.rotation % 180 != 0;
        const QSize frame = quarter ? QSize(80, 160) : QSize(160, 80);
        for (const QPoint &tile : tiles) {
            SCOPED_TRACE(testing::Message() << "tile " << tile.x() << "," << tile.y());
            const int col = tile.x() - 1, row = tile.y() - 1;
            // The document's geometry (mm, from the turned frame's right and bottom edges), as
            // the layout preview draws it, in dots from the top left of the turned frame.
            const auto [box, grown, own] = edit->read([&](const XmlEdit::View &v) {
                return std::tuple(v.getTileBoxRect(col, row), v.getTileOverlapRect(col, row),
                                  v.getRotatedTileRect(col, row));
            });
            const auto inFrame = [&](double x, double y, double w, double h) {
                const int x0 = dots(x), x1 = dots(x + w), y0 = dots(y), y1 = dots(y + h);
                return QRect(frame.width() - x1, frame.height() - y1, x1 - x0, y1 - y0);
            };
            const auto rectIn = [&](const foundation::RectDouble &r) {
                return inFrame(r.getX(), r.getY(), r.getWidth(), r.getHeight());
            };
            if (tile == QPoint(1, 1) && c.tileOneOne.isValid()) {
                EXPECT_DOUBLE_EQ(box.getWidth(), c.tileOneOne.width());
                EXPECT_DOUBLE_EQ(box.getHeight(), c.tileOneOne.height());
            }
            const QRect b = rectIn(box), g = rectIn(grown), o = rectIn(own);
            const QPoint at = b.topLeft();
            const auto planes = printTile(*view, tile, b.size());
            ASSERT_TRUE(planes.has_value());
            ASSERT_EQ(QSize(planes->iWidth, planes->iHeight), b.size());

            // What each dot of the printed tile should be, drawn in the engine's order.
            QList<Expect> expect(qsizetype(b.width()) * b.height(), White);
            const auto set = [&](int x, int y, Expect e) {
                x -= at.x(), y -= at.y();
                if (x >= 0 && y >= 0 && x < b.width() && y < b.height())
                    expect[qsizetype(y) * b.width() + x] = e;
            };
            for (int y = g.top(); y <= g.bottom(); ++y)
                for (int x = g.left(); x <= g.right(); ++x)
                    set(x, y, Page);
            if (c.overlapLines) {
                // On the overlap's dots next to each edge of the tile's own rectangle whose side
                // overlaps; dashes of two points counted from the frame's edges.
                constexpr int DASH = 7;
                for (int x = g.left(); x <= g.right(); ++x) {
                    if ((x / DASH) % 2 != 0)
                        continue;
                    if (g.top() < o.top())
                        set(x, o.top() - 1, Black);
                    if (g.bottom() > o.bottom())
                        set(x, o.bottom() + 1, Black);
                }
                for (int y = g.top(); y <= g.bottom(); ++y) {
                    if ((y / DASH) % 2 != 0)
                        continue;
                    if (g.left() < o.left())
                        set(o.left() - 1, y, Black);
                    if (g.right() > o.right())
                        set(o.right() + 1, y, Black);
                }
            }
            if (c.cutline) {
                // 0.2 mm outside the tile with its overlaps; dashes of ten points, a gap first.
                const QRect cut = inFrame(grown.getX() - 0.2, grown.getY() - 0.2,
                                          grown.getWidth() + 0.4, grown.getHeight() + 0.4);
                constexpr int CUT_DASH = 35;
                for (int x = cut.left(); x <= cut.right(); ++x)
                    if ((x / CUT_DASH) % 2 == 1)
                        set(x, cut.top(), Black), set(x, cut.bottom(), Black);
                for (int y = cut.top(); y <= cut.bottom(); ++y)
                    if ((y / CUT_DASH) % 2 == 1)
                        set(cut.left(), y, Black), set(cut.right(), y, Black);
            }
            QRect label;
            if (c.number) {
                const double cut = c.cutline ? 0.2 : 0.0, broad = 15.0 - cut, length = 67.5;
                switch (c.rotation) {
                case 0:
                    label = inFrame(own.getX() + own.getWidth() - length,
                                    grown.getY() - 15.0, length, broad);
                    break;
                case 90:
                    label = inFrame(grown.getX() - 15.0, own.getY(), broad, length);
                    break;
                case 180:
                    label = inFrame(own.getX(), grown.getY() + grown.getHeight() + cut, length,
                                    broad);
                    break;
                default:
                    label = inFrame(grown.getX() + grown.getWidth() + cut,
                                    own.getY() + own.getHeight() - length, broad, length);
                    break;
                }
                EXPECT_TRUE(b.contains(label));
                EXPECT_FALSE(label.intersects(g));
                constexpr int FRAME = 4;  // a point
                for (int y = label.top(); y <= label.bottom(); ++y)
                    for (int x = label.left(); x <= label.right(); ++x) {
                        const bool edge = x - label.left() < FRAME || label.right() - x < FRAME
                            || y - label.top() < FRAME || label.bottom() - y < FRAME;
                        set(x, y, edge ? Black : Either);
                    }
            }
            // The corner lengths after the tile's rotation: a quarter turn exchanges scan and
            // feed.
            const int scanOut = dots(quarter ? c.feedOut : c.scanOut);
            const int scanIn = dots(quarter ? c.feedIn : c.scanIn);
            const int feedOut = dots(quarter ? c.scanOut : c.feedOut);
            const int feedIn = dots(quarter ? c.scanIn : c.feedIn);
            for (const auto &[x, y, outX, outY] :
                 {std::tuple(o.left(), o.top(), -1, -1), std::tuple(o.right(), o.top(), 1, -1),
                  std::tuple(o.left(), o.bottom(), -1, 1),
                  std::tuple(o.right(), o.bottom(), 1, 1)}) {
                for (int d = 1 - scanIn; d <= scanOut; ++d)
                    set(x + d * outX, y, Black);
                for (int d = 1 - feedIn; d <= feedOut; ++d)
                    set(x, y + d * outY, Black);
            }

            // The page's dot under a dot of the turned frame.
            const auto pageAt = [&](int p, int x, int y) {
                switch (c.rotation) {
                case 90:
                    return i_oPage.value(p, 159 - y, x);
                case 180:
                    return i_oPage.value(p, 159 - x, 79 - y);
                case 270:
                    return i_oPage.value(p, y, 79 - x);
                default:
                    return i_oPage.value(p, x, y);
                }
            };
            int differing = 0, labelBlack = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const Expect e = expect[qsizetype(y) * b.width() + x];
                    const bool black = planes->value(3, x, y) == 255 && planes->value(0, x, y) == 0
                        && planes->value(1, x, y) == 0 && planes->value(2, x, y) == 0;
                    bool white = true;
                    for (int p = 0; p < planes->planes(); ++p)
                        white = white && planes->value(p, x, y) == 0;
                    switch (e) {
                    case Page:
                        for (int p = 0; p < planes->planes(); ++p)
                            differing += planes->value(p, x, y) != pageAt(p, x + at.x(), y + at.y());
                        break;
                    case Black:
                        differing += !black;
                        break;
                    case White:
                        differing += !white;
                        break;
                    case Either:
                        differing += !black && !white;
                        labelBlack += black;
                        break;
                    }
                }
            EXPECT_EQ(differing, 0);
            // The label holds its number.
            EXPECT_EQ(labelBlack > 0, c.number);
        }
    }
}

} // namespace
} // namespace kelp::jobstore
