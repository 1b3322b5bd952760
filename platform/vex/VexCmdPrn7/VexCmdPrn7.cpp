// Stand-in of the print library: walks the placement view of a layout, composes the sheets of
// printer data from the halftoned raster files the view names, and sends them through the output
// port (CmdPrnOutput). The printer-data format and the port rules are in README.md.
#include "CmdPrnJob.h"
#include "CmdPrnOutput.h"
#include "CmdPrnSheet.h"

#include "vex/VexCmdPrn7.h"
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexCopyPlace.h"
#include "vex/VexFormFeed.h"
#include "vex/VexPrintRanges.h"
#include "vex/VexPrinterSim.h"
#include "vex/VexRaster.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexCmdPrn7");
// The print resolution when the device profile gives none.
constexpr int DEFAULT_DPI = 360;
// An unlimited roll: the clip reaches this far along the feed.
constexpr int UNLIMITED_FEED = INT_MAX / 4;

struct Dpi {
    int iScan = DEFAULT_DPI;
    int iFeed = DEFAULT_DPI;
};

Dpi dpiOf(const IfVexPrint &print)
{
    Dpi dpi;
    if (int v = print.queryIntegerDeviceProfileAttribute(QStringLiteral("ScanResolution")); v > 0)
        dpi.iScan = v;
    if (int v = print.queryIntegerDeviceProfileAttribute(QStringLiteral("FeedResolution")); v > 0)
        dpi.iFeed = v;
    return dpi;
}

QRect clipOf(IfVexLocation &view, const Dpi &dpi)
{
    const int feed = view.queryClipFeed(dpi.iFeed);
    return QRect(view.queryClipX(dpi.iScan), view.queryClipY(dpi.iFeed),
                 view.queryClipScan(dpi.iScan), feed < 0 ? UNLIMITED_FEED : feed);
}

QRect boundOf(IfVexLocation &view, const Dpi &dpi)
{
    return QRect(view.queryBoundX(dpi.iScan, dpi.iFeed), view.queryBoundY(dpi.iScan, dpi.iFeed),
                 view.queryBoundScan(dpi.iScan, dpi.iFeed),
                 view.queryBoundFeed(dpi.iScan, dpi.iFeed));
}

// The cells of a copy grid of one page, relative to the grid's corner, each copy where the
// layout puts it to the dot (vexCopyPlaceDots).
QList<QPoint> copyCells(IfVexLocationPages &view, const Dpi &dpi, int pw, int ph, int &height)
{
    const int copies = std::max(1, view.queryDuplicateCount());
    const int cols = copies > 1 ? std::max(1, view.queryDuplicateScanCount()) : 1;
    const int rows = (copies + cols - 1) / cols;
    const bool pitch = view.queryDuplicateIntervalWay() != 0;
    const int scanMicrons = pitch ? view.queryDuplicatePitchScan(VEX_MICRON_DPI)
                                  : view.queryDuplicateMarginScan(VEX_MICRON_DPI);
    const int feedMicrons = pitch ? view.queryDuplicatePitchFeed(VEX_MICRON_DPI)
                                  : view.queryDuplicateMarginFeed(VEX_MICRON_DPI);
    height = ph + vexCopyPlaceDots(rows - 1, ph, pitch, feedMicrons, dpi.iFeed);
    QList<QPoint> cells;
    for (int j = 0; j < copies; ++j)
        cells.append(QPoint(vexCopyPlaceDots(j % cols, pw, pitch, scanMicrons, dpi.iScan),
                            vexCopyPlaceDots(j / cols, ph, pitch, feedMicrons, dpi.iFeed)));
    return cells;
}

CmdPrnItem itemAt(const QString &path, const QPoint &at, int page, int mode = VEX_PRN_COVER,
                  const QString &name = QString())
{
    CmdPrnItem item;
    item.sPath = path;
    item.ptAt = at;
    item.iPage = page;
    item.iMode = mode;
    item.sName = name;
    return item;
}

enum class PagesKind { Pages, Layers, RipPlates };

