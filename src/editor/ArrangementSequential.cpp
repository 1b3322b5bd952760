/*
 * Stacks jobs along the feed, one below the other, by writing an offset into each job's layout
 * entry. The block collected first carries the widest width and the total height, from which the
 * start offsets are computed; placing then walks the same jobs with a running feed position. A
 * full rearrangement stacks the whole list, an arrangement the named jobs below the rectangle of
 * the rest.
 */
#include "editor/ArrangementSequential.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/PositionJob.h"

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

namespace {

// The jobs to place (in list order) with their sizes; the caller's list keeps the jobs.
struct SequenceBlock {
    QList<const EditJobStructure *> jobs;
    QList<DimDouble> sizes;
    // Used for all jobs when anchoring along the scan, so narrower jobs get the same scan offset
    // as the widest.
    double dWidest = 0.0;
    double dHeight = 0.0;
};

SequenceBlock sequenceBlock(const IfJobArrangement::JobList &jobs, const QStringList *names,
                            const DimDouble &margin)
{
    SequenceBlock block;
    block.jobs.reserve(jobs.size());
    block.sizes.reserve(jobs.size());
    for (const auto &job : jobs) {
        if (!job || (names && !names->contains(job->getSubDir())))
            continue;
        const DimDouble size = JobSizeCalc::getJobSize(job.get());
        block.jobs.append(job.get());
        block.sizes.append(size);
        block.dWidest = std::max(block.dWidest, size.getWidth());
        // The zero check keeps a margin from being counted before the first job: heights 10 and 20
        // with margin 5 add up to 10, then 15, then 35.
        if (block.dHeight != 0.0)
            block.dHeight += margin.getHeight();
        block.dHeight += size.getHeight();
    }
    return block;
}

void sequencePlace(const SequenceBlock &block, const ArrangementCondition::Place &place,
                   const DimDouble &margin, double startScan, double y)
{
    const double ax = place.anchorScan(block.dWidest);
    for (qsizetype i = 0; i < block.jobs.size(); ++i) {
        const DimDouble &size = block.sizes.at(i);
        // The scan part is the same for each job; the feed anchor depends on the job's own height.
        if (const auto entry = block.jobs.at(i)->getPositionJob())
            entry->setOffset(PtDouble(ax + startScan, place.anchorFeed(size.getHeight()) + y));
        // Advances even for a job without a layout entry, which leaves its space free. From 0 with
        // margin 5, heights 10 and 20 start at 0 and 15.
        y = size.getHeight() + y + margin.getHeight();
    }
}

} // namespace

void ArrangementSequential::rearrangement(const jobmodel::AbXmlArea &area, const DimDouble &margin,
                                          const JobList &jobs)
{
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const SequenceBlock block = sequenceBlock(jobs, nullptr, margin);
    sequencePlace(block, place, margin,
                  ArrangementCondition::_getStartScanOffset(place, block.dWidest),
                  ArrangementCondition::_getStartFeedOffset(place, block.dHeight));
}

void ArrangementSequential::arrangement(const jobmodel::XmlPrint *print,
                                        const jobmodel::AbXmlArea &area, const DimDouble &margin,
                                        const JobList &jobs, const QStringList &names)
{
    // Without names, no offset is touched.
    if (names.isEmpty())
        return;
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const SequenceBlock block = sequenceBlock(jobs, &names, margin);
    const auto rest = ArrangementCondition::getJobsArrangementRect(print, area, jobs, names);
    // With every job named, the block starts as a fresh arrangement would.
    const double startFeed = rest ? rest->getY() + rest->getHeight() + margin.getHeight()
                                  : ArrangementCondition::_getStartFeedOffset(place, block.dHeight);
    sequencePlace(block, place, margin,
                  ArrangementCondition::_getStartScanOffset(place, block.dWidest), startFeed);
}

} // namespace kelp::editor
