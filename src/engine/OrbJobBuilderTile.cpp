// The recipes of the tiled kinds and of the white and special-colour plate kinds.
#include "engine/OrbJobBuilder.h"

#include "engine/ReqOrbTileRip.h"
#include "engine/ReqOrbTileRipPrint.h"
#include "engine/ReqOrbWhiteGenerateRip.h"
#include "engine/ReqOrbWhiteGenerateRipPrint.h"
#include "engine/ReqPageLayerPrint.h"
#include "engine/ReqTileAnywherePrint.h"
#include "engine/ReqTilePrint.h"
#include "engine/StrctOrbTileAnywhereRIP_Print.h"
#include "engine/StrctOrbTileRIP_Print.h"
#include "engine/StrctOrbTileRIPnPrint.h"
#include "engine/StrctOrbTileRipOnly.h"
#include "engine/StrctTileAnywherePrintOnly.h"
#include "engine/StrctTilePrintOnly.h"
#include "engine/StrctOrbWhiteGenerateRIP_Print.h"
#include "engine/StrctOrbWhiteGenerateRIPnPrint.h"
#include "engine/StrctOrbWhiteGenerateRipOnly.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationSpecials.h"
#include "jobstore/LocationTiles.h"
#include "jobstore/LocationWhites.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/AbPropOutPort.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PropPortFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "foundation/native/CommandPrint.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/native/OrbRip.h"

#include <optional>

