/*
 * Answers whether a job of the colour method has RIP data and whether it has been printed, by page
 * or by tile. The job-wide checks ask _isTiling first and leave jobs without tiling to the
 * inherited page checks. With tiling, the printed state follows the edit document's print list,
 * the RIP state covers the whole tile division, and the actual-data check follows the layout's
 * first job. Each tile's data test ends in _isExistTileData, which takes the expected file size
 * from the tile's own document. An exception inside these checks goes to the central handler and
 * counts as not printed or no data.
 */
#include "jobstore/ClDirControler.h"

#include "jobstore/DirControlerInstance.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

ClDirControler::ClDirControler()
    : AbEditableDirControler(foundation::MethodLiteral::IDX_COLOR)
{
}

ClDirControler &ClDirControler::getInstance()
{
    return DirControlerInstance<ClDirControler>::get();
}

void ClDirControler::disposeInstance()
{
    DirControlerInstance<ClDirControler>::dispose();
}

// Hands the registry a function that fetches the instance; nothing here constructs the controller.
bool ClDirControler::registerClass()
{
    return DirControlerInstance<ClDirControler>::registerAs(QStringLiteral("ClDirControler"));
}

namespace {


// "{0}_{1,number,##00}_{2,number,##00}" with "Tile".
QString tilePrefix(int scan, int feed)
{
    // Two digits are the minimum width: scan 1 and feed 12 end in "_01_12", while 100 keeps its
    // three digits.
    return QString::fromLatin1(jobmodel::XmlRip::TILE_FILE_NAME)
        + QStringLiteral("_%1_%2")
              .arg(scan, 2, 10, QLatin1Char('0'))
              .arg(feed, 2, 10, QLatin1Char('0'));
}

} // namespace

// The full document is loaded only when the quick look gives no answer; one that cannot be had, or
// that lacks the setting, counts as not tiling. There is no catch here, so callers keep the call
// inside their own try block.
bool ClDirControler::_isTiling(JobDir &dir)
{
    if (!dir.isExistEditParam())
        return false;
    // Listing and status checks ask only for the flag: no need to load the whole document.
    if (const std::optional<bool> tiling = dir.peekEditTiling())
        return *tiling;
    const jobmodel::XmlEdit *edit = dir.getEditParam();
    return edit && edit->getTiling().value_or(false);
}

bool ClDirControler::_isPrinted(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        // Tiling can be on while the edit document is still not available; edit is then null and
        // the page-based check decides.
        const jobmodel::XmlEdit *edit = _isTiling(*dir) ? dir->getEditParam() : nullptr;
        if (!edit)
            return _isPrintedByRipInfo(key);
        const QList<QPoint> tiles = edit->getTilePrintTile().value_or(QList<QPoint>());
        for (const QPoint &tile : tiles) {
            // A tile on the print list may have no document yet; it is skipped and the search goes
            // on.
            if (!dir->isExistTileInfo(tile.x(), tile.y()))
                continue;
            const jobmodel::XmlRip *info = dir->getTileInfo(tile.x(), tile.y());
            // Either time being non-zero marks the tile as printed, and one such tile settles the
            // answer for the whole job. A missing time reads as 0.
            if (info
                && (info->getTimeCmdPrn().value_or(0) != 0
                    || info->getTimeRIPnPrn().value_or(0) != 0))
                return true;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool ClDirControler::_isExistRipData(int page, const QString &key)
{
    // The Orb core's raster is the bin data; its CMYK data is optional.
    return _isExistBinaryData(page, key);
}

bool ClDirControler::_isExistRipData(int scan, int feed, const QString &key)
{
    return _isExistBinaryData(scan, feed, key);
}

bool ClDirControler::isExistRipData(int scan, int feed, const QString &key)
{
    return _isExistRipData(scan, feed, key);
}

bool ClDirControler::_isExistTileData(int scan, int feed, const QString &key,
                                      const char *extension)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        // Asking for a tile document that has no file would make an empty one.
        if (!dir->isExistTileInfo(scan, feed))
            return false;
        const jobmodel::XmlRip *info = dir->getTileInfo(scan, feed);
        // info is dereferenced below, so this call must leave by an exception, which the catch
        // turns into false.
        if (!info)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": tile document unreadable"));
        // Only the binary extension is recognised; any other is measured against the CMYK size, so
        // a third kind of file would need its own branch. A size missing from the document is
        // passed on as 0.
        const bool binary = qstrcmp(extension, jobmodel::XmlRip::BINARY_EXTENSION) == 0;
        const qint64 size = (binary ? info->getBinaryFileSize() : info->getCmykFileSize())
                                .value_or(0);
        result = _isExistRasterFile(*dir, tilePrefix(scan, feed), QString::fromLatin1(extension),
                                    size);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool ClDirControler::_isExistCmykData(int scan, int feed, const QString &key)
{
    return _isExistTileData(scan, feed, key, jobmodel::XmlRip::CMYK_EXTENSION);
}

bool ClDirControler::_isExistBinaryData(int scan, int feed, const QString &key)
{
    return _isExistTileData(scan, feed, key, jobmodel::XmlRip::BINARY_EXTENSION);
}

int ClDirControler::isExistRipData(const QString &key)
{
    int result = JobStatLiteral::IDX_RIPPED_NONE;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlEdit *edit = _isTiling(*dir) ? dir->getEditParam() : nullptr;
        if (!edit)
            return _countPageRipData(key);
        const int scans = edit->queryTileScanDivision();
        const int feeds = edit->queryTileFeedDivision();
        int withData = 0;
        // Tile numbers start at 1. _isExistTileData catches its own failures, so an unreadable
        // tile merely goes uncounted and the loop continues.
        for (int scan = 1; scan <= scans; ++scan) {
            for (int feed = 1; feed <= feeds; ++feed) {
                if (_isExistRipData(scan, feed, key))
                    ++withData;
            }
        }
        // A division of 3 by 2 with data in four tiles passes 4 and 6.
        result = _ripDataState(withData, scans * feeds);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = JobStatLiteral::IDX_RIPPED_NONE;
    }
    return result;
}

// Unlike isExistRipData, this asks only about the tiles the layout places, not the whole division,
// and stops at the first one without data.
bool ClDirControler::isExistActualRipData(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        if (!dir->isExistRipInfo())
            return false;
        if (!_isTiling(*dir))
            return _isExistRippedPagesData(key);
        const std::shared_ptr<LayoutDir> layout = getLayoutDir(dir->getLayoutDir());
        if (!layout)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no layout"));
        const jobmodel::XmlLayout *layoutParam = layout->getLayoutParam();
        if (!layoutParam)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no layout document"));
        const std::shared_ptr<jobmodel::PositionJob> position = layoutParam->getPosition(0);
        if (!position)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": layout without jobs"));
        // A position with no tiles skips the loop and answers true.
        for (int index = 0; index < position->queryTileCounts(); ++index) {
            // A tile number the position cannot give counts as missing data.
            const std::optional<QPoint> tile = position->getTileNumber(index);
            if (!tile || !_isExistRipData(tile->x(), tile->y(), key))
                return false;
        }
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

} // namespace kelp::jobstore
