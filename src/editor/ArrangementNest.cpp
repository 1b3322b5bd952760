/*
 * Places jobs in rows across the print area by writing an offset into each job's layout entry.
 * Both entry points collect the jobs and their sizes, let RowNesting measure the block these form,
 * derive the start offsets from that and then place the jobs. A full rearrangement takes the whole
 * list, while an arrangement takes the named jobs and starts them below the rectangle of the
 * others.
 */
#include "editor/ArrangementNest.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"
#include "editor/RowNesting.h"

#include "jobmodel/PositionJob.h"

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

namespace {

// The jobs to place (in list order) with their sizes; the caller's list keeps the jobs.
struct NestBlock {
    // Index i here and in sizes means the same job; nestPlace relies on the two lists growing
    // together.
    QList<const EditJobStructure *> jobs;
    QList<DimDouble> sizes;
};

NestBlock nestBlock(const IfJobArrangement::JobList &jobs, const QStringList *names)
{
    NestBlock block;
    block.jobs.reserve(jobs.size());
    block.sizes.reserve(jobs.size());
    for (const auto &job : jobs) {
        if (!job || (names && !names->contains(job->getSubDir())))
            continue;
        block.jobs.append(job.get());
        block.sizes.append(JobSizeCalc::getJobSize(job.get()));
    }
    return block;
}

void nestPlace(const NestBlock &block, const ArrangementCondition::Place &place,
               const DimDouble &margin, double startScan, double startFeed)
{
    // startFeed goes into the corners here, while startScan is added per job below; adding
    // startFeed there too would count it twice.
    const QList<PtDouble> corners =
        RowNesting::place(block.sizes, margin, place.dAreaWidth, startFeed);
    for (qsizetype i = 0; i < block.jobs.size(); ++i) {
        const auto entry = block.jobs.at(i)->getPositionJob();
        // A job without a layout entry is skipped, but its size took part in the nesting, so its
        // cell stays empty.
        if (!entry)
            continue;
        const DimDouble &size = block.sizes.at(i);
        entry->setOffset(
            PtDouble(corners.at(i).getX() + startScan + place.anchorScan(size.getWidth()),
                     corners.at(i).getY() + place.anchorFeed(size.getHeight())));
    }
}

} // namespace

void ArrangementNest::rearrangement(const jobmodel::AbXmlArea &area, const DimDouble &margin,
                                    const JobList &jobs)
{
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const NestBlock block = nestBlock(jobs, nullptr);
    // Measured with the same sizes, margin and width as the placing, so that the start offsets fit
    // the rows it produces.
    const DimDouble measured = RowNesting::measure(block.sizes, margin, place.dAreaWidth);
    nestPlace(block, place, margin,
              ArrangementCondition::_getStartScanOffset(place, measured.getWidth()),
              ArrangementCondition::_getStartFeedOffset(place, measured.getHeight()));
}

void ArrangementNest::arrangement(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                                  const DimDouble &margin, const JobList &jobs,
                                  const QStringList &names)
{
    if (names.isEmpty())
        return;
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const NestBlock block = nestBlock(jobs, &names);
    const DimDouble measured = RowNesting::measure(block.sizes, margin, place.dAreaWidth);
    // The rectangle of the unnamed jobs sets the start: at feed 10 with height 50 and margin 5 the
    // block begins at 65.
    const auto rest = ArrangementCondition::getJobsArrangementRect(print, area, jobs, names);
    // With every job named there is nothing to start below: the block is placed as a fresh
    // arrangement would place it.
    const double startFeed =
        rest ? rest->getY() + rest->getHeight() + margin.getHeight()
             : ArrangementCondition::_getStartFeedOffset(place, measured.getHeight());
    nestPlace(block, place, margin,
              ArrangementCondition::_getStartScanOffset(place, measured.getWidth()), startFeed);
}

} // namespace kelp::editor
