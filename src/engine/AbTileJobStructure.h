// The base of every executing tiled job: one job folder whose tiles are rasterised and printed
// one by one. It moves the job's status (waiting for tiles, tiling, and the end), shows a quiet
// information line at each start and end of a tile step, records the step times in the tiles'
// RIP documents and saves them when the job ends successfully or cancelled, removes the job's RIP
// data after a failed or cancelled RIP, and puts a tile header line ahead of each tile's
// progress lines. The kinds differ in the requests they get a header for, the error key they
// show and whether a print step's failure keeps the RIP data.
// Owned as every structure (AbJobStructure); reports and cancels of one job are handled under
// its monitor, one at a time. Lock order: the structure, then the directory controller's table.
#pragma once

#include "engine/AbJobStructure.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QVariantList>

#include <memory>

namespace kelp::jobmodel {
class XmlRip;
}

namespace kelp::jobstore {
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbTileJobStructure : public AbJobStructure {
public:
    static constexpr const char *MSG_TILE_RIP_START = "IJ3_JOB080_TILE_RIP_START";
    static constexpr const char *MSG_TILE_RIP_FINISH = "IJ3_JOB081_TILE_RIP_FINISH";
    static constexpr const char *MSG_TILE_RIP_ERR = "EJ3_JOB082_TILE_RIP_ERR";
    static constexpr const char *MSG_TILE_CMD_START = "IJ4_JOB100_TILE_CMD_START";
    static constexpr const char *MSG_TILE_CMD_FINISH = "IJ4_JOB101_TILE_CMD_FINISH";
    static constexpr const char *MSG_TILE_CMD_ERR = "EJ4_JOB102_TILE_CMD_ERR";
    static constexpr const char *MSG_TILE_RIPNPRN_START = "IJ4_JOB110_TILE_RIPnPRN_START";
    static constexpr const char *MSG_TILE_RIPNPRN_FINISH = "IJ4_JOB111_TILE_RIPnPRN_FINISH";
    static constexpr const char *MSG_TILE_RIPNPRN_ERR = "EJ4_JOB112_TILE_RIPnPRN_ERR";
    static constexpr const char *MSG_ANYWHERE_START = "IJ2_JOB090_TILE_CMD_START";
    static constexpr const char *MSG_ANYWHERE_FINISH = "IJ2_JOB091_TILE_CMD_FINISH";
    static constexpr const char *MSG_ANYWHERE_ERR = "EJ2_JOB092_TILE_CMD_ERR";
    static constexpr const char *MSG_CANCELED = "IJ1_JOB031_CANCELED";
    static constexpr const char *MSG_CANCEL_DETECT = "IJ1_JOB030_CANCEL_DETECT";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";
    // The progress key of a tile's header line; "{0}" the column, "{1}" the row.
    static constexpr const char *TILE_HEADER_KEY = "TileNumber{0}-{1}";

    ~AbTileJobStructure() override;

    // Lists the job as waiting for its tiles, then queues every request with a tile header
    // line ahead of each tile's lines.
    void requestMethods() override;
    // Announces the operator's cancel and cancels the requests; false once the job has ended.
    bool cancelMethods() override;
    // Notes the reporting request (its class picks the end's message), then the base sequence.
    void update(AbMethodRequest &request, const std::optional<int> &result) override;

    const QList<QPoint> &getTileNumbers() const { return i_ptTile_v; }

protected:
    AbTileJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                       std::shared_ptr<jobstore::LayoutDir> layout);

    // Whether the request gets a tile header line ahead of its tile's lines in this kind.
    virtual bool _isTileHeaderRequest(const AbMethodRequest &request) const = 0;
    // The error key of a failure reported by the request; empty: no message. By default the
    // key of the request's class.
    virtual QString _getErrorKey(const AbMethodRequest &request) const;
    // Whether an unsuccessful end reported by the request removes the job's RIP data: not after
    // a print of existing RIP data, and never in the print-only kinds.
    virtual bool _isRipDataRemoved(const AbMethodRequest &request) const;

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;
    bool _cancelMethods() override;
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    void _endJob(int result) override;
    void _beforeQueue(AbMethodRequest &request) override;

    // Saves every tile's RIP document in list order; false at the first that cannot be saved.
    virtual bool _updateRipInfo();
    virtual void _showTileInfo(const char *key, const QPoint &tile);
    virtual void _showJobInfo(const char *key);
    virtual void _showCycleTileInfo(const char *key, const QPoint &tile);
    virtual void _showCycleInfo(const char *key);
    // The print time on the RIP document of every tile of the list.
    virtual void _setTimeAnywherePrint(std::int64_t ms);
    virtual jobmodel::XmlRip *_getTileInfo(const QPoint &tile);
    virtual void _changeJobStatus(int status);
    virtual void _addJob();

    // Start and finish handlers by request class, the same in every kind that has the request.
    void _startTileRip(AbMethodRequest &request);
    void _finishTileRip(AbMethodRequest &request);
    void _startTileRipPrint(AbMethodRequest &request);
    void _finishTileRipPrint(AbMethodRequest &request);
    void _startTilePrint(AbMethodRequest &request);
    void _finishTilePrint(AbMethodRequest &request);
    void _startTileAnywherePrint(AbMethodRequest &request);
    void _finishTileAnywherePrint(AbMethodRequest &request);
    // The request after this one in the chain is of the same tile.
    bool _isNextOfSameTile(const AbMethodRequest &request) const;
    // The tile a request works on; none for a request of all tiles.
    virtual std::optional<QPoint> _getTileOf(const AbMethodRequest &request) const;

    // Null once the structure is disposed.
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    int i_idxMethod = 0;
    jobstore::AbEditableDirControler *i_ctlrDir = nullptr;
    QList<QPoint> i_ptTile_v;
    // The pass shown in the pass messages, from 1.
    int i_cntCycle = 1;

private:
    void _show(const char *key, const QVariantList &arguments);
    QString _inputFileName() const;

    QString i_sSubDir;
    QString i_sInputName;
    // The request whose report is being handled (inside update only).
    AbMethodRequest *i_reqReporting = nullptr;
    bool i_bHeaderSeen = false;
    QPoint i_ptHeader;
};

} // namespace kelp::engine
