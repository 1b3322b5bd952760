/*
 * Checks the geometry that XmlEdit derives from its stored tiling, trim and edge values, and the
 * comparisons and copies made between two documents. The geometry tests mostly start from one
 * tiled layout whose scan and feed lengths differ, so a wrong exchange of the two shows in the
 * numbers. Setters store millimetres, percentages and per-tile rotations; the query methods turn
 * them into rotated positions or whole dots at a given dpi. Tiles are named by zero-based column
 * and row, except that a QPoint counts from one. The comparison tests alter one or both of two
 * fresh documents and look at what equality, the stale checks and the copying methods make of it.
 */
#include "EditParamTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::jobmodel {
namespace {

using editparamtest::EditParamFixture;
using editparamtest::tileRows;
using foundation::DimDouble;
using foundation::RectDouble;

class XmlEditGeometryTest : public EditParamFixture {
protected:
    // A 320 x 240 mm output image: work area (10, 20, 300, 200), columns of 100 mm, rows of
    // 120 and 80 mm.
    static std::unique_ptr<XmlEdit> tiled()
    {
        // Scan lengths run along x and feed lengths along y. The columns add up to 300 mm and the
        // rows to 120 + 80 = 200 mm, exactly the work area, which leaves 10 mm free at both ends
        // of the 320 mm and 20 mm at both ends of the 240 mm.
        auto e = newEdit();
        e->setScale(DimDouble(320.0, 240.0));
        e->setTiling(true);
        e->setTileScanDivision(3);
        e->setTileFeedDivision(2);
        e->setTileWorkSize(RectDouble(10, 20, 300, 200));
        // The list is built with MAX_TILE_DIV absent entries; just the three columns in use get a
        // width.
        QList<std::optional<double>> widths(XmlEdit::MAX_TILE_DIV);
        widths[0] = widths[1] = widths[2] = 100.0;
        QList<std::optional<double>> heights(XmlEdit::MAX_TILE_DIV);
        heights[0] = 120.0;
        heights[1] = 80.0;
        e->setTileScanPositions(widths);
        e->setTileFeedPositions(heights);
        // The outer list is columns, the inner one rows: tile (1, 0) is stored with 90, (1, 1)
        // with 180 and (2, 0) with 270. Many expectations below rest on these three.
        e->setTileRotates(tileRows({{0, 0}, {90, 180}, {270, 0}}));
        return e;
    }
};

TEST_F(XmlEditGeometryTest, TileRectanglesFollowTheRotation)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    struct Case { int rotation; RectDouble expected; };
    // Unrotated, tile (1, 1) starts at 10 + 100 = 110 and 20 + 120 = 140. A half turn measures
    // from the opposite corner: 320 - 110 - 100 = 110 and 240 - 140 - 80 = 20. Quarter turns
    // exchange the axes as well, so 90 gives (140, 110, 80, 100). The angles 45 and 360 are none
    // of the four turns and get position (0, 0), though 45 still exchanges the sides and 360 does
    // not.
    for (const Case &c : {Case{0, RectDouble(110, 140, 100, 80)},
                          Case{90, RectDouble(140, 110, 80, 100)},
                          Case{180, RectDouble(110, 20, 100, 80)},
                          Case{270, RectDouble(20, 110, 80, 100)},
                          Case{45, RectDouble(0, 0, 80, 100)},
                          Case{360, RectDouble(0, 0, 100, 80)}}) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(e->getRotatedTileRect(1, 1, c.rotation), c.expected);
    }
    // Without a rotation argument the tile's stored one applies, which is 0 here.
    EXPECT_EQ(e->getRotatedTileRect(0, 0), RectDouble(10, 20, 100, 120));
    // Tile (column 1, row 1) is stored with 180; the tile point is one-based.
    EXPECT_EQ(e->getRotatedTileRect(QPoint(2, 2)), RectDouble(110, 20, 100, 80));
    // A quarter turn exchanges the work area's offsets as well as its sides.
    EXPECT_EQ(e->getRotatedTileWorkRect(90), RectDouble(20, 10, 200, 300));
    // 254 dpi makes 10 dots per millimetre, so dot counts read directly as lengths: 1000 is the
    // 100 mm column.
    EXPECT_EQ(e->queryTileScanSize(1, 1, 254), 1000);
    // Tile (1, 1) is stored with 180, so its feed position is the turned 20 mm, not the unrotated
    // 140 mm.
    EXPECT_EQ(e->queryTileFeedPosition(1, 1, 254), 200);
    EXPECT_EQ(e->queryTileRotatedScaleScan(1, 0, 254), 2400); // turned by 90
    EXPECT_EQ(e->queryTileRotatedScaleScan(0, 0, 254), 3200);
}