namespace kelp::engine {

namespace {
namespace tilebuild {

// A new engine wrapper for a RIP of the job, logging into the job's RIP log.
std::unique_ptr<foundation::OrbRip> ripWrapper(jobstore::JobDir &job, int printerNo)
{
    // The wrapper goes out as a unique_ptr because the request that receives it becomes its only
    // owner; each request gets a fresh one, so two steps cannot share engine state through it.
    return std::make_unique<foundation::OrbRip>(job.getInputFilePath(), job.getThisDir(),
                                                job.getWrkDir(), job.getRipLogger(), printerNo);
}

// The port settings of one print job; null when the printer has none or the operator chose
// no output file.
std::shared_ptr<settings::AbPropOutPort> jobPort(int printerNo)
{
    // getJobPortProperty may ask the operator for a file name, so a recipe calls this once and
    // hands the result to all its requests. Calling it for each pass could ask again for each
    // pass.
    const std::shared_ptr<settings::PortControler> controler =
        settings::PortControlers::getInstance().getControler(printerNo);
    return controler ? controler->getJobPortProperty() : nullptr;
}

// The tiles the job's edit document lists for printing, in the order listed there. A job without
// that document, or a document without a tile list, gives an empty list, so the callers' loops add
// no request and need no check of their own.
QList<QPoint> printTiles(jobstore::JobDir &job)
{
    const jobmodel::XmlEdit *edit = job.getEditParam();
    return edit ? edit->getTilePrintTile().value_or(QList<QPoint>()) : QList<QPoint>();
}

// A new engine wrapper for one print of the layout, logging into the layout's print log.
std::unique_ptr<foundation::CommandPrint> printWrapper(jobstore::LayoutDir &layout, int printerNo)
{
    return std::make_unique<foundation::CommandPrint>(layout.getThisDir(), layout.getWrkDir(),
                                                      layout.getPrintLogger(), printerNo);
}

// The job a plate view names, as the directory controller holds it (one handle per job, so the
// view, the requests and the structure share its documents).
std::shared_ptr<jobstore::JobDir> viewJob(const jobstore::LocationPages *view)
{
    // The view lends a bare pointer, which requests running later cannot hold on to. Its method
    // and sub directory are enough to fetch the shared handle from the directory controller. A
    // null view, an unknown method and an unknown directory all end up as a null job.
    const jobstore::JobDir *raw = view ? view->getJobDir() : nullptr;
    jobstore::AbDirControler *store =
        raw ? jobstore::AbDirControler::forMethod(raw->getMethod()) : nullptr;
    std::shared_ptr<jobstore::JobDir> job = store ? store->getJobDir(raw->getSubDir()) : nullptr;
    // The callers dereference the result at once, so a missing job has to stop the recipe here.
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job in the plate layout"));
    return job;
}

// The tiled job of a tiled layout: its one job.
std::shared_ptr<jobstore::JobDir> tiledJob(jobstore::LayoutDir &layout)
{
    // The cast gives null both when the method has no controller and when its controller is not an
    // editable one. Either case leaves the job null and ends in the abnormal return below.
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(layout.getMethod()));
    const jobmodel::XmlLayout *placed = layout.getLayoutParam();
    std::shared_ptr<jobstore::JobDir> job =
        store && placed ? store->getJobDir(placed->getFirstJobDir()) : nullptr;
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No tiled job in the layout"));
    return job;
}

// What every printing tile recipe starts from: the tiled job, its printer, the port settings of
// this print job and the layout's tile view.
struct TilePrint {
    std::shared_ptr<jobstore::JobDir> job;
    // Taken from the job, and then used for the port, the wrappers and the requests alike, so that
    // all of them address the same printer.
    int printerNo = 0;
    // Set whenever tilePrint answers a value: a missing port makes it answer nullopt instead, and
    // the recipes rely on that.
    std::shared_ptr<settings::AbPropOutPort> port;
    std::shared_ptr<jobstore::LocationTiles> view;
};

// For the job given, else the tiled job of the layout; none when the printer has no port for
// the job (the recipe then makes no structure).
std::optional<TilePrint> tilePrint(const IfJobBuilder::Layout &layout,
                                   std::shared_ptr<jobstore::JobDir> job = nullptr)
{
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No layout to print"));
    TilePrint start;
    // The recipes that RIP and print in one step hand in their job; the others leave it null and
    // have it looked up from the layout. A null job is therefore no error here, and a caller that
    // must have one has to check it beforehand.
    start.job = job ? std::move(job) : tiledJob(*layout);
    start.printerNo = start.job->getPrinterNo();
    start.port = jobPort(start.printerNo);
    // The view is made only once the port is settled, so a print the operator gave up costs no
    // reading of tiles.
    if (!start.port)
        return std::nullopt;
    start.view = layout->createLocationTiles();
    return start;
}

// The port settings of one tile's prints: a File port writes each tile into a file of its own
// ("<name>_CC_RR.vqx" beside the job's file); otherwise every tile would overwrite the one before.
std::shared_ptr<settings::AbPropOutPort> tilePort(const std::shared_ptr<settings::AbPropOutPort> &port,
                                                  const QPoint &tile)
{
    // A port of another kind is returned as it is, shared by all tiles, since there is no file
    // name to vary.
    const auto *file = dynamic_cast<const settings::PropPortFile *>(port.get());
    if (!file)
        return port;
    // The name is set on a clone because all tiles derive theirs from the same port. Were the
    // original renamed, the next tile would build on the changed name: after poster_01_01.vqx
    // would come poster_01_01_01_02.vqx.
    std::shared_ptr<settings::AbPropOutPort> copy = port->cloneOutPort();
    auto *tileFile = dynamic_cast<settings::PropPortFile *>(copy.get());
    if (!tileFile)
        return port;
    // A file path /out/poster.vqx and the tile (3, 12) give /out/poster_03_12.vqx: x first, then
    // y, each padded with zeros to two digits. A number above 99 keeps all its digits.
    // completeBaseName cuts at the last dot, so a.b.vqx keeps a.b as its base.
    const QFileInfo info(file->queryVqxFilePath());
    tileFile->setVqxFileName(info.dir().filePath(QStringLiteral("%1_%2_%3.vqx")
                                                     .arg(info.completeBaseName())
                                                     .arg(tile.x(), 2, 10, QLatin1Char('0'))
                                                     .arg(tile.y(), 2, 10, QLatin1Char('0'))));
    return copy;
}

// Appends one print of the tile for each pass 1 to passCount; chained: each after the one
// before, the first after previous (null: none). Answers the last print.
std::shared_ptr<AbMethodRequest> addTilePasses(const std::shared_ptr<AbJobStructure> &structure,
                                               std::shared_ptr<AbMethodRequest> previous,
                                               const TilePrint &start,
                                               const IfJobBuilder::Layout &layout,
                                               const QPoint &tile, const QList<QPoint> &tiles,
                                               int passCount, bool chained = true)
{
    // A passCount of zero or less adds nothing and hands previous back unchanged.
    // buildTileRIPnPrintOptimize depends on this when a single cycle leaves no further pass.
    for (int pass = 1; pass <= passCount; ++pass) {
        // Each pass has its own wrapper and its own port from tilePort, while the tile view is
        // shared. Unchained prints get a null predecessor; previous is then kept just for the
        // return value.
        auto print =
            std::make_shared<ReqTilePrint>(start.printerNo, structure, chained ? previous : nullptr,
                                           printWrapper(*layout, start.printerNo), layout,
                                           start.view, tilePort(start.port, tile), pass, passCount,
                                           tile, tiles);
        structure->addMethod(print);
        previous = print;
    }
    return previous;
}

// Appends one print of all tiles at their places for each pass, chained after previous.
void addAnywherePasses(const std::shared_ptr<AbJobStructure> &structure,
                       std::shared_ptr<AbMethodRequest> previous, const TilePrint &start,
                       const IfJobBuilder::Layout &layout, int passCount)
{
    // The port is passed on without a tile name, because one request prints all tiles into the
    // same output. No pass at all leaves the structure as it was.
    for (int pass = 1; pass <= passCount; ++pass) {
        previous = std::make_shared<ReqTileAnywherePrint>(
            start.printerNo, structure, previous, printWrapper(*layout, start.printerNo), layout,
            start.view, start.port, pass, passCount);
        structure->addMethod(previous);
    }
}

// Guards the recipes that are handed a job and dereference it straight away. It has to run before
// tilePrint, which would take a null job as a wish to look one up in the layout.
void requireJob(const IfJobBuilder::Job &job, const IfJobBuilder::Layout &layout)
{
    if (!job || !layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job or layout to RIP"));
}

} // namespace tilebuild
} // namespace

// The tiles to print that have no RIP data yet, in printing order. With (1,1), (1,2) and (2,1) to
// print and data present for (1,2), the answer is (1,1), (2,1). The list shows the state at the
// time of the call, so a recipe asks once and works with that copy.
QList<QPoint> OrbJobBuilder::queryTileRipList(jobstore::JobDir &job)
{
    QList<QPoint> list = tilebuild::printTiles(job);
    jobstore::ClDirControler &store = jobstore::ClDirControler::getInstance();
    const QString key = job.getSubDir();
    // This removes from the local copy; the tile list in the job's edit document keeps its
    // entries.
    list.removeIf(
        [&](const QPoint &tile) { return store.isExistRipData(tile.x(), tile.y(), key); });
    return list;
}

// One RIP request for each tile that lacks data, in a single chain, so a tile is RIPped after the
// one before it. Null tells the caller that there is no job to start, which here is no error.
IfJobBuilder::Structure OrbJobBuilder::buildTileRipOnly(const Job &job, const Layout &layout,
                                                        JobKey key)
{
    tilebuild::requireJob(job, layout);
    const int printerNo = job->getPrinterNo();
    auto structure = std::make_shared<StrctOrbTileRipOnly>(printerNo, key, job, layout);
    const QList<QPoint> ripList = queryTileRipList(*job);
    // Every tile has its RIP data already: there is nothing to do.
    if (ripList.isEmpty())
        return nullptr;
    std::shared_ptr<AbMethodRequest> previous;
    for (const QPoint &tile : ripList) {
        // Besides its own tile, every request receives the whole RIP list, the same list for all
        // of them.
        auto request = std::make_shared<ReqOrbTileRip>(printerNo, structure, previous,
                                                       tilebuild::ripWrapper(*job, printerNo),
                                                       layout, job, tile, ripList);
        structure->addMethod(request);
        previous = request;
    }
    return structure;
}

// One request for each tile and pass, the passes inside the tiles, all in one chain. Tiles A and B
// with two cycles give A1, A2, B1, B2, each with a RIP wrapper of its own. Tiles that already have
// RIP data are not left out, since queryTileRipList is not asked here.
IfJobBuilder::Structure OrbJobBuilder::buildTileRIPnPrint(const Job &job, const Layout &layout,
                                                          int cycleCount, JobKey key)
{
    // Must come first: with a null job tilePrint would quietly take the layout's job, and the
    // calls on job further down would still meet the null.
    tilebuild::requireJob(job, layout);
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout, job);
    if (!start)
        return nullptr;
    auto structure = std::make_shared<StrctOrbTileRIPnPrint>(start->printerNo, key, job, layout);
    const QList<QPoint> tiles = tilebuild::printTiles(*job);
    std::shared_ptr<AbMethodRequest> previous;
    for (const QPoint &tile : tiles) {
        for (int pass = 1; pass <= cycleCount; ++pass) {
            previous = std::make_shared<ReqOrbTileRipPrint>(
                start->printerNo, structure, previous,
                tilebuild::ripWrapper(*job, start->printerNo), layout, job, start->view,
                tilebuild::tilePort(start->port, tile), pass, cycleCount, tile, tiles);
            structure->addMethod(previous);
        }
    }
    // A job with no tile to print would register a structure without requests.
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// Like buildTileRIPnPrint, but with one RIP for each tile however many cycles are asked. Tiles A
// and B with three cycles give six chained requests: RIP and print of A, two prints of A, then the
// same for B. That makes two RIPs, where the plain recipe makes six requests that RIP.
IfJobBuilder::Structure OrbJobBuilder::buildTileRIPnPrintOptimize(const Job &job,
                                                                  const Layout &layout,
                                                                  int cycleCount, JobKey key)
{
    tilebuild::requireJob(job, layout);
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout, job);
    if (!start)
        return nullptr;
    auto structure = std::make_shared<StrctOrbTileRIPnPrint>(start->printerNo, key, job, layout);
    const QList<QPoint> tiles = tilebuild::printTiles(*job);
    std::shared_ptr<AbMethodRequest> previous;
    for (const QPoint &tile : tiles) {
        // One RIP and print makes the tile's data; the further passes print that data.
        previous = std::make_shared<ReqOrbTileRipPrint>(
            start->printerNo, structure, previous, tilebuild::ripWrapper(*job, start->printerNo),
            layout, job, start->view, tilebuild::tilePort(start->port, tile), 1, 1, tile, tiles);
        structure->addMethod(previous);
        // The answer is the tile's last print, or the RIP and print itself when there is one
        // cycle. The next tile hangs on it, so its RIP starts after this tile is finished.
        previous = tilebuild::addTilePasses(structure, previous, *start, layout, tile, tiles,
                                            cycleCount - 1);
    }
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// Separate RIP and print requests, so that one tile can be RIPped while another prints. With tiles
// A and B both lacking data and two cycles, the RIP of B waits for the RIP of A, not for the
// prints of A; the prints of each tile wait for that tile's own RIP. A tile with data gets its
// prints alone.
IfJobBuilder::Structure OrbJobBuilder::buildTileRIP_Print(const Layout &layout, int cycleCount,
                                                          JobKey key)
{
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout);
    if (!start)
        return nullptr;
    const std::shared_ptr<jobstore::JobDir> &job = start->job;
    auto structure = std::make_shared<StrctOrbTileRIP_Print>(start->printerNo, key, job, layout);
    const QList<QPoint> tiles = tilebuild::printTiles(*job);
    // Taken once before the loop, so the decision for each tile and the list given to the RIP
    // requests agree.
    const QList<QPoint> ripList = queryTileRipList(*job);
    // The RIP request of the tile before, none when that tile needed no RIP.
    std::shared_ptr<AbMethodRequest> previousRip;
    for (const QPoint &tile : tiles) {
        std::shared_ptr<AbMethodRequest> rip;
        if (ripList.contains(tile)) {
            rip = std::make_shared<ReqOrbTileRip>(start->printerNo, structure, previousRip,
                                                  tilebuild::ripWrapper(*job, start->printerNo),
                                                  layout, job, tile, ripList);
            structure->addMethod(rip);
        }
        // With a null rip the first print has no predecessor and can start at once, as the tile's
        // data is there. The returned last print is dropped on purpose of the chain: the next RIP
        // follows a RIP, not a print.
        tilebuild::addTilePasses(structure, rip, *start, layout, tile, tiles, cycleCount);
        previousRip = rip;
    }
    // Null when the job lists no tiles, or when no cycle is asked and all tiles have their data.
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// RIPs every missing tile first, then prints. One print here places all tiles together, so the
// first pass has to wait until the last tile has its data. Three missing tiles and two cycles give
// five requests in a single chain.
IfJobBuilder::Structure OrbJobBuilder::buildTileAnywhereRIP_Print(const Layout &layout,
                                                                  int cycleCount, JobKey key)
{
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout);
    if (!start)
        return nullptr;
    const std::shared_ptr<jobstore::JobDir> &job = start->job;
    auto structure =
        std::make_shared<StrctOrbTileAnywhereRIP_Print>(start->printerNo, key, job, layout);
    const QList<QPoint> ripList = queryTileRipList(*job);
    std::shared_ptr<AbMethodRequest> previous;
    for (const QPoint &tile : ripList) {
        previous = std::make_shared<ReqOrbTileRip>(start->printerNo, structure, previous,
                                                   tilebuild::ripWrapper(*job, start->printerNo),
                                                   layout, job, tile, ripList);
        structure->addMethod(previous);
    }
    // When no tile needed a RIP, previous is still null and the first pass starts without waiting.
    tilebuild::addAnywherePasses(structure, previous, *start, layout, cycleCount);
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// Prints data that exists already and adds no RIP. Tiles A and B with two cycles are added as A1,
// A2, B1, B2; as these requests name no predecessor, the order of adding them is what sets the
// printing order, and the loops must keep it.
IfJobBuilder::Structure OrbJobBuilder::buildTilePrintOnly(const Layout &layout, int cycleCount,
                                                          JobKey key)
{
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout);
    if (!start)
        return nullptr;
    auto structure =
        std::make_shared<StrctTilePrintOnly>(start->printerNo, key, start->job, layout);
    const QList<QPoint> tiles = tilebuild::printTiles(*start->job);
    // No predecessors: the printer's print channel keeps the order of tiles and passes.
    for (const QPoint &tile : tiles)
        tilebuild::addTilePasses(structure, nullptr, *start, layout, tile, tiles, cycleCount,
                                 false);
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// Prints all tiles together in every pass, without a RIP. Unlike buildTilePrintOnly the passes are
// chained, each after the one before. A count below one adds no request and so answers null.
IfJobBuilder::Structure OrbJobBuilder::buildTileAnywherePrintOnly(const Layout &layout,
                                                                  int cycleCount, JobKey key)
{
    const std::optional<tilebuild::TilePrint> start = tilebuild::tilePrint(layout);
    if (!start)
        return nullptr;
    auto structure =
        std::make_shared<StrctTileAnywherePrintOnly>(start->printerNo, key, start->job, layout);
    tilebuild::addAnywherePasses(structure, nullptr, *start, layout, cycleCount);
    return structure->getMethodCount() > 0 ? structure : nullptr;
}

// Works out the pages to generate from two flags, special and clear. Special is set by the
// layout's print settings or by the edit document of a placed job, clear by an edit document
// alone. Neither gives page 1, one of them gives 1 and 2, both give 1, 2 and 3. Special set for
// the print and clear set in one job thus answer {1, 2, 3}.
QList<int> OrbJobBuilder::_getSpecialGeneratePages(jobstore::LayoutDir &layout)
{
    const jobmodel::XmlPrint *print = layout.getPrintParam();
    bool special = print && print->querySpecialColorOverPrint();
    bool clear = false;
    // Without an editable controller or a layout document the jobs cannot be visited, and the
    // print settings alone decide.
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(layout.getMethod()));
    const jobmodel::XmlLayout *placed = layout.getLayoutParam();
    if (store && placed) {
        for (const std::shared_ptr<jobmodel::PositionJob> &position : placed->queryJobIterator()) {
            // Once both flags are set no further job can change the answer, so the remaining ones
            // are not looked up.
            if (special && clear)
                break;
            const std::shared_ptr<jobstore::JobDir> job =
                position ? store->getJobDir(position->getSubDir()) : nullptr;
            // A position without a job, or a job without an edit document, is passed over and does
            // not fail the whole layout, unlike in tiledJob.
            const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
            if (!edit)
                continue;
            special = special || edit->querySpecialColorComposition();
            clear = clear || edit->queryClearComposition();
        }
    }
    if (special && clear)
        return {1, 2, 3};
    // The list does not tell which of the two flags was set: page 2 is used for either one when it
    // stands alone.
    if (special || clear)
        return {1, 2};
    return {1};
}

