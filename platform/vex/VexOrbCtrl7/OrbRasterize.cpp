// The RIP operations: a page rendered at the print resolution, fitted to the edit parameters'
// output frame (scale, quarter turns, mirror, trims, tile), its inks passed through the job's
// profile curves (OrbProfileCurves), written as contone CMYK planes and as a halftoned binary
// (vex/VexRaster.h) under the names the RIP or tile document gives.
#include "OrbEngine.h"
#include "OrbAdjustCurves.h"
#include "OrbPageKeep.h"
#include "OrbPageBuffers.h"
#include "OrbPlanes.h"
#include "OrbRasterFile.h"
#include "OrbSpecialPlates.h"
#include "OrbColorMatch.h"
#include "OrbProfileCurves.h"
#include "OrbReplaceColors.h"
#include "OrbSettingsCheck.h"
#include "OrbTileMarks.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRect>
#include <QtCore/QStorageInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace kelp::vex::orb {

namespace {
namespace orbrip {

// The print resolution when the device profile gives none.
constexpr int DEFAULT_PRINT_DPI = 360;

// Whole dots of a length worked out in floating point, cut toward zero, except that a length a
// rounding error short of a whole number of dots (6,119.999... for a Letter page's 8.5 inches
// at 720 dpi) is that number.
int wholeDots(double dots)
{
    constexpr double WHOLE_DOT_TOLERANCE = 1e-6;
    const double whole = std::round(dots);
    return int(std::abs(dots - whole) < WHOLE_DOT_TOLERANCE ? whole : dots);
}

// The resolution a page of that many inches is rendered at to come out that many dots: the
// print resolution itself where the page there is within a dot of them (the frame of a page
// printed at its own size is its length cut to whole dots), so such a page is rendered at
// exactly the printer's resolution, not a hair off it, and its dots lie where that resolution
// puts them.
double renderDpi(int dots, double inches, int printDpi)
{
    if (inches <= 0)
        return printDpi;
    return std::abs(inches * printDpi - dots) < 1.0 ? double(printDpi) : dots / inches;
}

// A page rendered at the print resolution a dot wider or longer than its frame (Ghostscript
// rounds the page's length, the frame cuts it) loses that dot at its right or bottom edge, and
// one a dot short gets a blank one there; it is not resampled, which would move every dot of it.
// Any other page is answered as it is, to be fitted to the frame.
OrbCmykImage cutToFrame(OrbCmykImage source, int width, int height, int scanDpi, int feedDpi)
{
    const bool atPrintDpi = source.dScanDpi == scanDpi && source.dFeedDpi == feedDpi;
    const bool aDotOff =
        std::abs(source.iWidth - width) <= 1 && std::abs(source.iHeight - height) <= 1;
    if (!atPrintDpi || !aDotOff || source.isNull()
        || (source.iWidth == width && source.iHeight == height) || width <= 0 || height <= 0)
        return source;
    OrbCmykImage cut = OrbCmykImage::blank(width, height);
    cut.dScanDpi = source.dScanDpi;
    cut.dFeedDpi = source.dFeedDpi;
    const int w = std::min(width, source.iWidth), h = std::min(height, source.iHeight);
    for (int y = 0; y < h; ++y)
        std::memcpy(cut.at(0, y), std::as_const(source).at(0, y), size_t(w) * 4);
    return cut;
}

// A contone raster of the page's size with the planes of inks, all empty.
VexRaster blankRaster(const OrbCmykImage &image, const QByteArray &inks, int page)
{
    VexRaster raster = orbRasterFor(image, inks, page);
    raster.allocate();
    return raster;
}

// What a layered RIP (white or special plate generation) lays in each layer of its page.
enum class OrbLayer { Color, White, Special, Clear };

// The layers of the job in print order (layer 1 is printed first, each later one over it).
// They are numbered as the placement views number them: a special colour layer while special
// colour composition or overprint is on, a clear layer while clear composition is on or the
// colour replacement lays a clear ink of the set, in that order; the colour and the special
// colour layer swap places when the special colour is printed first. Without either, the white
// layer, before or after the colour as the automatic white's order says.
QList<OrbLayer> layersOf(const IfVexPrint &print, const IfVexEdit &edit,
                         const QList<int> &replacedInks)
{
    const bool special = edit.querySpecialColorComposition() || print.querySpecialColorOverPrint();
    bool clear = edit.queryClearComposition();
    if (print.querySpecialColorset() != 0) {
        for (const int ink : print.querySpecialColorsetInkCode())
            clear = clear || (replacedInks.contains(ink) && OrbSpecialPlates::isClearInk(ink));
    }
    QList<OrbLayer> layers;
    if (special || clear) {
        layers.append(OrbLayer::Color);
        if (special) {
            // 0: the special colour first (under the colour), 1: the colour first.
            if (print.querySpecialColorCompositionOrder() == 0)
                layers.prepend(OrbLayer::Special);
            else
                layers.append(OrbLayer::Special);
        }
        if (clear)
            layers.append(OrbLayer::Clear);
        return layers;
    }
    // 0: the colour layer before the white, 1: the white before the colour.
    if (edit.queryAutoWhiteCompositionOrder() == 1)
        return {OrbLayer::White, OrbLayer::Color};
    return {OrbLayer::Color, OrbLayer::White};
}

// A plane of the raster's size of ink: full on every dot (whole) or where image has any ink.
void addWhitePlane(VexRaster &raster, const OrbCmykImage &image, int ink, bool whole)
{
    int plane = raster.planeOf(ink);
    if (plane < 0) {
        if (raster.planes() >= VEX_RASTER_MAX_PLANES)
            return;
        plane = raster.planes();
        raster.inks.append(char(ink));
        raster.data.append(QByteArray(raster.planeBytes(), '\0'));
    }
    for (int y = 0; y < image.iHeight && y < raster.iHeight; ++y) {
        uchar *row = raster.row(plane, y);
        for (int x = 0; x < image.iWidth && x < raster.iWidth; ++x) {
            const uchar *dot = image.at(x, y);
            if (whole || (dot[0] | dot[1] | dot[2] | dot[3]))
                row[x] = 255;
        }
    }
}

// What a RIP lays besides the plates of the special ink set: the light inks of a six-colour
// device profile, the automatic discharge plate (the edit document's area: 1 the whole image, 2
// the valid area).
struct OrbExtraPlates {
    bool bLightCyan = false;
    bool bLightMagenta = false;
    int iDischarge = 0;

