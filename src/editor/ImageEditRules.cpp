/*
 * Computes the limits, counts and states that the image edit pane works with, from the job
 * documents and the selection. setPageScanCount and setCopyScanCount write the job's edit
 * document, the two state methods fill the record passed in, and the rest only return a value. The
 * scan counts chain availableScanWidth, which turns the placement policy into a width, and
 * fitAcross, which counts the items in it. Both state methods count the selection through
 * selectedInOrder. Lengths are in millimetres and ratios in percent.
 */
#include "editor/ImageEditRules.h"

#include "editor/EditJobStructure.h"
#include "editor/ImageEditJobMapper.h"
#include "editor/ImageEditState.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include <algorithm>
#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;

namespace {

constexpr double c_dPercent = 100.0;

// A missing rotation counts as 0; 180 degrees is no quarter turn, since it leaves width and height
// in place.
bool quarterTurned(const jobmodel::XmlEdit &edit)
{
    const int rotation = edit.getRotate().value_or(0);
    return rotation == 90 || rotation == 270;
}

// Lowest ratio and size of one axis of length s.
void axisMinimum(double s, double &ratio, double &size)
{
    // The size floor rules up to 3530 mm: a 100 mm side may shrink to 0.353 percent. Beyond that
    // the ratio floor takes over: 10000 mm stops at 0.01 percent, which is 1 mm.
    ratio = s > 0.0 ? ImageEditRules::MIN_SIZE_MM / s * c_dPercent : ImageEditRules::MIN_RATIO_PCNT;
    size = ImageEditRules::MIN_SIZE_MM;
    if (ratio < ImageEditRules::MIN_RATIO_PCNT) {
        ratio = ImageEditRules::MIN_RATIO_PCNT;
        size = std::max(s * ImageEditRules::MIN_RATIO_PCNT / c_dPercent, ImageEditRules::MIN_SIZE_MM);
    }
}

} // namespace

ImageEditRules::ScaleLimits ImageEditRules::scaleLimits(const DimDouble &source, bool fixedRatio)
{
    const double sScan = source.getWidth();
    const double sFeed = source.getHeight();
    ScaleLimits l;
    axisMinimum(sScan, l.dRatioMinScan, l.dSizeMinScan);
    axisMinimum(sFeed, l.dRatioMinFeed, l.dSizeMinFeed);
    if (fixedRatio) {
        // The larger minimum is the stricter one. For 100 x 50 mm the axes allow 0.353 and 0.706
        // percent; tied, both take 0.706 and the scan size may not go below 0.706 mm.
        if (l.dRatioMinScan < l.dRatioMinFeed) {
            l.dRatioMinScan = l.dRatioMinFeed;
            l.dSizeMinScan = std::max(l.dRatioMinFeed * sScan / c_dPercent, MIN_SIZE_MM);
        } else {
            l.dRatioMinFeed = l.dRatioMinScan;
            l.dSizeMinFeed = std::max(l.dRatioMinScan * sFeed / c_dPercent, MIN_SIZE_MM);
        }
    }
    // A zero axis can grow without bound; its ratio limit stays that of the largest size.
    l.dRatioMaxScan = sScan > 0.0 ? MAX_SIZE_MM * c_dPercent / sScan : MAX_SIZE_MM * c_dPercent;
    l.dRatioMaxFeed = sFeed > 0.0 ? MAX_SIZE_MM * c_dPercent / sFeed : MAX_SIZE_MM * c_dPercent;
    l.dSizeMaxScan = MAX_SIZE_MM;
    l.dSizeMaxFeed = MAX_SIZE_MM;
    if (fixedRatio) {
        // For the maximum the smaller ratio is the stricter. 100 x 50 mm allows 50000 and 100000
        // percent; tied, both take 50000, so the feed side ends at 25000 mm.
        if (l.dRatioMaxFeed < l.dRatioMaxScan) {
            l.dRatioMaxScan = l.dRatioMaxFeed;
            l.dSizeMaxScan = l.dRatioMaxFeed * sScan / c_dPercent;
        } else {
            l.dRatioMaxFeed = l.dRatioMaxScan;
            l.dSizeMaxFeed = l.dRatioMaxScan * sFeed / c_dPercent;
        }
    }
    return l;
}

