// The last step of a spool: the preview inspection library reads the engine's preview pages and
// the job's preview writer (BmfIo) makes the preview and thumbnail images of every page. Shows
// one line with a page counter. Runs on the shared inspection channel; owned as every request
// (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class BmfAccess;
}

namespace kelp::jobmodel {
class XmlSpool;
}

namespace kelp::jobstore {
class BmfIo;
class JobDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class PrgrsInspectBmf;

class ReqInspectBmf final : public AbNativeRequest {
public:
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "Bmf{0}";

    ReqInspectBmf(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                  std::shared_ptr<AbMethodRequest> previous,
                  std::unique_ptr<foundation::BmfAccess> wrapper,
                  std::shared_ptr<jobstore::JobDir> job);
    ~ReqInspectBmf() override;

    int execute() override;
    void notifyPercentChanged(int percent) override;
    void notifyPageChanged(int page) override;
    StepKind queryStepKind() const override { return StepKind::INSPECT_BMF; }
    QString queryProcessLiteralKey() const override;
    // How many pages to inspect, set by the structure just before the inspection runs; the
    // preview writer is rebuilt so its arrays match. Worker thread.
    void setPages(int pages);
    int getPages() const;

protected:
    void _setStart() override;
    void _initProgressContents() override;
    QString _getProgressKey() const override;

private:
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    jobmodel::XmlSpool *i_infSpool = nullptr;
    int i_nPages = 0;
    std::unique_ptr<jobstore::BmfIo> i_ioBmf;
    std::shared_ptr<PrgrsInspectBmf> i_ctntInspect;
};

} // namespace kelp::engine
