/*
 * Runs the colour RIP of one job by passing its parameter objects to the native colorRip. Beside
 * that it decides whether the job's page count may serve as the total for rendering progress, and
 * forms the progress key from its own pattern.
 */
#include "engine/ReqOrbColorRip.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlSpool.h"

#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbColorRip::ReqOrbColorRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                               std::shared_ptr<AbMethodRequest> previous,
                               std::unique_ptr<foundation::OrbRip> wrapper,
                               std::shared_ptr<jobstore::LayoutDir> layout,
                               std::shared_ptr<jobstore::JobDir> job)
    : AbRipJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                      std::move(layout), std::move(job))
{
    // During construction virtual calls stop at this class, so overrides in a class derived from
    // it take no part here.
    _initProgressContents();
}

ReqOrbColorRip::~ReqOrbColorRip() = default;

int ReqOrbColorRip::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                               jobmodel::XmlSpool &spool, jobmodel::XmlRip &rip,
                               jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    return orb.colorRip(env, spool, rip, print, edit);
}

std::optional<int> ReqOrbColorRip::_getRenderPages() const
{
    // Pages of a paneled job or of several jobs do not add up to the job's own page count.
    const jobmodel::XmlEdit *edit = i_dirJob ? i_dirJob->getEditParam() : nullptr;
    const jobmodel::XmlLayout *placed = i_dirLay ? i_dirLay->getLayoutParam() : nullptr;
    // A missing edit or layout object does not rule out counting. An unpaneled job of 12 pages
    // alone in its layout gives 12; with a second job in the layout it gives no count.
    if ((edit && edit->queryPaneling() != 0) || (placed && placed->queryJobCounts() > 1))
        return std::nullopt;
    // Without spool info the result is 0, which is distinct from the empty optional above.
    return i_infSpool ? i_infSpool->queryPages() : 0;
}

QString ReqOrbColorRip::_getProgressKey() const
{
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
