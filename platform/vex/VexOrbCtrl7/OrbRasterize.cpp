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
    case 1:
        screen.eKind = OrbScreen::Kind::ErrorDiffusion;
        screen.bSerpentine = smooth;
        break;
    case 0:
    case 2:
        screen.eKind = smooth ? OrbScreen::Kind::Ordered16 : OrbScreen::Kind::Ordered8;
        break;
    case 3:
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

} // namespace orbrip
} // namespace

int orbRip(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool,
           IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit, int column, int row, bool keepCmyk,
           bool countInk, bool layersAsPage)
{
    using namespace orbrip;
    const QString inputPath = cb->querySourcePath();
    const QDir jobDir(cb->queryJobDir());
    // A tile RIP renders the page once for the job's tiles: while more of them follow, the page
    // is kept for them; any other RIP of the job, a failed tile and the last tile let it go.
    const bool tiled = kind == OrbRipKind::Tile;
    const bool tilesFollow = tiled && progress && progress->queryTilesFollow();
    KeptPageRelease keptPage(jobDir.path());
    const OrbFormat format = orbSniffFormat(inputPath);
    if (format == OrbFormat::Unknown) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(inputPath).fileName(), __LINE__);
        return VEX_FAILED;
    }
    if (orbCheckSettings(cb, kind, print, edit) != VEX_SUCCESS)
        return VEX_FAILED;
    // A rendering intent the engine does not know is refused, not printed as some other one.
    if (const QString intent = orbIntentError(edit); !intent.isEmpty()) {
        orbReportError(cb, ORB_ERR_INTENT, intent, __LINE__);
        return VEX_FAILED;
    }
    int scanDpi = print.queryIntegerDeviceProfileAttribute(QStringLiteral("ScanResolution"));
    int feedDpi = print.queryIntegerDeviceProfileAttribute(QStringLiteral("FeedResolution"));
    if (scanDpi <= 0)
        scanDpi = DEFAULT_PRINT_DPI;
    if (feedDpi <= 0)
        feedDpi = scanDpi;

    // A layered RIP's page list names the layers of the job's first page (each once); the
    // other RIPs' names the input's pages.
    const bool layered = kind == OrbRipKind::WhiteGenerate;
    // The job's colour replace preset comes first, on the plain ink values; the special inks it
    // lays have plates (or a layer) of their own.
    const OrbReplaceColors replace(cb, print, edit);
    const QList<OrbLayer> layers = layersOf(print, edit, replace.laidSpecialInks());
    QList<int> pageList;
    if (kind != OrbRipKind::Tile) {
        for (int page : rip.queryPages().value_or(QList<int>()))
            if (!layered || !pageList.contains(page))
                pageList.append(page);
    }
    if (pageList.isEmpty()) {
        const int last = layered ? int(layers.size()) : std::max(1, spool.queryPages());
        for (int p = 1; p <= last; ++p)
            pageList.append(p);
    }
    if (kind == OrbRipKind::Tile)
        pageList = {1};
    if (layered) {
        for (int page : pageList) {
            if (page < 1 || page > layers.size()) {
                orbReportError(cb, ORB_ERR_INPUT,
                               QStringLiteral("layer %1 of %2").arg(page).arg(layers.size()),
                               __LINE__);
                return VEX_FAILED;
            }
        }
        // Every layer the job has is written, those the list leaves out too: a view that later
        // finds a plate of them printed (a replaced clear ink) names them.
        pageList.clear();
        for (int p = 1; p <= layers.size(); ++p)
            pageList.append(p);
    }

    const int rotate = ((edit.queryRotate() % 360) + 360) % 360;
    const bool turned = rotate % 180 != 0;
    // The page in inches, from the pre-RIP's preview of it.
    const double pageScanIn = spool.queryScanResolution() > 0
        ? spool.queryPreviewScan() / spool.queryScanResolution() : 0;
    const double pageFeedIn = spool.queryFeedResolution() > 0
        ? spool.queryPreviewFeed() / spool.queryFeedResolution() : 0;
    int outW = edit.queryScaleScan(scanDpi);
    int outH = edit.queryScaleFeed(feedDpi);
    const bool framed = outW > 0 && outH > 0;
    if (!framed) {
        outW = wholeDots((turned ? pageFeedIn : pageScanIn) * scanDpi
                         * edit.queryScaleScanRatio() / 100);
        outH = wholeDots((turned ? pageScanIn : pageFeedIn) * feedDpi
                         * edit.queryScaleFeedRatio() / 100);
    }
    if (outW <= 0 || outH <= 0) {
        orbReportError(cb, ORB_ERR_GEOMETRY, QStringLiteral("%1 x %2").arg(outW).arg(outH),
                       __LINE__);
        return VEX_FAILED;
    }
    // A tile turns on by its own rotation: the page is turned once, by both.
    const int tileRotate = tiled ? edit.queryTileRotate(column - 1, row - 1) : 0;
    if (tileRotate % 90 != 0) {
        orbReportError(cb, ORB_ERR_SETTING, QStringLiteral("tileRotate %1").arg(tileRotate),
                       __LINE__);
        return VEX_FAILED;
    }
    const int tileTurn = ((tileRotate % 360) + 360) % 360;
    const int turn = (rotate + tileTurn) % 360;
    const bool turnedAll = turn % 180 != 0;
    const int preScanDpi = turnedAll ? feedDpi : scanDpi;
    const int preFeedDpi = turnedAll ? scanDpi : feedDpi;
    // The page before its turn, in print dots: a quarter-turned tile takes the page's width
    // along the feed.
    auto pageDots = [&](bool across, int dpi) {
        const bool scanSide = across != turned;  // the output frame's side it becomes
        if (framed)
            return scanSide ? edit.queryScaleScan(dpi) : edit.queryScaleFeed(dpi);
        const double inches = across ? pageScanIn : pageFeedIn;
        return wholeDots(inches * dpi
                         * (scanSide ? edit.queryScaleScanRatio() : edit.queryScaleFeedRatio())
                         / 100);
    };
    const int preW = turnedAll == turned ? (turned ? outH : outW) : pageDots(true, preScanDpi);
    const int preH = turnedAll == turned ? (turned ? outW : outH) : pageDots(false, preFeedDpi);
    // The dots of the turned and mirrored page the trims keep, or the tile: a tile measures from
    // the edges of the output frame turned by its rotation, grown by the overlaps its sides
    // carry, as the layout preview draws it.
    QRect kept(0, 0, turnedAll ? preH : preW, turnedAll ? preW : preH);
    // A tile prints whole: its part of the page in the room the layout keeps around it for its
    // cut line, corner marks and number, with those marks.
    std::optional<OrbTileMarks> tileMarks;
    if (tiled) {
        tileMarks.emplace(edit, column, row, scanDpi, feedDpi, kept.size());
        const QRect grown = tileMarks->keptPart();
        kept = OrbCmykImage::cropRect(kept.size(), grown.x(), grown.y(), grown.width(),
                                      grown.height());
    } else if (framed) {
        // The trim queries measure the kept area's sides from the right and bottom edges.
        const int left = outW - edit.queryTrimLeft(scanDpi);
        const int right = outW - edit.queryTrimRight(scanDpi);
        const int top = outH - edit.queryTrimTop(feedDpi);
        const int bottom = outH - edit.queryTrimBottom(feedDpi);
        kept = OrbCmykImage::cropRect(kept.size(), left, top, right - left, bottom - top);
    }
    // Nothing is rendered before the raster is known to fit the media, the disk and this
    // engine's page memory.
    if (const int bound = checkBounds(cb, kind, print, jobDir.path(), qint64(preW) * preH,
                                      tileMarks ? tileMarks->box() : kept, scanDpi, feedDpi,
                                      int(pageList.size()), keepCmyk);
        bound != VEX_SUCCESS)
        return bound;

    // The job's profiles are looked up once; each page then goes through its kind's tables.
    OrbProfileCurves curves(cb, print, edit);
    // Then the job's adjust preset, after the profile curves.
    const OrbAdjustCurves adjust(cb, print, edit);
    // Then the special plates: after the process planes, or in a layer of their own.
    const QByteArray processInks = layered ? QByteArray() : QByteArray("\x01\x02\x03\x04", 4);
    const OrbSpecialPlates special(cb, print, edit, VEX_RASTER_MAX_PLANES - int(processInks.size()),
                                   processInks, replace.laidSpecialInks());
    // The light inks of a six-colour profile and the discharge plate.
    const OrbExtraPlates extra(print, edit);
    const OrbScreen screen = screenOf(print, kind);
    // The process inks kept pure on illustration and image pages (asked here: the pages' work
    // runs on other threads).
    const int illustSave = edit.queryIllustSaveColor();
    const int imageSave = edit.queryImageSaveColor();
    // The special inks a replacement lays print with the colour when the job has no special
    // colour layer.
    const bool colourSpecial = layered && !layers.contains(OrbLayer::Special);
    // The pages' large buffers serve the next pages.
    const OrbPageBuffers::Use buffers;
    // A layered RIP renders its page once for all its layers.
    OrbCmykImage image;
    OrbPageKind pageKind = OrbPageKind::Vector;
    OrbReplacedSpecial replaced;
    QStringList written;
    auto rollBack = [&written, dir = jobDir]() mutable {
        for (const QString &name : written)
            dir.remove(name);
    };
    std::map<int, qint64> inkSum;  // per ink: the ink values of every page added up
    qint64 cmykBytes = 0, binaryBytes = 0;
    const int count = int(pageList.size());
    const bool mirror = edit.queryMirror();
    const bool sepPrint[4] = {print.queryRipSepPrintCyan(), print.queryRipSepPrintMagenta(),
                              print.queryRipSepPrintYellow(), print.queryRipSepPrintBlack()};
    // A page's work overlaps the next page's rendering: the progress shown never goes back
    // (neither the reading, nor the page and its percentage: a report for a page already further
    // on, or past the last page, repeats what was shown).
    int shownRead = 0;
    int shownPage = 0;
    int shownPercent = 0;
    auto advance = [&](int i, int percent) {
        const int page = std::min(i, count - 1);
        if (page > shownPage || (page == shownPage && percent > shownPercent)) {
            shownPage = page;
            shownPercent = percent;
        }
        shownRead = std::max(shownRead, (i * 100 + percent) / count);
    };
    auto stopped = [&](int i, int percent) {
        if (!progress)
            return false;
        advance(i, percent);
        // Layers that make one page report that page, the layers done so far filling its
        // percent: its counter stays at the page and its percent never runs back.
        if (layered && layersAsPage)
            return progress->notifyRipProgress(IfVexOrbCtrl7::PHASE_RIP, shownRead,
                                               (shownPage * 100 + shownPercent) / count, 1);
        return progress->notifyRipProgress(IfVexOrbCtrl7::PHASE_RIP, shownRead, shownPercent,
                                           pageList.at(shownPage));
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
    const QString jobPath = jobDir.path() + QLatin1Char('/');
    // The halftone's file written, and the contone planes' file when it is kept (a contone file
    // an earlier RIP left under the name goes: it is not this RIP's). sums: the ink values of
    // each plane added up. planes: the contone raster, or nullptr when none is kept.
    auto writeFiles = [&jobPath, keepCmyk](const VexRaster *planes, VexRaster &&dots,
                                           const std::vector<qint64> &sums,
                                           const QString &cmykName, const QString &binaryName,
                                           PageOut &out) {
        // The contone planes past the page cache (nothing reads them soon); the halftone through
        // it, as the print reads it next.
        qint64 cmykSize = 0;
        if (keepCmyk && planes) {
            cmykSize = orbWriteRasterUncached(jobPath + cmykName, *planes);
            if (cmykSize >= 0)
                out.written.append(cmykName);
        } else if (QFile::exists(jobPath + cmykName) && !QFile::remove(jobPath + cmykName)) {
            cmykSize = -1;
        }
        const qint64 binarySize = cmykSize < 0 ? -1 : vexWriteRaster(jobPath + binaryName, dots);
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
    };
    // The planes halftoned and the files written.
    auto output = [&writeFiles, &screen](const VexRaster &planes, const QString &cmykName,
                                         const QString &binaryName, PageOut &out) {
        std::vector<qint64> sums;
        VexRaster dots = orbHalftoned(planes, &sums, screen);
        writeFiles(&planes, std::move(dots), sums, cmykName, binaryName, out);
    };
    // The page fitted to the frame (only what the trims and the tile keep is resampled and
    // turned), then its ink values dot by dot: replaced, then through its kind's tables.
    auto prepared = [&](OrbCmykImage source, OrbPageKind pageKind, const OrbInkCurves &tables,
                        OrbReplacedSpecial &into) {
        source = cutToFrame(std::move(source), preW, preH, preScanDpi, preFeedDpi);
        OrbCmykImage fitted =
            orbFittedPart(source, preW, preH, preScanDpi, preFeedDpi, turn, mirror, kept);
        source = OrbCmykImage();  // the fitted page may share its dots: they are its own now
        if (!fitted.isNull()) {
            replace.apply(fitted, &into);
            // The save colours of the page's kind: illustration or image.
            tables.apply(fitted, pageKind == OrbPageKind::Vector ? illustSave : imageSave);
            if (tileMarks) {
                OrbCmykImage whole = tileMarks->framed(fitted, kept);
                OrbPageBuffers::give(std::move(fitted.px));
                fitted = std::move(whole);
            }
        }
        return fitted;
    };
    // One page of a RIP that is not layered, from its rendering to its files.
    auto work = [&](int i, OrbCmykImage source, OrbPageKind pageKind, const OrbInkCurves &tables,
                    const QString &cmykName, const QString &binaryName) {
        PageOut out;
        out.iIndex = i;
        OrbReplacedSpecial pageReplaced;
        OrbCmykImage fitted = prepared(std::move(source), pageKind, tables, pageReplaced);
        if (fitted.isNull()) {
            out.iResult = VEX_FAILED;
            out.iDetail = ORB_ERR_GEOMETRY;
            out.sDetail = QStringLiteral("page %1").arg(pageList.at(i));
            return out;
        }
        out.iWidth = fitted.iWidth;
        out.iHeight = fitted.iHeight;
        if (!keepCmyk && special.getPlates().isEmpty() && extra.isEmpty()) {
            // No contone file and no plates besides C, M, Y and K: the halftone is made from
            // the page's dots as they lie, without laying out its planes first.
            std::vector<qint64> sums;
            VexRaster dots = orbHalftonedProcess(fitted, pageList.at(i), &sums, screen);
            OrbPageBuffers::give(std::move(fitted.px));
            writeFiles(nullptr, std::move(dots), sums, cmykName, binaryName, out);
            return out;
        }
        VexRaster planes = special.addedTo(extra.contone(fitted, pageList.at(i)), fitted,
                                           OrbSpecialPlates::Only::All, &pageReplaced,
                                           isRgbPicture(pageKind));
        OrbPageBuffers::give(std::move(fitted.px));
        pageReplaced = OrbReplacedSpecial();
        output(planes, cmykName, binaryName, out);
        OrbPageBuffers::give(std::move(planes.data));
        return out;
    };
    // Told to the RIP document in page order on the calling thread.
    auto report = [&](PageOut &&out) -> int {
        written += out.written;
        if (out.iResult != VEX_SUCCESS) {
            orbReportError(cb, out.iDetail, out.sDetail, __LINE__);
            return out.iResult;
        }
        const int page = pageList.at(out.iIndex);
        if (out.iIndex == 0) {
            rip.notifyEditedScanSize(out.iWidth);
            rip.notifyEditedFeedSize(out.iHeight);
        }
        cmykBytes += out.iCmykBytes;
        binaryBytes += out.iBinaryBytes;
        for (size_t p = 0; p < out.plates.size(); ++p) {
            const auto [ink, sum] = out.plates.at(p);
            if (countInk)
                inkSum[ink] += sum;
            bool printed = sum > 0;
            if (kind == OrbRipKind::RipSep && p < 4)
                printed = sepPrint[p];
            // A plate is named by its ink code (C, M, Y, K are 1 to 4).
            rip.notifyPrintPlate(page, ink, printed);
        }
        return stopped(out.iIndex, 100) ? VEX_CANCEL : VEX_SUCCESS;
    };
    auto names = [&](int page) {
        return std::pair(tiled ? rip.queryTileCmykFileName() : rip.queryCmykFileName(page),
                         tiled ? rip.queryTileBinaryFileName() : rip.queryBinaryFileName(page));
    };
    auto plainNames = [&cb](const std::pair<QString, QString> &files) {
        if (orbIsPlainName(files.first) && orbIsPlainName(files.second))
            return true;
        orbReportError(cb, ORB_ERR_NAME, files.first + QStringLiteral(", ") + files.second,
                       __LINE__);
        return false;
    };
    // A few pages are in work while the next renders: a page's work mostly waits for its
    // contone file to reach the disk, which may take longer than rendering it. Declared after
    // everything their work uses, so they are waited for before any of that goes.
    constexpr size_t PAGES_IN_WORK = 3;
    std::deque<std::future<PageOut>> pending;
    // Reports the pages in work, oldest first, until at most `leave` are.
    auto collect = [&](size_t leave = 0) -> int {
        while (pending.size() > leave) {
            PageOut out = pending.front().get();
            pending.pop_front();
            if (const int rc = report(std::move(out)))
                return rc;
        }
        return VEX_SUCCESS;
    };
    // On the way out after a failure or a cancel: the pages in work end first, their files go
    // too.
    auto giveUp = [&](int result) {
        for (std::future<PageOut> &page : pending)
            written += page.get().written;
        pending.clear();
        rollBack();
        return result;
    };
    auto dispatch = [&](int i, OrbPage &&source) -> int {
        if (const int rc = collect(PAGES_IN_WORK - 1))
            return rc;
        const std::pair<QString, QString> files = names(pageList.at(i));
        if (!plainNames(files))
            return VEX_FAILED;
        // The profile database is asked here, on the calling thread, once per kind of page.
        const OrbInkCurves tables =
            curves.forPage(source.eKind).then(adjust.forPage(source.eKind));
        if (stopped(i, 40))
            return VEX_CANCEL;
        pending.push_back(std::async(std::launch::async | std::launch::deferred, work, i,
                                     std::move(source.cmyk), source.eKind, tables, files.first,
                                     files.second));
        return VEX_SUCCESS;
    };

    const bool postScript = orbIsPostScript(format);
    // Rendered at the size the page is printed where the page has page 1's size; others are
    // rendered close to it, then fitted exactly.
    const double xDpi = renderDpi(preW, pageScanIn, preScanDpi);
    const double yDpi = renderDpi(preH, pageFeedIn, preFeedDpi);
    // A rendered page printed as it is rendered (its whole frame, unturned, unmirrored, its ink
    // values as they are, no contone file and no plates besides C, M, Y and K) is halftoned row
    // by row as Ghostscript hands it over: the page as a whole never has to be in memory.
    const bool asRendered = postScript && !tiled && !layered && !keepCmyk && rotate == 0
        && !mirror && kept == QRect(0, 0, preW, preH) && special.getPlates().isEmpty()
        && extra.isEmpty() && replace.isPlain()
        && curves.forPage(OrbPageKind::Vector).then(adjust.forPage(OrbPageKind::Vector)).bIdentity;
    // The halftone of a page taken row by row: its files are written as another page's are.
    auto dispatchHalftoned = [&](int i, VexRaster &&dots, const std::array<qint64, 4> &sums) {
        if (const int rc = collect(PAGES_IN_WORK - 1))
            return rc;
        const std::pair<QString, QString> files = names(pageList.at(i));
        if (!plainNames(files))
            return int(VEX_FAILED);
        if (stopped(i, 40))
            return int(VEX_CANCEL);
        pending.push_back(std::async(
            std::launch::async | std::launch::deferred,
            [&writeFiles, i, files, sums, halftone = std::move(dots)]() mutable {
                PageOut out;
                out.iIndex = i;
                out.iWidth = halftone.iWidth;
                out.iHeight = halftone.iHeight;
                writeFiles(nullptr, std::move(halftone),
                           std::vector<qint64>(sums.begin(), sums.end()), files.first,
                           files.second, out);
                return out;
            }));
        return int(VEX_SUCCESS);
    };
    if (postScript && !tiled && !layered) {
        // One Ghostscript run for each run of consecutive pages; each page goes to its work as
        // soon as it is rendered, while Ghostscript goes on with the next.
        for (int first = 0; first < count;) {
            int last = first;
            while (last + 1 < count && pageList.at(last + 1) == pageList.at(last) + 1)
                ++last;
            if (stopped(first, 0))
                return giveUp(VEX_CANCEL);
            int next = first;
            // The halftone of the page coming row by row, and its ink values added up.
            VexRaster halftone;
            // Its rows' halftone by the job's screen, on this thread as the rows come; ends
            // before the raster it writes into.
            std::unique_ptr<OrbRowHalftone> halftoning;
            // The page's rendering moves its progress as its rows come, from 10 to 40 %: a
            // page that takes long to render does not look stopped.
            int rowPercent = 10;
            // A page rendered at the print resolution may come a dot wider or longer than its
            // frame: that dot is left out as the rows come (as cutToFrame leaves it out).
            const bool atPrintDpi = xDpi == preScanDpi && yDpi == preFeedDpi;
            int renderedWidth = 0;
            QByteArray cutRows;
            OrbRowSink rows;
            rows.fnBegin = [&](int width, int height) {
                const bool frameSize = width == preW && height == preH;
                const bool aDotOver = atPrintDpi && width - preW >= 0 && width - preW <= 1
                    && height - preH >= 0 && height - preH <= 1;
                if (!asRendered || next > last || !(frameSize || aDotOver))
                    return false;
                renderedWidth = width;
                OrbCmykImage frame;
                frame.iWidth = preW;
                frame.iHeight = preH;
                frame.dScanDpi = preScanDpi;
                frame.dFeedDpi = preFeedDpi;
                halftone = orbRasterFor(frame, QByteArray("\x01\x02\x03\x04", 4), pageList.at(next));
                halftone.iBits = 1;
                // Every byte of every row is written as the rows come, its padding bits 0.
                halftone.data = OrbPageBuffers::take(halftone.planeBytes() * halftone.planes());
                halftoning = std::make_unique<OrbRowHalftone>(screen, halftone);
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
                if (progress && percent > rowPercent) {
                    rowPercent = percent;
                    advance(next, percent);
                    progress->notifyRipPercent(shownRead, shownPercent);
                }
            };
            rows.fnEnd = [&] {
                const std::array<qint64, 4> sums = halftoning->sums();
                halftoning.reset();
                return dispatchHalftoned(next++, std::move(halftone), sums);
            };
            // A page larger than the first (which set the resolution) is rendered no larger
            // than twice the frame along each side: it is fitted to the frame anyway.
            int result = orbRenderPostScriptBounded(
                cb, inputPath, format, cb->queryJobWorkDir(), xDpi, yDpi, pageList.at(first),
                pageList.at(last), 2 * preW, 2 * preH,
                [&](int done) { return stopped(first + done, 10); },
                [&](OrbPage &&one) {
                    return next <= last ? dispatch(next++, std::move(one)) : int(VEX_SUCCESS);
                },
                nullptr, &rows);
            if (result == VEX_SUCCESS && next <= last) {
                orbReportError(cb, ORB_ERR_INPUT, QStringLiteral("page %1").arg(pageList.at(next)),
                               __LINE__);
                result = VEX_FAILED;
            }
            if (result != VEX_SUCCESS)
                return giveUp(result);
            first = last + 1;
        }
    }
    for (int i = 0; i < count && !(postScript && !tiled && !layered); ++i) {
        const int page = pageList.at(i);
        if (stopped(i, 0))
            return giveUp(VEX_CANCEL);
        if (!layered || i == 0) {
            const int sourcePage = layered ? 1 : page;
            std::vector<OrbPage> source;
            int result = VEX_SUCCESS;
            std::optional<OrbPageKey> keepKey;
            if (tiled) {
                keepKey = postScript
                    ? OrbPageKey::of(inputPath, format, sourcePage, xDpi, yDpi, 2 * preW,
                                     2 * preH, orbGhostscriptProgram())
                    : OrbPageKey::of(inputPath, format, sourcePage, 0, 0, 0, 0, QString());
                if (keepKey) {
                    if (std::optional<OrbPage> earlier =
                            OrbPageKeep::instance().find(jobDir.path(), *keepKey))
                        source.push_back(std::move(*earlier));
                }
            }
            const bool rendered = source.empty();
            if (!rendered) {
                // The page as the job's earlier tile rendered it.
            } else if (postScript) {
                result = orbRenderPostScriptBounded(
                    cb, inputPath, format, cb->queryJobWorkDir(), xDpi, yDpi, sourcePage,
                    sourcePage, 2 * preW, 2 * preH, [&](int) { return stopped(i, 10); },
                    [&source](OrbPage &&one) {
                        source.push_back(std::move(one));
                        return int(VEX_SUCCESS);
                    });
            } else {
                result = orbReadPictures(cb, inputPath, sourcePage - 1, source);
            }
            if (result == VEX_SUCCESS && source.empty()) {
                orbReportError(cb, ORB_ERR_INPUT, QStringLiteral("page %1").arg(sourcePage),
                               __LINE__);
                result = VEX_FAILED;
            }
            if (result != VEX_SUCCESS)
                return giveUp(result);
            // Kept for the job's next tiles (sharing the dots: no copy in memory).
            if (rendered && tilesFollow && keepKey)
                OrbPageKeep::instance().keep(jobDir.path(), cb->queryJobWorkDir(), *keepKey,
                                             source.front());
            if (!layered) {
                if (const int rc = dispatch(i, std::move(source.front())))
                    return giveUp(rc);
                continue;
            }
            if (stopped(i, 40))
                return giveUp(VEX_CANCEL);
            pageKind = source.front().eKind;
            image = prepared(std::move(source.front().cmyk), pageKind,
                             curves.forPage(pageKind).then(adjust.forPage(pageKind)), replaced);
            source.clear();
            if (image.isNull()) {
                orbReportError(cb, ORB_ERR_GEOMETRY, QStringLiteral("page %1").arg(page), __LINE__);
                return giveUp(VEX_FAILED);
            }
        }
        // A layer of the layered RIP's page.
        const std::pair<QString, QString> files = names(page);
        if (!plainNames(files))
            return giveUp(VEX_FAILED);
        PageOut out;
        out.iIndex = i;
        out.iWidth = image.iWidth;
        out.iHeight = image.iHeight;
        VexRaster planes = layerRaster(layers.at(page - 1), image, page, special, print, edit,
                                       extra, replaced, colourSpecial, isRgbPicture(pageKind));
        output(planes, files.first, files.second, out);
        OrbPageBuffers::give(std::move(planes.data));
        if (const int rc = report(std::move(out)))
            return giveUp(rc);
    }
    if (const int rc = collect())
        return giveUp(rc);
    // One copy of the pages: the result panel scales by copies, panels and layers.
    for (const auto &[ink, sum] : inkSum)
        rip.notifyInkUsed(ink, vexInkMicrolitres(sum / 255.0));
    rip.notifyCmykFileSize(cmykBytes);
    rip.notifyBinaryFileSize(binaryBytes);
    if (tilesFollow)
        keptPage.keep();
    return VEX_SUCCESS;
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