// A single request without a predecessor. The page list reaches the engine step by way of the
// job's RIP document, because the request is given the job and not the list.
IfJobBuilder::Structure OrbJobBuilder::_buildWhiteGenerateRipOnly(const Job &job,
                                                                  const Layout &layout, JobKey key,
                                                                  const QList<int> &pages)
{
    tilebuild::requireJob(job, layout);
    const int printerNo = job->getPrinterNo();
    auto structure = std::make_shared<StrctOrbWhiteGenerateRipOnly>(printerNo, key, job, layout);
    // In memory only: the structure saves the document when the job ends.
    if (jobmodel::XmlRip *rip = job->getRipInfo())
        rip->setPages(pages);
    structure->addMethod(std::make_shared<ReqOrbWhiteGenerateRip>(
        printerNo, structure, nullptr, tilebuild::ripWrapper(*job, printerNo), layout, job));
    return structure;
}

// One RIP of the plates, then the print passes chained behind it: three cycles give four requests.
// The RIP request is always there, so the structure cannot be empty and the cycle count needs no
// check. The flag special picks both the view and the pages.
IfJobBuilder::Structure OrbJobBuilder::_buildWhiteGenerateRIP_Print(const Layout &layout,
                                                                    int cycleCount, JobKey key,
                                                                    bool special)
{
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No layout to print"));
    // Both branches are converted to the base pointer, because the conditional operator needs one
    // common type for the two kinds of view.
    const std::shared_ptr<jobstore::LocationPages> view =
        special ? std::shared_ptr<jobstore::LocationPages>(layout->createLocationSpecials())
                : std::shared_ptr<jobstore::LocationPages>(layout->createLocationWhites());
    const std::shared_ptr<jobstore::JobDir> job = tilebuild::viewJob(view.get());
    const int printerNo = job->getPrinterNo();
    // Asked before the RIP document is touched, so an operator who chooses no file leaves the
    // job's pages as they were.
    const std::shared_ptr<settings::AbPropOutPort> port = tilebuild::jobPort(printerNo);
    if (!port)
        return nullptr;
    auto structure = std::make_shared<StrctOrbWhiteGenerateRIP_Print>(printerNo, key, layout);
    // In memory only: the structure saves the document when the layout ends.
    if (jobmodel::XmlRip *rip = job->getRipInfo())
        rip->setPages(special ? _getSpecialGeneratePages(*layout) : QList<int>{1, 2});
    // The pages must be set by now, as this request takes them from the job and not from its
    // arguments.
    std::shared_ptr<AbMethodRequest> previous = std::make_shared<ReqOrbWhiteGenerateRip>(
        printerNo, structure, nullptr, tilebuild::ripWrapper(*job, printerNo), layout, job);
    structure->addMethod(previous);
    for (int pass = 1; pass <= cycleCount; ++pass) {
        previous = std::make_shared<ReqPageLayerPrint>(printerNo, structure, previous,
                                                       tilebuild::printWrapper(*layout, printerNo),
                                                       layout, view, port, pass, cycleCount);
        structure->addMethod(previous);
    }
    return structure;
}

