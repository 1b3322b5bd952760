/*
 * Carries one progress line through the passes of a print. A first pass wraps its line with make,
 * startPass then picks the contents a pass reports on, and showPercent forwards to the front
 * entry. No state is held here, so a later pass has to reach the line through its finish observer.
 */
#include "engine/PrintPassLine.h"

#include "engine/AbJobStructure.h"
#include "engine/AbProgressContent.h"

namespace kelp::engine {

AbMethodRequest::ProgressContents PrintPassLine::make(std::shared_ptr<AbProgressContent> line,
                                                      int passCount)
{
    line->setTotalTimes(passCount);
    return {std::move(line)};
}

AbMethodRequest::ProgressContents PrintPassLine::startPass(const AbMethodRequest &request,
                                                           AbMethodRequest::ProgressContents own,
                                                           int pass)
{
    AbMethodRequest::ProgressContents contents = std::move(own);
    // A later pass gives up its own contents even if the observer is gone; the list is then empty
    // and nothing is shown.
    if (pass > 1) {
        const std::shared_ptr<AbJobStructure> structure = request.getFinishObserver();
        contents = structure ? structure->getProgressContents(request.getProgressKey())
                             : AbMethodRequest::ProgressContents();
    }
    if (!contents.empty()) {
        contents.front()->notifyTimes(pass);
        if (pass == 1)
            contents.front()->start();
    }
    return contents;
}

void PrintPassLine::showPercent(const AbMethodRequest::ProgressContents &contents, int percent)
{
    if (!contents.empty())
        contents.front()->notifyPercent(percent);
}

} // namespace kelp::engine
