// The job documents as the engine libraries ("VexOrbCtrl7", "VexPsAnlz7", "VexBmfAccs7") see
// them: only the query and notify operations they call. Kelp's documents implement these
// interfaces themselves, so a wrapper hands the document object straight to its library. The
// libraries call them on the thread that made the library call; each document guards itself.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

namespace kelp::vex {

// The halftone codes of the print document (IfVexPrint::queryHalftone); the screen each gives is
// in VexOrbCtrl7/README.md.
enum VexHalftone : int {
    VEX_HALFTONE_NONE = 0,             // none chosen: the 8 x 8 ordered dither
    VEX_HALFTONE_ERROR_DIFFUSION = 1,
    VEX_HALFTONE_ORDERED8 = 2,
    VEX_HALFTONE_ORDERED16 = 3,
    VEX_HALFTONE_AM = 4,
    VEX_HALFTONE_AM_FINE = 5,          // the AM screen too
    VEX_HALFTONE_MAX = VEX_HALFTONE_AM_FINE
};

// The environment document: the installation's settings an engine needs.
class IfVexEnv {
public:
    virtual ~IfVexEnv() = default;
    // Whether RIP-and-print also keeps each page's contone (CMYK) raster file; the halftoned
    // file it prints is written either way. An environment that does not say keeps it, as a
    // RIP does.
    virtual bool queryRipAndPrintCmykFileCreate() const { return true; }
    // Whether a RIP adds up the ink its pages take and reports it (notifyInkUsed). Counting is
    // a choice of the workstation: when off, the RIP reports no ink at all. An environment
    // that does not say counts it.
    virtual bool queryCalculateInkConsumption() const { return true; }
    // The installation's profile folder ("Profile", holding "Input" and "Device" with the ICC
    // profile files); a null text leaves it to the engine (the installation folder's).
    virtual QString queryProfileFolder() const { return QString(); }
};

// The spool document ("SpoolInfo.xml") of a job.
class IfVexSpool {
public:
    virtual ~IfVexSpool() = default;
    virtual void notifyTitle(const QString &title) = 0;
    virtual void notifyResolutions(double scanDpi, double feedDpi) = 0;
    virtual void notifyPaperSizes(int width, int height) = 0;
    virtual void notifyPreviewSizes(int width, int height) = 0;
    virtual void notifyPages(int count) = 0;
    virtual void notifyFormat(const QString &format) = 0;
    virtual void notifyBmfFileBase(const QString &base) = 0;
    virtual void notifyDscTitle(const QByteArray &bytes) = 0;
    virtual void notifyDscCreater(const QByteArray &bytes) = 0;
    virtual int queryFormat() const = 0;
    virtual int queryPages() const = 0;
    virtual int queryPreviewScan() const = 0;
    virtual int queryPreviewFeed() const = 0;
    virtual double queryScanResolution() const = 0;
    virtual double queryFeedResolution() const = 0;
    virtual QString queryBmfFileBase() const = 0;
};

// What a printed tile carries besides its part of the page, in dots. Rectangles lie in the
// output frame turned by the tile's rotation, x and y measured from that frame's right and
// bottom edges, each edge converted on its own (as IfVexEdit::queryTileEdges).
struct VexTileMarks {
    // The whole tile on the media: the tile with its overlaps, the cut line's allowance and the
    // room its marks take; the page lies in it where the tile with its overlaps lies.
    QRect rctBox;
    // The cut line around the tile with its overlaps; a null rectangle when none is printed.
    QRect rctCutline;
    // The corner marks at the four corners of the tile's own rectangle, after its rotation: a
    // line along the scan and one along the feed, each reaching out beyond the corner and in
    // along the edge; 0 where a part is not drawn.
    int iScanOut = 0, iScanIn = 0, iFeedOut = 0, iFeedIn = 0;
    // The printed number (the tile's place in the print order, as the layout preview shows it),
    // 0 when none; its label and the turn (counter-clockwise) of its text.
    int iNumber = 0;
    QRect rctNumber;
    int iNumberRotate = 0;
};

// The edit parameters document: the image's output frame (after rotation, mirror and scaling),
// trims and tiles. Lengths come back in dots of the given resolution.
class IfVexEdit {
public:
    virtual ~IfVexEdit() = default;
    // 0, 90, 180 or 270 degrees.
    virtual int queryRotate() const = 0;
    virtual bool queryMirror() const = 0;
    virtual double queryScaleScanRatio() const = 0;
    virtual double queryScaleFeedRatio() const = 0;
    virtual int queryScaleScan(int dpi) const = 0;
    virtual int queryScaleFeed(int dpi) const = 0;
    // Boundaries of the kept area measured from the right (scan) and bottom (feed) edges.
    virtual int queryTrimLeft(int dpi) const = 0;
    virtual int queryTrimRight(int dpi) const = 0;
    virtual int queryTrimTop(int dpi) const = 0;
    virtual int queryTrimBottom(int dpi) const = 0;
    virtual int queryTileScanSize(int column, int row, int dpi) const = 0;
    virtual int queryTileFeedSize(int column, int row, int dpi) const = 0;
    virtual int queryTileScanPosition(int column, int row, int dpi) const = 0;
    virtual int queryTileFeedPosition(int column, int row, int dpi) const = 0;
    // A tile's own rotation (0, 90, 180 or 270 degrees, turned counter-clockwise after the job's
    // rotation). Column and row from 0, as the queries below.
    virtual int queryTileRotate(int /*column*/, int /*row*/) const { return 0; }
    // The tile's rectangle in the output frame turned by the tile's rotation, x and y measured
    // from that frame's right and bottom edges, each edge converted to dots on its own (two
    // neighbouring tiles share the dot of their common edge): the tile alone, or grown by the
    // overlaps its sides carry, which is what the tile prints.
    virtual QRect queryTileEdges(int column, int row, int scanDpi, int feedDpi,
                                 bool /*overlaps*/) const
    {
        return QRect(queryTileScanPosition(column, row, scanDpi),
                     queryTileFeedPosition(column, row, feedDpi),
                     queryTileScanSize(column, row, scanDpi),
                     queryTileFeedSize(column, row, feedDpi));
    }
    // What the printed tile carries around its part of the page: the whole tile with its overlaps
    // and nothing else unless a document says more.
    virtual VexTileMarks queryTileMarks(int column, int row, int scanDpi, int feedDpi) const
    {
        VexTileMarks marks;
        marks.rctBox = queryTileEdges(column, row, scanDpi, feedDpi, true);
        return marks;
    }
    // Whether the side that lies there after the tile's rotation overlaps its neighbour, and
    // whether the overlap (parting) lines are printed at the tile's own edges.
    virtual bool queryTileOverlapTop(int /*column*/, int /*row*/) const { return false; }
    virtual bool queryTileOverlapRight(int /*column*/, int /*row*/) const { return false; }
    virtual bool queryTileOverlapLeft(int /*column*/, int /*row*/) const { return false; }
    virtual bool queryTileOverlapBottom(int /*column*/, int /*row*/) const { return false; }
    virtual bool queryTilePrintOverlapLine() const { return false; }
    // The RGB or CMYK input profile's name while its colour matching is on; a null text
    // otherwise (and for documents that name no input profiles).
    virtual QString queryRgbProfile() const { return QString(); }
    virtual QString queryCmykProfile() const { return QString(); }
    // The colour (separation) adjust preset file the job names for that device profile; a null
    // text when it names none.
    virtual QString queryColorAdjustFilePath(const QString & /*deviceProfile*/) const
    {
        return QString();
    }
    virtual QString querySeparationAdjustFilePath(const QString & /*deviceProfile*/) const
    {
        return QString();
    }

