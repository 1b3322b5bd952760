#include "jobstore/LocationTiles.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "foundation/values/PtDouble.h"

#include <stdexcept>

namespace kelp::jobstore {

LocationTiles::LocationTiles(LayoutDir &layoutDir) : AbLocation(layoutDir)
{
    FirstJob job = _getFirstJob();
    i_posJob = std::move(job.position);
    i_dirJob = std::move(job.dir);
    i_infRip = job.rip;
    i_prmEdit = job.edit;
    i_posTile_v = i_posJob->getPositions().value_or(jobmodel::PositionJob::TileList());
    for (int index = 0; index < queryTileCounts(); ++index) {
        const QPoint number = i_posJob->getTileNumber(index).value_or(QPoint());
        jobmodel::XmlRip *tile = i_dirJob->getTileInfo(number.x(), number.y());
        if (tile == nullptr)
            throw std::runtime_error("unreadable tile information in " +
                                     i_dirJob->getThisDir().toStdString());
        i_ptTileNm_v.append(number);
        i_infTile_v.append(tile);
    }
    _checkSpecialColorComposition();
}

LocationTiles::~LocationTiles() = default;

int LocationTiles::queryTileCounts() { return i_posJob->queryTileCounts(); }

int LocationTiles::_tileIndex(int column, int row) const
{
    const int index = i_posJob->getTileIndex(column, row);
    return index >= 0 && index < i_infTile_v.size() ? index : -1;
}

jobmodel::XmlRip *LocationTiles::_tileInfo(int column, int row) const
{
    const int index = _tileIndex(column, row);
    return index < 0 ? nullptr : i_infTile_v[index];
}

QList<int> LocationTiles::queryTileScans()
{
    QList<int> columns;
    for (const QPoint &number : i_ptTileNm_v)
        columns.append(number.x());
    return columns;
}

QList<int> LocationTiles::queryTileFeeds()
{
    QList<int> rows;
    for (const QPoint &number : i_ptTileNm_v)
        rows.append(number.y());
    return rows;
}

int LocationTiles::queryTileRippedScanSize(int dpi, int column, int row)
{
    return i_prmEdit->queryTileScanSize(column - 1, row - 1, dpi);
}

int LocationTiles::queryTileRippedFeedSize(int dpi, int column, int row)
{
    return i_prmEdit->queryTileFeedSize(column - 1, row - 1, dpi);
}

int LocationTiles::queryTileOffsetScan(int, int column, int row)
{
    std::scoped_lock guard(i_oLock);
    const int index = _tileIndex(column, row);
    return index >= 0 && index < i_posAbs_v.size() ? i_posAbs_v[index].x() : 0;
}

int LocationTiles::queryTileOffsetFeed(int, int column, int row)
{
    std::scoped_lock guard(i_oLock);
    const int index = _tileIndex(column, row);
    return index >= 0 && index < i_posAbs_v.size() ? i_posAbs_v[index].y() : 0;
}

int LocationTiles::queryTileEditedScanSize(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? tile->queryEditedScanSize() : 0;
}

int LocationTiles::queryTileEditedFeedSize(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? tile->queryEditedFeedSize() : 0;
}

qint64 LocationTiles::queryTileCmykFileSize(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? tile->queryCmykFileSize() : 0;
}

qint64 LocationTiles::queryTileBinaryFileSize(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? tile->queryBinaryFileSize() : 0;
}

QString LocationTiles::queryTileCmykFilePath(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? _filePath(i_dirJob->getThisDir(), tile->queryTileCmykFileName()) : QString();
}

QString LocationTiles::queryTileBinaryFilePath(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? _filePath(i_dirJob->getThisDir(), tile->queryTileBinaryFileName()) : QString();
}

QString LocationTiles::queryTileCpsiLogFilePath(int column, int row)
{
    const jobmodel::XmlRip *tile = _tileInfo(column, row);
    return tile ? _filePath(i_dirJob->getThisDir(), tile->queryCpsiLogFileName()) : QString();
}

bool LocationTiles::queryTileClearPlate(int column, int row)
{
    return _checkClearPlate(column, row);
}

int LocationTiles::queryTileBoundY(int dpiScan, int dpiFeed, int column, int row)
{
    return _getTileBound(dpiScan, dpiFeed, column, row).y();
}

int LocationTiles::queryTileBoundX(int dpiScan, int dpiFeed, int column, int row)
{
    return _getTileBound(dpiScan, dpiFeed, column, row).x();
}

int LocationTiles::queryTileBoundScan(int dpiScan, int dpiFeed, int column, int row)
{
    return _getTileBound(dpiScan, dpiFeed, column, row).width();
}

int LocationTiles::queryTileBoundFeed(int dpiScan, int dpiFeed, int column, int row)
{
    return _getTileBound(dpiScan, dpiFeed, column, row).height();
}

void LocationTiles::notifyTilePrintPlate(int column, int row, int plate, bool printed)
{
    std::scoped_lock guard(i_oLock);
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyPrintPlate(1, plate, printed);
}

void LocationTiles::notifyTileInkUsed(int column, int row, int ink, int amount)
{
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyInkUsed(ink, amount);
}

void LocationTiles::notifyTileEditedScanSize(int column, int row, int width)
{
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyEditedScanSize(width);
}

void LocationTiles::notifyTileEditedFeedSize(int column, int row, int height)
{
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyEditedFeedSize(height);
}

void LocationTiles::notifyTileCmykFileSize(int column, int row, qint64 size)
{
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyCmykFileSize(size);
}

void LocationTiles::notifyTileBinaryFileSize(int column, int row, qint64 size)
{
    if (jobmodel::XmlRip *tile = _tileInfo(column, row))
        tile->notifyBinaryFileSize(size);
}

JobDir *LocationTiles::getJobDir() const { return i_dirJob.get(); }

QRect LocationTiles::_initBound(int dpiScan, int dpiFeed)
{
    QList<QRect> items;
    for (qsizetype i = 0; i < i_infTile_v.size(); ++i) {
        const auto tile = i < i_posTile_v.size() ? i_posTile_v[i] : nullptr;
        items.append(_getAbsoluteJobRect(dpiScan, dpiFeed,
                                         tile ? tile->getOffset() : std::nullopt,
                                         i_infTile_v[i]->getEditedSize().value_or(QSize())));
    }
    return _unionBound(items, i_posAbs_v, dpiScan);
}

QRect LocationTiles::_getTileBound(int dpiScan, int dpiFeed, int column, int row)
{
    const int index = _tileIndex(column, row);
    if (index < 0)
        return QRect();
    const auto tile = index < i_posTile_v.size() ? i_posTile_v[index] : nullptr;
    // Each tile prints from the feed origin: its stored feed offset places it only in the
    // layout, so a copy with the feed coordinate cleared is used and the stored one stays.
    std::optional<foundation::PtDouble> offset = tile ? tile->getOffset() : std::nullopt;
    if (offset)
        offset->setY(0.0);
    QRect r = _getAbsoluteJobRect(dpiScan, dpiFeed, offset,
                                  i_infTile_v[index]->getEditedSize().value_or(QSize()));
    return _centeringScanBound(r, dpiScan);
}

void LocationTiles::_checkSpecialColorComposition()
{
    std::scoped_lock guard(i_oLock);
    const std::optional<QList<int>> inks = _startSpecialColorCheck();
    if (!inks)
        return;
    i_bOverPrint =
        i_prmPrint->querySpecialColorOverPrint() || i_prmEdit->querySpecialColorComposition();
    i_bClearPrint = i_prmEdit->queryClearComposition();
    if (i_bOverPrint && i_bClearPrint)
        return;
    for (const jobmodel::XmlRip *tile : std::as_const(i_infTile_v))
        if (_isClearPlatePrinted(tile, 1, *inks)) {
            i_bClearPrint = true;
            break;
        }
}

bool LocationTiles::_checkClearPlate(int column, int row)
{
    if (!_isCompositionableModel())
        return false;
    return _isClearPlatePrinted(_tileInfo(column, row), 1, _getSpecialInkCodes());
}

} // namespace kelp::jobstore
