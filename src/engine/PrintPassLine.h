// The one progress line all passes of a print share: pass 1 makes it and its structure files
// it; a later pass takes it from the structure when it starts and moves its pass counter on.
// Called by the print requests on their worker thread.
#pragma once

#include "engine/AbMethodRequest.h"

namespace kelp::engine {

class PrintPassLine {
public:
    // The line of pass 1, counting the passes.
    static AbMethodRequest::ProgressContents make(std::shared_ptr<AbProgressContent> line,
                                                  int passCount);
    // The contents a pass shows: its own (pass 1), or the line its structure filed under the
    // request's progress key. The line shows the pass; pass 1 also starts it.
    static AbMethodRequest::ProgressContents
    startPass(const AbMethodRequest &request, AbMethodRequest::ProgressContents own, int pass);
    // The pass's percentage, spread over the passes by the line.
    static void showPercent(const AbMethodRequest::ProgressContents &contents, int percent);
};

} // namespace kelp::engine