    OrbExtraPlates(const IfVexPrint &print, const IfVexEdit &edit)
    {
        const QList<int> inks = print.queryDeviceProfileInkCode();
        bLightCyan = inks.contains(VEX_INK_LIGHT_CYAN);
        bLightMagenta = inks.contains(VEX_INK_LIGHT_MAGENTA);
        iDischarge = orbDischargeArea(print, edit);
    }
    bool isEmpty() const { return !bLightCyan && !bLightMagenta && iDischarge == 0; }
    // The process planes of image, with the extra plates.
    VexRaster contone(const OrbCmykImage &image, int page) const
    {
        VexRaster raster = orbContone(image, page);
        if (bLightCyan)
            orbSplitLightInk(raster, VEX_INK_CYAN, VEX_INK_LIGHT_CYAN);
        if (bLightMagenta)
            orbSplitLightInk(raster, VEX_INK_MAGENTA, VEX_INK_LIGHT_MAGENTA);
        if (iDischarge == 1 || iDischarge == 2)
            addWhitePlane(raster, image, VEX_INK_DISCHARGE, iDischarge == 1);
        return raster;
    }
};

// The raster of one layer of the page. colourSpecial: the special inks the replacement lays that
// have no layer of their own print with the colour.
VexRaster layerRaster(OrbLayer layer, const OrbCmykImage &image, int page,
                      const OrbSpecialPlates &special, const IfVexPrint &print,
                      const IfVexEdit &edit, const OrbExtraPlates &extra,
                      const OrbReplacedSpecial &replaced, bool colourSpecial, bool rgbPicture)
{
    const QList<int> setInks = print.querySpecialColorsetInkCode();
    const int autoWhite = edit.queryAutoWhiteComposition();
    if (layer == OrbLayer::Color) {
        VexRaster raster = extra.contone(image, page);
        if (colourSpecial)
            raster = special.addedTo(std::move(raster), image, OrbSpecialPlates::Only::Special,
                                     &replaced, rgbPicture);
        return raster;
    }
    if (layer == OrbLayer::White
        || (layer == OrbLayer::Special && print.querySpecialColorset() == 0)) {
        // Under the ink, or on the whole image when the automatic white asks for it.
        VexRaster raster = blankRaster(image, QByteArray(), page);
        addWhitePlane(raster, image, VEX_INK_WHITE, autoWhite == 1);
        return raster;
    }
    const bool clear = layer == OrbLayer::Clear;
    VexRaster raster = special.addedTo(blankRaster(image, QByteArray(), page), image,
                                       clear ? OrbSpecialPlates::Only::Clear
                                             : OrbSpecialPlates::Only::Special,
                                       &replaced, rgbPicture);
    // The automatic white lays white ink (the set's white, code 131) on its area in the special
    // colour layer.
    if (!clear && (autoWhite == 1 || autoWhite == 2))
        addWhitePlane(raster, image, VEX_INK_WHITE, autoWhite == 1);
    if (raster.planes() > 0)
        return raster;
    // A layer none of whose inks is composed is printed empty, on the plane of its first ink
    // in the set (the white plane's code, or the first clear ink, when the set has none of its
    // kind).
    int ink = clear ? VEX_INK_CLEAR : VEX_INK_WHITE;
    for (int code : setInks) {
        if (code > 0 && code <= 255 && OrbSpecialPlates::isClearInk(code) == clear) {
            ink = code;
            break;
        }
    }
    return blankRaster(image, QByteArray(1, char(ink)), page);
}

// The screen of the RIP: a RIP-separated print's AM screen (its ruling, dot shape and angles);
// else by the print document's halftone: 1 error diffusion (every other row backwards with
// smooth gradation), 0 and 2 the 8 x 8 ordered dither (16 x 16 with smooth gradation), 3 the
// 16 x 16 ordered dither, any other code the AM screen at amLpi and the AM angles.
OrbScreen screenOf(const IfVexPrint &print, OrbRipKind kind)
{
    OrbScreen screen;
    const bool smooth = print.querySmoothGradation();
    if (kind == OrbRipKind::RipSep) {
        screen.eKind = OrbScreen::Kind::Am;
        screen.dLpi = orbScreenLpi(print.queryRipSepLpi());
        screen.iShape = print.queryRipSepShape();
        screen.aAngle = {print.queryRipSepAngleCyan(), print.queryRipSepAngleMagenta(),
                         print.queryRipSepAngleYellow(), print.queryRipSepAngleBlack()};
        return screen;
    }
    switch (print.queryHalftone()) {
    case VEX_HALFTONE_ERROR_DIFFUSION:
        screen.eKind = OrbScreen::Kind::ErrorDiffusion;
        screen.bSerpentine = smooth;
        break;
    case VEX_HALFTONE_NONE:
    case VEX_HALFTONE_ORDERED8:
        screen.eKind = smooth ? OrbScreen::Kind::Ordered16 : OrbScreen::Kind::Ordered8;
        break;
    case VEX_HALFTONE_ORDERED16:
        screen.eKind = OrbScreen::Kind::Ordered16;
        break;
    default:
        screen.eKind = OrbScreen::Kind::Am;
        screen.dLpi = orbScreenLpi(print.queryAmLpi());
        screen.aAngle = {print.queryAmAngleCyan(), print.queryAmAngleMagenta(),
                         print.queryAmAngleYellow(), print.queryAmAngleBlack()};
        break;
    }
    return screen;
}

bool isRgbPicture(OrbPageKind kind)
{
    return kind == OrbPageKind::RgbPicture || kind == OrbPageKind::GrayPicture;
}

// The most dots of one page this engine holds in memory (it keeps whole pages, 4 bytes a dot,
// and a few copies of them while it turns and halftones).
constexpr qint64 PAGE_DOTS_MAX = qint64(1) << 30;

// The raster's sizes against what the printer's largest media holds at the print resolution,
// the free disk and this engine's page memory; VEX_SUCCESS, else VEX_FAILED after notifyError.
// frameDots is the output frame's size; kept the part of it the trims (or the tile) keep, the
// raster written. keepCmyk: each page's contone file is written besides its halftone.
int checkBounds(IfVexCallback *cb, OrbRipKind kind, const IfVexPrint &print,
                const QString &jobDir, qint64 frameDots, const QRect &kept, int scanDpi,
                int feedDpi, int pages, bool keepCmyk)
{
    const double mediaScan = print.queryMaxMediaScanSize();
    const double mediaFeed = print.queryMaxMediaFeedSize();
    // A dot of rounding is let through.
    const bool wide = mediaScan > 0 && kept.width() > mediaScan / 25.4 * scanDpi + 1;
    const bool long_ = mediaFeed > 0 && kept.height() > mediaFeed / 25.4 * feedDpi + 1;
    if (wide || long_ || frameDots > PAGE_DOTS_MAX) {
        orbReportError(cb, ORB_ERR_PAGE_SIZE,
                       QStringLiteral("%1 x %2 mm at %3 x %4 dpi")
                           .arg(std::lround(kept.width() * 25.4 / scanDpi))
                           .arg(std::lround(kept.height() * 25.4 / feedDpi))
                           .arg(scanDpi)
                           .arg(feedDpi),
                       __LINE__);
        return VEX_FAILED;
    }
    if (kept.isEmpty())
        return VEX_SUCCESS;  // the cut reports it with the page
    // Both raster files of every page (the halftoned one alone when no contone file is kept),
    // with a white plane at most.
    const qint64 width = kept.width(), height = kept.height();
    const qint64 planes = kind == OrbRipKind::WhiteGenerate ? 5 : 4;
    const qint64 perPage = VEX_RASTER_DOTS_HEADER_SIZE + planes * height * ((width + 7) / 8)
        + (keepCmyk ? VEX_RASTER_HEADER_SIZE + planes * height * width : 0);
    const qint64 needed = perPage * std::max(1, pages);
    const QStorageInfo disk(jobDir);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && needed > disk.bytesAvailable()) {
        orbReportError(cb, ORB_ERR_DISK_SPACE,
                       QStringLiteral("%1 MB needed, %2 MB free")
                           .arg((needed + (1 << 20) - 1) >> 20)
                           .arg(disk.bytesAvailable() >> 20),
                       __LINE__);
        return VEX_FAILED;
    }
    return VEX_SUCCESS;
}

// Lets the job's kept page go when the RIP ends, unless it was told to keep it.
class KeptPageRelease {
public:
    explicit KeptPageRelease(QString job) : i_sJob(std::move(job)) {}
    KeptPageRelease(const KeptPageRelease &) = delete;
    KeptPageRelease &operator=(const KeptPageRelease &) = delete;
    ~KeptPageRelease()
    {
        if (!i_bKeep)
            OrbPageKeep::instance().drop(i_sJob);
    }
    void keep() { i_bKeep = true; }

private:
    QString i_sJob;
    bool i_bKeep = false;
};

// What the work on one page gave. The work makes no callbacks: the calling thread reports.
struct PageOut {
    int iIndex = 0;
    int iResult = VEX_SUCCESS;
    int iDetail = 0;
    QString sDetail;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<std::pair<int, qint64>> plates;  // per plane: its ink and its values' sum
    qint64 iCmykBytes = 0;
    qint64 iBinaryBytes = 0;
    QStringList written;
};

// One RIP of a job, step by step: the input and settings checked, the pages listed, the output
// frame worked out, then each page rendered, fitted, halftoned and written, a few pages in work
// at once while the next renders.
class RipRun {
public:
    RipRun(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool,
           IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit, int column, int row, bool keepCmyk,
           bool countInk, bool layersAsPage)
        : i_eKind(kind), i_pCb(cb), i_pProgress(progress), i_rSpool(spool), i_rRip(rip),
          i_rPrint(print), i_rEdit(edit), i_iColumn(column), i_iRow(row), i_bKeepCmyk(keepCmyk),
          i_bCountInk(countInk), i_bLayersAsPage(layersAsPage),
          i_sInputPath(cb->querySourcePath()), i_oJobDir(cb->queryJobDir()),
          i_bTiled(kind == OrbRipKind::Tile),
          // A tile RIP renders the page once for the job's tiles: while more of them follow, the
          // page is kept for them; any other RIP of the job, a failed tile and the last tile let
          // it go.
          i_bTilesFollow(i_bTiled && progress && progress->queryTilesFollow()),
          i_oKeptPage(i_oJobDir.path()),
          i_sJobPath(i_oJobDir.path() + QLatin1Char('/'))
    {
    }
    RipRun(const RipRun &) = delete;
    // Where the ICC profiles lie (the environment document's profile folder); empty: the
    // installation folder's.
    void setProfileFolder(const QString &folder) { i_sProfileFolder = folder; }
    RipRun &operator=(const RipRun &) = delete;

