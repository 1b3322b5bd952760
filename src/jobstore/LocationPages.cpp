/*
 * Answers what a print request asks about the pages of a layout's first job: sizes, margins,
 * copies, file paths and the bound on the media. The constructor fetches the job's handle with its
 * edit and RIP documents; the queries read from these, and the notify methods report results back
 * to the RIP information. For the bound, the edited page size is widened to a block of copies or
 * of nested pages, pages that follow without a form feed are added along the feed, and the result
 * is placed at the job's offset and centred.
 */
#include "jobstore/LocationPages.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "vex/VexCopyPlace.h"

namespace kelp::jobstore {

namespace {

// Division rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows. A divisor of 0 or less
// gives n back, as with one column, and keeps the division by zero away.
int locationPagesCeilDiv(int n, int d)
{
    return d <= 0 ? n : (n + d - 1) / d;
}

} // namespace

LocationPages::LocationPages(LayoutDir &layoutDir) : AbLocation(layoutDir)
{
    FirstJob job = _getFirstJob();
    i_posJob = std::move(job.position);
    i_dirJob = std::move(job.dir);
    i_infRip = job.rip;
    i_prmEdit = job.edit;
    // Comes after the fields are set, since the check reads the edit and RIP documents through
    // them.
    _checkSpecialColorComposition();
}

LocationPages::~LocationPages() = default;

// Without a page list in the RIP information the list is empty, which also turns nesting off.
QList<int> LocationPages::queryPages() { return i_infRip->queryPages().value_or(QList<int>()); }
int LocationPages::queryPageScanCount() { return i_prmEdit->queryPageScanCount(); }
int LocationPages::queryPageRippedScanSize(int dpi) { return i_prmEdit->queryScaleScan(dpi); }
int LocationPages::queryPageRippedFeedSize(int dpi) { return i_prmEdit->queryScaleFeed(dpi); }

int LocationPages::queryPageNest()
{
    // A single page has nothing to be nested with. With the answer 0 it takes the _copyBlock way
    // in _initBound, where its copies are counted.
    return i_prmEdit->queryPageNest() && queryPages().size() > 1 ? 1 : 0;
}

int LocationPages::queryPageMarginScan(int dpi) { return i_prmEdit->queryPageMarginScan(dpi); }
int LocationPages::queryPageMarginFeed(int dpi) { return i_prmEdit->queryPageMarginFeed(dpi); }
int LocationPages::queryPageEditedScanSize() { return i_infRip->queryEditedScanSize(); }
int LocationPages::queryPageEditedFeedSize() { return i_infRip->queryEditedFeedSize(); }
qint64 LocationPages::queryPageCmykFileSize() { return i_infRip->queryCmykFileSize(); }
qint64 LocationPages::queryPageBinaryFileSize() { return i_infRip->queryBinaryFileSize(); }

QString LocationPages::queryPageCmykFilePath(int page)
{
    return _filePath(i_dirJob->getThisDir(), i_infRip->queryCmykFileName(page));
}

QString LocationPages::queryPageBinaryFilePath(int page)
{
    return _filePath(i_dirJob->getThisDir(), i_infRip->queryBinaryFileName(page));
}

QString LocationPages::queryCpsiLogFilePath()
{
    return _filePath(i_dirJob->getThisDir(), i_infRip->queryCpsiLogFileName());
}

bool LocationPages::queryPageClearPlate(int page) { return _checkClearPlate(page); }
bool LocationPages::queryClearPlate() { return _checkClearPlate(); }
// The view holds one job, so there is no offset between jobs to tell; the arguments are not looked
// at.
int LocationPages::queryJobOffsetScan(int, int) { return 0; }
int LocationPages::queryJobOffsetFeed(int, int) { return 0; }
int LocationPages::queryDuplicateCount() { return i_prmEdit->queryDuplicate(); }
int LocationPages::queryDuplicateScanCount() { return i_prmEdit->queryDuplicateScanCount(); }
bool LocationPages::queryDuplicateNest() { return i_prmEdit->queryDuplicateNest(); }
int LocationPages::queryDuplicateIntervalWay() { return i_prmEdit->queryDuplicateIntervalWay(); }
int LocationPages::queryDuplicatePitchScan(int dpi) { return i_prmEdit->queryDuplicatePitchScan(dpi); }
int LocationPages::queryDuplicatePitchFeed(int dpi) { return i_prmEdit->queryDuplicatePitchFeed(dpi); }
int LocationPages::queryDuplicateMarginScan(int dpi)
{
    return i_prmEdit->queryDuplicateMarginScan(dpi);
}
int LocationPages::queryDuplicateMarginFeed(int dpi)
{
    return i_prmEdit->queryDuplicateMarginFeed(dpi);
}

void LocationPages::notifyPagePrintPlate(int page, int plate, bool printed)
{
    // The same lock is held by _checkSpecialColorComposition while it looks for printed clear
    // plates, so a plate is not marked in the middle of that search.
    std::scoped_lock guard(i_oLock);
    i_infRip->notifyPrintPlate(page, plate, printed);
}

void LocationPages::notifyPageEditedScanSize(int width) { i_infRip->notifyEditedScanSize(width); }
void LocationPages::notifyPageEditedFeedSize(int height) { i_infRip->notifyEditedFeedSize(height); }
void LocationPages::notifyPageCmykFileSize(qint64 size) { i_infRip->notifyCmykFileSize(size); }
void LocationPages::notifyPageBinaryFileSize(qint64 size) { i_infRip->notifyBinaryFileSize(size); }
void LocationPages::notifyInkUsed(int ink, int amount) { i_infRip->notifyInkUsed(ink, amount); }
JobDir *LocationPages::getJobDir() const { return i_dirJob.get(); }

QSize LocationPages::_copyBlock(int dpiScan, int dpiFeed)
{
    const int copies = queryDuplicateCount();
    // For a single copy the stored column count is not used, so a count left over from earlier
    // settings cannot widen the block.
    const int cols = copies > 1 ? queryDuplicateScanCount() : 1;
    const int rows = locationPagesCeilDiv(copies, cols);
    const int pw = queryPageEditedScanSize();
    const int ph = queryPageEditedFeedSize();
    // The grid reaches to the far side of its last copy, each copy placed as the print library
    // places it: to the dot where the layout puts it, not a whole-dot step times its number.
    const bool pitch = queryDuplicateIntervalWay() != 0;
    // One distance serves both kinds of interval, and the pitch flag goes along to tell which it
    // is. It is asked for in microns so that rounding to dots comes only after the steps are
    // multiplied: 5 steps of 10.4 dots reach 52, where whole steps of 10 would stop at 50.
    const int scanMicrons = pitch ? queryDuplicatePitchScan(vex::VEX_MICRON_DPI)
                                  : queryDuplicateMarginScan(vex::VEX_MICRON_DPI);
    const int feedMicrons = pitch ? queryDuplicatePitchFeed(vex::VEX_MICRON_DPI)
                                  : queryDuplicateMarginFeed(vex::VEX_MICRON_DPI);
    // The way to the last copy takes one step less than there are copies, and that copy's own size
    // comes on top. 5 copies in 2 columns make 3 rows: 1 step across and 2 along the feed.
    return QSize(pw + vex::vexCopyPlaceDots(cols - 1, pw, pitch, scanMicrons, dpiScan),
                 ph + vex::vexCopyPlaceDots(rows - 1, ph, pitch, feedMicrons, dpiFeed));
}

QRect LocationPages::_copyBound(int dpiScan, int dpiFeed)
{
    // The bound of one page's copies, however many pages the job has. For a job of one page it
    // equals what _initBound gives.
    return _centeringScanBound(
        _getAbsoluteJobRect(dpiScan, dpiFeed, i_posJob->getOffset(), _copyBlock(dpiScan, dpiFeed)),
        dpiScan);
}

QRect LocationPages::_initBound(int dpiScan, int dpiFeed)
{
    const int n = int(queryPages().size());
    const bool nested = queryPageNest() == 1;
    // Nested pages share one block, so the form-feed setting does not matter to them. With a form
    // feed the bound covers the copies of one page; without it, 3 pages with blocks of 800 dots
    // and a margin of 50 take 3 * 800 + 2 * 50 = 2500 dots.
    const bool formFeed = nested ? false : i_prmPrint->querySendFfEveryPage();
    const int pageCols = nested ? queryPageScanCount() : 1;
    // Pages that are not nested stand in one column, so there are as many rows as pages.
    const int pageRows = locationPagesCeilDiv(n, pageCols);
    const int mf = queryPageMarginFeed(dpiFeed);
    QSize block;
    if (nested) {
        const int pw = queryPageEditedScanSize();
        const int ph = queryPageEditedFeedSize();
        // Margins lie only between pages: 2 columns of 1000 dots with a margin of 50 are 2050
        // wide. The copy count does not enter the nested block.
        block = QSize(pw * pageCols + (pageCols - 1) * queryPageMarginScan(dpiScan),
                      ph * pageRows + (pageRows - 1) * mf);
    } else {
        block = _copyBlock(dpiScan, dpiFeed);
    }
    // Without a form feed between pages the copy blocks of the pages follow one another.
    if (!formFeed && !nested)
        block.setHeight(block.height() * pageRows + (pageRows - 1) * mf);
    return _centeringScanBound(_getAbsoluteJobRect(dpiScan, dpiFeed, i_posJob->getOffset(), block),
                               dpiScan);
}

void LocationPages::_checkSpecialColorComposition()
{
    std::scoped_lock guard(i_oLock);
    // No value means there is nothing to check, and the flags stay as _startSpecialColorCheck left
    // them.
    const std::optional<QList<int>> inks = _startSpecialColorCheck();
    if (!inks)
        return;
    // Either the layout's print settings or the job's edit settings are enough to turn over-print
    // on.
    i_bOverPrint = i_prmPrint->querySpecialColorOverPrint() ||
                   i_prmEdit->querySpecialColorComposition();
    i_bClearPrint = i_prmEdit->queryClearComposition();
    // With both flags set already, a search through the plates could change nothing and is left
    // out.
    if (!(i_bOverPrint && i_bClearPrint) && _isAnyClearPlatePrinted(i_infRip, *inks))
        i_bClearPrint = true;
}

bool LocationPages::_checkClearPlate(int page)
{
    // On a model that cannot do the composition the answer is false, whatever plates were printed.
    if (!_isCompositionableModel())
        return false;
    return _isClearPlatePrinted(i_infRip, page, _getSpecialInkCodes());
}

bool LocationPages::_checkClearPlate()
{
    if (!_isCompositionableModel())
        return false;
    // Unlike the form with a page number, one printed clear plate on any page is enough here.
    return _isAnyClearPlatePrinted(i_infRip, _getSpecialInkCodes());
}

} // namespace kelp::jobstore