// The longest print along the feed, from the top of its first page to the foot of its last: the
// longest length a document holds.
constexpr double MAX_PRINT_LENGTH_MM = VEX_MAX_LENGTH_MM;

// The blank media between two form-fed pages, as the layout places them (vexFormFeedGapMm).
// Summed in millimetres, then cut to whole dots once; a gap no print could hold answers past any
// length.
qint64 formFeedGap(const IfVexPrint &print, const Dpi &dpi)
{
    // Margins are asked in dots of 1000 a millimetre, which keeps them exact to a micrometre.
    constexpr int MICRO_DPI = 25400;
    const double mm = vexFormFeedGapMm(
        print.queryBeforeMargin(MICRO_DPI) / 1000.0, print.queryAfterMargin(MICRO_DPI) / 1000.0,
        print.queryModelBooleanAttribute(QLatin1String(VEX_ATTR_AFTER_FEED)),
        print.queryAfterFeed(), print.queryModelDoubleAttribute(QLatin1String(VEX_ATTR_FF_MARGIN)));
    const double dots = mm * dpi.iFeed / 25.4;
    constexpr double FAR = 1e15;
    return std::isfinite(dots) ? qint64(std::clamp(dots, -FAR, FAR)) : qint64(FAR);
}

// The sheets of the pages; none, with tooLong naming the length, when the pages reach past what
// a print may be along the feed.
QList<CmdPrnSheet> pagesSheets(IfVexLocationPages &view, IfVexPrint &print, const Dpi &dpi,
                               PagesKind kind, QString &tooLong)
{
    const QRect bound = boundOf(view, dpi);
    const QRect sheetRect = bound & clipOf(view, dpi);
    // A layered print asks the view again whether the special colour and clear layers print:
    // the RIP just before may have laid a clear plate (a replaced clear ink) the view's layers
    // did not know of.
    if (kind == PagesKind::Layers) {
        view.queryOverPrint();
        view.queryClearPrint();
    }
    const QList<int> pages = view.queryPages();
    const int pw = view.queryPageEditedScanSize();
    const int ph = view.queryPageEditedFeedSize();
    int blockHeight = 0;
    const QList<QPoint> cells = copyCells(view, dpi, pw, ph, blockHeight);
    const QPoint origin = bound.topLeft()
        + QPoint(view.queryJobOffsetScan(dpi.iScan, 0), view.queryJobOffsetFeed(dpi.iFeed, 0));
    QList<CmdPrnSheet> sheets;
    auto newSheet = [&sheets, &sheetRect, &bound]() -> CmdPrnSheet & {
        sheets.append(CmdPrnSheet{sheetRect, {}, bound});
        return sheets.last();
    };

    // What prints at a page's place: the page's raster, or for a RIP-separated print the plate
    // of that number (1 cyan ... 4 black) of the ripped page, in black. The plates are laid out
    // as pages are, where the job editor draws them.
    const auto pageItem = [&view, kind](int page, const QPoint &at) {
        if (kind != PagesKind::RipPlates)
            return itemAt(view.queryPageBinaryFilePath(page), at, page, VEX_PRN_COVER,
                          QStringLiteral("page %1").arg(page));
        CmdPrnItem item = itemAt(view.queryPageBinaryFilePath(1), at, 1, VEX_PRN_COVER,
                                 QStringLiteral("plate %1").arg(page));
        item.iPlane = page - 1;
        return item;
    };
    if (kind == PagesKind::Layers) {
        // The layers are plates of the job's one page (a layered RIP renders the first page
        // only), so the operator reads them as that page: "page 1, layer 2".
        CmdPrnSheet &sheet = newSheet();
        for (int i = 0; i < pages.size(); ++i) {
            for (const QPoint &cell : cells)
                sheet.items.append(itemAt(view.queryPageBinaryFilePath(pages[i]), origin + cell,
                                          pages[i], i == 0 ? VEX_PRN_COVER : VEX_PRN_LAYER,
                                          QStringLiteral("page 1, layer %1").arg(pages[i])));
        }
        return sheets;
    }
    if (view.queryPageNest() == 1) {
        // Nested pages share one grid; the grid is printed once.
        const int cols = std::max(1, view.queryPageScanCount());
        const int ms = view.queryPageMarginScan(dpi.iScan);
        const int mf = view.queryPageMarginFeed(dpi.iFeed);
        CmdPrnSheet &sheet = newSheet();
        for (int i = 0; i < pages.size(); ++i)
            sheet.items.append(
                pageItem(pages[i], origin + QPoint((i % cols) * (pw + ms), (i / cols) * (ph + mf))));
        return sheets;
    }
    const bool formFeed = print.querySendFfEveryPage();
    const qint64 gap = formFeed ? formFeedGap(print, dpi) : view.queryPageMarginFeed(dpi.iFeed);
    // Each page lies this far along the feed below the one before it. Worked out in 64 bits: a
    // print longer than media can be is refused, naming its length, instead of its later pages
    // wrapping round past the last dot to before the first.
    const qint64 step = blockHeight + gap;
    const double last = double(step) * std::max<qsizetype>(0, pages.size() - 1);
    const double length = last + blockHeight;
    const double lengthMm = length * 25.4 / dpi.iFeed;
    double foot = origin.y() + length;
    double top = origin.y() + std::min(0.0, last);
    if (formFeed) {
        foot = std::max({foot, double(sheetRect.y()) + sheetRect.height() + last,
                         double(bound.y()) + bound.height() + last});
        top = std::min({top, sheetRect.y() + std::min(0.0, last), bound.y() + std::min(0.0, last)});
    }
    if (lengthMm > MAX_PRINT_LENGTH_MM || foot > INT_MAX || top < INT_MIN) {
        tooLong = QStringLiteral("print length %1 mm (at most %2 mm)")
                      .arg(QString::number(lengthMm, 'f', 2))
                      .arg(MAX_PRINT_LENGTH_MM, 0, 'f', 0);
        return {};
    }
    for (int i = 0; i < pages.size(); ++i) {
        const int down = int(step * i);
        const QPoint pageAt = origin + QPoint(0, down);
        if (formFeed) {
            // Each page is a sheet of its own, fed on by the page before it and the blank
            // between them, as the layout places the pages.
            sheets.append(
                CmdPrnSheet{sheetRect.translated(0, down), {}, bound.translated(0, down)});
        } else if (sheets.isEmpty()) {
            newSheet();
        }
        CmdPrnSheet &sheet = sheets.last();
        for (const QPoint &cell : cells)
            sheet.items.append(pageItem(pages[i], pageAt + cell));
    }
    return sheets;
}

