/*
 * Edits the scaling of the selected jobs as percentages and as lengths, two views of one stored
 * pair of ratio and size. The fields show the first job; a typed length is converted to a
 * percentage, and both kinds of input meet in _applyRatio(), which clamps and stores the first
 * job's values before _setJobsScale() carries the ratio to the others. The limit lists run
 * parallel to the job list, so targets and limits must be set for the same selection in the same
 * order, and _hasLimits() guards the indexed access. The size always refers to the untrimmed page,
 * while the length fields show the trimmed one.
 */
#include "editor/ui/BasicScalePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfBasicMediator.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/NumberSpinnerExFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;
using jobmodel::XmlEdit;

namespace {

constexpr double c_dScalePercent = 100.0;

// At 90 or 270 degrees the page's width lies along the feed axis, so sizes taken from the spool
// have to be exchanged.
bool scaleRotated(const XmlEdit &edit)
{
    const int rotation = edit.getRotate().value_or(0);
    return rotation == 90 || rotation == 270;
}

} // namespace

BasicScalePanel::BasicScalePanel(ImageEditState *state, IfBasicMediator *mediator,
                                 QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrBasic(mediator)
{
    _buildPanel();
    forceDisp();
}

BasicScalePanel::~BasicScalePanel() = default;

void BasicScalePanel::_createComponents()
{
    auto checkBoxes = gui::CheckBoxFactory::getInstance();
    auto labels = gui::LabelFactory::getInstance();
    auto numbers = gui::NumberSpinnerExFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_chkValid = checkBoxes->create(QString::fromLatin1(CHK_VALID), this);
    // The labels get no parent here; adding them to the panel's grid later makes them its
    // children.
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScanRatio = numbers->create(QString::fromLatin1(SPI_SCAN_RATIO), this, 2, 8);
    i_lblScanRatioUnit = labels->create(QString::fromLatin1(LBL_SCAN_RATIO_UNIT));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeedRatio = numbers->create(QString::fromLatin1(SPI_FEED_RATIO), this, 2, 8);
    i_lblFeedRatioUnit = labels->create(QString::fromLatin1(LBL_FEED_RATIO_UNIT));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_chkFixRatio = checkBoxes->create(QString::fromLatin1(CHK_FIX_RATIO), this);
    // The braced list needs one element type, hence the cast of each widget to QWidget.
    for (QWidget *widget :
         {static_cast<QWidget *>(i_chkValid), static_cast<QWidget *>(i_lblScan),
          static_cast<QWidget *>(i_spnScanRatio), static_cast<QWidget *>(i_lblScanRatioUnit),
          static_cast<QWidget *>(i_spnScan), static_cast<QWidget *>(i_lblFeed),
          static_cast<QWidget *>(i_spnFeedRatio), static_cast<QWidget *>(i_lblFeedRatioUnit),
          static_cast<QWidget *>(i_spnFeed), static_cast<QWidget *>(i_chkFixRatio)})
        i_mprCmp.addComponent(widget);
}

void BasicScalePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    grid->addWidget(i_chkValid, 0, 0, 1, 4, west);
    grid->addWidget(i_lblScan, 1, 0, west);
    grid->addWidget(i_spnScanRatio, 1, 1, west);
    grid->addWidget(i_lblScanRatioUnit, 1, 2, west);
    grid->addWidget(i_spnScan, 1, 3, west);
    grid->addWidget(i_lblFeed, 2, 0, west);
    grid->addWidget(i_spnFeedRatio, 2, 1, west);
    grid->addWidget(i_lblFeedRatioUnit, 2, 2, west);
    grid->addWidget(i_spnFeed, 2, 3, west);
    grid->addWidget(i_chkFixRatio, 3, 1, 1, 3, west);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(4, 1);
}

void BasicScalePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    // The sender's object name selects the handler, so each key compared here must be the one used
    // in _createComponents(). Other names do nothing.
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(CHK_VALID))
            _updateValid();
        else if (name == QLatin1String(SPI_SCAN_RATIO))
            _updateRatioScan();
        else if (name == QLatin1String(SPI_FEED_RATIO))
            _updateRatioFeed();
        else if (name == QLatin1String(SPI_SCAN))
            _updateScaleScan();
        else if (name == QLatin1String(SPI_FEED))
            _updateScaleFeed();
        else if (name == QLatin1String(CHK_FIX_RATIO))
            _updateFixedRatio();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    (void)event;
}