TEST_F(XmlEditGeometryTest, TilesOutsideTheDivisionGiveEmptyResultsInsteadOfReadingPastIt)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    // The one-based point (0, 0) means column -1, row -1. The result keeps the work area's origin
    // but has no size.
    EXPECT_EQ(e->getRotatedTileRect(QPoint(0, 0)), RectDouble(10, 20, 0, 0));
    EXPECT_EQ(e->queryTileRotate(7, 0), 0);
    EXPECT_EQ(e->queryTileScanSize(40, 40, 720), 0);
    // A null column (Java keeps null rows of the stored array) turns none of its tiles.
    EditInts2 rotates = e->getTileRotates();
    (*rotates)[1].reset();
    // rotates is the test's own copy, so the missing column reaches the document only when the
    // list is set back. Column 2 behind it keeps its index and its 270.
    e->setTileRotates(rotates);
    EXPECT_EQ(e->queryTileRotate(1, 1), 0);
    EXPECT_EQ(e->queryTileRotate(2, 0), 270);
    // With no list stored at all, the lookup falls back to 0 in the same way.
    e->setTileRotates(std::nullopt);
    EXPECT_EQ(e->queryTileRotate(1, 1), 0);
}

// Every cell of the turned-overlap table: each source side's flag alone, every rotation, every
// tile of a 3 x 3 division, so both the side mapping and each side's own outer edge are checked.
TEST_F(XmlEditGeometryTest, OverlapSidesTurnWithTheTileAndStopAtTheOuterEdge)
{
    enum Source { SrcTop, SrcRight, SrcLeft, SrcBottom };
    // The source side that lies on top, right, left and bottom after each rotation.
    struct Turn { int rotation; Source top, right, left, bottom; };
    // At 90 the source's right side lies on top, so a right overlap is reported by the top getter
    // and no longer by the right one.
    const Turn turns[] = {
        {0, SrcTop, SrcRight, SrcLeft, SrcBottom},
        {90, SrcRight, SrcBottom, SrcTop, SrcLeft},
        {180, SrcBottom, SrcLeft, SrcRight, SrcTop},
        {270, SrcLeft, SrcTop, SrcBottom, SrcRight},
    };
    // Column 0 is the right edge, column 2 the left; row 0 the bottom, row 2 the top.
    const auto onEdge = [](Source s, int column, int row) {
        // The edge belongs to the source side, not to the place it is turned to: a right overlap
        // stops at column 0 whatever the rotation.
        switch (s) {
        case SrcTop: return row == 2;
        case SrcBottom: return row == 0;
        case SrcLeft: return column == 2;
        default: return column == 0;
        }
    };
    // One flag at a time, so a true answer can come from a single source side. The walk covers 4
    // flags x 4 rotations x 9 tiles.
    for (Source flagged : {SrcTop, SrcRight, SrcLeft, SrcBottom}) {
        const std::unique_ptr<XmlEdit> e = tiled();
        // The third row makes (1, 1) an inner tile with a neighbour on each side.
        e->setTileFeedDivision(3);
        e->setTileOverlapTop(flagged == SrcTop);
        e->setTileOverlapRight(flagged == SrcRight);
        e->setTileOverlapLeft(flagged == SrcLeft);
        e->setTileOverlapBottom(flagged == SrcBottom);
        for (const Turn &t : turns) {
            for (int column = 0; column < 3; ++column) {
                for (int row = 0; row < 3; ++row) {
                    SCOPED_TRACE(testing::Message() << "flag " << flagged << ", rotation "
                                                    << t.rotation << ", tile " << column << ","
                                                    << row);
                    // With the right flag at 90, for example, the top getter has to answer false
                    // at column 0 and true at columns 1 and 2.
                    const auto expected = [&](Source s) {
                        return s == flagged && !onEdge(s, column, row);
                    };
                    EXPECT_EQ(e->getTileRotatedOverlapTop(column, row, t.rotation), expected(t.top));
                    EXPECT_EQ(e->getTileRotatedOverlapRight(column, row, t.rotation),
                              expected(t.right));
                    EXPECT_EQ(e->getTileRotatedOverlapLeft(column, row, t.rotation),
                              expected(t.left));
                    EXPECT_EQ(e->getTileRotatedOverlapBottom(column, row, t.rotation),
                              expected(t.bottom));
                }
            }
        }
        // Tile (1, 1) touches no outer edge, so false comes from the odd angle here and not from
        // the edge rule.
        EXPECT_FALSE(e->getTileRotatedOverlapTop(1, 1, 45));
        EXPECT_FALSE(e->getTileRotatedOverlapRight(1, 1, 45));
    }
    // The query form reads the tile's stored rotation: (1, 0) is stored with 90.
    const std::unique_ptr<XmlEdit> e = tiled();
    e->setTileOverlapRight(true);
    // Column 1 is off the right edge and its right side is turned to the top, so top answers true.
    // The right place now holds the source's bottom side, whose flag is off.
    EXPECT_TRUE(e->queryTileOverlapTop(1, 0));
    EXPECT_FALSE(e->queryTileOverlapRight(1, 0));
}

