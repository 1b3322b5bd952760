/*
 * Replaces the engine operation of the colour RIP with plate generation and supplies a plate count
 * where the base class expects a page count. Start, finish and the progress key are not redefined
 * here and come from ReqOrbColorRip.
 */
#include "engine/ReqOrbWhiteGenerateRip.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlEdit.h"

#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbWhiteGenerateRip::ReqOrbWhiteGenerateRip(int printerNo,
                                               const std::shared_ptr<AbJobStructure> &structure,
                                               std::shared_ptr<AbMethodRequest> previous,
                                               std::unique_ptr<foundation::OrbRip> wrapper,
                                               std::shared_ptr<jobstore::LayoutDir> layout,
                                               std::shared_ptr<jobstore::JobDir> job)
    : ReqOrbColorRip(printerNo, structure, std::move(previous), std::move(wrapper),
                     std::move(layout), std::move(job))
{
    // The colour RIP's lines were made for pages; these count plates.
    _initProgressContents();
}

ReqOrbWhiteGenerateRip::~ReqOrbWhiteGenerateRip() = default;

int ReqOrbWhiteGenerateRip::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                                       jobmodel::XmlSpool &spool, jobmodel::XmlRip &rip,
                                       jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    // The result code goes back to the base class unchanged, as with the other engine calls of
    // this kind.
    return orb.whiteGenerateRip(env, spool, rip, print, edit);
}

std::optional<int> ReqOrbWhiteGenerateRip::_getRenderPages() const
{
    // A missing job or edit document is counted as one plate, so the line still has a usable
    // total.
    const jobmodel::XmlEdit *edit = i_dirJob ? i_dirJob->getEditParam() : nullptr;
    if (!edit)
        return 1;
    // Special composition turns the base of 1 into 2, and clear adds 1: neither gives 1, clear
    // alone 2, special alone 2, both together 3.
    return (edit->querySpecialColorComposition() ? 2 : 1) + (edit->queryClearComposition() ? 1 : 0);
}

} // namespace kelp::engine