DimDouble ImageEditRules::trimmedSource(const EditJobStructure &job)
{
    DimDouble size = job.getSpoolInfo() ? job.getSpoolInfo()->queryPaperSizeMm() : DimDouble();
    const jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit)
        return size;
    // The trims belong to the unrotated frame, so they come off before the sides are exchanged:
    // 210 x 297 with 10 off the left, turned by 90, gives 297 x 200.
    size.setWidth(size.getWidth() - (edit->getOrgTrimLeft() + edit->getOrgTrimRight()));
    size.setHeight(size.getHeight() - (edit->getOrgTrimTop() + edit->getOrgTrimBottom()));
    if (quarterTurned(*edit))
        size.exchange();
    return size;
}

ImageEditRules::ScaleLimits ImageEditRules::scaleLimits(const EditJobStructure &job)
{
    const jobmodel::XmlEdit *edit = job.getEditParam();
    return scaleLimits(trimmedSource(job), edit && edit->getScaleFixedRatio().value_or(false));
}

double ImageEditRules::trimMinJobSize(double sourceMm)
{
    // For a 5000 mm source 0.353 mm would be under the lowest ratio, so the least size is 0.5 mm.
    if (sourceMm > 0.0 && MIN_SIZE_MM / sourceMm * c_dPercent < MIN_RATIO_PCNT)
        return sourceMm * MIN_RATIO_PCNT / c_dPercent;
    return MIN_SIZE_MM;
}

double ImageEditRules::availableScanWidth(const jobmodel::AbXmlArea &area, double x)
{
    const double w = area.queryPrintArea().value_or(foundation::RectDouble()).getWidth();
    const std::optional<foundation::PtDouble> origin = area.getOrgPosition();
    // An origin x of -1.0 counts as no origin.
    const std::optional<double> o =
        origin && origin->getX() != -1.0 ? std::optional<double>(origin->getX()) : std::nullopt;
    double available = w;
    // With w 1000, origin 100 and x 200 the job stands at 300: the default leaves the 700 beyond
    // it, policy 2 the 300 before it, and policy 1 twice the shorter side, 600.
    switch (area.getPlacePolicyScan().value_or(0)) {
    case 1: available = o ? 2.0 * std::min(x + *o, w - *o - x) : w; break;
    case 2: available = o ? x + *o : x; break;
    default: available = o ? w - *o - x : w - x; break;
    }
    // A negative offset could otherwise yield more than the print area.
    return std::min(w, available);
}

int ImageEditRules::fitAcross(int n, double w, double g, double limit)
{
    if (n <= 0)
        return 0;
    // Starts at one, so a single item is kept even when it is wider than the limit. The loop tests
    // k + 1 items with k gaps: width 100, gap 10 and limit 350 give 3, as three take 320 and four
    // 430.
    int k = 1;
    while (k < n && (k + 1) * w + k * g <= limit)
        ++k;
    return k;
}

void ImageEditRules::setPageScanCount(const jobmodel::XmlPrint *print,
                                      const jobmodel::AbXmlArea &area, const EditJobStructure &job)
{
    jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit)
        return;
    int count = 1;
    // Pages stand side by side only when nesting is on; otherwise the count goes back to 1.
    if (job._getPages() > 1 && edit->getPageNest().value_or(false)) {
        const double x = job.getPositionJob() && job.getPositionJob()->getOffset()
                             ? job.getPositionJob()->getOffset()->getX()
                             : 0.0;
        count = fitAcross(int(job._getPrintPages(print).size()),
                          JobSizeCalc::getJobCutlineSize(&job).getWidth(),
                          edit->getPageMarginScan().value_or(0.0), availableScanWidth(area, x));
    }
    if (edit->getPageScanCount() != count)
        edit->setPageScanCount(count);
}

void ImageEditRules::setCopyScanCount(const jobmodel::AbXmlArea &area, const EditJobStructure &job)
{
    jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit)
        return;
    const int n = edit->getDuplicateCount().value_or(1);
    int count = 1;
    if (n > 1) {
        const double x = job.getPositionJob() && job.getPositionJob()->getOffset()
                             ? job.getPositionJob()->getOffset()->getX()
                             : 0.0;
        count = fitAcross(n, JobSizeCalc::getJobCutlineSize(&job).getWidth(),
                          edit->getDuplicateMarginScan().value_or(0.0),
                          availableScanWidth(area, x));
    }
    // An unset count differs from any number, so it is written as well.
    if (edit->getDuplicateScanCount() != count)
        edit->setDuplicateScanCount(count);
}

ImageEditRules::JobList ImageEditRules::selectedInOrder(const JobList &jobs,
                                                        const ImageEditJobMapper &selection)
{
    JobList result;
    QList<int> numbers;
    for (const auto &job : jobs) {
        if (!job || !selection.getSelected(job->getSubDir()))
            continue;
        const int number = selection.getSelNo(job->getSubDir());
        qsizetype at = 0;
        // Stepping past equal numbers keeps jobs with the same number in list order.
        while (at < numbers.size() && numbers.at(at) <= number)
            ++at;
        result.insert(at, job);
        numbers.insert(at, number);
    }
    return result;
}

