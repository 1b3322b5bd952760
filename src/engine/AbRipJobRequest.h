// The base of every request that rasterises one job folder: it gathers the job's documents when
// it runs, calls its one engine operation (the concrete class's), keeps a reading line and a
// rendering line, and moves the job to its rendering status at the engine's first render report.
// The engine records its results in the RIP document it is given; the structure saves it.
// Runs on the printer's RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class OrbRip;
}

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
class XmlRip;
class XmlSpool;
} // namespace kelp::jobmodel

namespace kelp::settings {
class XmlEnv;
}

namespace kelp::jobstore {
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbRipJobRequest : public AbNativeRequest {
public:
    static constexpr int PHASE_READ = 0;
    static constexpr int PHASE_RENDER = 1;

    ~AbRipJobRequest() override;

    jobmodel::XmlRip *getRipInfo() const { return i_infRip; }
    std::shared_ptr<jobstore::JobDir> getJobDir() const { return i_dirJob; }

    // The documents as they are now, the engine operation, then the finish; answers the result.
    int execute() override;
    // Reading percent: forward only, and a jump to the end only from nothing, from close by, or
    // once the last page is being rendered.
    void notifyReadPercentChanged(int percent) override;
    // The first positive report starts the rendering line and moves the job on, once.
    void notifyPercentChanged(int percent) override;
    void notifyPageChanged(int page) override;
    StepKind queryStepKind() const override { return StepKind::RIP; }
    QString queryProcessLiteralKey() const override;

protected:
    AbRipJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                    std::shared_ptr<AbMethodRequest> previous,
                    std::unique_ptr<foundation::OrbRip> wrapper,
                    std::shared_ptr<jobstore::LayoutDir> layout,
                    std::shared_ptr<jobstore::JobDir> job);

    // The concrete request's engine operation.
    virtual int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                           jobmodel::XmlSpool &spool, jobmodel::XmlRip &rip,
                           jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit) = 0;
    // The status the job takes at the first render report.
    virtual int _getRenderStatus() const;
    // The rendering line's page total; none: a line without a page counter.
    virtual std::optional<int> _getRenderPages() const;
    // The second progress line, counting pages or not (a rendering line by default).
    virtual std::shared_ptr<AbProgressContent> _createRenderLine(bool countPages) const;
    // "{0}" of the pattern replaced by the job's folder name.
    QString _formatProgressKey(const char *pattern) const;

    void _setStart() override;
    int _setFinish(int result) override;
    void _initProgressContents() override;
    void _changeJobStatus(int status);

    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    jobmodel::XmlRip *i_infRip = nullptr;
    jobmodel::XmlSpool *i_infSpool = nullptr;

private:
    int i_idxPhase = PHASE_READ;
    std::shared_ptr<AbProgressContent> i_ctntRead;
    std::shared_ptr<AbProgressContent> i_ctntRender;
};

} // namespace kelp::engine