QList<CmdPrnSheet> panelSheets(IfVexLocationPanel &view, const Dpi &dpi)
{
    const QRect bound = boundOf(view, dpi);
    CmdPrnSheet sheet{bound & clipOf(view, dpi), {}, bound};
    const QString path = view.queryPageBinaryFilePath(1);
    const int pw = view.queryPageEditedScanSize();
    const int ph = view.queryPageEditedFeedSize();
    QList<QPoint> cells;
    if (view.queryPaneling() == 4) {
        const int n = std::max(0, view.querySealCounts());
        int cols = std::max(1, view.querySealScanCounts());
        if (n <= cols)
            cols = std::max(1, n);
        const int stepScan = pw + view.querySealMarginScan(dpi.iScan);
        const int stepFeed = ph + view.querySealMarginFeed(dpi.iFeed);
        for (int k = 0; k < n; ++k)
            cells.append(QPoint((k % cols) * stepScan, (k / cols) * stepFeed));
    } else if (view.queryPanelSizeWay() == 1) {
        for (int r = 0; r < view.queryPanelFeedCounts(); ++r) {
            for (int c = 0; c < view.queryPanelScanCounts(); ++c)
                cells.append(QPoint(c * pw, r * ph));
        }
    } else if (view.queryPanelSizeWay() == 0) {
        // One page cut to the panel size, which the bound already is.
        cells.append(QPoint(0, 0));
    }
    for (const QPoint &cell : cells)
        sheet.items.append(itemAt(path, bound.topLeft() + cell, 1));
    return {sheet};
}

