/*
 * Hands the environment and the job's spool, RIP, print and edit documents to the engine's
 * ripRip() and returns its result code unchanged to the base request. This class adds only that
 * engine call and its own progress key to what AbRipJobRequest does.
 */
#include "engine/ReqOrbRipRip.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbRipRip::ReqOrbRipRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                           std::shared_ptr<AbMethodRequest> previous,
                           std::unique_ptr<foundation::OrbRip> wrapper,
                           std::shared_ptr<jobstore::LayoutDir> layout,
                           std::shared_ptr<jobstore::JobDir> job)
    : AbRipJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                      std::move(layout), std::move(job))
{
    // Called from this constructor because virtual calls made while the base is being built cannot
    // reach this class's overrides.
    _initProgressContents();
}

ReqOrbRipRip::~ReqOrbRipRip() = default;

int ReqOrbRipRip::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                             jobmodel::XmlSpool &spool, jobmodel::XmlRip &rip,
                             jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    return orb.ripRip(env, spool, rip, print, edit);
}

QString ReqOrbRipRip::_getProgressKey() const
{
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
