// "VexCmdPrn7": sends a job's print data to the printer through its output port. The print
// operations walk a placement view of the layout (bound, clip, pages, copies, jobs, tiles),
// read the halftoned raster files it names, compose the printer data of the sheet and send it;
// vqxPrint sends a ready printer-command file unchanged. The printer-data format is described
// in platform/vex/VexCmdPrn7/README.md.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"
#include "vex/VexPrnStat7.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace kelp::vex {

// What the print library reads of the port settings besides the port code and the settings
// values: where a command file goes. For the file port that is its output file; for the ports
// that can divert their data into a dump file, the dump file, used while queryVqxFileOutput is
// true.
class IfVexPrintPort : public IfVexPortSettings {
public:
    ~IfVexPrintPort() override = default;
    virtual QString queryVqxFilePath() const { return QString(); }
    virtual bool queryVqxFileOutput() const { return false; }
};

// A ready printer-command file ("VqxInfo.xml" of a printer-command job).
class IfVexVqx {
public:
    virtual ~IfVexVqx() = default;
    virtual QString queryVqxFilePath() const = 0;
    virtual qint64 queryVqxFileSize() const = 0;
};

// The placement views: lengths in printer dots at the resolutions passed with each call.
class IfVexLocation {
public:
    virtual ~IfVexLocation() = default;
    virtual bool queryOverPrint() = 0;
    virtual QString queryLayoutWorkDir() const = 0;
    virtual int queryClipY(int dpi) const = 0;
    virtual int queryClipX(int dpi) const = 0;
    virtual int queryClipScan(int dpi) const = 0;
    // -1 for an unlimited roll.
    virtual int queryClipFeed(int dpi) const = 0;
    virtual bool queryClearPrint() = 0;
    virtual int queryBoundY(int dpiScan, int dpiFeed) = 0;
    virtual int queryBoundX(int dpiScan, int dpiFeed) = 0;
    virtual int queryBoundScan(int dpiScan, int dpiFeed) = 0;
    virtual int queryBoundFeed(int dpiScan, int dpiFeed) = 0;
    // Whether the operator let the print area cut this layout: an item only partly inside the
    // area then prints cut (the cut logged) instead of failing the print.
    virtual bool queryClipAccepted() { return false; }
    // A print library's log line for the layout's print log, where every print of the layout
    // logs, also the print of a RIP and print. false: the view keeps no log, and the caller
    // logs the line as its own.
    virtual bool notifyPrintLog(int, const QString &, const QString &, int) { return false; }
};

// One job printed page by page, each page in a grid of copies.
class IfVexLocationPages : public virtual IfVexLocation {
public:
    virtual QList<int> queryPages() = 0;
    virtual int queryPageScanCount() = 0;
    virtual int queryPageRippedScanSize(int dpi) = 0;
    virtual int queryPageRippedFeedSize(int dpi) = 0;
    virtual int queryPageNest() = 0;
    virtual int queryPageMarginScan(int dpi) = 0;
    virtual int queryPageMarginFeed(int dpi) = 0;
    virtual int queryPageEditedScanSize() = 0;
    virtual int queryPageEditedFeedSize() = 0;
    virtual qint64 queryPageCmykFileSize() = 0;
    virtual QString queryPageCmykFilePath(int page) = 0;
    virtual bool queryPageClearPlate(int page) = 0;
    virtual qint64 queryPageBinaryFileSize() = 0;
    virtual QString queryPageBinaryFilePath(int page) = 0;
    virtual int queryJobOffsetScan(int dpi, int index) = 0;
    virtual int queryJobOffsetFeed(int dpi, int index) = 0;
    virtual int queryDuplicateScanCount() = 0;
    virtual int queryDuplicatePitchScan(int dpi) = 0;
    virtual int queryDuplicatePitchFeed(int dpi) = 0;
    virtual bool queryDuplicateNest() = 0;
    virtual int queryDuplicateMarginScan(int dpi) = 0;
    virtual int queryDuplicateMarginFeed(int dpi) = 0;
    virtual int queryDuplicateIntervalWay() = 0;
    virtual int queryDuplicateCount() = 0;
    virtual QString queryCpsiLogFilePath() = 0;
    virtual bool queryClearPlate() = 0;
    virtual void notifyPagePrintPlate(int page, int plate, bool printed) = 0;
    virtual void notifyPageEditedScanSize(int width) = 0;
    virtual void notifyPageEditedFeedSize(int height) = 0;
    virtual void notifyPageCmykFileSize(qint64 size) = 0;
    virtual void notifyPageBinaryFileSize(qint64 size) = 0;
    virtual void notifyInkUsed(int ink, int amount) = 0;
};

// A paneled job: seals in a grid, or panels cut from the page.
class IfVexLocationPanel : public virtual IfVexLocationPages {
public:
    virtual int querySealScanCounts() = 0;
    virtual bool querySealReferenceLine() = 0;
    virtual int querySealMarginScan(int dpi) = 0;
    virtual int querySealMarginFeed(int dpi) = 0;
    virtual int querySealCounts() = 0;
    virtual int queryPaneling() = 0;
    virtual int queryPanelSizeWay() = 0;
    virtual int queryPanelScanSize(int dpi) = 0;
    virtual int queryPanelScanCounts() = 0;
    virtual int queryPanelOffsetMother() = 0;
    virtual int queryPanelOffsetChild() = 0;
    virtual int queryPanelFeedSize(int dpi) = 0;
    virtual int queryPanelFeedCounts() = 0;
};

