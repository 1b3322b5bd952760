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
    // RIP and print in one engine pass: one request per pass, chained, each RIPping the job
    // again; no structure without an output port or a page view.
    Structure buildColorRIPnPrint(const Job &job, const Layout &layout, int cycleCount,
                                  JobKey key) override;

private:
    OrbJobBuilder() = default;

    // The structure of the kind with its one RIP request, each with a new engine wrapper.
    template <class Strct, class Request>
    static IfJobBuilder::Structure _buildRipOnly(const Job &job, const Layout &layout, JobKey key);
};

} // namespace kelp::engine