    // Special colours: whether automatic special-colour and clear composition are on, the
    // composition density (0..255) of each ink of the print document's special ink set in set
    // order (shorter or empty when the document names fewer), and the special colour adjust
    // preset file the job names for that special ink set (a null text when it names none).
    virtual bool querySpecialColorComposition() const { return false; }
    virtual bool queryClearComposition() const { return false; }
    virtual QList<int> querySpecialColorCompositionDensity() const { return {}; }
    virtual QString querySpecialColorAdjustFilePath(int /*specialColorset*/) const
    {
        return QString();
    }

    // Colour replacement: the colour replace preset file the job names for that device profile
    // and special ink set (its code, 0 none); a null text when it names none.
    virtual QString queryColorReplaceFilePath(const QString & /*deviceProfile*/,
                                              int /*inkset*/) const
    {
        return QString();
    }

    // ---- How the RIP engine treats colour and special inks (rules in VexOrbCtrl7/README.md) ----
    // Colour matching as a whole: off leaves the input-profile curves out.
    virtual bool queryColorMaching() const { return true; }
    // Rendering intent of the illustration (PostScript, EPS, PDF) and image (picture) pages, a
    // code of vex/VexIntent.h (1 perceptual ... 4 absolute); 5 when their matching method is the
    // gray-balance one.
    virtual int queryIllustIntent() const { return 1; }
    virtual int queryImageIntent() const { return 1; }
    // Process inks kept pure (bits: K 0x1, Y 0x2, M 0x4, C 0x8) on illustration and image pages.
    virtual int queryIllustSaveColor() const { return 0; }
    virtual int queryImageSaveColor() const { return 0; }
    // Automatic white plate: 0 off, 1 the whole image, 2 the valid area (under ink); its layer
    // order: 0 the colour layer before the white, 1 the white before the colour.
    virtual int queryAutoWhiteComposition() const { return 0; }
    virtual int queryAutoWhiteCompositionOrder() const { return 0; }
    // Automatic discharge plate (discharge-ink models): 0 off, 1 the whole image, 2 the valid area.
    virtual int queryAutoDischargeComposition() const { return 0; }
    // Special-ink emphasis: on, the most density for each special ink of the set (0..255, in
    // set order), and the CMYK and RGB points (0..255) past which a dot counts as dark enough to
    // emphasise.
    virtual bool querySpecialInkEmphasis() const { return false; }
    virtual QList<int> querySpecialInkEmphasisMaxDensity() const { return {}; }
    virtual int querySpecialInkEmphasisCmykPoint() const { return 0; }
    virtual int querySpecialInkEmphasisRgbPoint() const { return 255; }
    // Area of special-colour and clear composition: 1 the whole image, 2 the valid area.
    virtual int querySpecialColorCompositionArea() const { return 2; }
    virtual int queryClearCompositionArea() const { return 2; }
};

// Ink use is reported in microlitres, the thousandths of a millilitre the result panels show:
// every full dot is one drop of VEX_DROP_PICOLITRES (a medium drop of a wide-format head), so
// a plate fully inked at 720 x 720 dpi takes about 8 ml a square metre.
constexpr double VEX_DROP_PICOLITRES = 10.0;

// Full dots (a fraction counts for a partly inked dot) as whole microlitres, rounded half up.
inline int vexInkMicrolitres(double fullDots)
{
    const double microlitres = fullDots * VEX_DROP_PICOLITRES / 1e6;
    if (!(microlitres > 0))
        return 0;
    return microlitres >= 2147483647.0 ? 2147483647 : int(microlitres + 0.5);
}

// The RIP document ("RipInfo.xml") or a tile document ("TileInfo_CC_RR.xml").
class IfVexRip {
public:
    virtual ~IfVexRip() = default;
    virtual void notifyCmykFileSize(qint64 bytes) = 0;
    virtual void notifyBinaryFileSize(qint64 bytes) = 0;
    virtual void notifyEditedScanSize(int width) = 0;
    virtual void notifyEditedFeedSize(int height) = 0;
    virtual void notifyInkUsed(int ink, int amount) = 0;
    virtual void notifyPrintPlate(int page, int plate, bool print) = 0;
    // The pages to rip (from 1); none or empty: every page.
    virtual std::optional<QList<int>> queryPages() const = 0;
    virtual QString queryCmykFileName(int page) const = 0;
    virtual QString queryBinaryFileName(int page) const = 0;
    virtual QString queryTileCmykFileName() const = 0;
    virtual QString queryTileBinaryFileName() const = 0;
};

// The print parameters document of the job's layout.
class IfVexPrint {
public:
    virtual ~IfVexPrint() = default;
    // An attribute of the device profile's record ("ScanResolution", "FeedResolution"); 0 when
    // there is none.
    virtual int queryIntegerDeviceProfileAttribute(const QString &key) const = 0;
    // A text attribute of the same record ("ModelCode", "ModelSubCode", "ModelInnerCode"); ""
    // when there is none.
    virtual QString queryStringDeviceProfileAttribute(const QString &key) const
    {
        return QString(QLatin1String(""));
    }
    virtual bool queryRipSepPrintCyan() const = 0;
    virtual bool queryRipSepPrintMagenta() const = 0;
    virtual bool queryRipSepPrintYellow() const = 0;
    virtual bool queryRipSepPrintBlack() const = 0;
    // Whether each page of a job is printed on a sheet of its own (a form feed after every page).
    virtual bool querySendFfEveryPage() const { return false; }
    // The largest media the job's printer takes, in millimetres across (scan) and along (feed)
    // the media; 0 where nothing bounds it (a roll's length, a document bound to no printer).
    virtual double queryMaxMediaScanSize() const { return 0.0; }
    virtual double queryMaxMediaFeedSize() const { return 0.0; }
    // The device profile's name; "" when none is named.
    virtual QString queryDeviceProfile() const { return QString(QLatin1String("")); }