QList<CmdPrnSheet> jobsSheets(IfVexLocationJobs &view, const Dpi &dpi, bool layers)
{
    const QRect bound = boundOf(view, dpi);
    CmdPrnSheet sheet{bound & clipOf(view, dpi), {}, bound};
    QList<int> order(std::max(0, view.queryJobCounts()));
    std::iota(order.begin(), order.end(), 0);
    // Free placement: a job of a higher z-order covers the ones below it. Layers go in layout
    // order, each laid over the one before.
    if (!layers) {
        std::stable_sort(order.begin(), order.end(), [&view](int a, int b) {
            return view.queryZOrder(a) < view.queryZOrder(b);
        });
    }
    for (int i = 0; i < order.size(); ++i) {
        const int index = order[i];
        const QPoint at = bound.topLeft()
            + QPoint(view.queryJobOffsetScan(dpi.iScan, index),
                     view.queryJobOffsetFeed(dpi.iFeed, index));
        sheet.items.append(itemAt(view.queryJobBinaryFilePath(index), at, index + 1,
                                  layers && i > 0 ? VEX_PRN_LAYER : VEX_PRN_COVER,
                                  QStringLiteral("job %1").arg(index + 1)));
    }
    return {sheet};
}

CmdPrnItem tileItem(IfVexLocationTiles &view, const QPoint &at, int column, int row)
{
    CmdPrnItem item = itemAt(view.queryTileBinaryFilePath(column, row), at, 1, VEX_PRN_COVER,
                             QStringLiteral("tile %1,%2").arg(column).arg(row));
    item.ptTile = QPoint(column, row);
    return item;
}

void notifyPages(IfVexLocationPages &view, const QList<CmdPrnSheet> &sheets)
{
    QMap<int, const CmdPrnItem *> firstOfPage;
    QMap<int, QMap<int, bool>> printed;  // page -> plate (its ink code) -> printed
    for (const CmdPrnSheet &sheet : sheets) {
        for (const CmdPrnItem &item : sheet.items) {
            if (!firstOfPage.contains(item.iPage))
                firstOfPage.insert(item.iPage, &item);
            for (int p = 0; p < item.dots.size(); ++p) {
                if (item.iPlane >= 0 && item.iPlane != p)
                    continue;
                bool &flag = printed[item.iPage][uchar(item.inks.at(p))];
                flag = flag || item.dots.at(p) > 0;
            }
        }
    }
    if (firstOfPage.isEmpty())
        return;
    const CmdPrnItem *first = firstOfPage.first();
    view.notifyPageEditedScanSize(first->iWidth);
    view.notifyPageEditedFeedSize(first->iHeight);
    qint64 binary = 0;
    qint64 cmyk = 0;
    for (auto it = firstOfPage.cbegin(); it != firstOfPage.cend(); ++it) {
        binary += it.value()->zFile;
        cmyk += QFileInfo(view.queryPageCmykFilePath(it.key())).size();
    }
    view.notifyPageBinaryFileSize(binary);
    if (cmyk > 0)
        view.notifyPageCmykFileSize(cmyk);
    for (auto page = printed.cbegin(); page != printed.cend(); ++page) {
        for (auto plate = page.value().cbegin(); plate != page.value().cend(); ++plate)
            view.notifyPagePrintPlate(page.key(), plate.key(), plate.value());
    }
    // The ink use stays as the RIP reported it: one copy of the pages, which the result panel
    // scales by copies, panels and layers. What this print laid covers every copy already.
}

void notifyTiles(IfVexLocationTiles &view, const QList<CmdPrnSheet> &sheets)
{
    for (const CmdPrnSheet &sheet : sheets) {
        for (const CmdPrnItem &item : sheet.items) {
            const int column = item.ptTile.x();
            const int row = item.ptTile.y();
            view.notifyTileEditedScanSize(column, row, item.iWidth);
            view.notifyTileEditedFeedSize(column, row, item.iHeight);
            view.notifyTileBinaryFileSize(column, row, item.zFile);
            if (const qint64 cmyk = QFileInfo(view.queryTileCmykFilePath(column, row)).size())
                view.notifyTileCmykFileSize(column, row, cmyk);
            for (int p = 0; p < item.dots.size(); ++p) {
                view.notifyTilePrintPlate(column, row, uchar(item.inks.at(p)), item.dots.at(p) > 0);
            }
        }
    }
}