// The output image's extent seen from each stored tile rotation, and positions left of the
// image truncated toward zero like every other dot count.
TEST_F(XmlEditGeometryTest, RotatedScaleAndDotCountsFollowEachTilesRotation)
{
    const std::unique_ptr<XmlEdit> e = tiled(); // 320 x 240 mm
    struct Case { int column, row, rotation, scan, feed; };
    // A quarter turn exchanges 320 and 240 mm, which are 3200 and 2400 dots at 254 dpi.
    for (const Case &c : {Case{0, 0, 0, 3200, 2400}, Case{1, 0, 90, 2400, 3200},
                          Case{1, 1, 180, 3200, 2400}, Case{2, 0, 270, 2400, 3200}}) {
        SCOPED_TRACE(c.rotation);
        // The expected counts mean nothing if the tile does not have the rotation the case names,
        // so a mismatch ends the test here.
        ASSERT_EQ(e->queryTileRotate(c.column, c.row), c.rotation);
        EXPECT_EQ(e->queryTileRotatedScaleScan(c.column, c.row, 254), c.scan);
        EXPECT_EQ(e->queryTileRotatedScaleFeed(c.column, c.row, 254), c.feed);
    }
    // 0.25 mm left of and below the image is -2.5 dots at 254 dpi: -2, not -3.
    e->setTileWorkSize(RectDouble(-0.25, -0.25, 300, 200));
    // Tile (0, 0) is stored with 0, so its position is the work area's origin itself, with no turn
    // to measure it from another corner.
    EXPECT_EQ(e->queryTileScanPosition(0, 0, 254), -2);
    EXPECT_EQ(e->queryTileFeedPosition(0, 0, 254), -2);
}

