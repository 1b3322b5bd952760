// Placement view of one tiled job: every placed tile at its own stored offset, the bound holding
// them all and each tile's offset inside it. Tiles are named by their (column, row) numbers from
// 1. Made by LayoutDir::createLocationTiles; thread and owner as for AbLocation.
#pragma once

#include "jobstore/AbLocation.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <memory>

namespace kelp::jobmodel {
class PositionJob;
class PositionTile;
class XmlEdit;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class LocationTiles : public AbLocation, public virtual kelp::vex::IfVexLocationTiles {
public:
    // Throws std::runtime_error when the layout has no job, the job lacks its RIP information or
    // edit parameters, or a placed tile's RIP information cannot be read.
    explicit LocationTiles(LayoutDir &layoutDir);
    ~LocationTiles() override;

    // A tile number the job does not place answers 0 (or the empty text) and takes no report.
    virtual QList<int> queryTileScans();
    virtual int queryTileRippedScanSize(int dpi, int column, int row);
    virtual int queryTileRippedFeedSize(int dpi, int column, int row);
    // The tile's place inside the bound (dots), known once a bound query ran; 0 before that.
    // The resolution is not used.
    virtual int queryTileOffsetScan(int dpi, int column, int row);
    virtual int queryTileOffsetFeed(int dpi, int column, int row);
    virtual QList<int> queryTileFeeds();
    virtual int queryTileEditedScanSize(int column, int row);
    virtual int queryTileEditedFeedSize(int column, int row);
    virtual QString queryTileCpsiLogFilePath(int column, int row);
    virtual int queryTileCounts();
    virtual qint64 queryTileCmykFileSize(int column, int row);
    virtual QString queryTileCmykFilePath(int column, int row);
    virtual bool queryTileClearPlate(int column, int row);
    // The tile alone, computed afresh on every call, its stored feed offset ignored.
    virtual int queryTileBoundY(int dpiScan, int dpiFeed, int column, int row);
    virtual int queryTileBoundX(int dpiScan, int dpiFeed, int column, int row);
    virtual int queryTileBoundScan(int dpiScan, int dpiFeed, int column, int row);
    virtual int queryTileBoundFeed(int dpiScan, int dpiFeed, int column, int row);
    virtual qint64 queryTileBinaryFileSize(int column, int row);
    virtual QString queryTileBinaryFilePath(int column, int row);
    virtual void notifyTilePrintPlate(int column, int row, int plate, bool printed);
    virtual void notifyTileInkUsed(int column, int row, int ink, int amount);
    virtual void notifyTileEditedScanSize(int column, int row, int width);
    virtual void notifyTileEditedFeedSize(int column, int row, int height);
    virtual void notifyTileCmykFileSize(int column, int row, qint64 size);
    virtual void notifyTileBinaryFileSize(int column, int row, qint64 size);
    virtual JobDir *getJobDir() const;

protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
    void _checkSpecialColorComposition() override;
    virtual bool _checkClearPlate(int column, int row);

    std::shared_ptr<jobmodel::PositionJob> i_posJob;
    QList<QPoint> i_posAbs_v;
    QList<std::shared_ptr<jobmodel::PositionTile>> i_posTile_v;
    std::shared_ptr<JobDir> i_dirJob;
    jobmodel::XmlRip *i_infRip = nullptr;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    QList<QPoint> i_ptTileNm_v;
    QList<jobmodel::XmlRip *> i_infTile_v;

private:
    QRect _getTileBound(int dpiScan, int dpiFeed, int column, int row);
    // The list index of the placed tile, -1 when the job does not place it.
    int _tileIndex(int column, int row) const;
    jobmodel::XmlRip *_tileInfo(int column, int row) const;
};

} // namespace kelp::jobstore
