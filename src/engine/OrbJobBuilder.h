// The job builder of the "Orb" engine: turns a job kind into its structure with the chain of
// requests, each with its own engine wrapper object. Registered in the class registry under
// "OrbJobBuilder", where the job controller finds it. Kinds it does not make yet give no
// structure (the base). Process-wide singleton; any thread (the starting thread), no state.
#pragma once

#include "engine/IfJobBuilder.h"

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

private:
    OrbJobBuilder() = default;

    // The structure of the kind with its one RIP request, each with a new engine wrapper.
    template <class Strct, class Request>
    static IfJobBuilder::Structure _buildRipOnly(const Job &job, const Layout &layout, JobKey key);
};

} // namespace kelp::engine