// A simulated printer on the port takes the job it was sent (platform/vex/VexPrnStat7/README.md):
// it keeps the job record as its last job, counts the media fed and the scans made and sets its
// heaters to the job's device adjustment, which its next status reading reports. A port without
// one is left alone.
void simTakesJob(const IfVexPortSettings &port, const QList<QPair<QString, QString>> &job,
                 const QList<CmdPrnSheet> &sheets, const Dpi &dpi)
{
    if (sheets.isEmpty())
        return;
    std::scoped_lock guard(vexPrinterSimLock());
    QJsonObject sim;
    QString path;
    if (vexLoadPrinterSim(-1, port, sim, path) != 0)
        return;
    QJsonObject record;
    for (const auto &[key, value] : job)
        record.insert(key, value);
    const auto value = [&record](const char *key) {
        return record.value(QLatin1String(key)).toString().toDouble();
    };
    // Media fed: from the first sheet's top to the last one's bottom, then the feed after.
    const int top = sheets.first().rctSheet.top();
    const int bottom = sheets.last().rctSheet.top() + sheets.last().rctSheet.height();
    const double fedMm = std::max(0, bottom - top) * 25.4 / dpi.iFeed + value("afterFeed");
    // Scans: each swath of SIM_SWATH_MM of a sheet is printed pass x overprint times.
    constexpr double SIM_SWATH_MM = 10.0;
    qint64 scans = 0;
    const qint64 perSwath = qint64(std::max(1.0, value("pass")) * std::max(1.0, value("overprint")));
    for (const CmdPrnSheet &sheet : sheets)
        scans += qint64(std::ceil(sheet.rctSheet.height() * 25.4 / dpi.iFeed / SIM_SWATH_MM))
            * perSwath;
    QJsonObject general = sim.value(QStringLiteral("General")).toObject();
    general.insert(QStringLiteral("PrintLength"),
                   qint64(general.value(QStringLiteral("PrintLength")).toDouble()) + qint64(fedMm));
    general.insert(QStringLiteral("ScanCount"),
                   qint64(general.value(QStringLiteral("ScanCount")).toDouble()) + scans);
    sim.insert(QStringLiteral("General"), general);
    // The heaters (pre, print, after) take the temperatures the job's device adjustment gives
    // as its own values ("[WhichUse]" 2); the others keep what the printer set.
    QJsonArray heaters = sim.value(QStringLiteral("Heaters")).toArray();
    for (int heater = 1; heater <= 3; ++heater) {
        const QString prefix = QStringLiteral("deviceAdjust.Heater%1").arg(heater);
        if (record.value(prefix + QStringLiteral("[WhichUse]")).toString() != QLatin1String("2"))
            continue;
        while (heaters.size() < heater)
            heaters.append(QJsonObject());
        QJsonObject unit = heaters.at(heater - 1).toObject();
        unit.insert(QStringLiteral("Temperature"),
                    record.value(prefix + QStringLiteral("[Value]")).toString().toInt());
        heaters.replace(heater - 1, unit);
    }
    if (!heaters.isEmpty())
        sim.insert(QStringLiteral("Heaters"), heaters);
    sim.insert(QStringLiteral("LastJob"), record);
    vexSaveTable(path, sim);
}