TEST_F(XmlEditGeometryTest, CornerMarksExchangeScanAndFeedOnAQuarterTurn)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    // The two lengths differ so that an exchange shows.
    e->setTileCornerScanOut(5.0);
    e->setTileCornerFeedOut(8.0);
    for (int rotation : {0, 180})
        EXPECT_EQ(e->getTileRotatedCornerScanOut(rotation), 5.0) << rotation;
    for (int rotation : {90, 270}) {
        EXPECT_EQ(e->getTileRotatedCornerScanOut(rotation), 8.0) << rotation;
        EXPECT_EQ(e->getTileRotatedCornerFeedOut(rotation), 5.0) << rotation;
    }
    // Tile (1, 0) is stored with 90, so its scan value is the 8 mm feed length: 80 dots.
    EXPECT_EQ(e->queryTileCornerScanOut(1, 0, 254), 80);
}

TEST_F(XmlEditGeometryTest, TileEdgesAndFinalRotation)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    // Three rows give a middle row that touches neither the top nor the bottom edge.
    e->setTileFeedDivision(3);
    e->setTileEdgeTop(12.7);
    e->setTileEdgeBottom(25.4);
    // The top edge counts at the highest row alone: 12.7 mm is half an inch, 360 dots at 720 dpi.
    // The bottom edge belongs to row 0 in the same way.
    EXPECT_EQ(e->queryTileEdgeTop(2, 720), 360);
    EXPECT_EQ(e->queryTileEdgeTop(1, 720), 0);
    EXPECT_EQ(e->queryTileEdgeTop(0, 720), 0);
    EXPECT_EQ(e->queryTileEdgeBottom(0, 720), 720);
    EXPECT_EQ(e->queryTileEdgeBottom(2, 720), 0);

    e->setRotate(270);
    // The tile's rotation and the document's are added and wrapped at a whole turn: 450 becomes
    // 90.
    EXPECT_EQ(e->queryTileFinalRotate(1, 1), 90); // 180 + 270
}

