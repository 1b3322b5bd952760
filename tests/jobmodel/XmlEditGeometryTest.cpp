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
        auto e = newEdit();
        e->setScale(DimDouble(320.0, 240.0));
        e->setTiling(true);
        e->setTileScanDivision(3);
        e->setTileFeedDivision(2);
        e->setTileWorkSize(RectDouble(10, 20, 300, 200));
        QList<std::optional<double>> widths(XmlEdit::MAX_TILE_DIV);
        widths[0] = widths[1] = widths[2] = 100.0;
        QList<std::optional<double>> heights(XmlEdit::MAX_TILE_DIV);
        heights[0] = 120.0;
        heights[1] = 80.0;
        e->setTileScanPositions(widths);
        e->setTileFeedPositions(heights);
        e->setTileRotates(tileRows({{0, 0}, {90, 180}, {270, 0}}));
        return e;
    }
};

TEST_F(XmlEditGeometryTest, TileRectanglesFollowTheRotation)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    struct Case { int rotation; RectDouble expected; };
    for (const Case &c : {Case{0, RectDouble(110, 140, 100, 80)},
                          Case{90, RectDouble(140, 110, 80, 100)},
                          Case{180, RectDouble(110, 20, 100, 80)},
                          Case{270, RectDouble(20, 110, 80, 100)},
                          Case{45, RectDouble(0, 0, 80, 100)},
                          Case{360, RectDouble(0, 0, 100, 80)}}) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(e->getRotatedTileRect(1, 1, c.rotation), c.expected);
    }
    EXPECT_EQ(e->getRotatedTileRect(0, 0), RectDouble(10, 20, 100, 120));
    // Tile (column 1, row 1) is stored with 180; the tile point is one-based.
    EXPECT_EQ(e->getRotatedTileRect(QPoint(2, 2)), RectDouble(110, 20, 100, 80));
    EXPECT_EQ(e->getRotatedTileWorkRect(90), RectDouble(20, 10, 200, 300));
    EXPECT_EQ(e->queryTileScanSize(1, 1, 254), 1000);
    EXPECT_EQ(e->queryTileFeedPosition(1, 1, 254), 200);
    EXPECT_EQ(e->queryTileRotatedScaleScan(1, 0, 254), 2400); // turned by 90
    EXPECT_EQ(e->queryTileRotatedScaleScan(0, 0, 254), 3200);
}

TEST_F(XmlEditGeometryTest, TilesOutsideTheDivisionGiveEmptyResultsInsteadOfReadingPastIt)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    EXPECT_EQ(e->getRotatedTileRect(QPoint(0, 0)), RectDouble(10, 20, 0, 0));
    EXPECT_EQ(e->queryTileRotate(7, 0), 0);
    EXPECT_EQ(e->queryTileScanSize(40, 40, 720), 0);
    // A null column (Java keeps null rows of the stored array) turns none of its tiles.
    EditInts2 rotates = e->getTileRotates();
    (*rotates)[1].reset();
    e->setTileRotates(rotates);
    EXPECT_EQ(e->queryTileRotate(1, 1), 0);
    EXPECT_EQ(e->queryTileRotate(2, 0), 270);
    e->setTileRotates(std::nullopt);
    EXPECT_EQ(e->queryTileRotate(1, 1), 0);
}

TEST_F(XmlEditGeometryTest, OverlapSidesTurnWithTheTileAndStopAtTheOuterEdge)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    e->setTileOverlapRight(true);
    EXPECT_FALSE(e->getTileRotatedOverlapTop(0, 0, 90)); // column 0 is the right edge
    EXPECT_TRUE(e->getTileRotatedOverlapTop(1, 0, 90));
    EXPECT_TRUE(e->getTileRotatedOverlapRight(1, 0, 0));
    EXPECT_TRUE(e->getTileRotatedOverlapLeft(1, 0, 180));
    EXPECT_TRUE(e->getTileRotatedOverlapBottom(1, 0, 270));
    EXPECT_FALSE(e->getTileRotatedOverlapTop(1, 0, 45));
    EXPECT_TRUE(e->queryTileOverlapTop(1, 0)); // stored rotation 90

    e->setTileOverlapTop(true);
    EXPECT_TRUE(e->getTileRotatedOverlapTop(0, 0, 0));
    EXPECT_FALSE(e->getTileRotatedOverlapTop(0, 1, 0)); // row 1 is the top row
}

