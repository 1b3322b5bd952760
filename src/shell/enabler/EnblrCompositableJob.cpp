/*
 * Walks the selected jobs and refuses at the first one that breaks a composition rule, so the
 * operator gets one reason even if several apply. The job's edit document, its layout and its
 * spool document are consulted in that order. An empty job list passes, so a minimum selection has
 * to be checked elsewhere.
 */
#include "shell/enabler/EnblrCompositableJob.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

using foundation::ExceptionUtil;

EnblrCompositableJob &EnblrCompositableJob::getInstance()
{
    static EnblrCompositableJob c_snglThis;
    return c_snglThis;
}

// Asked after EnblrEditableTable: without layouts (printer-command files) nothing composes, and
// the refusal is silent because that checker has said why.
bool EnblrCompositableJob::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady() || !selection.getEditableDirControler())
        return false;
    try {
        for (const JobInfo &job : selection.requireSelectedJobs()) {
            const auto jobDir = selection.requireJobDir(job.getSubDir());
            const jobmodel::XmlEdit *edit = jobDir->getEditParam();
            // A missing document is a failure, not a refusal with a reason. The call must leave by
            // exception, because edit is dereferenced right after it.
            if (!edit)
                ExceptionUtil::abnormalReturn(job.getSubDir() +
                                              QStringLiteral(": no edit document"));
            // One copy passes; 2 or more are refused.
            if (edit->queryDuplicate() > 1)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB227_COMPOSITION_DUP");
            if (edit->queryPaneling() != 0)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB228_COMPOSITION_PANELING");
            if (edit->queryTiling())
                return EnblrSelection::refuse(showMessage, "AJ0_JOB229_COMPOSITION_TILING");
            if (_isSpecialColorComposed(selection, *jobDir))
                return EnblrSelection::refuse(showMessage, "AJ0_JOB232_COMPOSITION_SP_COLOR");
            const jobmodel::XmlSpool *spool = jobDir->getSpoolInfo();
            if (!spool)
                ExceptionUtil::abnormalReturn(job.getSubDir() +
                                              QStringLiteral(": no spool document"));
            if (spool->queryPages() > 1)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB234_COMPOSITION_MULTI_PAGE");
        }
    } catch (...) {
        // Failures while reading a job's documents end here as a refusal, so they do not escape to
        // the caller.
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

bool EnblrCompositableJob::_isSpecialColorComposed(const EnblrSelection &selection,
                                                   jobstore::JobDir &job)
{
    // Asked first, so the layout is not fetched for a printer where the condition cannot apply.
    if (!EnblrSelection::isSpecialColorCompositionable(job.getPrinterNo()))
        return false;
    const auto layout = selection.requireLayoutDir(job);
    // Overprinting in the layout settles the answer without asking about the jobs placed there.
    if (EnblrSelection::requirePrintParam(*layout).querySpecialColorOverPrint())
        return true;
    return selection.isAnyJobComposingSpecial(EnblrSelection::requireLayoutParam(*layout));
}

} // namespace kelp::shell