void BasicScalePanel::forceSetTarget(const JobList &jobs)
{
    // The list is kept whole, null entries included, because entry i of each limit list belongs to
    // job i. Dropping a job here would shift the limits of those after it, so the loops below skip
    // unusable jobs instead.
    i_strctEditJob_l = jobs;
}

namespace {

// Exactly one of ratio and length is given, the other being null. The field takes the first entry
// of each list, as it shows the first job, and a missing or empty list leaves that bound as it
// was. The listener rests meanwhile, since a new range may alter the value shown.
void applyScaleLimit(gui::NumberSpinner *ratio, gui::AbLengthSpinnerExPanel *length,
                     const BasicScalePanel::Limits &min, const BasicScalePanel::Limits &max)
{
    if (ratio) {
        ratio->stopListener();
        if (min && !min->isEmpty())
            ratio->setMinimum(min->first());
        if (max && !max->isEmpty())
            ratio->setMaximum(max->first());
        ratio->startListener();
    } else {
        length->stopListener();
        if (min && !min->isEmpty())
            length->setMinimum(min->first());
        if (max && !max->isEmpty())
            length->setMaximum(max->first());
        length->startListener();
    }
}

} // namespace

void BasicScalePanel::forceSetScanRatioLimit(const Limits &min, const Limits &max)
{
    // The whole lists are kept for clamping the other jobs; the field itself uses only the first
    // entries.
    i_mmScanRatioMin_a = min;
    i_mmScanRatioMax_a = max;
    applyScaleLimit(i_spnScanRatio, nullptr, min, max);
}

void BasicScalePanel::forceSetScanLimit(const Limits &min, const Limits &max)
{
    i_mmScanMin_a = min;
    i_mmScanMax_a = max;
    applyScaleLimit(nullptr, i_spnScan, min, max);
}

void BasicScalePanel::forceSetFeedRatioLimit(const Limits &min, const Limits &max)
{
    i_mmFeedRatioMin_a = min;
    i_mmFeedRatioMax_a = max;
    applyScaleLimit(i_spnFeedRatio, nullptr, min, max);
}

void BasicScalePanel::forceSetFeedLimit(const Limits &min, const Limits &max)
{
    i_mmFeedMin_a = min;
    i_mmFeedMax_a = max;
    applyScaleLimit(nullptr, i_spnFeed, min, max);
}

void BasicScalePanel::forceDisp()
{
    _disp();
    _setEnabled();
}

void BasicScalePanel::_disp()
{
    // The listeners stay stopped until all fields are loaded, otherwise setting one field could be
    // taken as input and overwrite the document from half-loaded fields.
    _stopListener();
    const EditJobStructure *job =
        i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first().get();
    if (job && job->getEditParam()) {
        const XmlEdit &edit = *job->getEditParam();
        const DimDouble ratio = _ratioOf(*job);
        i_chkValid->setChecked(edit.getScaling().value_or(false));
        i_spnScanRatio->setValue(ratio.getWidth());
        i_spnFeedRatio->setValue(ratio.getHeight());
        // The lengths come from the document's trimmed size, not from the stored scale, which
        // covers the full page.
        i_spnScan->setLength(edit.calcTrimedScanMm());
        i_spnFeed->setLength(edit.calcTrimedFeedMm());
        i_chkFixRatio->setChecked(edit.getScaleFixedRatio().value_or(false));
    } else {
        i_chkValid->setChecked(false);
        i_spnScanRatio->setValue(std::nullopt);
        i_spnFeedRatio->setValue(std::nullopt);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
        i_chkFixRatio->setChecked(false);
    }
    _startListener();
}

void BasicScalePanel::_setEnabled()
{
    const EditJobStructure *job =
        i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first().get();
    // The check box needs only an edit document, while the other fields also need scaling to be
    // switched on in the first job.
    const bool any = job && job->getEditParam();
    const bool scaling = any && job->getEditParam()->getScaling().value_or(false);
    i_chkValid->setEnabled(any);
    i_spnScanRatio->setEnabled(scaling);
    i_spnFeedRatio->setEnabled(scaling);
    i_spnScan->setEnabled(scaling);
    i_spnFeed->setEnabled(scaling);
    i_chkFixRatio->setEnabled(scaling);
}

