// Wrapper of the PostScript analysis library "VexPsAnlz7": records what the spooled input says
// about itself in the job's spool document. One object per spool structure, with the job's
// pre-RIP logger; the call and its callbacks run on the analysis channel's worker thread.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include "vex/VexJobDocs.h"

namespace kelp::foundation {

class PsAnalyze : public AbRipNativeParent {
public:
    PsAnalyze(const QString &sourcePath, const QString &jobDir, const QString &jobWorkDir,
              Logger *logger);
    ~PsAnalyze() override;

    static void initialize();
    static void cleaning();

    // NATIVE_SUCCESS, NATIVE_FAILED, NATIVE_CANCEL or NATIVE_RETRY_ERROR.
    int analyzeFile(const kelp::vex::IfVexEnv &env, kelp::vex::IfVexSpool &spool);
};

} // namespace kelp::foundation
