/*
 * Keeps the jobs in order of addition and hands out filtered copies, so sorting or changing a
 * returned list leaves the stored order alone.
 */
#include "editor/EditJobLister.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/PositionJob.h"

#include <algorithm>

namespace kelp::editor {

void EditJobLister::removeJob(const std::shared_ptr<EditJobStructure> &job)
{
    // Matches by pointer, not by folder name, and drops the first match; an unknown job changes
    // nothing.
    i_strctEditJob_l.removeOne(job);
}

EditJobLister::JobList EditJobLister::getJobs() const
{
    JobList jobs;
    for (const auto &job : i_strctEditJob_l) {
        if (job && !job->isClearGroup())
            jobs.append(job);
    }
    // A job without a layout entry sorts as z-order 0: z-orders 2, none and 1 come out as none, 1,
    // 2.
    auto zOrder = [](const std::shared_ptr<EditJobStructure> &job) {
        const auto position = job->getPositionJob();
        return position ? position->queryZOrder() : 0;
    };
    std::stable_sort(jobs.begin(), jobs.end(),
                     [&zOrder](const auto &a, const auto &b) { return zOrder(a) < zOrder(b); });
    return jobs;
}

EditJobLister::JobList EditJobLister::getClearGroupJobs() const
{
    JobList jobs;
    for (const auto &job : i_strctEditJob_l) {
        if (job && job->isClearGroup())
            jobs.append(job);
    }
    return jobs;
}

void EditJobLister::addJob(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob_l.append(job);
}

} // namespace kelp::editor