// Every cell of the source-side table (rotation x side x mirror), read and written, with a ratio
// that tells the scan factor from the feed factor.
TEST_F(XmlEditGeometryTest, SourceTrimsMapThroughRotationMirrorAndRatio)
{
    // The values index the array of stored trims below, so their order has to stay top, left,
    // bottom, right.
    enum Stored { T, L, B, R };
    struct Row { int rotation; bool mirror; Stored top, bottom, left, right; };
    // A cell names the stored trim that a source side is kept in. Within one rotation, mirroring
    // exchanges the cells of the source's left and right and leaves top and bottom alone.
    const Row rows[] = {
        {0, false, T, B, L, R},   {90, false, L, R, B, T},  {180, false, B, T, R, L},
        {270, false, R, L, T, B}, {0, true, T, B, R, L},    {90, true, L, R, T, B},
        {180, true, B, T, L, R},  {270, true, R, L, B, T},
    };
    // Stored trims 1, 2, 3, 4 mm; scan ratio 200 % and feed ratio 50 %.
    const double stored[] = {1.0, 2.0, 3.0, 4.0};
    // The source length is the stored trim divided by its ratio. The factor goes with the stored
    // side, not the source side: left and right take the scan ratio 2.0, top and bottom the feed
    // ratio 0.5. So a stored left of 2 mm is 1 mm of source, and a stored top of 1 mm is 2 mm.
    const auto source = [&](Stored s) { return stored[s] / (s == L || s == R ? 2.0 : 0.5); };
    using Getter = double (XmlEdit::*)() const;
    using Setter = void (XmlEdit::*)(double);
    // cell picks the column of Row, get and set the matching methods, so one loop body serves the
    // four sides.
    struct Side { const char *name; Stored Row::*cell; Getter get; Setter set; };
    const Side sides[] = {
        {"top", &Row::top, &XmlEdit::getOrgTrimTop, &XmlEdit::setOrgImageTrimTop},
        {"bottom", &Row::bottom, &XmlEdit::getOrgTrimBottom, &XmlEdit::setOrgImageTrimBottom},
        {"left", &Row::left, &XmlEdit::getOrgTrimLeft, &XmlEdit::setOrgImageTrimLeft},
        {"right", &Row::right, &XmlEdit::getOrgTrimRight, &XmlEdit::setOrgImageTrimRight},
    };
    for (const Row &r : rows) {
        for (const Side &side : sides) {
            SCOPED_TRACE(testing::Message() << "rotation " << r.rotation << ", mirror "
                                            << r.mirror << ", source " << side.name);
            // The write below alters a trim, so each cell starts from a document of its own.
            const std::unique_ptr<XmlEdit> e = newEdit();
            e->setRotate(r.rotation);
            e->setMirror(r.mirror);
            e->setScaleRatio(DimDouble(200.0, 50.0));
            e->setTrimTop(stored[T]);
            e->setTrimLeft(stored[L]);
            e->setTrimBottom(stored[B]);
            e->setTrimRight(stored[R]);
            // At 90 without mirror, source top is the stored left trim: 2 / 2.0 = 1 mm is read,
            // and writing 8 mm stores 8 x 2.0 = 16 mm.
            const Stored cell = r.*side.cell;
            EXPECT_DOUBLE_EQ((e.get()->*side.get)(), source(cell));

            // Writing 8 mm of source trim changes that one stored trim only.
            (e.get()->*side.set)(8.0);
            const double written = 8.0 * (cell == L || cell == R ? 2.0 : 0.5);
            // An absent trim would read as -1, which matches no expected value.
            EXPECT_DOUBLE_EQ(e->getTrimTop().value_or(-1), cell == T ? written : stored[T]);
            EXPECT_DOUBLE_EQ(e->getTrimLeft().value_or(-1), cell == L ? written : stored[L]);
            EXPECT_DOUBLE_EQ(e->getTrimBottom().value_or(-1), cell == B ? written : stored[B]);
            EXPECT_DOUBLE_EQ(e->getTrimRight().value_or(-1), cell == R ? written : stored[R]);
        }
    }

    // No source length exists for a zero ratio or an odd rotation.
    const std::unique_ptr<XmlEdit> m = newEdit();
    // Mirrored at rotation 0, source left is the stored right trim. Its scan ratio of 0 cannot be
    // divided by, so the getter answers 0 instead of infinity.
    m->setTrimRight(5.0);
    m->setMirror(true);
    m->setScaleRatio(DimDouble(0.0, 100.0));
    EXPECT_EQ(m->getOrgTrimLeft(), 0.0);
    // At 45 no stored side stands for the source's top: the write is dropped and the read gives 0.
    // The feed ratio is 100 here, so the angle alone is the cause.
    m->setRotate(45);
    m->setOrgImageTrimTop(3.0);
    EXPECT_EQ(m->getTrimTop(), 0.0);
    EXPECT_EQ(m->getOrgTrimTop(), 0.0);
}

// ---- comparison, copy and invalidation

class XmlEditCompareTest : public EditParamFixture {};

TEST_F(XmlEditCompareTest, EqualsIgnoresProfileCodesAndLetterCaseOfNames)
{
    const std::unique_ptr<XmlEdit> a = newEdit();
    const std::unique_ptr<XmlEdit> b = newEdit();
    a->setRgbProfile(1, QStringLiteral("sRGB"));
    b->setRgbProfile(2, QStringLiteral("SRGB"));
    a->setColorAdjustFile(QStringLiteral("warm"));
    b->setColorAdjustFile(QStringLiteral("WARM"));
    EXPECT_TRUE(a->equals(b.get()));
    b->setDuplicateCount(2);
    EXPECT_FALSE(a->equals(b.get()));
    // Back to the default count, so that the rotations are the one remaining difference.
    b->setDuplicateCount(1);
    b->setTileRotates(tileRows({{0}}));
    EXPECT_FALSE(a->equals(b.get()));
    EXPECT_FALSE(a->equals(nullptr));
}

