// "VexPsAnlz7": reads a PostScript, EPS or PDF input's document comments (title, creator,
// bounding box, pages) and colour-space hints without executing it.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexPsAnlz7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexPsAnlz7";

    // The input is querySourcePath(). VEX_SUCCESS, VEX_FAILED (after notifyError), VEX_CANCEL
    // or VEX_RETRY_ERROR.
    virtual int analyzeFile(IfVexCallback *cb, const IfVexEnv &env, IfVexSpool &spool) = 0;
};

} // namespace kelp::vex