    int run()
    {
        if (const int rc = checkInput())
            return rc;
        if (const int rc = listPages())
            return rc;
        if (const int rc = frame())
            return rc;
        prepareTables();
        if (i_bPostScript && !i_bTiled && !i_bLayered) {
            if (const int rc = renderRuns())
                return giveUp(rc);
        } else {
            if (const int rc = renderPages())
                return giveUp(rc);
        }
        if (const int rc = collect())
            return giveUp(rc);
        // One copy of the pages: the result panel scales by copies, panels and layers.
        for (const auto &[ink, sum] : i_inkSum)
            i_rRip.notifyInkUsed(ink, vexInkMicrolitres(sum / 255.0));
        i_rRip.notifyCmykFileSize(i_iCmykBytes);
        i_rRip.notifyBinaryFileSize(i_iBinaryBytes);
        if (i_bTilesFollow)
            i_oKeptPage.keep();
        return VEX_SUCCESS;
    }

private:
    // The input's format, the settings and the rendering intent, and the print resolution.
    int checkInput()
    {
        i_eFormat = orbSniffFormat(i_sInputPath);
        if (i_eFormat == OrbFormat::Unknown) {
            orbReportError(i_pCb, ORB_ERR_INPUT, QFileInfo(i_sInputPath).fileName(), __LINE__);
            return VEX_FAILED;
        }
        if (orbCheckSettings(i_pCb, i_eKind, i_rPrint, i_rEdit) != VEX_SUCCESS)
            return VEX_FAILED;
        // A rendering intent the engine does not know is refused, not printed as some other one.
        if (const QString intent = orbIntentError(i_rEdit); !intent.isEmpty()) {
            orbReportError(i_pCb, ORB_ERR_INTENT, intent, __LINE__);
            return VEX_FAILED;
        }
        // The profiles the matching needs are opened before anything is rendered: a missing or
        // damaged one fails the RIP, naming it, rather than printing the job unmatched.
        i_oMatch.emplace(i_pCb, i_rPrint, i_rEdit, orbIsPostScript(i_eFormat), i_sProfileFolder);
        if (!i_oMatch->failedProfile().isEmpty()) {
            orbReportError(i_pCb, ORB_ERR_PROFILE, i_oMatch->failedProfile(), __LINE__);
            return VEX_FAILED;
        }
        if (!i_oMatch->failedWrite().isEmpty()) {
            orbReportWriteError(i_pCb, i_oMatch->failedWrite(), i_oMatch->writeError(), __LINE__);
            return VEX_FAILED;
        }
        i_iScanDpi = i_rPrint.queryIntegerDeviceProfileAttribute(QStringLiteral("ScanResolution"));
        i_iFeedDpi = i_rPrint.queryIntegerDeviceProfileAttribute(QStringLiteral("FeedResolution"));
        if (i_iScanDpi <= 0)
            i_iScanDpi = DEFAULT_PRINT_DPI;
        if (i_iFeedDpi <= 0)
            i_iFeedDpi = i_iScanDpi;
        return VEX_SUCCESS;
    }

