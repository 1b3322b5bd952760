// The job builder as the job controller calls it: one build operation per job kind, each making
// the job's structure with its chain of requests (nothing is queued; the controller does that).
// The engine core's builder derives from it and registers under its class name, so
// ClassUtil::getJobBuilderInstance finds it. A kind the builder does not make gives no
// structure, and the start of that kind fails. Any thread (the starting thread).
#pragma once

#include "engine/JobKey.h"

#include "foundation/AbJobBuilder.h"

#include <memory>

namespace kelp::jobstore {
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbJobStructure;

class IfJobBuilder : public foundation::AbJobBuilder {
public:
    using Job = std::shared_ptr<jobstore::JobDir>;
    using Layout = std::shared_ptr<jobstore::LayoutDir>;
    using Structure = std::shared_ptr<AbJobStructure>;

    ~IfJobBuilder() override = default;

    // The spool job of a new job folder (pre-RIP, analysis, preview inspection).
    virtual Structure buildSpool(int printerNo, const Job &job, JobKey key);
    virtual Structure buildWhiteGenerateRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildWhiteGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildWhiteGenerateRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTileRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildTileRIPnPrint(const Job &job, const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTileRIPnPrintOptimize(const Job &job, const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTileRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTileAnywhereRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTilePrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildTileAnywherePrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildSpeciaLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildSpecialGenerateRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildSpecialGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildSpecialGenerateRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildRipRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildRipPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildRipPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildPanelRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildPanelRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildPanelPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildPageLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildVqxPrint(const Job &job, int cycleCount, JobKey key);
    virtual Structure buildJobLayerRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildJobLayerPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildColorRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildColorRIPnPrint(const Job &job, const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildColorPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildColorPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildAppRipOnly(const Job &job, const Layout &layout, JobKey key);
    virtual Structure buildAppPagesRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildAppPagesPrintOnly(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildAnywhereRIP_Print(const Layout &layout, int cycleCount, JobKey key);
    virtual Structure buildAnywherePrintOnly(const Layout &layout, int cycleCount, JobKey key);

protected:
    IfJobBuilder() = default;
};

} // namespace kelp::engine