TEST_F(XmlEditGeometryTest, CornerMarksExchangeScanAndFeedOnAQuarterTurn)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    e->setTileCornerScanOut(5.0);
    e->setTileCornerFeedOut(8.0);
    for (int rotation : {0, 180})
        EXPECT_EQ(e->getTileRotatedCornerScanOut(rotation), 5.0) << rotation;
    for (int rotation : {90, 270}) {
        EXPECT_EQ(e->getTileRotatedCornerScanOut(rotation), 8.0) << rotation;
        EXPECT_EQ(e->getTileRotatedCornerFeedOut(rotation), 5.0) << rotation;
    }
    EXPECT_EQ(e->queryTileCornerScanOut(1, 0, 254), 80);
}

TEST_F(XmlEditGeometryTest, TileEdgesAndFinalRotation)
{
    const std::unique_ptr<XmlEdit> e = tiled();
    e->setTileFeedDivision(3);
    e->setTileEdgeTop(12.7);
    e->setTileEdgeBottom(25.4);
    EXPECT_EQ(e->queryTileEdgeTop(2, 720), 360);
    EXPECT_EQ(e->queryTileEdgeTop(1, 720), 0);
    EXPECT_EQ(e->queryTileEdgeTop(0, 720), 0);
    EXPECT_EQ(e->queryTileEdgeBottom(0, 720), 720);
    EXPECT_EQ(e->queryTileEdgeBottom(2, 720), 0);

    e->setRotate(270);
    EXPECT_EQ(e->queryTileFinalRotate(1, 1), 90); // 180 + 270
}

TEST_F(XmlEditGeometryTest, SourceTrimsMapThroughRotationMirrorAndRatio)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    e->setRotate(90);
    e->setScaleRatio(DimDouble(200.0, 50.0));
    e->setTrimBottom(10.0);
    EXPECT_DOUBLE_EQ(e->getOrgTrimLeft(), 20.0);
    e->setTrimBottom(0.0);
    e->setOrgImageTrimLeft(20.0);
    EXPECT_EQ(e->getTrimBottom(), 10.0);

    const std::unique_ptr<XmlEdit> m = newEdit();
    m->setMirror(true);
    m->setOrgImageTrimLeft(5.0);
    EXPECT_EQ(m->getTrimRight(), 5.0);
    EXPECT_EQ(m->getTrimLeft(), 0.0);

    // No source length exists for a zero ratio or an odd rotation.
    m->setScaleRatio(DimDouble(0.0, 100.0));
    EXPECT_EQ(m->getOrgTrimLeft(), 0.0);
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

    condition->copyForPrinterChange(job.get());
    EXPECT_EQ(job->getRotate(), 0);
    EXPECT_EQ(job->getTrimTop(), 0.0);
    EXPECT_EQ(job->getDuplicateCount(), 4);
    EXPECT_EQ(job->getColorAdjustFile(), QStringLiteral("Warm"));

    condition->copy(job.get());
    EXPECT_EQ(job->getRotate(), 90);
    EXPECT_EQ(job->getTrimTop(), 4.0);
    EXPECT_TRUE(job->equals(condition.get()));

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

    source->applyBasics(*target);
    EXPECT_EQ(target->getScaleRatio(), DimDouble(150.0, 150.0));
    EXPECT_EQ(target->getRotate(), 180);
    EXPECT_EQ(target->getScale(), DimDouble(0.0, 0.0));
    EXPECT_EQ(target->getTrimLeft(), 0.0);
    EXPECT_TRUE(target->getRgbProfileName().isNull());

    source->applyColorMatching(*target);
    EXPECT_EQ(target->getRgbProfileCode(), 4);
    EXPECT_EQ(target->getRgbProfileName(), QStringLiteral("sRGB"));

    source->applySpecialColorAdjust(*target);
    EXPECT_EQ(target->getSpecialInkEmphasisMaxDensity(), source->getSpecialInkEmphasisMaxDensity());
    EXPECT_EQ(target->getAutoWhiteComposition(), 0);
}

TEST_F(XmlEditCompareTest, CloneSharesNothingChangeable)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    e->setTileRotates(tileRows({{0, 90}}));
    e->setTilePrintTile(QList<QPoint>{QPoint(1, 1)});
    const std::unique_ptr<settings::AbXmlProperty> copy = e->clone();
    auto *c = dynamic_cast<XmlEdit *>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->equals(e.get()));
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