    // Special colours and colour replacement: the special ink set's code (0 for none; the
    // colour replace preset is kept per device profile and ink set) and its inks' colour
    // codes in set order.
    virtual int querySpecialColorset() const { return 0; }
    virtual QList<int> querySpecialColorsetInkCode() const { return {}; }
    // Whether the special colour is printed over the colour as a layer of its own even where
    // the job composes none (a layered RIP then still numbers that layer).
    virtual bool querySpecialColorOverPrint() const { return false; }

    // What the print library sends to the printer with each job (the job record of the printer
    // data) and the feed between form-fed pages. The defaults are the document's own defaults;
    // lengths come in the units the document's queries give (margins in dots of the resolution
    // passed, the feed after printing in millimetres).
    virtual int queryPass() const { return 0; }
    // The passes the device profile lists; none when the profile is unknown or lists none.
    virtual QList<int> queryDeviceProfilePasses() const { return {}; }
    virtual int queryDirection() const { return 0; }
    virtual bool queryFastPrint() const { return false; }
    virtual bool queryMediaCut() const { return false; }
    virtual int queryOverprint() const { return 1; }
    virtual int queryScanDry() const { return 0; }
    virtual int queryAdsorbFan() const { return -1; }
    virtual int queryArtworkDensity() const { return 0; }
    virtual int queryArtworkQuality() const { return 0; }
    virtual int queryHeaterStandbyMode() const { return -1; }
    virtual int queryHeaterStandbyTime() const { return 0; }
    virtual int queryHeaterOffMode() const { return -1; }
    virtual int queryHeaterOffTime() const { return 0; }
    virtual int queryUseHeadunit() const { return -1; }
    // The device adjustment preset's file name ("<preset>.properties") and the folder of the
    // printer's presets it lies in ("" when the printer has none).
    virtual QString queryDeviceAdjustFile() const { return QString(); }
    virtual QString queryDeviceAdjustDir() const { return QString(); }
    virtual int queryBeforeMargin(int dpi) const { return 0; }
    virtual int queryAfterMargin(int dpi) const { return 0; }
    virtual double queryAfterFeed() const { return 0.0; }
    virtual bool queryAfterSpaceFeed() const { return true; }
    virtual int queryTestPrintMarginScan(int dpi) const { return 0; }
    virtual int queryTestPrintMarginFeed(int dpi) const { return 0; }
    virtual int querySpecialColorCompositionQuality() const { return 1; }
    // The ink code of the application-separated and the RIP-separated print.
    virtual int queryAppSepInkCode() const { return 0; }
    virtual int queryRipSepInkCode() const { return 0; }
    virtual int queryColorUvIrradiation() const { return -1; }
    virtual int queryColorUvIllumination() const { return 100; }
    virtual int queryClearPrintTimes() const { return 1; }
    virtual int queryClearUvIrradiation() const { return -1; }
    virtual int queryClearUvTimes() const { return 1; }
    virtual std::optional<QList<int>> queryClearUvIllumination() const { return std::nullopt; }
    virtual int queryDotSizeMode() const { return 1; }
    virtual std::optional<QList<int>> queryDotSize() const { return std::nullopt; }
    // A value of the printer model's capability table: a feature flag ("O_AfterFeed"), a
    // length in millimetres ("FF_Margin"); false or 0 when the model has none.
    virtual bool queryModelBooleanAttribute(const QString &key) const { return false; }
    virtual double queryModelDoubleAttribute(const QString &key) const { return 0.0; }