class VexCmdPrn7 final : public IfVexCmdPrn7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, CMDPRN_ERR_INITIALIZE, EIO, QStringLiteral("initialize"));
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    int tilePrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                  IfVexLocationTiles &tiles, IfVexPrintPort &port, int column, int row) override
    {
        return _print(
            cb, QStringLiteral("tilePrint"), port, print,
            [&](const Dpi &dpi, QList<CmdPrnSheet> &sheets) {
                const QRect tile(tiles.queryTileBoundX(dpi.iScan, dpi.iFeed, column, row),
                                 tiles.queryTileBoundY(dpi.iScan, dpi.iFeed, column, row),
                                 tiles.queryTileBoundScan(dpi.iScan, dpi.iFeed, column, row),
                                 tiles.queryTileBoundFeed(dpi.iScan, dpi.iFeed, column, row));
                if (tile.isEmpty())
                    return _fail(cb, CMDPRN_ERR_VIEW, EINVAL,
                                 QStringLiteral("%1,%2").arg(column).arg(row));
                CmdPrnSheet sheet{tile & clipOf(tiles, dpi), {}, tile};
                sheet.items.append(tileItem(tiles, tile.topLeft(), column, row));
                sheets.append(sheet);
                return _needItems(cb, sheets, dpi, tiles);
            },
            [&](const QList<CmdPrnSheet> &sheets) { notifyTiles(tiles, sheets); });
    }

    int tileAnywherePrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                          IfVexLocationTiles &tiles, IfVexPrintPort &port) override
    {
        return _print(
            cb, QStringLiteral("tileAnywherePrint"), port, print,
            [&](const Dpi &dpi, QList<CmdPrnSheet> &sheets) {
                const QRect bound = boundOf(tiles, dpi);
                CmdPrnSheet sheet{bound & clipOf(tiles, dpi), {}, bound};
                const QList<int> scans = tiles.queryTileScans();
                const QList<int> feeds = tiles.queryTileFeeds();
                for (int i = 0; i < std::min(scans.size(), feeds.size()); ++i) {
                    const QPoint at = bound.topLeft()
                        + QPoint(tiles.queryTileOffsetScan(dpi.iScan, scans[i], feeds[i]),
                                 tiles.queryTileOffsetFeed(dpi.iFeed, scans[i], feeds[i]));
                    sheet.items.append(tileItem(tiles, at, scans[i], feeds[i]));
                }
                sheets.append(sheet);
                return _needItems(cb, sheets, dpi, tiles);
            },
            [&](const QList<CmdPrnSheet> &sheets) { notifyTiles(tiles, sheets); });
    }

    int ripPagesPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                      IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        return _pagesPrint(cb, QStringLiteral("ripPagesPrint"), print, pages, port,
                           PagesKind::RipPlates);
    }

    int panelPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                   IfVexLocationPanel &panel, IfVexPrintPort &port) override
    {
        return _print(
            cb, QStringLiteral("panelPrint"), port, print,
            [&](const Dpi &dpi, QList<CmdPrnSheet> &sheets) {
                sheets = panelSheets(panel, dpi);
                return _needItems(cb, sheets, dpi, panel);
            },
            [&](const QList<CmdPrnSheet> &sheets) { notifyPages(panel, sheets); });
    }

    int pageLayerPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                       IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        return _pagesPrint(cb, QStringLiteral("pageLayerPrint"), print, pages, port,
                           PagesKind::Layers);
    }

    int vqxPrint(IfVexCallback *cb, const IfVexEnv &, IfVexVqx &vqx,
                 IfVexPrintPort &port) override
    {
        const QString operation = QStringLiteral("vqxPrint");
        if (const int forced = vexForcedResultReported(cb, LIBRARY, operation, CMDPRN_ERR_FORCED,
                                                       QStringLiteral(__FILE__)))
            return forced;
        QFile file(vqx.queryVqxFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return _fail(cb, CMDPRN_ERR_VQX, ENOENT, file.fileName());
        bool cancelled = false;
        std::unique_ptr<CmdPrnOutput> out = CmdPrnOutput::open(cb, port, cancelled);
        if (!out)
            return cancelled ? VEX_CANCEL : VEX_FAILED;
        const qint64 total = std::max<qint64>(1, file.size());
        QByteArray buffer(4 << 20, '\0');
        qint64 done = 0;
        for (;;) {
            const qint64 n = file.read(buffer.data(), buffer.size());
            if (n < 0)
                return _fail(cb, CMDPRN_ERR_VQX, EIO, file.fileName());
            if (n == 0)
                break;
            if (!out->write(buffer.constData(), n))
                return out->isCancelled() ? VEX_CANCEL : VEX_FAILED;
            done += n;
            if (cb->notifyProgress(VEX_PRN_PHASE_SEND, int(std::min<qint64>(100, done * 100 / total)),
                                   1))
                return VEX_CANCEL;
        }
        return out->commit() ? VEX_SUCCESS : VEX_FAILED;
    }

    int jobLayerPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                      IfVexLocationJobs &jobs, IfVexPrintPort &port) override
    {
        return _jobsPrint(cb, QStringLiteral("jobLayerPrint"), print, jobs, port, true);
    }

    int colorPagesPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                        IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        return _pagesPrint(cb, QStringLiteral("colorPagesPrint"), print, pages, port,
                           PagesKind::Pages);
    }

    int appPagesPrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                      IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        return _pagesPrint(cb, QStringLiteral("appPagesPrint"), print, pages, port,
                           PagesKind::Pages);
    }

    int anywherePrint(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &print,
                      IfVexLocationJobs &jobs, IfVexPrintPort &port) override
    {
        return _jobsPrint(cb, QStringLiteral("anywherePrint"), print, jobs, port, false);
    }