void BasicScalePanel::_stopListener()
{
    i_chkValid->stopListener();
    i_spnScanRatio->stopListener();
    i_spnFeedRatio->stopListener();
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
    i_chkFixRatio->stopListener();
}

void BasicScalePanel::_startListener()
{
    i_chkValid->startListener();
    i_spnScanRatio->startListener();
    i_spnFeedRatio->startListener();
    i_spnScan->startListener();
    i_spnFeed->startListener();
    i_chkFixRatio->startListener();
}

// The unscaled page in its turned position, trims included: a 210 by 297 page at 90 degrees gives
// 297 by 210. The job must have an edit document; without spool information the default size is
// used.
DimDouble BasicScalePanel::_getFullScale(const EditJobStructure &job)
{
    DimDouble size = job.getSpoolInfo() ? job.getSpoolInfo()->queryPaperSizeMm() : DimDouble();
    if (scaleRotated(*job.getEditParam()))
        size.exchange();
    return size;
}

DimDouble BasicScalePanel::_getTrimScale(const EditJobStructure &job)
{
    const XmlEdit &edit = *job.getEditParam();
    DimDouble size = job.getSpoolInfo() ? job.getSpoolInfo()->queryPaperSizeMm() : DimDouble();
    // The original trims belong to the unturned page, so they are taken off before the exchange. A
    // 210 by 297 page with 5 trimmed left and right gives 200 by 297, and 297 by 200 at 90
    // degrees.
    size.setWidth(size.getWidth() - (edit.getOrgTrimLeft() + edit.getOrgTrimRight()));
    size.setHeight(size.getHeight() - (edit.getOrgTrimTop() + edit.getOrgTrimBottom()));
    if (scaleRotated(edit))
        size.exchange();
    return size;
}

// Tells whether ratio and size can be converted into each other. A zero or non-finite page size is
// refused because _updateFixedRatio() divides by it, and a ratio of that kind gives no usable
// size.
bool BasicScalePanel::_isScalable(const EditJobStructure &job)
{
    if (!job.getEditParam() || !job.getSpoolInfo())
        return false;
    const DimDouble full = _getFullScale(job);
    const DimDouble ratio = _ratioOf(job);
    const auto usable = [](double v) { return std::isfinite(v) && v != 0.0; };
    return usable(full.getWidth()) && usable(full.getHeight()) && usable(ratio.getWidth()) &&
           usable(ratio.getHeight());
}

// True only when all eight lists are present and have at least one entry per selected job. Callers
// rely on this before they dereference a list or index it with a job's position.
bool BasicScalePanel::_hasLimits() const
{
    const qsizetype count = i_strctEditJob_l.size();
    for (const Limits *limits :
         {&i_mmScanMin_a, &i_mmScanMax_a, &i_mmFeedMin_a, &i_mmFeedMax_a, &i_mmScanRatioMin_a,
          &i_mmScanRatioMax_a, &i_mmFeedRatioMin_a, &i_mmFeedRatioMax_a}) {
        if (!*limits || (*limits)->size() < count)
            return false;
    }
    return true;
}

// Callers take this copy before they change ratio and size and hand it to _writeTrims()
// afterwards, so that the original trims are stored again as they were read before the change.
BasicScalePanel::Trims BasicScalePanel::_readTrims(const EditJobStructure &job)
{
    const XmlEdit &edit = *job.getEditParam();
    return Trims{edit.getOrgTrimTop(), edit.getOrgTrimLeft(), edit.getOrgTrimBottom(),
                 edit.getOrgTrimRight()};
}

void BasicScalePanel::_writeTrims(const EditJobStructure &job, const Trims &trims)
{
    XmlEdit &edit = *job.getEditParam();
    // A negative trim of an older document is stored as none.
    edit.setOrgImageTrimTop(std::max(0.0, trims.top));
    edit.setOrgImageTrimLeft(std::max(0.0, trims.left));
    edit.setOrgImageTrimBottom(std::max(0.0, trims.bottom));
    edit.setOrgImageTrimRight(std::max(0.0, trims.right));
}