    // ---- Screening, layer order and inks (rules in VexOrbCtrl7/README.md) ----
    // The halftone code of the device profile's halftone group (VexHalftone; 0: none chosen).
    virtual int queryHalftone() const { return VEX_HALFTONE_NONE; }
    // The AM screen: ruling in lines per inch and the angle of each process plate in degrees.
    virtual int queryAmLpi() const { return 45; }
    virtual float queryAmAngleCyan() const { return 15.0f; }
    virtual float queryAmAngleMagenta() const { return 75.0f; }
    virtual float queryAmAngleYellow() const { return 0.0f; }
    virtual float queryAmAngleBlack() const { return 45.0f; }
    virtual bool querySmoothGradation() const { return false; }
    // The screen of a RIP-separated print: ruling, dot shape index and angles.
    virtual int queryRipSepLpi() const { return 45; }
    virtual int queryRipSepShape() const { return 0; }
    virtual float queryRipSepAngleCyan() const { return 15.0f; }
    virtual float queryRipSepAngleMagenta() const { return 75.0f; }
    virtual float queryRipSepAngleYellow() const { return 0.0f; }
    virtual float queryRipSepAngleBlack() const { return 45.0f; }
    // Layer order of a special colour layer: 0 the special colour first (under the colour), 1
    // the colour first. A document that does not say prints the colour first.
    virtual int querySpecialColorCompositionOrder() const { return 1; }
    // The ink codes of the device profile in profile order (1 C ... 4 K, 5 light cyan, 6 light
    // magenta); empty when no profile is named.
    virtual QList<int> queryDeviceProfileInkCode() const { return {}; }
};

} // namespace kelp::vex
