// Turns a spooled job's raster pages into the JPEG preview and thumbnail the job list and the
// editor show: BmfAccess::inspectBmf reads each page and hands it to the job's BmfIo, which writes
// both pictures. Its page counter is one progress line. Runs on the worker of the channel its
// spool chain puts it on; its lifetime is that of any AbMethodRequest.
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
    // The page count the spooled document ended with, given just before execute(); the BmfIo is
    // made again for it. Worker thread.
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
