/*
 * Applies the environment's job delete flags once a tiled print job has ended, then runs the base
 * disposal.
 */
#include "engine/AbTilePrintJobStructure.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "settings/XmlEnv.h"

namespace kelp::engine {

AbTilePrintJobStructure::~AbTilePrintJobStructure() = default;

void AbTilePrintJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        // Has to come before the base disposal, because afterwards i_dirJob is null and the key is
        // gone.
        if (getReturnCode() == JOB_SUCCESS && i_dirJob && i_ctlrDir) {
            const settings::XmlEnv *env = settings::XmlEnv::getInstance();
            const int flags = env ? env->getJobDeleteFlags().value_or(0) : 0;
            const QString key = i_dirJob->getSubDir();
            // DELETE_JOB overrides the other bits: 0x5 removes the whole job, while 0xC removes
            // CMYK and binary data and keeps the job listed.
            if (flags & DELETE_JOB) {
                i_ctlrDir->removeJob(key);
            } else {
                if (flags & DELETE_CMYK)
                    i_ctlrDir->removeCmykData(key);
                if (flags & DELETE_BINARY)
                    i_ctlrDir->removeBinaryData(key);
                jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
            }
        }
    }
    AbTileJobStructure::_disposeJob();
}

} // namespace kelp::engine