    // The pages the RIP writes. A layered RIP's page list names the layers of the job's first
    // page (each once); the other RIPs' names the input's pages.
    int listPages()
    {
        i_bLayered = i_eKind == OrbRipKind::WhiteGenerate;
        // The job's colour replace preset comes first, on the plain ink values; the special inks
        // it lays have plates (or a layer) of their own.
        i_oReplace.emplace(i_pCb, i_rPrint, i_rEdit);
        // The preset matches a PostScript or PDF page's plain values: such a page comes plain
        // and is matched here.
        i_oMatch->setPlainPages(!i_oReplace->isPlain());
        i_layers = layersOf(i_rPrint, i_rEdit, i_oReplace->laidSpecialInks());
        if (i_eKind != OrbRipKind::Tile) {
            for (int page : i_rRip.queryPages().value_or(QList<int>()))
                if (!i_bLayered || !i_pageList.contains(page))
                    i_pageList.append(page);
        }
        if (i_pageList.isEmpty()) {
            const int last =
                i_bLayered ? int(i_layers.size()) : std::max(1, i_rSpool.queryPages());
            for (int p = 1; p <= last; ++p)
                i_pageList.append(p);
        }
        if (i_eKind == OrbRipKind::Tile)
            i_pageList = {1};
        if (i_bLayered) {
            for (int page : i_pageList) {
                if (page < 1 || page > i_layers.size()) {
                    orbReportError(i_pCb, ORB_ERR_INPUT,
                                   QStringLiteral("layer %1 of %2").arg(page).arg(i_layers.size()),
                                   __LINE__);
                    return VEX_FAILED;
                }
            }
            // Every layer the job has is written, those the list leaves out too: a view that
            // later finds a plate of them printed (a replaced clear ink) names them.
            i_pageList.clear();
            for (int p = 1; p <= i_layers.size(); ++p)
                i_pageList.append(p);
        }
        return VEX_SUCCESS;
    }

    // The page's frame in print dots: scaled, turned and trimmed (or the tile's part of it);
    // nothing is rendered before the raster is known to fit the media, the disk and this
    // engine's page memory.
    int frame()
    {
        const int rotate = ((i_rEdit.queryRotate() % 360) + 360) % 360;
        i_iRotate = rotate;
        const bool turned = rotate % 180 != 0;
        // The page in inches, from the pre-RIP's preview of it.
        i_dPageScanIn = i_rSpool.queryScanResolution() > 0
            ? i_rSpool.queryPreviewScan() / i_rSpool.queryScanResolution() : 0;
        i_dPageFeedIn = i_rSpool.queryFeedResolution() > 0
            ? i_rSpool.queryPreviewFeed() / i_rSpool.queryFeedResolution() : 0;
        const double pageScanIn = i_dPageScanIn, pageFeedIn = i_dPageFeedIn;
        int outW = i_rEdit.queryScaleScan(i_iScanDpi);
        int outH = i_rEdit.queryScaleFeed(i_iFeedDpi);
        const bool framed = outW > 0 && outH > 0;
        if (!framed) {
            outW = wholeDots((turned ? pageFeedIn : pageScanIn) * i_iScanDpi
                             * i_rEdit.queryScaleScanRatio() / 100);
            outH = wholeDots((turned ? pageScanIn : pageFeedIn) * i_iFeedDpi
                             * i_rEdit.queryScaleFeedRatio() / 100);
        }
        if (outW <= 0 || outH <= 0) {
            orbReportError(i_pCb, ORB_ERR_GEOMETRY, QStringLiteral("%1 x %2").arg(outW).arg(outH),
                           __LINE__);
            return VEX_FAILED;
        }
        // A tile turns on by its own rotation: the page is turned once, by both.
        const int tileRotate = i_bTiled ? i_rEdit.queryTileRotate(i_iColumn - 1, i_iRow - 1) : 0;
        if (tileRotate % 90 != 0) {
            orbReportError(i_pCb, ORB_ERR_SETTING, QStringLiteral("tileRotate %1").arg(tileRotate),
                           __LINE__);
            return VEX_FAILED;
        }
        const int tileTurn = ((tileRotate % 360) + 360) % 360;
        i_iTurn = (rotate + tileTurn) % 360;
        const bool turnedAll = i_iTurn % 180 != 0;
        i_iPreScanDpi = turnedAll ? i_iFeedDpi : i_iScanDpi;
        i_iPreFeedDpi = turnedAll ? i_iScanDpi : i_iFeedDpi;
        // The page before its turn, in print dots: a quarter-turned tile takes the page's width
        // along the feed.
        auto pageDots = [&](bool across, int dpi) {
            const bool scanSide = across != turned;  // the output frame's side it becomes
            if (framed)
                return scanSide ? i_rEdit.queryScaleScan(dpi) : i_rEdit.queryScaleFeed(dpi);
            const double inches = across ? pageScanIn : pageFeedIn;
            return wholeDots(inches * dpi
                             * (scanSide ? i_rEdit.queryScaleScanRatio()
                                         : i_rEdit.queryScaleFeedRatio())
                             / 100);
        };
        i_iPreW = turnedAll == turned ? (turned ? outH : outW) : pageDots(true, i_iPreScanDpi);
        i_iPreH = turnedAll == turned ? (turned ? outW : outH) : pageDots(false, i_iPreFeedDpi);
        // The dots of the turned and mirrored page the trims keep, or the tile: a tile measures
        // from the edges of the output frame turned by its rotation, grown by the overlaps its
        // sides carry, as the layout preview draws it.
        i_oKept = QRect(0, 0, turnedAll ? i_iPreH : i_iPreW, turnedAll ? i_iPreW : i_iPreH);
        // A tile prints whole: its part of the page in the room the layout keeps around it for
        // its cut line, corner marks and number, with those marks.
        if (i_bTiled) {
            i_oTileMarks.emplace(i_rEdit, i_iColumn, i_iRow, i_iScanDpi, i_iFeedDpi,
                                 i_oKept.size());
            const QRect grown = i_oTileMarks->keptPart();
            i_oKept = OrbCmykImage::cropRect(i_oKept.size(), grown.x(), grown.y(), grown.width(),
                                             grown.height());
        } else if (framed) {
            // The trim queries measure the kept area's sides from the right and bottom edges.
            const int left = outW - i_rEdit.queryTrimLeft(i_iScanDpi);
            const int right = outW - i_rEdit.queryTrimRight(i_iScanDpi);
            const int top = outH - i_rEdit.queryTrimTop(i_iFeedDpi);
            const int bottom = outH - i_rEdit.queryTrimBottom(i_iFeedDpi);
            i_oKept =
                OrbCmykImage::cropRect(i_oKept.size(), left, top, right - left, bottom - top);
        }
        return checkBounds(i_pCb, i_eKind, i_rPrint, i_oJobDir.path(), qint64(i_iPreW) * i_iPreH,
                           i_oTileMarks ? i_oTileMarks->box() : i_oKept, i_iScanDpi, i_iFeedDpi,
                           int(i_pageList.size()), i_bKeepCmyk);
    }