namespace {

int selectState(const ImageEditRules::JobList &jobs, const ImageEditJobMapper &selection, bool allowMultiple)
{
    const qsizetype count = ImageEditRules::selectedInOrder(jobs, selection).size();
    if (count == 1)
        return ImageEditState::SELECT_SINGLE;
    // Where multiple selection is not allowed, several selected jobs count as none.
    if (count > 1 && allowMultiple)
        return ImageEditState::SELECT_MULTIPLE;
    return ImageEditState::SELECT_NONE;
}

bool scanCentering(const jobmodel::AbXmlArea *area, bool roll)
{
    const auto *rollArea = dynamic_cast<const jobmodel::XmlAreaV *>(area);
    return roll && rollArea && rollArea->isScanCentering();
}

} // namespace

void ImageEditRules::setColourState(ImageEditState &state, const JobList &jobs,
                                    const ImageEditJobMapper &selection,
                                    const jobmodel::AbXmlArea *area, bool roll)
{
    // Taken only from a lone job, so with several jobs the edit mode stays normal.
    const jobmodel::XmlEdit *edit =
        jobs.size() == 1 && jobs.first() ? jobs.first()->getEditParam() : nullptr;
    // JOB_PAGES comes from the caller and is kept; the other states are derived here, before the
    // edit mode that depends on them.
    if (state.i_iJobState != ImageEditState::JOB_PAGES)
        state.i_iJobState = jobs.isEmpty()       ? ImageEditState::JOB_NONE
                            : jobs.size() == 1 ? ImageEditState::JOB_SINGLE
                                               : ImageEditState::JOB_MULTIPLE;
    int mode = ImageEditState::EDIT_NORMAL;
    if (edit && state.i_iJobState == ImageEditState::JOB_SINGLE) {
        if (edit->getDuplicateCount().value_or(1) > 1)
            mode = ImageEditState::EDIT_DUPLICATE;
        else if (edit->getPanelType().value_or(0) != 0)
            mode = ImageEditState::EDIT_PANEL;
        else if (edit->getAutoWhiteComposition().value_or(0) != 0)
            mode = ImageEditState::EDIT_COMPOSITE_WHITE;
    } else if (edit && state.i_iJobState == ImageEditState::JOB_PAGES) {
        if (edit->getPageNest().value_or(false))
            mode = ImageEditState::EDIT_PAGE_NEST;
        else if (edit->getDuplicateCount().value_or(1) > 1)
            mode = ImageEditState::EDIT_DUPLICATE;
    }
    state.i_iEditMode = mode;
    state.i_iSelectState = selectState(jobs, selection, true);
    state.i_bScanCentering = scanCentering(area, roll);
}

// Reads the edit document of the first job and leaves i_iJobState as it is.
void ImageEditRules::setSeparationState(ImageEditState &state, const JobList &jobs,
                                        const ImageEditJobMapper &selection,
                                        const jobmodel::AbXmlArea *area, bool roll)
{
    const jobmodel::XmlEdit *edit =
        !jobs.isEmpty() && jobs.first() ? jobs.first()->getEditParam() : nullptr;
    int mode = ImageEditState::EDIT_NORMAL;
    if (edit && edit->getPageNest().value_or(false))
        mode = ImageEditState::EDIT_PAGE_NEST;
    else if (edit && edit->getDuplicateCount().value_or(1) > 1)
        mode = ImageEditState::EDIT_DUPLICATE;
    state.i_iEditMode = mode;
    state.i_iSelectState = selectState(jobs, selection, false);
    state.i_bScanCentering = scanCentering(area, roll);
}

QList<int> ImageEditRules::dropZOrder(QList<int> z, int from, int to)
{
    if (from < 0 || to < 0 || from >= z.size() || to >= z.size())
        return z;
    const int target = z.at(to);
    z[from] = target;
    // Expects orders that rise by one along the list. Dropping index 0 on 2 turns 1, 2, 3, 4 into
    // 3, 1, 2, 4; dropping index 3 on 1 gives 1, 3, 4, 2.
    if (from > to)
        for (int i = to; i < from; ++i)
            z[i] += 1;
    else if (from < to)
        for (int i = from + 1; i <= to; ++i)
            z[i] -= 1;
    return z;
}

} // namespace kelp::editor
