// The builder's recipes of the tiled kinds and of the white and special plate kinds: the
// structure class, the requests in list order with their tiles, passes and predecessors, the
// tile RIP list (tiles that have RIP data are left out), the special plate page lists, and no
// structure for a printer without port settings.
#include "TileTestSupport.h"

#include "engine/AbTileJobStructure.h"
#include "engine/OrbJobBuilder.h"
#include "engine/StrctOrbTileAnywhereRIP_Print.h"
#include "engine/StrctOrbTileRIP_Print.h"
#include "engine/StrctOrbTileRIPnPrint.h"
#include "engine/StrctOrbTileRipOnly.h"
#include "engine/StrctOrbWhiteGenerateRIP_Print.h"
#include "engine/StrctOrbWhiteGenerateRIPnPrint.h"
#include "engine/StrctOrbWhiteGenerateRipOnly.h"
#include "engine/StrctTileAnywherePrintOnly.h"
#include "engine/StrctTilePrintOnly.h"

#include "jobmodel/XmlPrint.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelp::engine::enginetest {
namespace {
namespace tilerecipe {

// A QPoint holds the column in x and the row in y. TILE_B (2, 1) and TILE_C (1, 2) mirror each
// other, so a chain that swapped the two numbers would not match.
const QPoint TILE_A(1, 1);
const QPoint TILE_B(2, 1);
const QPoint TILE_C(1, 2);

using Build = std::function<IfJobBuilder::Structure(OrbJobBuilder &, const TileJob &)>;

// One row of the recipe table: a job is made with the tiles, the ripped ones get RIP data, then
// build runs and its result is held against isKind and chain.
struct RecipeCase {
    // The generator at the end of the suite turns this into the test's name, so it must be unique
    // and hold only letters, digits or underscores.
    const char *name;
    QList<QPoint> tiles;
    // In the rows below these are tiles that also stand in the tile list.
    QList<QPoint> ripped;
    Build build;
    std::function<bool(const AbJobStructure &)> isKind;
    // One entry per request, in list order. "-" means no predecessor and "<n" names the zero-based
    // position of the entry waited for: "Prn 1,1 2/2 <1" is pass 2 of 2 of tile (1, 1), waiting
    // for entry 1.
    QStringList chain; // empty: no structure
};

// The cast goes through a pointer, so a wrong class gives null and a plain test failure; a
// reference cast would throw. A class derived from T passes as well.
template <class T> bool isA(const AbJobStructure &structure)
{
    return dynamic_cast<const T *>(&structure) != nullptr;
}

class TileRecipe : public TileFixture, public ::testing::WithParamInterface<RecipeCase> {};

// The structure is only built and described here, never run. RIP data has to be in place before
// the build, because the builder decides then which tiles still need a RIP.
TEST_P(TileRecipe, BuildsItsChain)
{
    const RecipeCase &c = GetParam();
    const Job j = makeJob(c.tiles);
    // Stops here when no job came out, before pJob is dereferenced.
    ASSERT_FALSE(j.sKey.isEmpty());
    for (const QPoint &tile : c.ripped)
        giveRipData(*j.pJob, tile);
    const IfJobBuilder::Structure structure = c.build(OrbJobBuilder::getInstance(), j);
    // A row with an empty chain ends here, as there is no structure to dereference. Its isKind is
    // never called and only fills the field.
    if (c.chain.isEmpty()) {
        EXPECT_EQ(structure, nullptr);
        return;
    }
    // Has to be an ASSERT: the next two checks dereference the pointer.
    ASSERT_NE(structure, nullptr);
    EXPECT_TRUE(c.isKind(*structure));
    EXPECT_EQ(describe(*structure), c.chain);
}

// Each row's lambda picks one builder method and fixes its pass count and job key, so a new recipe
// needs only a new row.
INSTANTIATE_TEST_SUITE_P(
    Recipes, TileRecipe,
    ::testing::Values(RecipeCase{"TileRipOnlyLeavesOutRippedTiles",
                                 {TILE_A, TILE_B, TILE_C},
                                 {TILE_B},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // The last argument is the job key; this kind takes no pass
                                     // count. With TILE_B left out, tile (1, 2) becomes entry 1
                                     // and waits for entry 0: predecessors follow the shortened
                                     // list, not the job's tile list.
                                     return b.buildTileRipOnly(j.pJob, j.pLayout, 1);
                                 },
                                 isA<StrctOrbTileRipOnly>,
                                 {"Rip 1,1 -", "Rip 1,2 <0"}},
                      RecipeCase{"TileRipOnlyWithEveryTileRippedIsNothing",
                                 {TILE_A, TILE_B},
                                 {TILE_A, TILE_B},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // With no tile left to RIP the result is null, not a
                                     // structure with an empty request list.
                                     return b.buildTileRipOnly(j.pJob, j.pLayout, 1);
                                 },
                                 isA<StrctOrbTileRipOnly>,
                                 {}},
                      // The second tile has RIP data: its first print has no predecessor, and the
                      // third tile's RIP waits for no RIP either.
                      RecipeCase{"TileRipThenPrintPerTile",
                                 {TILE_A, TILE_B, TILE_C},
                                 {TILE_B},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // The arguments after the layout are two passes and job key
                                     // 1. Two RIPs and three tiles of two passes make eight
                                     // entries. A tile's first pass waits only for its own RIP,
                                     // and its second for its first.
                                     return b.buildTileRIP_Print(j.pLayout, 2, 1);
                                 },
                                 isA<StrctOrbTileRIP_Print>,
                                 {"Rip 1,1 -", "Prn 1,1 1/2 <0", "Prn 1,1 2/2 <1", "Prn 2,1 1/2 -",
                                  "Prn 2,1 2/2 <3", "Rip 1,2 -", "Prn 1,2 1/2 <5",
                                  "Prn 1,2 2/2 <6"}},
                      RecipeCase{"TileAnywhereRipsThenPrintsAllTilesPerPass",
                                 {TILE_A, TILE_B, TILE_C},
                                 {TILE_B},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // Prints here cover the whole layout, so there is one entry
                                     // per pass and none per tile. The first print names only
                                     // entry 1, but that RIP waits for entry 0, so both RIPs come
                                     // before it.
                                     return b.buildTileAnywhereRIP_Print(j.pLayout, 2, 1);
                                 },
                                 isA<StrctOrbTileAnywhereRIP_Print>,
                                 {"Rip 1,1 -", "Rip 1,2 <0", "AnyPrn 1/2 <1", "AnyPrn 2/2 <2"}},
                      RecipeCase{"TileRipAndPrintEveryPassOfEveryTileInOneChain",
                                 {TILE_A, TILE_B},
                                 {TILE_A},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // TILE_A has RIP data and still gets its full RIP and print
                                     // passes: this kind leaves no tile out. Two tiles of two
                                     // passes give four entries, and the chain runs on from one
                                     // tile to the next.
                                     return b.buildTileRIPnPrint(j.pJob, j.pLayout, 2, 1);
                                 },
                                 isA<StrctOrbTileRIPnPrint>,
                                 {"RipPrn 1,1 1/2 -", "RipPrn 1,1 2/2 <0", "RipPrn 2,1 1/2 <1",
                                  "RipPrn 2,1 2/2 <2"}},
                      RecipeCase{"OptimizedRipAndPrintOncePerTileThenPrints",
                                 {TILE_A, TILE_B},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // Of three passes the first is the RIP and print, counted
                                     // 1/1, and the other two are prints counted among themselves,
                                     // 1/2 and 2/2. The second tile's RIP and print waits for
                                     // entry 2, the first tile's last print.
                                     return b.buildTileRIPnPrintOptimize(j.pJob, j.pLayout, 3, 1);
                                 },
                                 isA<StrctOrbTileRIPnPrint>,
                                 {"RipPrn 1,1 1/1 -", "Prn 1,1 1/2 <0", "Prn 1,1 2/2 <1",
                                  "RipPrn 2,1 1/1 <2", "Prn 2,1 1/2 <3", "Prn 2,1 2/2 <4"}},
                      RecipeCase{"OptimizedWithOnePassIsRipAndPrintAlone",
                                 {TILE_A, TILE_B},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // One pass minus the RIP and print leaves no prints, so each
                                     // tile has a single entry.
                                     return b.buildTileRIPnPrintOptimize(j.pJob, j.pLayout, 1, 1);
                                 },
                                 isA<StrctOrbTileRIPnPrint>,
                                 {"RipPrn 1,1 1/1 -", "RipPrn 2,1 1/1 <0"}},
                      RecipeCase{
                          "TilePrintOnlyHasNoPredecessors",
                          {TILE_A, TILE_B},
                          {TILE_A, TILE_B},
                          [](OrbJobBuilder &b, const TileJob &j) {
                              // No entry waits for another, not even the second pass of a tile for
                              // its first; the order is that of the list alone.
                              return b.buildTilePrintOnly(j.pLayout, 2, 1);
                          },
                          isA<StrctTilePrintOnly>,
                          {"Prn 1,1 1/2 -", "Prn 1,1 2/2 -", "Prn 2,1 1/2 -", "Prn 2,1 2/2 -"}},
                      RecipeCase{"TileAnywherePrintOnlyChainsItsPasses",
                                 {TILE_A, TILE_B},
                                 {TILE_A, TILE_B},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // Unlike the per-tile print-only kind, the second pass waits
                                     // for the first.
                                     return b.buildTileAnywherePrintOnly(j.pLayout, 2, 1);
                                 },
                                 isA<StrctTileAnywherePrintOnly>,
                                 {"AnyPrn 1/2 -", "AnyPrn 2/2 <0"}},
                      RecipeCase{"WhiteRipOnlyIsOneGeneration",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // The plate kinds take no tiles, so the job is made with an
                                     // empty list.
                                     return b.buildWhiteGenerateRipOnly(j.pJob, j.pLayout, 1);
                                 },
                                 isA<StrctOrbWhiteGenerateRipOnly>,
                                 {"White -"}},
                      RecipeCase{"SpecialRipOnlyIsOneGeneration",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // The special kinds share the white kinds' structure classes
                                     // and descriptions, so these rows cannot tell them apart. The
                                     // difference lies in the page lists, which SpecialPages
                                     // checks.
                                     return b.buildSpecialGenerateRipOnly(j.pJob, j.pLayout, 1);
                                 },
                                 isA<StrctOrbWhiteGenerateRipOnly>,
                                 {"White -"}},
                      RecipeCase{"WhiteRipThenLayerPasses",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // The plates are generated once for both passes; pass 1 waits
                                     // for that generation and pass 2 for pass 1.
                                     return b.buildWhiteGenerateRIP_Print(j.pLayout, 2, 1);
                                 },
                                 isA<StrctOrbWhiteGenerateRIP_Print>,
                                 {"White -", "Layer 1/2 <0", "Layer 2/2 <1"}},
                      RecipeCase{"SpecialRipThenLayerPasses",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     return b.buildSpecialGenerateRIP_Print(j.pLayout, 1, 1);
                                 },
                                 isA<StrctOrbWhiteGenerateRIP_Print>,
                                 {"White -", "Layer 1/1 <0"}},
                      RecipeCase{"WhiteRipAndPrintPerPass",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     // Generation and print are one request here, repeated for
                                     // each pass. The description carries no pass number, so two
                                     // passes show as two entries that differ only in their
                                     // predecessor.
                                     return b.buildWhiteGenerateRIPnPrint(j.pJob, j.pLayout, 2, 1);
                                 },
                                 isA<StrctOrbWhiteGenerateRIPnPrint>,
                                 {"WhitePrn -", "WhitePrn <0"}},
                      RecipeCase{"SpecialRipAndPrintPerPass",
                                 {},
                                 {},
                                 [](OrbJobBuilder &b, const TileJob &j) {
                                     return b.buildSpecialGenerateRIPnPrint(j.pJob, j.pLayout, 1,
                                                                            1);
                                 },
                                 isA<StrctOrbWhiteGenerateRIPnPrint>,
                                 {"WhitePrn -"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Every kind that prints makes no structure for a printer without port settings.
TEST_F(TileFixture, PrintingKindsWithoutAPortMakeNoStructure)
{
    const Job j = makeJob({TILE_A}, NO_PORT_PRINTER);
    ASSERT_FALSE(j.sKey.isEmpty());
    // With RIP data in place, a null from the print-only kinds cannot be put down to missing data.
    giveRipData(*j.pJob, TILE_A);
    OrbJobBuilder &b = OrbJobBuilder::getInstance();
    // One job serves all the calls, and EXPECT lets the remaining kinds be checked after one
    // fails.
    EXPECT_EQ(b.buildTileRIPnPrint(j.pJob, j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildTileRIPnPrintOptimize(j.pJob, j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildTileRIP_Print(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildTileAnywhereRIP_Print(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildTilePrintOnly(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildTileAnywherePrintOnly(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildWhiteGenerateRIP_Print(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildSpecialGenerateRIP_Print(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildWhiteGenerateRIPnPrint(j.pJob, j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(b.buildSpecialGenerateRIPnPrint(j.pJob, j.pLayout, 1, 1), nullptr);
    // The RIP-only kinds need no port.
    EXPECT_NE(b.buildWhiteGenerateRipOnly(j.pJob, j.pLayout, 1), nullptr);
}

// Tiles (1, 11) and (11, 1) never share a progress row: the keys keep column and row apart.
TEST(TileProgressKeys, KeepColumnAndRowApart)
{
    // The separator is what keeps keys distinct: without it (1, 11) and (11, 1) would both end in
    // "111", with it they end in "1-11" and "11-1".
    EXPECT_EQ(AbTileJobRequest::formatTileKey(ReqOrbTileRip::PROGRESS_KEY, QPoint(2, 1)),
              QStringLiteral("OrbTileRIP2-1"));
    // The tile document's name pads both numbers to two digits, unlike the progress key.
    EXPECT_EQ(jobstore::JobDir::getTileInfoName(2, 1), QStringLiteral("TileInfo_02_01.xml"));
    for (const char *pattern : {ReqOrbTileRip::PROGRESS_KEY, ReqOrbTileRipPrint::PROGRESS_KEY,
                                AbTileJobStructure::TILE_HEADER_KEY})
        EXPECT_NE(AbTileJobRequest::formatTileKey(pattern, QPoint(1, 11)),
                  AbTileJobRequest::formatTileKey(pattern, QPoint(11, 1)))
            << pattern;
}

// In the rows below, page 1 is always listed and further pages are numbered without gaps: over
// print or special adds one, clear adds one. Clear is therefore page 2 when alone and page 3 after
// a special plate.
struct PagesCase {
    const char *name;
    bool overPrint;
    bool special;
    bool clear;
    QList<int> pages;
};

class SpecialPages : public TileFixture, public ::testing::WithParamInterface<PagesCase> {};

// Checks the page list twice over: as computed from the layout, then as the builder leaves it in
// the job's RIP document.
TEST_P(SpecialPages, NameThePlatesTheLayoutComposes)
{
    const PagesCase &c = GetParam();
    const Job j = makeJob();
    ASSERT_FALSE(j.sKey.isEmpty());
    // Over print is a setting of the layout, the other two belong to the job. None is saved here,
    // so the builder must see these same objects in memory.
    j.pLayout->getPrintParam()->setSpecialColorOverPrint(c.overPrint);
    j.pJob->getEditParam()->setSpecialColorComposition(c.special);
    j.pJob->getEditParam()->setClearComposition(c.clear);
    // Only the layout is passed, so the job's two flags have to be reached through it.
    EXPECT_EQ(OrbJobBuilder::_getSpecialGeneratePages(*j.pLayout), c.pages);
    // The special RIP only writes them into the job's RIP document; white is always [1, 2].
    ASSERT_NE(OrbJobBuilder::getInstance().buildSpecialGenerateRipOnly(j.pJob, j.pLayout, 1),
              nullptr);
    // The list is optional; comparing with a filled optional makes an unset list fail as well.
    EXPECT_EQ(j.pJob->getRipInfo()->getPages(), std::optional<QList<int>>(c.pages));
    // Clears what the first build wrote, so the next check passes only if the RIP-then-print build
    // writes the list itself.
    j.pJob->getRipInfo()->setPages(std::nullopt);
    ASSERT_NE(OrbJobBuilder::getInstance().buildSpecialGenerateRIP_Print(j.pLayout, 1, 1), nullptr);
    EXPECT_EQ(j.pJob->getRipInfo()->getPages(), std::optional<QList<int>>(c.pages));
    ASSERT_NE(OrbJobBuilder::getInstance().buildWhiteGenerateRipOnly(j.pJob, j.pLayout, 1),
              nullptr);
    // White pays no heed to the flags: in the row with none set, the special builds leave [1] and
    // this one replaces it with [1, 2].
    EXPECT_EQ(j.pJob->getRipInfo()->getPages(), std::optional<QList<int>>(QList<int>{1, 2}));
}

// The three flags stand in the order over print, special, clear. SpecialAndClear and
// OverPrintAndClear reach [1, 2, 3] by different flags, which shows that over print counts just as
// special does.
INSTANTIATE_TEST_SUITE_P(
    Lists, SpecialPages,
    ::testing::Values(PagesCase{"NeitherIsPageOne", false, false, false, {1}},
                      PagesCase{"OverPrintCountsAsSpecial", true, false, false, {1, 2}},
                      PagesCase{"ClearAlone", false, false, true, {1, 2}},
                      PagesCase{"SpecialAndClear", false, true, true, {1, 2, 3}},
                      PagesCase{"OverPrintAndClear", true, false, true, {1, 2, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tilerecipe
} // namespace
} // namespace kelp::engine::enginetest