    // The job's tables, plates and screen, looked up once; each page then goes through its
    // kind's tables.
    void prepareTables()
    {
        i_oCurves.emplace(i_pCb, i_rPrint, i_rEdit);
        // Then the job's adjust preset, after the profile curves.
        i_oAdjust.emplace(i_pCb, i_rPrint, i_rEdit);
        // Then the special plates: after the process planes, or in a layer of their own.
        const QByteArray processInks =
            i_bLayered ? QByteArray() : QByteArray("\x01\x02\x03\x04", 4);
        i_oSpecial.emplace(i_pCb, i_rPrint, i_rEdit,
                           VEX_RASTER_MAX_PLANES - int(processInks.size()), processInks,
                           i_oReplace->laidSpecialInks());
        // The light inks of a six-colour profile and the discharge plate.
        i_oExtra.emplace(i_rPrint, i_rEdit);
        i_oScreen = screenOf(i_rPrint, i_eKind);
        // The process inks kept pure on illustration and image pages (asked here: the pages'
        // work runs on other threads).
        i_iIllustSave = i_rEdit.queryIllustSaveColor();
        i_iImageSave = i_rEdit.queryImageSaveColor();
        // The special inks a replacement lays print with the colour when the job has no special
        // colour layer.
        i_bColourSpecial = i_bLayered && !i_layers.contains(OrbLayer::Special);
        // The pages' large buffers serve the next pages.
        i_oBuffers.emplace();
        i_iCount = int(i_pageList.size());
        i_bMirror = i_rEdit.queryMirror();
        i_aSepPrint = {i_rPrint.queryRipSepPrintCyan(), i_rPrint.queryRipSepPrintMagenta(),
                       i_rPrint.queryRipSepPrintYellow(), i_rPrint.queryRipSepPrintBlack()};
        i_bPostScript = orbIsPostScript(i_eFormat);
        // Rendered at the size the page is printed where the page has page 1's size; others are
        // rendered close to it, then fitted exactly.
        i_dXDpi = renderDpi(i_iPreW, i_dPageScanIn, i_iPreScanDpi);
        i_dYDpi = renderDpi(i_iPreH, i_dPageFeedIn, i_iPreFeedDpi);
        // A rendered page printed as it is rendered (its whole frame, unturned, unmirrored, its
        // ink values as they are, no contone file and no plates besides C, M, Y and K) is
        // halftoned row by row as Ghostscript hands it over: the page as a whole never has to be
        // in memory.
        i_bAsRendered = i_bPostScript && !i_bTiled && !i_bLayered && !i_bKeepCmyk
            && i_iRotate == 0 && !i_bMirror && i_oKept == QRect(0, 0, i_iPreW, i_iPreH)
            && i_oSpecial->getPlates().isEmpty() && i_oExtra->isEmpty() && i_oReplace->isPlain()
            && !i_oMatch->convertsVector() && tablesOf(OrbPageKind::Vector).bIdentity;
    }

    // The ink tables of a page of that kind: a matched page has its profiles' conversion (the
    // device profile holds the device's curves), then the adjust preset; any other the
    // database's profile curves, then the adjust preset.
    OrbInkCurves tablesOf(OrbPageKind kind)
    {
        if (i_oMatch->matches(kind))
            return i_oAdjust->forPage(kind);
        return i_oCurves->forPage(kind).then(i_oAdjust->forPage(kind));
    }

    // A page's work overlaps the next page's rendering: the progress shown never goes back
    // (neither the reading, nor the page and its percentage: a report for a page already
    // further on, or past the last page, repeats what was shown).
    void advance(int i, int percent)
    {
        const int page = std::min(i, i_iCount - 1);
        if (page > i_iShownPage || (page == i_iShownPage && percent > i_iShownPercent)) {
            i_iShownPage = page;
            i_iShownPercent = percent;
        }
        i_iShownRead = std::max(i_iShownRead, (i * 100 + percent) / i_iCount);
    }

    bool stopped(int i, int percent)
    {
        if (!i_pProgress)
            return false;
        advance(i, percent);
        // Layers that make one page report that page, the layers done so far filling its
        // percent: its counter stays at the page and its percent never runs back.
        if (i_bLayered && i_bLayersAsPage)
            return i_pProgress->notifyRipProgress(
                IfVexOrbCtrl7::PHASE_RIP, i_iShownRead,
                (i_iShownPage * 100 + i_iShownPercent) / i_iCount, 1);
        return i_pProgress->notifyRipProgress(IfVexOrbCtrl7::PHASE_RIP, i_iShownRead,
                                              i_iShownPercent, i_pageList.at(i_iShownPage));
    }

    // The halftone's file written, and the contone planes' file when it is kept (a contone file
    // an earlier RIP left under the name goes: it is not this RIP's). sums: the ink values of
    // each plane added up. planes: the contone raster, or nullptr when none is kept.
    void writeFiles(const VexRaster *planes, VexRaster &&dots, const std::vector<qint64> &sums,
                    const QString &cmykName, const QString &binaryName, PageOut &out) const
    {
        // The contone planes past the page cache (nothing reads them soon); the halftone
        // through it, as the print reads it next.
        qint64 cmykSize = 0;
        if (i_bKeepCmyk && planes) {
            cmykSize = orbWriteRasterUncached(i_sJobPath + cmykName, *planes);
            if (cmykSize >= 0)
                out.written.append(cmykName);
        } else if (QFile::exists(i_sJobPath + cmykName) && !QFile::remove(i_sJobPath + cmykName)) {
            cmykSize = -1;
        }
        const qint64 binarySize =
            cmykSize < 0 ? -1 : vexWriteRaster(i_sJobPath + binaryName, dots);
        if (binarySize < 0) {
            out.iResult = VEX_FAILED;
            out.iDetail = ORB_ERR_WRITE;
            out.sDetail = cmykSize < 0 ? cmykName : binaryName;
            OrbPageBuffers::give(std::move(dots.data));
            return;
        }
        out.written.append(binaryName);
        out.iCmykBytes += cmykSize;
        out.iBinaryBytes += binarySize;
        for (int p = 0; p < dots.planes(); ++p)
            out.plates.emplace_back(uchar(dots.inks.at(p)), sums.at(size_t(p)));
        OrbPageBuffers::give(std::move(dots.data));
    }

    // The planes halftoned and the files written.
    void output(const VexRaster &planes, const QString &cmykName, const QString &binaryName,
                PageOut &out) const
    {
        std::vector<qint64> sums;
        VexRaster dots = orbHalftoned(planes, &sums, i_oScreen);
        writeFiles(&planes, std::move(dots), sums, cmykName, binaryName, out);
    }

    // The page fitted to the frame (only what the trims and the tile keep is resampled and
    // turned), then its ink values dot by dot: replaced, then through its kind's tables.
    OrbCmykImage prepared(OrbCmykImage source, OrbPageKind pageKind, const OrbInkCurves &tables,
                          OrbReplacedSpecial &into) const
    {
        source = cutToFrame(std::move(source), i_iPreW, i_iPreH, i_iPreScanDpi, i_iPreFeedDpi);
        OrbCmykImage fitted = orbFittedPart(source, i_iPreW, i_iPreH, i_iPreScanDpi,
                                            i_iPreFeedDpi, i_iTurn, i_bMirror, i_oKept);
        source = OrbCmykImage();  // the fitted page may share its dots: they are its own now
        if (!fitted.isNull()) {
            QByteArray replaced;
            i_oReplace->apply(fitted, &into, &replaced);
            // The save colours of the page's kind: illustration or image.
            const int save = pageKind == OrbPageKind::Vector ? i_iIllustSave : i_iImageSave;
            // The colour matching (pictures; PostScript and PDF pages Ghostscript matched but
            // for their CMYK while RGB matching is off), then the tables.
            i_oMatch->apply(fitted, pageKind, save, &replaced);
            tables.apply(fitted, save);
            if (i_oTileMarks) {
                OrbCmykImage whole = i_oTileMarks->framed(fitted, i_oKept);
                OrbPageBuffers::give(std::move(fitted.px));
                fitted = std::move(whole);
            }
        }
        return fitted;
    }

