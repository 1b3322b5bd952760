// How the operator commands reach the job engine: the start of each job kind, cancelling an
// executing job, the executing-job count and the intake of files. The default forwards to
// engine::JobControler; tests install a recorder to see which start a command chose. Any thread;
// the installed object is process-wide and stays owned by whoever installed it.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace kelp::jobstore {
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::shell {

class IfJobStarter {
public:
    using Job = std::shared_ptr<jobstore::JobDir>;
    using Layout = std::shared_ptr<jobstore::LayoutDir>;

    // The job controller's start operations, by the job kind they build.
    enum class Start {
        // RIP only: (job, layout).
        ColorRipOnly,
        PanelRipOnly,
        TileRipOnly,
        SpecialGenerateRipOnly,
        WhiteGenerateRipOnly,
        AppRipOnly,
        RipRipOnly,
        // RIP and print in one pass: (job, layout, copies).
        ColorRIPnPrint,
        TileRIPnPrint,
        SpecialGenerateRIPnPrint,
        WhiteGenerateRIPnPrint,
        // RIP, then print: (layout, copies).
        AnywhereRIP_Print,
        ColorPagesRIP_Print,
        PanelRIP_Print,
        TileRIP_Print,
        JobLayerRIP_Print,
        SpecialGenerateRIP_Print,
        WhiteGenerateRIP_Print,
        AppPagesRIP_Print,
        RipPagesRIP_Print,
        // Print only: (layout, copies).
        AnywherePrintOnly,
        ColorPagesPrintOnly,
        PanelPrintOnly,
        TilePrintOnly,
        SpecialLayerPrintOnly,
        JobLayerPrintOnly,
        PageLayerPrintOnly,
        AppPagesPrintOnly,
        RipPagesPrintOnly,
        // A printer-command file: (job, copies).
        VqxPrint,
    };

    virtual ~IfJobStarter() = default;

    // Starts the kind; arguments the kind does not take are ignored. Answers what the job
    // controller answers (the commands do not test it).
    virtual bool start(Start kind, const Job &job, const Layout &layout, int cycleCount) = 0;
    virtual void cancelJob(std::int64_t key) = 0;
    virtual int getExecutingJobCount() = 0;
    virtual bool startSpool(int printerNo, const QString &inputPath, int method,
                            const QString &conditionName, bool forceCopy) = 0;

    // The operation's name, "startColorRipOnly" and so on.
    static const char *getName(Start kind);

    // The installed object, or the job controller's forwarder while none is.
    static IfJobStarter &getInstance();
    // Installs (nullptr: removes) the object; answers the one installed before.
    static IfJobStarter *setInstance(IfJobStarter *starter);
};

// The running program's starter: every call goes to the job controller.
class ControlerJobStarter final : public IfJobStarter {
public:
    bool start(Start kind, const Job &job, const Layout &layout, int cycleCount) override;
    void cancelJob(std::int64_t key) override;
    int getExecutingJobCount() override;
    bool startSpool(int printerNo, const QString &inputPath, int method,
                    const QString &conditionName, bool forceCopy) override;
};

} // namespace kelp::shell
