// Wrapper of the preview inspection library "VexBmfAccs7": hands the preview pages of the
// engine's pre-RIP to the job's preview writer (BmfIo). One object per spool structure, with the
// job's pre-RIP logger; the call and its callbacks run on the inspection channel's worker thread.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include "vex/VexBmfAccs7.h"

namespace kelp::foundation {

class BmfAccess : public AbRipNativeParent {
public:
    // The source path stays empty.
    BmfAccess(const QString &jobDir, const QString &jobWorkDir, Logger *logger);
    ~BmfAccess() override;

    static void initialize();
    static void cleaning();

    // NATIVE_SUCCESS, NATIVE_FAILED, NATIVE_CANCEL or NATIVE_RETRY_ERROR.
    int inspectBmf(const kelp::vex::IfVexEnv &env, kelp::vex::IfVexSpool &spool,
                   kelp::vex::IfVexBmfSink &bmfIo);
};

} // namespace kelp::foundation