TEST_F(XmlEditCompareTest, RippedDataIsStaleOnlyForChangesThatReachTheRaster)
{
    struct Case {
        const char *name;
        std::function<void(XmlEdit &edited, XmlEdit &stored)> change;
        bool expected;
    };
    // Panel kinds 1 and 2 count as the same, while 3 against a new document's value does not.
    // Profile codes matter when the names are missing: with names equal but for case, 1 against 9
    // is ignored; without names the same two codes make the raster stale.
    const Case cases[] = {
        {"nothing", [](XmlEdit &, XmlEdit &) {}, false},
        {"one paneling kind for another",
         [](XmlEdit &e, XmlEdit &s) { e.setPanelType(1); s.setPanelType(2); }, false},
        {"paneling switched on", [](XmlEdit &e, XmlEdit &) { e.setPanelType(3); }, true},
        {"copies", [](XmlEdit &e, XmlEdit &) { e.setDuplicateCount(3); }, false},
        {"tiling", [](XmlEdit &e, XmlEdit &) { e.setTileOverlap(5.0); }, false},
        {"trim", [](XmlEdit &e, XmlEdit &) { e.setTrimTop(1.0); }, true},
        {"preset in other case",
         [](XmlEdit &e, XmlEdit &s) {
             e.setColorAdjustFile(QStringLiteral("a"));
             s.setColorAdjustFile(QStringLiteral("A"));
         },
         false},
        {"profile name in other case",
         [](XmlEdit &e, XmlEdit &s) {
             e.setRgbProfile(1, QStringLiteral("sRGB"));
             s.setRgbProfile(9, QStringLiteral("SRGB"));
         },
         false},
        {"profile code without a name",
         [](XmlEdit &e, XmlEdit &s) { e.setRgbProfileCode(1); s.setRgbProfileCode(9); }, true},
        {"clear area", [](XmlEdit &e, XmlEdit &) { e.setClearCompositionArea(2); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<XmlEdit> edited = newEdit();
        const std::unique_ptr<XmlEdit> stored = newEdit();
        c.change(*edited, *stored);
        // The edited document is asked and the stored one is the argument. Both began as new
        // documents, so the case's change is the one difference between them.
        EXPECT_EQ(edited->shouldRemoveRippedFile(*stored), c.expected);
    }
}

TEST_F(XmlEditCompareTest, TileFilesAreStaleOnlyForChangesThatReachTheTiles)
{
    struct Case {
        const char *name;
        std::function<void(XmlEdit &edited, XmlEdit &stored)> change;
        bool expected;
    };
    // Direction matters for tiling: files are stale when the stored document was tiled and the
    // edited one is not, but not the other way round. An overlap, which left the ripped data valid
    // above, counts here, and does so although neither document of that case has tiling switched
    // on.
    const Case cases[] = {
        {"tiling switched off", [](XmlEdit &, XmlEdit &s) { s.setTiling(true); }, true},
        {"tiling switched on", [](XmlEdit &e, XmlEdit &) { e.setTiling(true); }, false},
        {"print order", [](XmlEdit &e, XmlEdit &) { e.setTilePrintOrder(4); }, false},
        {"free location", [](XmlEdit &e, XmlEdit &) { e.setTileFreeLocation(true); }, false},
        {"negative", [](XmlEdit &e, XmlEdit &) { e.setReverse(true); }, false},
        {"overlap", [](XmlEdit &e, XmlEdit &) { e.setTileOverlap(3.0); }, true},
        {"tile rotation",
         [](XmlEdit &e, XmlEdit &) { e.setTileRotates(tileRows({{90}})); },
         true},
        {"matching", [](XmlEdit &e, XmlEdit &) { e.setImageIntent(3); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<XmlEdit> edited = newEdit();
        const std::unique_ptr<XmlEdit> stored = newEdit();
        c.change(*edited, *stored);
        EXPECT_EQ(edited->shouldRemoveTileFiles(*stored), c.expected);
    }
}

TEST_F(XmlEditCompareTest, PrinterChangeKeepsTheJobsTransform)
{
    const std::unique_ptr<XmlEdit> condition = newEdit();
    condition->setRotate(90);
    condition->setTrimTop(4.0);
    condition->setDuplicateCount(4);
    condition->setColorAdjustFile(QStringLiteral("Warm"));
    const std::unique_ptr<XmlEdit> job = newEdit();
    job->setRotate(0);
    job->setDuplicateCount(1);

    // The receiver is the source and the argument is overwritten. Rotation and trim stay the job's
    // own, while the copy count and the preset name come across.
    condition->copyForPrinterChange(job.get());
    EXPECT_EQ(job->getRotate(), 0);
    EXPECT_EQ(job->getTrimTop(), 0.0);
    EXPECT_EQ(job->getDuplicateCount(), 4);
    EXPECT_EQ(job->getColorAdjustFile(), QStringLiteral("Warm"));

    // copy takes the transform too, after which the two documents compare equal.
    condition->copy(job.get());
    EXPECT_EQ(job->getRotate(), 90);
    EXPECT_EQ(job->getTrimTop(), 4.0);
    EXPECT_TRUE(job->equals(condition.get()));

    // A null target is answered with std::logic_error or a type derived from it, not with a silent
    // return.
    EXPECT_THROW(condition->copyForPrinterChange(nullptr), std::logic_error);
}

TEST_F(XmlEditCompareTest, ApplyOperationsWriteOnlyTheirGroup)
{
    const std::unique_ptr<XmlEdit> source = newEdit();
    source->setScaleRatio(DimDouble(150.0, 150.0));
    source->setRotate(180);
    source->setScale(DimDouble(10.0, 10.0));
    source->setTrimLeft(2.0);
    source->setRgbProfile(4, QStringLiteral("sRGB"));
    source->setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{50});
    source->setAutoWhiteComposition(1);
    const std::unique_ptr<XmlEdit> target = newEdit();

    // This group takes the scale ratio and the rotation but not the output size, the trim or the
    // profile. The steps below go on with the same target, so each group still has to be untouched
    // when its turn comes.
    source->applyBasics(*target);
    EXPECT_EQ(target->getScaleRatio(), DimDouble(150.0, 150.0));
    EXPECT_EQ(target->getRotate(), 180);
    EXPECT_EQ(target->getScale(), DimDouble(0.0, 0.0));
    EXPECT_EQ(target->getTrimLeft(), 0.0);
    EXPECT_TRUE(target->getRgbProfileName().isNull());

    source->applyColorMatching(*target);
    EXPECT_EQ(target->getRgbProfileCode(), 4);
    EXPECT_EQ(target->getRgbProfileName(), QStringLiteral("sRGB"));

    // The automatic white setting is outside this group: the source has 1 and the target keeps 0.
    source->applySpecialColorAdjust(*target);
    EXPECT_EQ(target->getSpecialInkEmphasisMaxDensity(), source->getSpecialInkEmphasisMaxDensity());
    EXPECT_EQ(target->getAutoWhiteComposition(), 0);
}

TEST_F(XmlEditCompareTest, CloneSharesNothingChangeable)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    e->setTileRotates(tileRows({{0, 90}}));
    e->setTilePrintTile(QList<QPoint>{QPoint(1, 1)});
    // clone answers the base type. copy keeps the ownership and c merely views the object as an
    // XmlEdit; the cast gives null for another type, hence the ASSERT before c is used.
    const std::unique_ptr<settings::AbXmlProperty> copy = e->clone();
    auto *c = dynamic_cast<XmlEdit *>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->equals(e.get()));
    // Neither the nested rotations nor the tile list may be shared, so both are replaced in the
    // clone and read back from the original.
    c->setTileRotates(tileRows({{180, 90}}));
    c->setTilePrintTile(QList<QPoint>{});
    EXPECT_EQ(e->getTileRotates(), tileRows({{0, 90}}));
    EXPECT_EQ(e->getTilePrintTile()->size(), 1);
    // A value handed in is copied, so a later change of the caller's list reaches no document.
    QList<QPoint> mine{QPoint(2, 2)};
    e->setTilePrintTile(mine);
    mine.append(QPoint(3, 3));
    EXPECT_EQ(e->getTilePrintTile()->size(), 1);
}

} // namespace
} // namespace kelp::jobmodel
