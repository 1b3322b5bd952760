// One pass of a printer-command job: the job's command file sent unchanged through the output
// port. Pass 1 makes the job's one progress line (with the pass count); later passes take it
// from their structure. Runs on the printer's print channel; owned as every request.
#pragma once

#include "engine/AbVqxJobRequest.h"

namespace kelp::foundation {
class IfOutPortProperty;
}

namespace kelp::settings {
class XmlEnv;
}

namespace kelp::engine {

class ReqVqxPrint : public AbVqxJobRequest {
public:
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "VqxPrn{0}";

    ReqVqxPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                std::shared_ptr<AbMethodRequest> previous,
                std::unique_ptr<foundation::CommandPrint> wrapper,
                std::shared_ptr<jobstore::JobDir> job, Port port, int curPrint, int nPrints);
    ~ReqVqxPrint() override;

    int execute() override;
    void notifyPercentChanged(int percent) override;

protected:
    // The print library call that sends the command file.
    virtual int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                          jobmodel::XmlVqx &vqx, foundation::IfOutPortProperty &port);
    void _setStart() override;
    void _initProgressContents() override;
    QString _getProgressKey() const override;

private:
    ProgressContents _contents() const;
};

} // namespace kelp::engine
