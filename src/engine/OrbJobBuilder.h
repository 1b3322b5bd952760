// The job builder of the "Orb" engine: turns a job kind into its structure with the chain of
// requests, each with its own engine wrapper object. Registered in the class registry under
// "OrbJobBuilder", where the job controller finds it. Kinds it does not make yet give no
// structure (the base). Process-wide singleton; any thread (the starting thread), no state.
#pragma once

#include "engine/IfJobBuilder.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

namespace kelp::engine {

class OrbJobBuilder final : public IfJobBuilder {
public:
    static constexpr const char *CLASS_NAME = "OrbJobBuilder";

    static OrbJobBuilder &getInstance();
    // Enters the builder in the class registry; false when the name was taken.
    static bool registerClass();

    // Pre-RIP, then PostScript analysis, then preview inspection, chained in that order.
    Structure buildSpool(int printerNo, const Job &job, JobKey key) override;
    // The RIP of one job alone: one RIP request of the job's kind, no predecessor.
    Structure buildColorRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    Structure buildAppRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    Structure buildRipRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    Structure buildPanelRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    // RIP and print in one engine pass: one request per pass, chained, each RIPping the job
    // again; no structure without an output port or a page view.
    Structure buildColorRIPnPrint(const Job &job, const Layout &layout, int cycleCount,
                                  JobKey key) override;

    // Printing (OrbJobBuilderPrint.cpp). Every kind reads the printer's output port for the job
    // once; without one there is no structure. Print only: one print request per pass, chained.
    Structure buildColorPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildAppPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildRipPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildPanelPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildPageLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildSpeciaLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildJobLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildAnywherePrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    // A printer-command job: one command-file print per pass, chained.
    Structure buildVqxPrint(const Job &job, int cycleCount, JobKey key) override;
    // RIP then print: the RIP request of the layout's job (of each job of a free-placement or
    // job-layer layout, unchained), then the passes chained from the last RIP request.
    Structure buildColorPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildAppPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildRipPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildPanelRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildAnywhereRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildJobLayerRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;

    // Tiled jobs (OrbJobBuilderTile.cpp): the tile RIP list is the tiles to print without RIP data, in print order.
    Structure buildTileRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    Structure buildTileRIPnPrint(const Job &job, const Layout &layout, int cycleCount,
                                 JobKey key) override;
    // Per tile one RIP and print, then prints of its new data for the further passes.
    Structure buildTileRIPnPrintOptimize(const Job &job, const Layout &layout, int cycleCount,
                                         JobKey key) override;
    // Per tile its RIP when it has no RIP data, then its passes; the tiled job is the layout's.
    Structure buildTileRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    // The RIP of every tile without RIP data, then each pass prints all tiles at their places.
    Structure buildTileAnywhereRIP_Print(const Layout &layout, int cycleCount, JobKey key) override;
    // Every pass of every tile, without predecessors; the print channel keeps their order.
    Structure buildTilePrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    Structure buildTileAnywherePrintOnly(const Layout &layout, int cycleCount, JobKey key) override;
    // White and special-colour plates: the page list of the job's RIP document names them.
    Structure buildWhiteGenerateRipOnly(const Job &job, const Layout &layout, JobKey key) override;
    Structure buildSpecialGenerateRipOnly(const Job &job, const Layout &layout,
                                          JobKey key) override;
    // The generation RIP, then one page-layer print of the plates per pass, chained.
    Structure buildWhiteGenerateRIP_Print(const Layout &layout, int cycleCount,
                                          JobKey key) override;
    Structure buildSpecialGenerateRIP_Print(const Layout &layout, int cycleCount,
                                            JobKey key) override;
    // One generation RIP-and-print per pass, chained; the page list is left as it is.
    Structure buildWhiteGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount,
                                          JobKey key) override;
    Structure buildSpecialGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount,
                                            JobKey key) override;

    // The tiles of the job's print list, in print order, that have no RIP data yet.
    static QList<QPoint> queryTileRipList(jobstore::JobDir &job);
    // The plates a special-colour generation makes for the layout: [1, 2, 3] when its jobs
    // compose both a special colour (or the print settings overprint one) and a clear layer,
    // [1, 2] when one of them, [1] when neither.
    static QList<int> _getSpecialGeneratePages(jobstore::LayoutDir &layout);

private:
    OrbJobBuilder() = default;

    // The structure of the kind with its one RIP request, each with a new engine wrapper.
    template <class Strct, class Request>
    static IfJobBuilder::Structure _buildRipOnly(const Job &job, const Layout &layout, JobKey key);
    // The white generation RIP alone, with the page list set on the job's RIP document first.
    static IfJobBuilder::Structure _buildWhiteGenerateRipOnly(const Job &job, const Layout &layout,
                                                              JobKey key, const QList<int> &pages);
    // The plate kinds that print; special: the special-colour plates, else the white ones.
    static IfJobBuilder::Structure _buildWhiteGenerateRIP_Print(const Layout &layout,
                                                                int cycleCount, JobKey key,
                                                                bool special);
    static IfJobBuilder::Structure _buildWhiteGenerateRIPnPrint(const Job &job,
                                                                const Layout &layout,
                                                                int cycleCount, JobKey key,
                                                                bool special);
};

} // namespace kelp::engine