    // One page of a RIP that is not layered, from its rendering to its files (on a thread of
    // its own).
    PageOut work(int i, OrbCmykImage source, OrbPageKind pageKind, const OrbInkCurves &tables,
                 const QString &cmykName, const QString &binaryName) const
    {
        PageOut out;
        out.iIndex = i;
        OrbReplacedSpecial pageReplaced;
        OrbCmykImage fitted = prepared(std::move(source), pageKind, tables, pageReplaced);
        if (fitted.isNull()) {
            out.iResult = VEX_FAILED;
            out.iDetail = ORB_ERR_GEOMETRY;
            out.sDetail = QStringLiteral("page %1").arg(i_pageList.at(i));
            return out;
        }
        out.iWidth = fitted.iWidth;
        out.iHeight = fitted.iHeight;
        if (!i_bKeepCmyk && i_oSpecial->getPlates().isEmpty() && i_oExtra->isEmpty()) {
            // No contone file and no plates besides C, M, Y and K: the halftone is made from
            // the page's dots as they lie, without laying out its planes first.
            std::vector<qint64> sums;
            VexRaster dots = orbHalftonedProcess(fitted, i_pageList.at(i), &sums, i_oScreen);
            OrbPageBuffers::give(std::move(fitted.px));
            writeFiles(nullptr, std::move(dots), sums, cmykName, binaryName, out);
            return out;
        }
        VexRaster planes = i_oSpecial->addedTo(i_oExtra->contone(fitted, i_pageList.at(i)), fitted,
                                               OrbSpecialPlates::Only::All, &pageReplaced,
                                               isRgbPicture(pageKind));
        OrbPageBuffers::give(std::move(fitted.px));
        pageReplaced = OrbReplacedSpecial();
        output(planes, cmykName, binaryName, out);
        OrbPageBuffers::give(std::move(planes.data));
        return out;
    }

    // Told to the RIP document in page order on the calling thread.
    int report(PageOut &&out)
    {
        i_written += out.written;
        if (out.iResult != VEX_SUCCESS) {
            orbReportError(i_pCb, out.iDetail, out.sDetail, __LINE__);
            return out.iResult;
        }
        const int page = i_pageList.at(out.iIndex);
        if (out.iIndex == 0) {
            i_rRip.notifyEditedScanSize(out.iWidth);
            i_rRip.notifyEditedFeedSize(out.iHeight);
        }
        i_iCmykBytes += out.iCmykBytes;
        i_iBinaryBytes += out.iBinaryBytes;
        for (size_t p = 0; p < out.plates.size(); ++p) {
            const auto [ink, sum] = out.plates.at(p);
            if (i_bCountInk)
                i_inkSum[ink] += sum;
            bool printed = sum > 0;
            if (i_eKind == OrbRipKind::RipSep && p < 4)
                printed = i_aSepPrint[p];
            // A plate is named by its ink code (C, M, Y, K are 1 to 4).
            i_rRip.notifyPrintPlate(page, ink, printed);
        }
        return stopped(out.iIndex, 100) ? VEX_CANCEL : VEX_SUCCESS;
    }

    std::pair<QString, QString> names(int page) const
    {
        return std::pair(i_bTiled ? i_rRip.queryTileCmykFileName() : i_rRip.queryCmykFileName(page),
                         i_bTiled ? i_rRip.queryTileBinaryFileName()
                                  : i_rRip.queryBinaryFileName(page));
    }

    bool plainNames(const std::pair<QString, QString> &files) const
    {
        if (orbIsPlainName(files.first) && orbIsPlainName(files.second))
            return true;
        orbReportError(i_pCb, ORB_ERR_NAME, files.first + QStringLiteral(", ") + files.second,
                       __LINE__);
        return false;
    }

    // Reports the pages in work, oldest first, until at most `leave` are.
    int collect(size_t leave = 0)
    {
        while (i_pending.size() > leave) {
            PageOut out = i_pending.front().get();
            i_pending.pop_front();
            if (const int rc = report(std::move(out)))
                return rc;
        }
        return VEX_SUCCESS;
    }

    // On the way out after a failure or a cancel: the pages in work end first, their files go
    // too.
    int giveUp(int result)
    {
        for (std::future<PageOut> &page : i_pending)
            i_written += page.get().written;
        i_pending.clear();
        for (const QString &name : i_written)
            i_oJobDir.remove(name);
        return result;
    }

    int dispatch(int i, OrbPage &&source)
    {
        if (const int rc = collect(PAGES_IN_WORK - 1))
            return rc;
        const std::pair<QString, QString> files = names(i_pageList.at(i));
        if (!plainNames(files))
            return VEX_FAILED;
        // The profile database is asked here, on the calling thread, once per kind of page.
        const OrbInkCurves tables = tablesOf(source.eKind);
        if (stopped(i, 40))
            return VEX_CANCEL;
        i_pending.push_back(std::async(std::launch::async | std::launch::deferred, &RipRun::work,
                                       this, i, std::move(source.cmyk), source.eKind, tables,
                                       files.first, files.second));
        return VEX_SUCCESS;
    }

    // The halftone of a page taken row by row: its files are written as another page's are.
    int dispatchHalftoned(int i, VexRaster &&dots, const std::array<qint64, 4> &sums)
    {
        if (const int rc = collect(PAGES_IN_WORK - 1))
            return rc;
        const std::pair<QString, QString> files = names(i_pageList.at(i));
        if (!plainNames(files))
            return VEX_FAILED;
        if (stopped(i, 40))
            return VEX_CANCEL;
        i_pending.push_back(std::async(
            std::launch::async | std::launch::deferred,
            [this, i, files, sums, halftone = std::move(dots)]() mutable {
                PageOut out;
                out.iIndex = i;
                out.iWidth = halftone.iWidth;
                out.iHeight = halftone.iHeight;
                writeFiles(nullptr, std::move(halftone),
                           std::vector<qint64>(sums.begin(), sums.end()), files.first,
                           files.second, out);
                return out;
            }));
        return VEX_SUCCESS;
    }

    // A PostScript or PDF input: one Ghostscript run for each run of consecutive pages; each
    // page goes to its work as soon as it is rendered, while Ghostscript goes on with the next.
    int renderRuns()
    {
        for (int first = 0; first < i_iCount;) {
            int last = first;
            while (last + 1 < i_iCount && i_pageList.at(last + 1) == i_pageList.at(last) + 1)
                ++last;
            if (const int rc = renderRun(first, last))
                return rc;
            first = last + 1;
        }
        return VEX_SUCCESS;
    }

