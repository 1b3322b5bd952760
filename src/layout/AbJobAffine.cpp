/*
 * Keeps the job a transform works on and answers questions about it that tolerate a missing job.
 */
#include "layout/AbJobAffine.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::layout {

AbJobAffine::AbJobAffine(JobPtr job) : i_strctEditJob(std::move(job)) {}

AbJobAffine::~AbJobAffine() = default;

bool AbJobAffine::hasImage(const editor::EditJobStructure *job)
{
    return job != nullptr && job->hasJobImage();
}

int AbJobAffine::rotation(const editor::EditJobStructure *job, int addRotate)
{
    const int rotate = job && job->getEditParam() ? job->getEditParam()->queryRotate() : 0;
    // The C++ remainder keeps the sign of a negative sum, so -90 becomes 270 by adding 360 and
    // reducing again.
    return (((rotate + addRotate) % 360) + 360) % 360;
}

} // namespace kelp::layout
