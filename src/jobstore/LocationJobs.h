// Placement view of a group layout: every job at its own stored offset, the bound holding them
// all and each job's offset inside it. Made by LayoutDir::createLocationJobs; thread and owner as
// for AbLocation.
#pragma once

#include "jobstore/AbLocation.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <memory>
#include <vector>

namespace kelp::jobmodel {
class PositionJob;
}

namespace kelp::jobstore {

class LocationJobs : public AbLocation, public virtual kelp::vex::IfVexLocationJobs {
public:
    // Throws std::runtime_error when the layout has no job or a job lacks its RIP information.
    explicit LocationJobs(LayoutDir &layoutDir);
    ~LocationJobs() override;

    virtual int queryZOrder(int index);
    // The job's place inside the bound (dots), known once a bound query ran; 0 before that and
    // for an index outside the layout. The resolution is not used.
    virtual int queryJobOffsetScan(int dpi, int index);
    virtual int queryJobOffsetFeed(int dpi, int index);
    virtual int queryJobEditedScanSize(int index);
    virtual int queryJobEditedFeedSize(int index);
    virtual int queryJobCounts();
    virtual bool queryJobClearPlate(int index);
    virtual qint64 queryJobBinaryFileSize(int index);
    virtual QString queryJobBinaryFilePath(int index);
    // The job folders in layout order.
    virtual std::vector<JobDir *> getJobDirIterator() const;
    virtual JobDir *getFirstJobDir() const;

protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
    void _checkSpecialColorComposition() override;
    virtual bool _checkClearPlate(int index);

    QList<std::shared_ptr<jobmodel::PositionJob>> i_posJob_v;
    QList<QPoint> i_posAbs_v;
    std::vector<std::shared_ptr<JobDir>> i_dirJob_v;
    QList<jobmodel::XmlRip *> i_infRip_v;

private:
    bool _isJob(int index) const { return index >= 0 && index < i_infRip_v.size(); }
};

} // namespace kelp::jobstore
