// The first step of a spool: the engine pre-RIPs the input file, which fills the job's spool
// document and writes the preview pages into the job's work folder. Shows a reading line and a
// pre-RIP line; the first pre-RIP progress moves the job to "spool executing". Runs on the
// printer's pre-RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class OrbRip;
}

namespace kelp::jobmodel {
class XmlSpool;
}

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::engine {

class PrgrsPreRead;
class PrgrsPreRip;

class ReqOrbPreRip final : public AbNativeRequest {
public:
    static constexpr int PHASE_READ = 0;
    static constexpr int PHASE_PRERIP = 1;
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "OrbPreRIP{0}";

    ReqOrbPreRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                 std::shared_ptr<AbMethodRequest> previous,
                 std::unique_ptr<foundation::OrbRip> wrapper,
                 std::shared_ptr<jobstore::JobDir> job);
    ~ReqOrbPreRip() override;

    int execute() override;
    // Reading percent: forward only, and a jump to the end only from nothing or from close by.
    void notifyReadPercentChanged(int percent) override;
    void notifyPercentChanged(int percent) override;
    void notifyPageChanged(int page) override;
    StepKind queryStepKind() const override { return StepKind::PRE_RIP; }
    QString queryProcessLiteralKey() const override;

protected:
    void _setStart() override;
    int _setFinish(int result) override;
    void _initProgressContents() override;
    QString _getProgressKey() const override;
    void _changeJobStatus(int status);

private:
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    jobmodel::XmlSpool *i_infSpool = nullptr;
    int i_idxPhase = PHASE_READ;
    std::shared_ptr<PrgrsPreRead> i_ctntRead;
    std::shared_ptr<PrgrsPreRip> i_ctntPreRip;
};

} // namespace kelp::engine