// Each pass is one request that generates and prints, and the passes form one chain. The job comes
// from the caller here, not from the view, and all passes share one view and one port.
IfJobBuilder::Structure OrbJobBuilder::_buildWhiteGenerateRIPnPrint(const Job &job,
                                                                    const Layout &layout,
                                                                    int cycleCount, JobKey key,
                                                                    bool special)
{
    tilebuild::requireJob(job, layout);
    // A structure without requests would never end.
    if (cycleCount < 1)
        return nullptr;
    // The cycle count is checked before the port is asked for, so the operator is not troubled for
    // a job without passes.
    const int printerNo = job->getPrinterNo();
    const std::shared_ptr<settings::AbPropOutPort> port = tilebuild::jobPort(printerNo);
    if (!port)
        return nullptr;
    auto structure = std::make_shared<StrctOrbWhiteGenerateRIPnPrint>(printerNo, key, layout);
    const std::shared_ptr<jobstore::LocationPages> view =
        special ? std::shared_ptr<jobstore::LocationPages>(layout->createLocationSpecials())
                : std::shared_ptr<jobstore::LocationPages>(layout->createLocationWhites());
    std::shared_ptr<AbMethodRequest> previous;
    for (int pass = 1; pass <= cycleCount; ++pass) {
        // Every pass generates the plates again, with an engine wrapper of its own.
        previous = std::make_shared<ReqOrbWhiteGenerateRipPrint>(
            printerNo, structure, previous, tilebuild::ripWrapper(*job, printerNo), layout, job,
            view, port);
        structure->addMethod(previous);
    }
    return structure;
}