// The upper bound is tested last, so it wins if the two bounds cross.
void BasicScalePanel::_clamp(double &value, double lo, double hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

DimDouble BasicScalePanel::_ratioOf(const EditJobStructure &job)
{
    // A document without a stored ratio counts as 100 percent on both axes.
    return job.getEditParam()->getScaleRatio().value_or(DimDouble(c_dScalePercent, c_dScalePercent));
}

DimDouble BasicScalePanel::_scaleOf(const EditJobStructure &job)
{
    return job.getEditParam()->getScale().value_or(DimDouble());
}

void BasicScalePanel::_updateScaleScan()
{
    _updateScale(true);
}

void BasicScalePanel::_updateScaleFeed()
{
    _updateScale(false);
}

// Converts a typed trimmed length of the first job into a percentage for _applyRatio(). It
// compares with the same trimmed length that _disp() shows, so a field that was left unchanged
// writes nothing.
void BasicScalePanel::_updateScale(bool scan)
{
    if (i_strctEditJob_l.isEmpty() || !i_strctEditJob_l.first())
        return;
    const EditJobStructure &job = *i_strctEditJob_l.first();
    if (!job.getEditParam())
        return;
    XmlEdit &edit = *job.getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    if (EditSpinnerUtil::showsLength(spinner,
                                     scan ? edit.calcTrimedScanMm() : edit.calcTrimedFeedMm()))
        return;
    const double typed = spinner.getLength();
    if (!_hasLimits() || !_isScalable(job))
        return;
    const DimDouble trim = _getTrimScale(job);
    const double source = scan ? trim.getWidth() : trim.getHeight();
    // The typed length is divided by this one, so a page whose trims leave nothing over cannot be
    // scaled by length.
    if (!std::isfinite(source) || source <= 0.0)
        return;
    // With a page 210 wide and trims of 5 on both sides, 100 typed against 200 gives 50 percent;
    // _applyRatio() then stores a full width of 105.
    _applyRatio(job, scan, typed / source * c_dScalePercent);
}

void BasicScalePanel::_updateRatioScan()
{
    _updateRatio(true);
}

void BasicScalePanel::_updateRatioFeed()
{
    _updateRatio(false);
}

// The percentage is already in the form that _applyRatio() takes, so only the check against the
// stored ratio and the guards are needed here.
void BasicScalePanel::_updateRatio(bool scan)
{
    if (i_strctEditJob_l.isEmpty() || !i_strctEditJob_l.first())
        return;
    const EditJobStructure &job = *i_strctEditJob_l.first();
    if (!job.getEditParam())
        return;
    gui::NumberSpinner &spinner = scan ? *i_spnScanRatio : *i_spnFeedRatio;
    const DimDouble stored = _ratioOf(job);
    if (EditSpinnerUtil::showsNumber(spinner, scan ? stored.getWidth() : stored.getHeight()))
        return;
    const double r = spinner.getNumber();
    if (!_hasLimits() || !_isScalable(job))
        return;
    _applyRatio(job, scan, r);
}

// Stores r percent for one axis, or for both when the ratio is fixed, and passes it on to the
// selection. The caller must have checked _hasLimits() and _isScalable(), because the lists are
// indexed and the page size is used unchecked.
void BasicScalePanel::_applyRatio(const EditJobStructure &job, bool scan, double r)
{
    XmlEdit &edit = *job.getEditParam();
    const DimDouble full = _getFullScale(job);
    const Trims trims = _readTrims(job);
    DimDouble ratio = _ratioOf(job);
    DimDouble scale = _scaleOf(job);
    const bool fixed = edit.getScaleFixedRatio().value_or(false);
    if (fixed || scan) {
        ratio.setWidth(r);
        // The size follows from the full page: 50 percent of 210 gives 105.
        scale.setWidth(r * full.getWidth() / c_dScalePercent);
    }
    if (fixed || !scan) {
        ratio.setHeight(r);
        scale.setHeight(r * full.getHeight() / c_dScalePercent);
    }
    double v = scale.getWidth(), p = ratio.getWidth();
    // Index 0 is the first job's entry. Size and percentage each have their own limits, and the
    // axis that was not edited is held to its limits too.
    _clamp(v, (*i_mmScanMin_a)[0], (*i_mmScanMax_a)[0]);
    _clamp(p, (*i_mmScanRatioMin_a)[0], (*i_mmScanRatioMax_a)[0]);
    scale.setWidth(v);
    ratio.setWidth(p);
    v = scale.getHeight();
    p = ratio.getHeight();
    _clamp(v, (*i_mmFeedMin_a)[0], (*i_mmFeedMax_a)[0]);
    _clamp(p, (*i_mmFeedRatioMin_a)[0], (*i_mmFeedRatioMax_a)[0]);
    scale.setHeight(v);
    ratio.setHeight(p);
    edit.setScaleRatio(ratio);
    edit.setScale(scale);
    _writeTrims(job, trims);
    // The first job has to be written before this call, because the others take their ratio from
    // its document.
    _setJobsScale();
    i_mdtrBasic->reportChangeScale();
    // The fields are loaded again since clamping, or the fixed ratio, may have changed more than
    // the typed value.
    _disp();
}

// Gives the first job's ratio to the other jobs, each with a size worked out from its own page.
// Percentages are shared rather than lengths, so at 50 percent a page 210 wide becomes 105 and one
// 300 wide becomes 150. The loop starts at 1, the first job being the source.
void BasicScalePanel::_setJobsScale()
{
    const EditJobStructure &first = *i_strctEditJob_l.first();
    const DimDouble ratio0 = _ratioOf(first);
    const std::optional<bool> fixed0 = first.getEditParam()->getScaleFixedRatio();
    for (qsizetype i = 1; i < i_strctEditJob_l.size(); ++i) {
        const EditJobStructure *job = i_strctEditJob_l[i].get();
        if (!job || !job->getEditParam() || _ratioOf(*job) == ratio0 || !_isScalable(*job))
            continue;
        XmlEdit &edit = *job->getEditParam();
        const Trims trims = _readTrims(*job);
        const DimDouble full = _getFullScale(*job);
        edit.setScaleFixedRatio(fixed0);
        DimDouble ratio = ratio0;
        double w = ratio.getWidth(), h = ratio.getHeight();
        // The shared ratio is held to this job's own limits before the size is derived, so a job
        // with a narrower range may end at another percentage than the first.
        _clamp(w, (*i_mmScanRatioMin_a)[i], (*i_mmScanRatioMax_a)[i]);
        _clamp(h, (*i_mmFeedRatioMin_a)[i], (*i_mmFeedRatioMax_a)[i]);
        ratio = DimDouble(w, h);
        double sw = w * full.getWidth() / c_dScalePercent;
        double sh = h * full.getHeight() / c_dScalePercent;
        _clamp(sw, (*i_mmScanMin_a)[i], (*i_mmScanMax_a)[i]);
        _clamp(sh, (*i_mmFeedMin_a)[i], (*i_mmFeedMax_a)[i]);
        edit.setScaleRatio(ratio);
        edit.setScale(DimDouble(sw, sh));
        _writeTrims(*job, trims);
    }
}

void BasicScalePanel::_updateValid()
{
    const bool valid = i_chkValid->isChecked();
    bool changed = false;
    bool reset = false;
    for (const auto &job : i_strctEditJob_l) {
        if (!job || !job->getEditParam())
            continue;
        XmlEdit &edit = *job->getEditParam();
        if (edit.getScaling().value_or(false) == valid)
            continue;
        edit.setScaling(valid);
        changed = true;
        const DimDouble hundred(c_dScalePercent, c_dScalePercent);
        // Switching scaling off also takes the job back to 100 percent and its full page size,
        // with the trims kept. A job already at 100 percent, or one that cannot be scaled, has
        // only its flag changed.
        if (!valid && _ratioOf(*job) != hundred && _isScalable(*job)) {
            const Trims trims = _readTrims(*job);
            edit.setScaleRatio(hundred);
            edit.setScale(_getFullScale(*job));
            _writeTrims(*job, trims);
            reset = true;
        }
    }
    if (changed && reset) {
        i_mdtrBasic->reportChangeScale();
        i_mdtrBasic->reportChangeScaleValid();
        _disp();
    }
    _setEnabled();
}

// Carries the fixed-ratio flag to the selected jobs. When it is switched on, unequal percentages
// are made equal by raising the smaller to the larger, unless the resulting size passes its
// maximum. Switching it off leaves ratio and size alone.
void BasicScalePanel::_updateFixedRatio()
{
    const bool fixed = i_chkFixRatio->isChecked();
    if (!_hasLimits())
        return;
    bool flagChanged = false;
    bool sizeChanged = false;
    for (qsizetype i = 0; i < i_strctEditJob_l.size(); ++i) {
        const EditJobStructure *job = i_strctEditJob_l[i].get();
        if (!job || !job->getEditParam())
            continue;
        XmlEdit &edit = *job->getEditParam();
        if (edit.getScaleFixedRatio().value_or(false) == fixed)
            continue;
        edit.setScaleFixedRatio(fixed);
        flagChanged = true;
        DimDouble ratio = _ratioOf(*job);
        // Only a newly fixed job with two different percentages goes on; the others need no new
        // size.
        if (!fixed || ratio.getWidth() == ratio.getHeight() || !_isScalable(*job))
            continue;
        const Trims trims = _readTrims(*job);
        const DimDouble full = _getFullScale(*job);
        DimDouble scale = _scaleOf(*job);
        // Take 80 by 50 percent on a 200 by 300 page with a feed maximum of 210. Raising the feed
        // to 80 percent gives 240, which is too long, so both axes fall back to 210 / 300 = 70
        // percent and the size becomes 140 by 210.
        if (ratio.getWidth() > ratio.getHeight()) {
            ratio.setHeight(ratio.getWidth());
            scale.setHeight(ratio.getWidth() * full.getHeight() / c_dScalePercent);
            const double max = (*i_mmFeedMax_a)[i];
            if (scale.getHeight() > max) {
                scale.setHeight(max);
                const double r = max / full.getHeight() * c_dScalePercent;
                ratio = DimDouble(r, r);
                scale.setWidth(r * full.getWidth() / c_dScalePercent);
            }
        } else {
            // The same with the axes exchanged: 50 by 80 percent on that page with a scan maximum
            // of 120 would give a width of 160, so both axes become 60 percent and the size 120 by
            // 180.
            ratio.setWidth(ratio.getHeight());
            scale.setWidth(ratio.getHeight() * full.getWidth() / c_dScalePercent);
            const double max = (*i_mmScanMax_a)[i];
            if (scale.getWidth() > max) {
                scale.setWidth(max);
                const double r = max / full.getWidth() * c_dScalePercent;
                ratio = DimDouble(r, r);
                scale.setHeight(r * full.getHeight() / c_dScalePercent);
            }
        }
        edit.setScaleRatio(ratio);
        edit.setScale(scale);
        _writeTrims(*job, trims);
        sizeChanged = true;
    }
    if (flagChanged) {
        i_mdtrBasic->reportChangeFixedRatio();
        if (sizeChanged) {
            i_mdtrBasic->reportChangeScale();
            _disp();
        }
    }
}

// Brings the stored ratios back within the current limits and derives the sizes from them again,
// for instance after the limits have changed. It neither reports to the mediator nor reloads the
// fields, so forceDisp() is needed to show the result.
void BasicScalePanel::forceCrctScale()
{
    if (!_hasLimits())
        return;
    for (qsizetype i = 0; i < i_strctEditJob_l.size(); ++i) {
        const EditJobStructure *job = i_strctEditJob_l[i].get();
        if (!job || !_isScalable(*job))
            continue;
        XmlEdit &edit = *job->getEditParam();
        const Trims trims = _readTrims(*job);
        const DimDouble full = _getFullScale(*job);
        const DimDouble stored = _ratioOf(*job);
        double w = stored.getWidth(), h = stored.getHeight();
        // With a maximum of 200 percent, a stored 250 becomes 200, and a page 210 wide then gets a
        // size of 420.
        _clamp(w, (*i_mmScanRatioMin_a)[i], (*i_mmScanRatioMax_a)[i]);
        _clamp(h, (*i_mmFeedRatioMin_a)[i], (*i_mmFeedRatioMax_a)[i]);
        const DimDouble ratio(w, h);
        const DimDouble scale(w * full.getWidth() / c_dScalePercent,
                              h * full.getHeight() / c_dScalePercent);
        // Equal values are not written back: a document stays as it was when nothing moved.
        if (ratio != stored || scale != _scaleOf(*job)) {
            edit.setScaleRatio(ratio);
            edit.setScale(scale);
            _writeTrims(*job, trims);
        }
    }
}

} // namespace kelp::editor