    // The pages first .. last of the list, consecutive pages of the input, in one Ghostscript
    // run: a page printed as it is rendered is halftoned row by row as its rows come, any other
    // goes to its work whole.
    int renderRun(int first, int last)
    {
        if (stopped(first, 0))
            return VEX_CANCEL;
        int next = first;
        // The halftone of the page coming row by row, and its ink values added up.
        VexRaster halftone;
        // Its rows' halftone by the job's screen, on this thread as the rows come; ends
        // before the raster it writes into.
        std::unique_ptr<OrbRowHalftone> halftoning;
        // The page's rendering moves its progress as its rows come, from 10 to 40 %: a page
        // that takes long to render does not look stopped.
        int rowPercent = 10;
        // A page rendered at the print resolution may come a dot wider or longer than its
        // frame: that dot is left out as the rows come (as cutToFrame leaves it out).
        const bool atPrintDpi = i_dXDpi == i_iPreScanDpi && i_dYDpi == i_iPreFeedDpi;
        const int preW = i_iPreW, preH = i_iPreH;
        int renderedWidth = 0;
        QByteArray cutRows;
        OrbRowSink rows;
        rows.fnBegin = [&](int width, int height) {
            const bool frameSize = width == preW && height == preH;
            const bool aDotOver = atPrintDpi && width - preW >= 0 && width - preW <= 1
                && height - preH >= 0 && height - preH <= 1;
            if (!i_bAsRendered || next > last || !(frameSize || aDotOver))
                return false;
            renderedWidth = width;
            OrbCmykImage frame;
            frame.iWidth = preW;
            frame.iHeight = preH;
            frame.dScanDpi = i_iPreScanDpi;
            frame.dFeedDpi = i_iPreFeedDpi;
            halftone =
                orbRasterFor(frame, QByteArray("\x01\x02\x03\x04", 4), i_pageList.at(next));
            halftone.iBits = 1;
            // Every byte of every row is written as the rows come, its padding bits 0.
            halftone.data = OrbPageBuffers::take(halftone.planeBytes() * halftone.planes());
            halftoning = std::make_unique<OrbRowHalftone>(i_oScreen, halftone);
            rowPercent = 10;
            return true;
        };
        rows.fnRows = [&](int firstRow, const uchar *dots, int rowCount) {
            rowCount = std::min(rowCount, preH - firstRow);
            if (rowCount <= 0)
                return;
            if (renderedWidth != preW) {
                const qint64 rowBytes = qint64(preW) * 4;
                if (cutRows.size() < rowBytes * rowCount)
                    cutRows = QByteArray(rowBytes * rowCount, Qt::Uninitialized);
                auto *into = reinterpret_cast<uchar *>(cutRows.data());
                for (int row = 0; row < rowCount; ++row)
                    std::memcpy(into + row * rowBytes, dots + qint64(row) * renderedWidth * 4,
                                size_t(rowBytes));
                dots = into;
            }
            halftoning->rows(dots, firstRow, rowCount);
            const int percent =
                halftone.iHeight > 0 ? 10 + 30 * (firstRow + rowCount) / halftone.iHeight : 10;
            if (i_pProgress && percent > rowPercent) {
                rowPercent = percent;
                advance(next, percent);
                i_pProgress->notifyRipPercent(i_iShownRead, i_iShownPercent);
            }
        };
        rows.fnEnd = [&] {
            const std::array<qint64, 4> sums = halftoning->sums();
            halftoning.reset();
            return dispatchHalftoned(next++, std::move(halftone), sums);
        };
        // A page larger than the first (which set the resolution) is rendered no larger than
        // twice the frame along each side: it is fitted to the frame anyway.
        int result = orbRenderPostScriptBounded(
            i_pCb, i_sInputPath, i_eFormat, i_pCb->queryJobWorkDir(), i_dXDpi, i_dYDpi,
            i_pageList.at(first), i_pageList.at(last), 2 * preW, 2 * preH,
            [&](int done) { return stopped(first + done, 10); },
            [&](OrbPage &&one) {
                return next <= last ? dispatch(next++, std::move(one)) : int(VEX_SUCCESS);
            },
            nullptr, &rows, i_oMatch->ghostscriptArgs());
        if (result == VEX_SUCCESS && next <= last) {
            orbReportError(i_pCb, ORB_ERR_INPUT,
                           QStringLiteral("page %1").arg(i_pageList.at(next)), __LINE__);
            result = VEX_FAILED;
        }
        return result;
    }

    // Pictures, tiles and layered RIPs: page by page (a layered RIP renders its page once for
    // all its layers; a tile takes the page an earlier tile of the job rendered).
    int renderPages()
    {
        for (int i = 0; i < i_iCount; ++i) {
            const int page = i_pageList.at(i);
            if (stopped(i, 0))
                return VEX_CANCEL;
            if (!i_bLayered || i == 0) {
                std::vector<OrbPage> source;
                if (const int rc = renderSource(i, source))
                    return rc;
                if (!i_bLayered) {
                    if (const int rc = dispatch(i, std::move(source.front())))
                        return rc;
                    continue;
                }
                if (stopped(i, 40))
                    return VEX_CANCEL;
                i_ePageKind = source.front().eKind;
                i_oImage = prepared(std::move(source.front().cmyk), i_ePageKind,
                                    tablesOf(i_ePageKind),
                                    i_oReplaced);
                source.clear();
                if (i_oImage.isNull()) {
                    orbReportError(i_pCb, ORB_ERR_GEOMETRY, QStringLiteral("page %1").arg(page),
                                   __LINE__);
                    return VEX_FAILED;
                }
            }
            if (const int rc = writeLayer(i))
                return rc;
        }
        return VEX_SUCCESS;
    }

