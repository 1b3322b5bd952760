// The spool job of the "Orb" engine: observes its pre-RIP, analysis and preview inspection
// requests, checks the pre-RIP's result (input format, paper and preview sizes), sets the job's
// first scale, and records each step's time in the spool document. Made by the job builder;
// owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbSpoolJobStructure.h"

namespace kelp::engine {

class ReqInspectBmf;

class StrctOrbSpool final : public AbSpoolJobStructure {
public:
    StrctOrbSpool(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job);
    ~StrctOrbSpool() override;

protected:
    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    void _addJob() override;

private:
    bool _startPreRip();
    bool _startInspectBmf(ReqInspectBmf &request);
    bool _finishPsAnalyze(AbMethodRequest &request);
    bool _finishPreRip(AbMethodRequest &request);
    bool _finishInspectBmf(AbMethodRequest &request);
};

} // namespace kelp::engine