// The jobs of a group, each at its own offset inside the bound (index from 0).
class IfVexLocationJobs : public virtual IfVexLocation {
public:
    virtual int queryZOrder(int index) = 0;
    virtual int queryJobOffsetScan(int dpi, int index) = 0;
    virtual int queryJobOffsetFeed(int dpi, int index) = 0;
    virtual int queryJobEditedScanSize(int index) = 0;
    virtual int queryJobEditedFeedSize(int index) = 0;
    virtual int queryJobCounts() = 0;
    virtual bool queryJobClearPlate(int index) = 0;
    virtual qint64 queryJobBinaryFileSize(int index) = 0;
    virtual QString queryJobBinaryFilePath(int index) = 0;
};

// The placed tiles of one tiled job, named by (column, row) from 1.
class IfVexLocationTiles : public virtual IfVexLocation {
public:
    virtual QList<int> queryTileScans() = 0;
    virtual int queryTileRippedScanSize(int dpi, int column, int row) = 0;
    virtual int queryTileRippedFeedSize(int dpi, int column, int row) = 0;
    virtual int queryTileOffsetScan(int dpi, int column, int row) = 0;
    virtual int queryTileOffsetFeed(int dpi, int column, int row) = 0;
    virtual QList<int> queryTileFeeds() = 0;
    virtual int queryTileEditedScanSize(int column, int row) = 0;
    virtual int queryTileEditedFeedSize(int column, int row) = 0;
    virtual QString queryTileCpsiLogFilePath(int column, int row) = 0;
    virtual int queryTileCounts() = 0;
    virtual qint64 queryTileCmykFileSize(int column, int row) = 0;
    virtual QString queryTileCmykFilePath(int column, int row) = 0;
    virtual bool queryTileClearPlate(int column, int row) = 0;
    virtual int queryTileBoundY(int dpiScan, int dpiFeed, int column, int row) = 0;
    virtual int queryTileBoundX(int dpiScan, int dpiFeed, int column, int row) = 0;
    virtual int queryTileBoundScan(int dpiScan, int dpiFeed, int column, int row) = 0;
    virtual int queryTileBoundFeed(int dpiScan, int dpiFeed, int column, int row) = 0;
    virtual qint64 queryTileBinaryFileSize(int column, int row) = 0;
    virtual QString queryTileBinaryFilePath(int column, int row) = 0;
    virtual void notifyTilePrintPlate(int column, int row, int plate, bool printed) = 0;
    virtual void notifyTileInkUsed(int column, int row, int ink, int amount) = 0;
    virtual void notifyTileEditedScanSize(int column, int row, int width) = 0;
    virtual void notifyTileEditedFeedSize(int column, int row, int height) = 0;
    virtual void notifyTileCmykFileSize(int column, int row, qint64 size) = 0;
    virtual void notifyTileBinaryFileSize(int column, int row, qint64 size) = 0;
};

// The printer-data stream (see the README): a header, sheets, bands of raster rows, an end.
inline constexpr char VEX_PRN_MAGIC[9] = "KELPPRN1";
inline constexpr int VEX_PRN_HEADER_SIZE = 32;
inline constexpr quint32 VEX_PRN_TAG_SHEET = 0x54454853;  // "SHET"
inline constexpr quint32 VEX_PRN_TAG_BAND = 0x444e4142;   // "BAND"
inline constexpr quint32 VEX_PRN_TAG_END = 0x21444e45;    // "END!"
// The job record: what the printer is told about the job before its first sheet (format 2 on;
// format 1 streams have none).
inline constexpr quint32 VEX_PRN_TAG_JOB = 0x50424f4a;    // "JOBP"
inline constexpr int VEX_PRN_FORMAT = 2;
inline constexpr int VEX_PRN_SHEET_SIZE = 24;
inline constexpr int VEX_PRN_BAND_SIZE = 48;
inline constexpr int VEX_PRN_END_SIZE = 16;
// How a band meets what earlier bands laid: it covers them (the area under it is cleared
// first), or it lays its ink over them (layer printing).
inline constexpr int VEX_PRN_COVER = 0;
inline constexpr int VEX_PRN_LAYER = 1;
// The phase reported through notifyProgress while data is sent.
inline constexpr int VEX_PRN_PHASE_SEND = 5;

// The job record's text (after its tag and size): one "key=value" line per value, in the order
// written. Lines without "=" are skipped.
inline QList<QPair<QString, QString>> vexParseJobRecord(const QByteArray &text)
{
    QList<QPair<QString, QString>> values;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.append({line.left(eq), line.mid(eq + 1)});
    }
    return values;
}

class IfVexCmdPrn7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexCmdPrn7";

    // Every operation returns VEX_SUCCESS, VEX_FAILED (after notifyError) or VEX_CANCEL.
    virtual int tilePrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                          IfVexLocationTiles &tiles, IfVexPrintPort &port, int column,
                          int row) = 0;
    virtual int tileAnywherePrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                                  IfVexLocationTiles &tiles, IfVexPrintPort &port) = 0;
    virtual int ripPagesPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                              IfVexLocationPages &pages, IfVexPrintPort &port) = 0;
    virtual int panelPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                           IfVexLocationPanel &panel, IfVexPrintPort &port) = 0;
    virtual int pageLayerPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                               IfVexLocationPages &pages, IfVexPrintPort &port) = 0;
    virtual int vqxPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexVqx &vqx,
                         IfVexPrintPort &port) = 0;
    virtual int jobLayerPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                              IfVexLocationJobs &jobs, IfVexPrintPort &port) = 0;
    virtual int colorPagesPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                                IfVexLocationPages &pages, IfVexPrintPort &port) = 0;
    virtual int appPagesPrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                              IfVexLocationPages &pages, IfVexPrintPort &port) = 0;
    virtual int anywherePrint(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                              IfVexLocationJobs &jobs, IfVexPrintPort &port) = 0;
};

} // namespace kelp::vex