private:
    using Plan = std::function<int(const Dpi &, QList<CmdPrnSheet> &)>;
    using Report = std::function<void(const QList<CmdPrnSheet> &)>;

    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    // How much of an item the print area leaves out, for the messages: "page 2 (138.81 of
    // 279.40 mm along the feed outside the print area)".
    static QString _cutText(const CmdPrnItem &item, const QRect &meant, const QRect &inside,
                            const Dpi &dpi)
    {
        const auto mm = [](int dots, int perInch) {
            return QString::number(dots * 25.4 / perInch, 'f', 2);
        };
        QStringList parts;
        if (const int across = meant.width() - inside.width(); across > 0)
            parts.append(QStringLiteral("%1 of %2 mm across")
                             .arg(mm(across, dpi.iScan), mm(meant.width(), dpi.iScan)));
        if (const int along = meant.height() - inside.height(); along > 0)
            parts.append(QStringLiteral("%1 of %2 mm along the feed")
                             .arg(mm(along, dpi.iFeed), mm(meant.height(), dpi.iFeed)));
        return QStringLiteral("%1 (%2 outside the print area)")
            .arg(_itemName(item), parts.join(QStringLiteral(" and ")));
    }

    static QString _itemName(const CmdPrnItem &item)
    {
        return item.sName.isEmpty() ? QStringLiteral("page %1").arg(item.iPage) : item.sName;
    }

    static int _needItems(IfVexCallback *cb, const QList<CmdPrnSheet> &sheets, const Dpi &dpi,
                          IfVexLocation &view)
    {
        bool any = false;
        // Only a layout the operator let the print area cut prints cut; every cut is logged.
        std::optional<bool> cutAccepted;
        QStringList cuts;
        for (const CmdPrnSheet &sheet : sheets) {
            if (sheet.items.isEmpty())
                continue;
            // A sheet the print area leaves no dot of would print nothing at all. Where the area
            // has a size, what the sheet holds lies wholly outside it and is named as a page cut
            // away is; otherwise the printer reports no media width or the area is of no size.
            if (sheet.rctSheet.isEmpty()) {
                if (!sheet.rctBound.isEmpty() && !clipOf(view, dpi).isEmpty())
                    return _fail(cb, CMDPRN_ERR_OUTSIDE, EINVAL, _itemName(sheet.items.first()));
                return _fail(cb, CMDPRN_ERR_NO_AREA, EINVAL,
                             QStringLiteral("%1 x %2").arg(sheet.rctSheet.width())
                                 .arg(sheet.rctSheet.height()));
            }
            any = true;
            // A page (copy, job, tile) the print area cuts would print lacking what lies
            // outside: the print fails naming the first one and how much of it the area leaves
            // out, before anything is sent. One wholly outside always fails.
            for (const CmdPrnItem &item : sheet.items) {
                QFile file(item.sPath);
                if (!file.open(QIODevice::ReadOnly))
                    continue;  // the send reports the file
                const std::optional<VexRaster> head = vexReadRasterHeader(file);
                if (!head)
                    continue;
                const QRect placed(item.ptAt, QSize(head->iWidth, head->iHeight));
                if (placed.isEmpty())
                    continue;
                if (!placed.intersects(sheet.rctSheet))
                    return _fail(cb, CMDPRN_ERR_OUTSIDE, EINVAL, _itemName(item));
                const QRect meant = sheet.rctBound.isNull() ? placed : placed & sheet.rctBound;
                const QRect inside = meant & sheet.rctSheet;
                if (meant.isEmpty() || inside == meant)
                    continue;
                if (!cutAccepted)
                    cutAccepted = view.queryClipAccepted();
                const QString cut = _cutText(item, meant, inside, dpi);
                if (!*cutAccepted)
                    return _fail(cb, CMDPRN_ERR_OUTSIDE, EINVAL, cut);
                cuts.append(cut);
            }
        }
        if (!any)
            return _fail(cb, CMDPRN_ERR_VIEW, EINVAL, QString());
        for (const QString &cut : cuts)
            cb->notifyLog(1, QStringLiteral("Printed cut as the layout allows: ") + cut,
                          QStringLiteral(__FILE__), __LINE__);
        return VEX_SUCCESS;
    }

    // The steps every raster print shares: plan the sheets, open the port, send, put the data
    // in place, and only then tell the view what was printed.
    static int _print(IfVexCallback *cb, const QString &operation, IfVexPrintPort &port,
                      IfVexPrint &print, const Plan &plan, const Report &report)
    {
        if (const int forced = vexForcedResultReported(cb, LIBRARY, operation, CMDPRN_ERR_FORCED,
                                                       QStringLiteral(__FILE__)))
            return forced;
        const Dpi dpi = dpiOf(print);
        if (const QString refused = cmdPrnJobRefusedValue(print, dpi.iScan, dpi.iFeed);
            !refused.isEmpty())
            return _fail(cb, CMDPRN_ERR_JOB_VALUE, EINVAL, refused);
        QList<CmdPrnSheet> sheets;
        if (const int rc = plan(dpi, sheets); rc != VEX_SUCCESS)
            return rc;
        bool cancelled = false;
        std::unique_ptr<CmdPrnOutput> out = CmdPrnOutput::open(cb, port, cancelled);
        if (!out)
            return cancelled ? VEX_CANCEL : VEX_FAILED;
        const QByteArray jobText = cmdPrnJobText(print, dpi.iScan, dpi.iFeed);
        if (const int rc = cmdPrnSendSheets(cb, *out, dpi.iScan, dpi.iFeed, jobText, sheets);
            rc != VEX_SUCCESS)
            return rc;
        if (!out->commit())
            return VEX_FAILED;
        simTakesJob(port, vexParseJobRecord(jobText), sheets, dpi);
        report(sheets);
        return VEX_SUCCESS;
    }

    static int _pagesPrint(IfVexCallback *cb, const QString &operation, IfVexPrint &print,
                           IfVexLocationPages &pages, IfVexPrintPort &port, PagesKind kind)
    {
        return _print(
            cb, operation, port, print,
            [&](const Dpi &dpi, QList<CmdPrnSheet> &sheets) {
                QString tooLong;
                sheets = pagesSheets(pages, print, dpi, kind, tooLong);
                if (!tooLong.isEmpty())
                    return _fail(cb, CMDPRN_ERR_JOB_VALUE, EINVAL, tooLong);
                return _needItems(cb, sheets, dpi, pages);
            },
            [&](const QList<CmdPrnSheet> &sheets) { notifyPages(pages, sheets); });
    }

    static int _jobsPrint(IfVexCallback *cb, const QString &operation, IfVexPrint &print,
                          IfVexLocationJobs &jobs, IfVexPrintPort &port, bool layers)
    {
        return _print(
            cb, operation, port, print,
            [&](const Dpi &dpi, QList<CmdPrnSheet> &sheets) {
                sheets = jobsSheets(jobs, dpi, layers);
                return _needItems(cb, sheets, dpi, jobs);
            },
            [](const QList<CmdPrnSheet> &) {});
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexCmdPrn7)
