// The arithmetic of the image edit pane, free of widgets: the scale limits of a job, the copies
// and pages that fit across the media, the order of the selected jobs, the pane's state from the
// jobs and the selection, and the stacking order after a drag in the job list. GUI thread, like
// the documents the callers read.
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;
class ImageEditJobMapper;
struct ImageEditState;

class ImageEditRules {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    // The smallest length a job may be scaled or trimmed to, and the lowest ratio (percent).
    static constexpr double MIN_SIZE_MM = 0.353;
    static constexpr double MIN_RATIO_PCNT = 0.01;
    // The longest side a job may be scaled to.
    static constexpr double MAX_SIZE_MM = 50000.0;

    struct ScaleLimits {
        double dRatioMinScan = 0.0, dRatioMinFeed = 0.0;
        double dSizeMinScan = 0.0, dSizeMinFeed = 0.0;
        double dRatioMaxScan = 0.0, dRatioMaxFeed = 0.0;
        double dSizeMaxScan = 0.0, dSizeMaxFeed = 0.0;
    };

    // Limits for a source (trimmed, in the rotated output frame) of this size; a fixed ratio ties
    // both axes to the stricter one.
    static ScaleLimits scaleLimits(const foundation::DimDouble &source, bool fixedRatio);
    // The job's source less its trims, exchanged for a quarter turn.
    static foundation::DimDouble trimmedSource(const EditJobStructure &job);
    static ScaleLimits scaleLimits(const EditJobStructure &job);
    // The least output size trimming may leave on an axis of this untrimmed source length.
    static double trimMinJobSize(double sourceMm);

    // The width across the media a job at scan offset x may use (mm).
    static double availableScanWidth(const jobmodel::AbXmlArea &area, double offsetScan);
    // How many of n items of width w with gaps g fit in one row of width limit (at least 1 when
    // n is 1 or more; 0 for none).
    static int fitAcross(int n, double w, double g, double limit);
    // The job's pages and copies per row across the media, written into its edit document.
    static void setPageScanCount(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                                 const EditJobStructure &job);
    static void setCopyScanCount(const jobmodel::AbXmlArea &area, const EditJobStructure &job);

    // The selected jobs ordered by selection number (equal numbers keep list order).
    static JobList selectedInOrder(const JobList &jobs, const ImageEditJobMapper &selection);

    // The state of a colour pane (roll: scan centring from a roll area document).
    static void setColourState(ImageEditState &state, const JobList &jobs,
                               const ImageEditJobMapper &selection, const jobmodel::AbXmlArea *area,
                               bool roll);
    // The state of a separation pane (always the pages of one job).
    static void setSeparationState(ImageEditState &state, const JobList &jobs,
                                   const ImageEditJobMapper &selection,
                                   const jobmodel::AbXmlArea *area, bool roll);

    // The z-orders after the entry at from is dropped on the entry at to.
    static QList<int> dropZOrder(QList<int> zOrders, int from, int to);
};

} // namespace kelp::editor
