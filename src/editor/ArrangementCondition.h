// The rectangles that jobs and their placed tiles occupy on the media (mm), from their stored
// anchor offsets, and the block start offsets and anchor offsets the placement strategies share.
// The strategies start new jobs below these rectangles, the editor checks jobs against the print
// area with them and the layout previews fit their view to them. Stateless; GUI thread.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;

class ArrangementCondition {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    // The layout: the first job's own rectangle when it has pages, copies or paneling, the union
    // of its tiles when it is tiled, else the union of every job; (0, 0, 0, 0) for no jobs.
    static foundation::RectDouble getArrangementRect(const jobmodel::XmlPrint *print,
                                                     const jobmodel::AbXmlArea &area,
                                                     const JobList &jobs);
    // One job: the union of its tiles when it is a plain tiled job, else its own rectangle.
    static foundation::RectDouble getArrangementRect(const jobmodel::XmlPrint *print,
                                                     const jobmodel::AbXmlArea &area,
                                                     const EditJobStructure *job);
    // The union of the jobs not named (all jobs without names); none when no job is left.
    static std::optional<foundation::RectDouble>
    getJobsArrangementRect(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                           const JobList &jobs, const std::optional<QStringList> &names)
    {
        return _getJobsArrangementRect(print, area, jobs, names);
    }
    static std::optional<foundation::RectDouble>
    _getJobsArrangementRect(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                            const JobList &jobs, const std::optional<QStringList> &names);
    // The union of the job's print tiles; a print tile not placed yet counts as (0, 0, 0, 0).
    static foundation::RectDouble getTilesArrangementRect(const jobmodel::AbXmlArea &area,
                                                          const EditJobStructure *job)
    {
        return _getTilesArrangementRect(area, job);
    }
    static foundation::RectDouble _getTilesArrangementRect(const jobmodel::AbXmlArea &area,
                                                           const EditJobStructure *job);
    // One placed tile; (0, 0, 0, 0) when the tile is not placed.
    static foundation::RectDouble getTileArrangementRect(const jobmodel::AbXmlArea &area,
                                                         const EditJobStructure *job,
                                                         const QPoint &tile)
    {
        return _getTileArrangementRect(area, job, tile);
    }
    static foundation::RectDouble _getTileArrangementRect(const jobmodel::AbXmlArea &area,
                                                          const EditJobStructure *job,
                                                          const QPoint &tile);
    static foundation::RectDouble _getJobArrangementRect(const jobmodel::XmlPrint *print,
                                                         const jobmodel::AbXmlArea &area,
                                                         const EditJobStructure *job);
    // The rectangle's corner from an anchor offset by the place policies.
    static foundation::PtDouble _getJobPosition(const jobmodel::AbXmlArea &area,
                                                const foundation::DimDouble &size,
                                                const foundation::PtDouble &offset);

    // What the strategies read of the area once per placement.
    struct Place {
        int iPolicyScan = 0;
        int iPolicyFeed = 0;
        double dAreaWidth = 0.0;
        double dAreaHeight = 0.0;
        double dOrgX = -1.0;
        double dOrgY = 0.0;
        bool hasScanOrigin() const { return dOrgX != -1.0; }
        // Anchor offsets of a block or job of that size.
        double anchorScan(double width) const;
        double anchorFeed(double height) const;
    };
    static Place _getPlace(const jobmodel::AbXmlArea &area);
    // Where a block of width W (height H) starts so that it lies on the print area by the
    // place policy and the origin.
    static double _getStartScanOffset(const Place &place, double width);
    static double _getStartFeedOffset(const Place &place, double height);
    // Smallest rectangle enclosing both.
    static foundation::RectDouble unite(const foundation::RectDouble &a,
                                        const foundation::RectDouble &b);
};

} // namespace kelp::editor