IfJobBuilder::Structure OrbJobBuilder::buildWhiteGenerateRIP_Print(const Layout &layout,
                                                                   int cycleCount, JobKey key)
{
    return _buildWhiteGenerateRIP_Print(layout, cycleCount, key, false);
}

IfJobBuilder::Structure OrbJobBuilder::buildSpecialGenerateRIP_Print(const Layout &layout,
                                                                     int cycleCount, JobKey key)
{
    return _buildWhiteGenerateRIP_Print(layout, cycleCount, key, true);
}

IfJobBuilder::Structure OrbJobBuilder::buildWhiteGenerateRIPnPrint(const Job &job,
                                                                   const Layout &layout,
                                                                   int cycleCount, JobKey key)
{
    return _buildWhiteGenerateRIPnPrint(job, layout, cycleCount, key, false);
}

IfJobBuilder::Structure OrbJobBuilder::buildSpecialGenerateRIPnPrint(const Job &job,
                                                                     const Layout &layout,
                                                                     int cycleCount, JobKey key)
{
    return _buildWhiteGenerateRIPnPrint(job, layout, cycleCount, key, true);
}

// The white kind has the fixed pages 1 and 2, so the placed jobs need not be searched.
IfJobBuilder::Structure OrbJobBuilder::buildWhiteGenerateRipOnly(const Job &job,
                                                                 const Layout &layout, JobKey key)
{
    return _buildWhiteGenerateRipOnly(job, layout, key, {1, 2});
}

IfJobBuilder::Structure OrbJobBuilder::buildSpecialGenerateRipOnly(const Job &job,
                                                                   const Layout &layout, JobKey key)
{
    // Checked here as well as in the shared recipe: the argument below dereferences the layout
    // before that recipe can run its own check.
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No layout to RIP"));
    return _buildWhiteGenerateRipOnly(job, layout, key, _getSpecialGeneratePages(*layout));
}

} // namespace kelp::engine