    // The page of list entry i rendered or read into source (one page), or taken as the job's
    // earlier tile rendered it; kept for the job's next tiles.
    int renderSource(int i, std::vector<OrbPage> &source)
    {
        const int sourcePage = i_bLayered ? 1 : i_pageList.at(i);
        int result = VEX_SUCCESS;
        std::optional<OrbPageKey> keepKey;
        if (i_bTiled) {
            keepKey = i_bPostScript
                ? OrbPageKey::of(i_sInputPath, i_eFormat, sourcePage, i_dXDpi, i_dYDpi,
                                 2 * i_iPreW, 2 * i_iPreH,
                                 orbGhostscriptProgram() + QLatin1Char(' ')
                                     + i_oMatch->ghostscriptKey())
                : OrbPageKey::of(i_sInputPath, i_eFormat, sourcePage, 0, 0, 0, 0, QString());
            if (keepKey) {
                if (std::optional<OrbPage> earlier =
                        OrbPageKeep::instance().find(i_oJobDir.path(), *keepKey))
                    source.push_back(std::move(*earlier));
            }
        }
        const bool rendered = source.empty();
        if (!rendered) {
            // The page as the job's earlier tile rendered it.
        } else if (i_bPostScript) {
            result = orbRenderPostScriptBounded(
                i_pCb, i_sInputPath, i_eFormat, i_pCb->queryJobWorkDir(), i_dXDpi, i_dYDpi,
                sourcePage, sourcePage, 2 * i_iPreW, 2 * i_iPreH,
                [&](int) { return stopped(i, 10); },
                [&source](OrbPage &&one) {
                    source.push_back(std::move(one));
                    return int(VEX_SUCCESS);
                },
                nullptr, nullptr, i_oMatch->ghostscriptArgs());
        } else {
            result = orbReadPictures(i_pCb, i_sInputPath, sourcePage - 1, source);
        }
        if (result == VEX_SUCCESS && source.empty()) {
            orbReportError(i_pCb, ORB_ERR_INPUT, QStringLiteral("page %1").arg(sourcePage),
                           __LINE__);
            result = VEX_FAILED;
        }
        if (result != VEX_SUCCESS)
            return result;
        // Kept for the job's next tiles (sharing the dots: no copy in memory).
        if (rendered && i_bTilesFollow && keepKey)
            OrbPageKeep::instance().keep(i_oJobDir.path(), i_pCb->queryJobWorkDir(), *keepKey,
                                         source.front());
        return VEX_SUCCESS;
    }

    // A layer of the layered RIP's page, list entry i.
    int writeLayer(int i)
    {
        const int page = i_pageList.at(i);
        const std::pair<QString, QString> files = names(page);
        if (!plainNames(files))
            return VEX_FAILED;
        PageOut out;
        out.iIndex = i;
        out.iWidth = i_oImage.iWidth;
        out.iHeight = i_oImage.iHeight;
        VexRaster planes = layerRaster(i_layers.at(page - 1), i_oImage, page, *i_oSpecial,
                                       i_rPrint, i_rEdit, *i_oExtra, i_oReplaced, i_bColourSpecial,
                                       isRgbPicture(i_ePageKind));
        output(planes, files.first, files.second, out);
        OrbPageBuffers::give(std::move(planes.data));
        return report(std::move(out));
    }

    // A few pages are in work while the next renders: a page's work mostly waits for its
    // contone file to reach the disk, which may take longer than rendering it.
    static constexpr size_t PAGES_IN_WORK = 3;

    const OrbRipKind i_eKind;
    IfVexCallback *const i_pCb;
    IfVexRipProgress *const i_pProgress;
    IfVexSpool &i_rSpool;
    IfVexRip &i_rRip;
    IfVexPrint &i_rPrint;
    IfVexEdit &i_rEdit;
    const int i_iColumn;
    const int i_iRow;
    const bool i_bKeepCmyk;
    const bool i_bCountInk;
    const bool i_bLayersAsPage;
    const QString i_sInputPath;
    QDir i_oJobDir;
    const bool i_bTiled;
    const bool i_bTilesFollow;
    KeptPageRelease i_oKeptPage;
    const QString i_sJobPath;
    OrbFormat i_eFormat = OrbFormat::Unknown;
    int i_iScanDpi = 0;
    int i_iFeedDpi = 0;
    bool i_bLayered = false;
    std::optional<OrbReplaceColors> i_oReplace;
    QList<OrbLayer> i_layers;
    QList<int> i_pageList;
    // The output frame.
    int i_iRotate = 0;
    double i_dPageScanIn = 0;
    double i_dPageFeedIn = 0;
    int i_iTurn = 0;
    int i_iPreScanDpi = 0;
    int i_iPreFeedDpi = 0;
    int i_iPreW = 0;
    int i_iPreH = 0;
    QRect i_oKept;
    std::optional<OrbTileMarks> i_oTileMarks;
    // The tables, plates and screen.
    QString i_sProfileFolder;
    std::optional<OrbColorMatch> i_oMatch;
    std::optional<OrbProfileCurves> i_oCurves;
    std::optional<OrbAdjustCurves> i_oAdjust;
    std::optional<OrbSpecialPlates> i_oSpecial;
    std::optional<OrbExtraPlates> i_oExtra;
    OrbScreen i_oScreen;
    int i_iIllustSave = 0;
    int i_iImageSave = 0;
    bool i_bColourSpecial = false;
    std::optional<OrbPageBuffers::Use> i_oBuffers;
    int i_iCount = 0;
    bool i_bMirror = false;
    std::array<bool, 4> i_aSepPrint{};
    bool i_bPostScript = false;
    double i_dXDpi = 0;
    double i_dYDpi = 0;
    bool i_bAsRendered = false;
    // A layered RIP renders its page once for all its layers.
    OrbCmykImage i_oImage;
    OrbPageKind i_ePageKind = OrbPageKind::Vector;
    OrbReplacedSpecial i_oReplaced;
    // What the RIP wrote, removed again when it fails or is cancelled.
    QStringList i_written;
    std::map<int, qint64> i_inkSum;  // per ink: the ink values of every page added up
    qint64 i_iCmykBytes = 0;
    qint64 i_iBinaryBytes = 0;
    // The progress shown.
    int i_iShownRead = 0;
    int i_iShownPage = 0;
    int i_iShownPercent = 0;
    // The pages in work. Declared after everything their work uses, so they are waited for
    // before any of that goes.
    std::deque<std::future<PageOut>> i_pending;
};

} // namespace orbrip
} // namespace

int orbRip(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool,
           IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit, int column, int row, bool keepCmyk,
           bool countInk, bool layersAsPage, const QString &profileFolder)
{
    orbrip::RipRun run(kind, cb, progress, spool, rip, print, edit, column, row, keepCmyk,
                       countInk, layersAsPage);
    run.setProfileFolder(profileFolder);
    return run.run();
}

int orbConvLabToCmyk(double l, double a, double b, int &c, int &m, int &y, int &k, bool &inGamut)
{
    // CIE Lab (D50) to XYZ, Bradford-adapted to D65, then linear sRGB.
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
    const double X = 0.9642 * finv(fx), Y = finv(fy), Z = 0.8251 * finv(fz);
    const double x65 = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
    const double y65 = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
    const double z65 = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
    double rgb[3] = {3.2404542 * x65 - 1.5371385 * y65 - 0.4985314 * z65,
                     -0.9692660 * x65 + 1.8760108 * y65 + 0.0415560 * z65,
                     0.0556434 * x65 - 0.2040259 * y65 + 1.0572252 * z65};
    inGamut = true;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        if (rgb[i] < -0.001 || rgb[i] > 1.001)
            inGamut = false;
        const double linear = std::clamp(rgb[i], 0.0, 1.0);
        const double encoded = linear <= 0.0031308 ? 12.92 * linear
                                                   : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        v[i] = int(std::lround(encoded * 255));
    }
    const int cc = 255 - v[0], mm = 255 - v[1], yy = 255 - v[2];
    k = std::min({cc, mm, yy});
    c = cc - k;
    m = mm - k;
    y = yy - k;
    return VEX_SUCCESS;
}

} // namespace kelp::vex::orb
