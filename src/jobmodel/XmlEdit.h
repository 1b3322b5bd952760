// The edit parameters of one job or saved print condition ("EditParam.xml"): transform, trims,
// copies, nesting, paneling, tiling, adjustment presets, colour matching and composition.
// Owned by its job folder or saved condition. One lock guards each accessor and query, so the
// engine may read on a channel worker while the GUI thread edits; whole-document operations
// (defaults, upgrade, copy, clone, apply, geometry) take no lock and rely on the owner.
#pragma once

#include "settings/AbPrnDependXmlProperty.h"
#include "settings/IfProfileCodeConverter.h"

#include "vex/VexIntent.h"
#include "vex/VexJobDocs.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class XmlPrint;

// Absent is std::nullopt, or a null text.
using EditInt = std::optional<int>;
using EditBool = std::optional<bool>;
using EditDouble = std::optional<double>;
using EditText = QString;
using EditDim = std::optional<foundation::DimDouble>;
using EditRect = std::optional<foundation::RectDouble>;
using EditDoubles = std::optional<QList<std::optional<double>>>;
using EditInts = std::optional<QList<std::optional<int>>>;
using EditInts2 = std::optional<QList<EditInts>>; // [column][row]; a column may be null
using EditPoints = std::optional<QList<QPoint>>;

// Every stored property: value type, property name, accessor name, field.
#define KELP_XML_EDIT_PROPERTIES(X)                                                                \
    X(EditInt, rotate, Rotate, i_dgRotate)                                                         \
    X(EditBool, mirror, Mirror, i_bMirror)                                                         \
    X(EditBool, scaling, Scaling, i_bScaling)                                                      \
    X(EditBool, scaleFixedRatio, ScaleFixedRatio, i_bSclFixedRatio)                                \
    X(EditDim, scale, Scale, i_dmScaleMm)                                                          \
    X(EditDim, scaleRatio, ScaleRatio, i_dmScalePcnt)                                              \
    X(EditBool, reverse, Reverse, i_bReverse)                                                      \
    X(EditDouble, trimTop, TrimTop, i_trmTopMm)                                                    \
    X(EditDouble, trimLeft, TrimLeft, i_trmLeftMm)                                                 \
    X(EditDouble, trimBottom, TrimBottom, i_trmBottomMm)                                           \
    X(EditDouble, trimRight, TrimRight, i_trmRightMm)                                              \
    X(EditDouble, edgeTop, EdgeTop, i_edgTopMm)                                                    \
    X(EditDouble, edgeLeft, EdgeLeft, i_edgLeftMm)                                                 \
    X(EditDouble, edgeBottom, EdgeBottom, i_edgBottomMm)                                           \
    X(EditDouble, edgeRight, EdgeRight, i_edgRightMm)                                              \
    X(EditBool, printCutline, PrintCutline, i_bPrintCutline)                                       \
    X(EditInt, duplicateCount, DuplicateCount, i_dupCount)                                         \
    X(EditInt, duplicateScanCount, DuplicateScanCount, i_dupScanCount)                             \
    X(EditBool, duplicateNest, DuplicateNest, i_dupbNest)                                          \
    X(EditInt, duplicateIntervalWay, DuplicateIntervalWay, i_dupIntervalWay)                       \
    X(EditDouble, duplicateMarginScan, DuplicateMarginScan, i_dupMarginScanMm)                     \
    X(EditDouble, duplicateMarginFeed, DuplicateMarginFeed, i_dupMarginFeedMm)                     \
    X(EditDouble, duplicatePitchScan, DuplicatePitchScan, i_dupPitchScanMm)                        \
    X(EditDouble, duplicatePitchFeed, DuplicatePitchFeed, i_dupPitchFeedMm)                        \
    X(EditBool, pageNest, PageNest, i_pagbNest)                                                    \
    X(EditInt, pageScanCount, PageScanCount, i_pagScanCount)                                       \
    X(EditDouble, pageMarginScan, PageMarginScan, i_pagMarginScanMm)                               \
    X(EditDouble, pageMarginFeed, PageMarginFeed, i_pagMarginFeedMm)                               \
    X(EditInt, panelType, PanelType, i_pnlIdxType)                                                 \
    X(EditInt, panelOffsetChild, PanelOffsetChild, i_pnlOffsetChild)                               \
    X(EditInt, panelOffsetMother, PanelOffsetMother, i_pnlOffsetMother)                            \
    X(EditInt, panelSizeWay, PanelSizeWay, i_pnlIdxSize)                                           \
    X(EditDouble, panelScanSize, PanelScanSize, i_pnlScanMm)                                       \
    X(EditDouble, panelFeedSize, PanelFeedSize, i_pnlFeedMm)                                       \
    X(EditInt, panelScanCounts, PanelScanCounts, i_pnlScanNm)                                      \
    X(EditInt, panelFeedCounts, PanelFeedCounts, i_pnlFeedNm)                                      \
    X(EditInt, sealCounts, SealCounts, i_pnlSealCounts)                                            \
    X(EditInt, sealScanCounts, SealScanCounts, i_pnlSealScanCounts)                                \
    X(EditDouble, sealMarginScan, SealMarginScan, i_pnlSealMarginScanMm)                           \
    X(EditDouble, sealMarginFeed, SealMarginFeed, i_pnlSealMarginFeedMm)                           \
    X(EditBool, sealReferenceLine, SealReferenceLine, i_pnlSealReferenceLine)                      \
    X(EditBool, tiling, Tiling, i_bTiling)                                                         \
    X(EditInt, tileScanDivision, TileScanDivision, i_tilCntScanDiv)                                \
    X(EditInt, tileFeedDivision, TileFeedDivision, i_tilCntFeedDiv)                                \
    X(EditDoubles, tileScanPositions, TileScanPositions, i_tilScanPosMm_a)                         \
    X(EditDoubles, tileFeedPositions, TileFeedPositions, i_tilFeedPosMm_a)                         \
    X(EditInt, tilePrintOrder, TilePrintOrder, i_tilPrintOrder)                                    \
    X(EditPoints, tilePrintTile, TilePrintTile, i_tilPtPrint_v)                                    \
    X(EditRect, tileWorkSize, TileWorkSize, i_tilRectWorkMm)                                       \
    X(EditDouble, tileScanInterval, TileScanInterval, i_tilScanIntvlMm)                            \
    X(EditDouble, tileFeedInterval, TileFeedInterval, i_tilFeedIntvlMm)                            \
    X(EditBool, tilePrintNumber, TilePrintNumber, i_tilbPrintNumber)                               \
    X(EditBool, tilePrintOverlapLine, TilePrintOverlapLine, i_tilbPrintOverlapLine)                \
    X(EditDouble, tileOverlap, TileOverlap, i_tilOverMm)                                           \
    X(EditBool, tileOverlapTop, TileOverlapTop, i_tilbOverTop)                                     \
    X(EditBool, tileOverlapLeft, TileOverlapLeft, i_tilbOverLeft)                                  \
    X(EditBool, tileOverlapBottom, TileOverlapBottom, i_tilbOverBottom)                            \
    X(EditBool, tileOverlapRight, TileOverlapRight, i_tilbOverRight)                               \
    X(EditDouble, tileCornerFeedOut, TileCornerFeedOut, i_tilCornerFeedOutMm)                      \
    X(EditDouble, tileCornerScanOut, TileCornerScanOut, i_tilCornerScanOutMm)                      \
    X(EditDouble, tileCornerFeedIn, TileCornerFeedIn, i_tilCornerFeedInMm)                         \
    X(EditDouble, tileCornerScanIn, TileCornerScanIn, i_tilCornerScanInMm)                         \
    X(EditDouble, tileEdgeTop, TileEdgeTop, i_tilEdgeTopMm)                                        \
    X(EditDouble, tileEdgeLeft, TileEdgeLeft, i_tilEdgeLeftMm)                                     \
    X(EditDouble, tileEdgeBottom, TileEdgeBottom, i_tilEdgeBottomMm)                               \
    X(EditDouble, tileEdgeRight, TileEdgeRight, i_tilEdgeRightMm)                                  \
    X(EditBool, tileFreeLocation, TileFreeLocation, i_tilbFreeLocation)                            \
    X(EditInts2, tileRotates, TileRotates, i_tilRotate_aa)                                         \
    X(EditBool, tileReverseEvenColumn, TileReverseEvenColumn, i_tilReverseEvenColumn)              \
    X(EditText, colorAdjustFile, ColorAdjustFile, i_sColorAdjustFile)                              \
    X(EditText, separationAdjustFile, SeparationAdjustFile, i_sSeparationAdjustFile)               \
    X(EditText, colorReplaceFile, ColorReplaceFile, i_sColorReplaceFile)                           \
    X(EditText, specialColorAdjustFile, SpecialColorAdjustFile, i_sSpecialColorAdjustFile)         \
    X(EditBool, colorMaching, ColorMaching, i_bMatching)                                           \
    X(EditInt, illustMatching, IllustMatching, i_mchModeIll)                                       \
    X(EditInt, imageMatching, ImageMatching, i_mchModeImg)                                         \
    X(EditInt, illustIntent, IllustIntent, i_mchIdxIntentIll)                                      \
    X(EditInt, imageIntent, ImageIntent, i_mchIdxIntentImg)                                        \
    X(EditBool, rgbMatching, RgbMatching, i_bMchRgb)                                               \
    X(EditBool, cmykMatching, CmykMatching, i_bMchCmyk)                                            \
    X(EditInt, rgbProfileCode, RgbProfileCode, i_mchCdRgbProfile)                                  \
    X(EditInt, cmykProfileCode, CmykProfileCode, i_mchCdCmykProfile)                               \
    X(EditInt, illustSaveColor, IllustSaveColor, i_mchSaveIll)                                     \
    X(EditInt, imageSaveColor, ImageSaveColor, i_mchSaveImg)                                       \
    X(EditText, rgbProfileName, RgbProfileName, i_sMchRgbProfile)                                  \
    X(EditText, cmykProfileName, CmykProfileName, i_sMchCmykProfile)                               \
    X(EditInt, autoWhiteComposition, AutoWhiteComposition, i_autoWhiteComposition)                 \
    X(EditInt, autoWhiteCompositionOrder, AutoWhiteCompositionOrder, i_autoWhiteCompositionOrder)  \
    X(EditInt, autoDischargeComposition, AutoDischargeComposition, i_autoDischargeComposition)     \
    X(EditBool, specialInkEmphasis, SpecialInkEmphasis, i_bSpecialInkEmphasis)                     \
    X(EditInts, specialInkEmphasisMaxDensity, SpecialInkEmphasisMaxDensity, i_sieMaxDensity_a)     \
    X(EditInt, specialInkEmphasisCmykPoint, SpecialInkEmphasisCmykPoint, i_sieCmykPoint)           \
    X(EditInt, specialInkEmphasisRgbPoint, SpecialInkEmphasisRgbPoint, i_sieRgbPoint)              \
    X(EditBool, specialColorComposition, SpecialColorComposition, i_bSpecialColorComposition)      \
    X(EditInt, specialColorCompositionArea, SpecialColorCompositionArea, i_sccArea)                \
    X(EditBool, clearComposition, ClearComposition, i_bClearComposition)                           \
    X(EditInt, clearCompositionArea, ClearCompositionArea, i_ccArea)                               \
    X(EditInts, specialColorCompositionDensity, SpecialColorCompositionDensity, i_sccDensity_a)

class XmlEdit : public settings::AbPrnDependXmlProperty,
                public settings::IfProfileCodeConverter,
                public kelp::vex::IfVexEdit {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlEdit";
    static constexpr const char *MY_FILE_NAME = "EditParam.xml";
    static constexpr const char *MY_VERSION = "1.14";

    static constexpr int IDX_PANEL_OFF = 0, IDX_PANEL_A = 1, IDX_PANEL_B = 2, IDX_PANEL_C = 3,
                         IDX_PANEL_SEAL = 4;
    static constexpr int IDX_PANEL_WAY_SIZE = 0, IDX_PANEL_WAY_NUM = 1;
    static constexpr int IDX_DUP_WAY_MARGIN = 0, IDX_DUP_WAY_PITCH = 1;
    static constexpr int IDX_TILE_PRINT_RB_LT = 0, IDX_TILE_PRINT_LB_RT = 1,
                         IDX_TILE_PRINT_RT_LB = 2, IDX_TILE_PRINT_LT_RB = 3,
                         IDX_TILE_PRINT_SPECIFY = 4;
    static constexpr int IDX_AUTO_WHITE_OFF = 0, IDX_AUTO_WHITE_VALID = 1,
                         IDX_AUTO_WHITE_WHOLE = 2;
    static constexpr int IDX_AUTO_DISCHARGE_OFF = 0, IDX_AUTO_DISCHARGE_VALID = 1,
                         IDX_AUTO_DISCHARGE_WHOLE = 2;
    static constexpr int IDX_AUTO_SPECIAL_VALID = 1, IDX_AUTO_SPECIAL_WHOLE = 2;
    static constexpr int IDX_AUTO_CLEAR_VALID = 1, IDX_AUTO_CLEAR_WHOLE = 2;
    static constexpr int IDX_COMPOSITE_COLOR_WHITE = 0, IDX_COMPOSITE_WHITE_COLOR = 1;
    static constexpr int IDX_MCH_GRAY = 1, IDX_MCH_ICM = 2;
    // The rendering-intent codes (one table with the engine: vex/VexIntent.h); 5 is what the
    // intent queries answer without ICM.
    static constexpr int IDX_INTNT_PERCEPTUAL = int(vex::VexIntent::Perceptual),
                         IDX_INTNT_RELATIVE = int(vex::VexIntent::Relative),
                         IDX_INTNT_SATURATION = int(vex::VexIntent::Saturation),
                         IDX_INTNT_ABSOLUTE = int(vex::VexIntent::Absolute),
                         IDX_INTNT_GLAYBALANCE = int(vex::VexIntent::GrayBalance);
    // The process inks kept pure by matching (illustSaveColor, imageSaveColor): K 1, Y 2, M 4, C 8.
    static constexpr int SAVE_OFF = 0, SAVE_BLACK = 0x1, SAVE_YELLOW = 0x2, SAVE_MAGENTA = 0x4,
                         SAVE_CYAN = 0x8;
    static constexpr int IDX_ROTATE_0 = 0, IDX_ROTATE_90 = 90, IDX_ROTATE_180 = 180,
                         IDX_ROTATE_270 = 270;
    static constexpr int MAX_TILE_DIV = 30;
    // A printed cut line's margin around a tile with its overlaps, taken off each side's room.
    static constexpr double TILE_CUTLINE_EXTEND_MM = 0.2;
    // Added to the outer corner mark when any corner mark is drawn.
    static constexpr double TILE_CORNER_MARGIN_MM = 1.0;
    // The label of a printed tile number: its length and its breadth.
    static constexpr double TILE_NUMBER_LONG_MM = 67.5;
    static constexpr double TILE_NUMBER_SHORT_MM = 15.0;

    XmlEdit();
    ~XmlEdit() override;

    static const settings::BeanClass &xmlEditClass();
    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }
    // The stored tiling flag read straight from a saved document of the current version, without
    // decoding it; none when the document needs a full load to tell (another version, no or an
    // unreadable flag, a form the quick look does not take).
    static std::optional<bool> scanTiling(const QByteArray &xml);

    const settings::BeanClass &beanClass() const override { return xmlEditClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    // Profile codes are not compared (the name is the lasting key); preset and profile names
    // compare ignoring case.
    bool equals(const settings::AbXmlProperty *other) const override;
    // Every stored property and the base values.
    void copy(settings::AbXmlProperty *target) const override;
    // The base values and everything outside the basic transform group, which the target keeps.
    void copyForPrinterChange(settings::AbXmlProperty *target) const;
    void applyBasics(XmlEdit &target) const;
    void applyColorMatching(XmlEdit &target) const;
    void applySpecialColorAdjust(XmlEdit &target) const;
    // Whether this edited document, written over stored, makes the job's raster (tile files)
    // stale.
    bool shouldRemoveRippedFile(const XmlEdit &stored) const;
    bool shouldRemoveTileFiles(const XmlEdit &stored) const;

    bool convertProfileCode() override;

    void initTiling();
    void initPaneling();

    // Accessors (each under the document's lock; values are copies).
#define KELP_XML_EDIT_DECLARE(Type, prop, Name, field)                                             \
    Type get##Name() const;                                                                        \
    void set##Name(const Type &value);
    KELP_XML_EDIT_PROPERTIES(KELP_XML_EDIT_DECLARE)
#undef KELP_XML_EDIT_DECLARE
    void setRgbProfile(std::optional<int> code, const QString &name);
    void setCmykProfile(std::optional<int> code, const QString &name);

    // Trims of the unscaled source image's sides.
    double getOrgTrimTop() const;
    double getOrgTrimLeft() const;
    double getOrgTrimBottom() const;
    double getOrgTrimRight() const;
    void setOrgImageTrimTop(double mm);
    void setOrgImageTrimLeft(double mm);
    void setOrgImageTrimBottom(double mm);
    void setOrgImageTrimRight(double mm);

    // Tile geometry in mm of the output frame (origin at the right and bottom edges; columns
    // from the right, rows from the bottom). A tile point is (column + 1, row + 1).
    foundation::RectDouble getRotatedTileRect(const QPoint &tile) const;
    foundation::RectDouble getRotatedTileRect(int column, int row) const;
    foundation::RectDouble getRotatedTileRect(int column, int row, int rotation) const;
    foundation::RectDouble getRotatedTileWorkRect(const QPoint &tile) const;
    foundation::RectDouble getRotatedTileWorkRect(int column, int row) const;
    foundation::RectDouble getRotatedTileWorkRect(int rotation) const;
    // The tile after its rotation grown by the overlaps its sides carry: the part of the output
    // frame the tile prints, in the layout preview and on the media alike.
    foundation::RectDouble getTileOverlapRect(const QPoint &tile) const;
    bool getTileRotatedOverlapTop(const QPoint &tile) const;
    bool getTileRotatedOverlapTop(int column, int row) const;
    bool getTileRotatedOverlapTop(int column, int row, int rotation) const;
    bool getTileRotatedOverlapRight(const QPoint &tile) const;
    bool getTileRotatedOverlapRight(int column, int row) const;
    bool getTileRotatedOverlapRight(int column, int row, int rotation) const;
    bool getTileRotatedOverlapLeft(const QPoint &tile) const;
    bool getTileRotatedOverlapLeft(int column, int row) const;
    bool getTileRotatedOverlapLeft(int column, int row, int rotation) const;
    bool getTileRotatedOverlapBottom(const QPoint &tile) const;
    bool getTileRotatedOverlapBottom(int column, int row) const;
    bool getTileRotatedOverlapBottom(int column, int row, int rotation) const;
    double getTileRotatedCornerScanOut(const QPoint &tile) const;
    double getTileRotatedCornerScanOut(int column, int row) const;
    double getTileRotatedCornerScanOut(int rotation) const;
    double getTileRotatedCornerScanIn(const QPoint &tile) const;
    double getTileRotatedCornerScanIn(int column, int row) const;
    double getTileRotatedCornerScanIn(int rotation) const;
    double getTileRotatedCornerFeedOut(const QPoint &tile) const;
    double getTileRotatedCornerFeedOut(int column, int row) const;
    double getTileRotatedCornerFeedOut(int rotation) const;
    double getTileRotatedCornerFeedIn(const QPoint &tile) const;
    double getTileRotatedCornerFeedIn(int column, int row) const;
    double getTileRotatedCornerFeedIn(int rotation) const;

    // Size calculations, mm.
    double calcTrimedScanMm() const;
    double calcTrimedFeedMm() const;
    double calcExtendedScanMm() const;
    double calcExtendedFeedMm() const;

    // Engine queries. Lengths take a resolution in dots per inch and answer truncated dots. An
    // absent value reads as its default, so a query never fails.
    int queryRotate() const override;
    bool queryMirror() const override;
    bool queryScaling() const;
    double queryScaleScanRatio() const override;
    double queryScaleFeedRatio() const override;
    bool queryReverse() const;
    bool queryPrintCutline() const;
    int queryDuplicate() const;
    int queryDuplicateScanCount() const;
    bool queryDuplicateNest() const;
    int queryDuplicateIntervalWay() const;
    bool queryPageNest() const;
    int queryPageScanCount() const;
    int queryPaneling() const;
    int queryPanelSizeWay() const;
    int queryPanelScanCounts() const;
    int queryPanelFeedCounts() const;
    int queryPanelOffsetMother() const;
    int queryPanelOffsetChild() const;
    int querySealCounts() const;
    int querySealScanCounts() const;
    bool querySealReferenceLine() const;
    bool queryTiling() const;
    int queryTileScanDivision() const;
    int queryTileFeedDivision() const;
    bool queryTilePrintNumber() const;
    bool queryTilePrintOverlapLine() const override;
    bool queryTileFreeLocation() const;
    bool queryColorMaching() const override;
    int queryIllustSaveColor() const override;
    int queryImageSaveColor() const override;
    int queryAutoWhiteComposition() const override;
    int queryAutoWhiteCompositionOrder() const override;
    int queryAutoDischargeComposition() const override;
    bool querySpecialInkEmphasis() const override;
    int querySpecialInkEmphasisCmykPoint() const override;
    int querySpecialInkEmphasisRgbPoint() const override;
    bool querySpecialColorComposition() const;
    int querySpecialColorCompositionArea() const override;
    bool queryClearComposition() const;
    int queryClearCompositionArea() const override;

    int queryScaleScan(int dpi) const override;
    int queryScaleFeed(int dpi) const override;
    int queryEdgeTop(int dpi) const;
    int queryEdgeLeft(int dpi) const;
    int queryEdgeBottom(int dpi) const;
    int queryEdgeRight(int dpi) const;
    int queryDuplicateMarginScan(int dpi) const;
    int queryDuplicateMarginFeed(int dpi) const;
    int queryDuplicatePitchScan(int dpi) const;
    int queryDuplicatePitchFeed(int dpi) const;
    int queryPageMarginScan(int dpi) const;
    int queryPageMarginFeed(int dpi) const;
    int queryPanelScanSize(int dpi) const;
    int queryPanelFeedSize(int dpi) const;
    int querySealMarginScan(int dpi) const;
    int querySealMarginFeed(int dpi) const;
    int queryTileOverlapScan(int dpi) const;
    int queryTileOverlapFeed(int dpi) const;
    int queryTrimRight(int dpi) const override;
    int queryTrimBottom(int dpi) const override;
    // Boundaries of the kept area from the right (bottom) edge: scale minus the trim.
    int queryTrimLeft(int dpi) const override;
    int queryTrimTop(int dpi) const override;

    bool queryTriming() const;
    bool queryEdgeExtending() const;
    // The profile name while its matching is on; a null text otherwise.
    QString queryRgbProfile() const;
    QString queryCmykProfile() const;
    // The intent with ICM matching, else IDX_INTNT_GLAYBALANCE.
    int queryIllustIntent() const override;
    int queryImageIntent() const override;
    // Absent entries read as 0; an absent array gives an empty one.
    QList<int> querySpecialInkEmphasisMaxDensity() const override;
    QList<int> querySpecialColorCompositionDensity() const override;
    // Preset file paths; a null text for an empty preset name (or no print parameters).
    QString queryColorAdjustFilePath(const QString &deviceProfile) const override;
    QString querySeparationAdjustFilePath(const QString &deviceProfile) const override;
    QString querySpecialColorAdjustFilePath(const XmlPrint *print) const;
    QString querySpecialColorAdjustFilePath(int specialColorset) const override;
    QString queryColorReplaceFilePath(const QString &deviceProfile, int inkset) const override;

    int queryTileRotate(int column, int row) const override;
    int queryTileFinalRotate(int column, int row) const;
    int queryTileScanSize(int column, int row, int dpi) const override;
    int queryTileFeedSize(int column, int row, int dpi) const override;
    int queryTileScanPosition(int column, int row, int dpi) const override;
    int queryTileFeedPosition(int column, int row, int dpi) const override;
    QRect queryTileEdges(int column, int row, int scanDpi, int feedDpi,
                         bool overlaps) const override;
    vex::VexTileMarks queryTileMarks(int column, int row, int scanDpi,
                                     int feedDpi) const override;
    int queryTileRotatedScaleScan(int column, int row, int dpi) const;
    int queryTileRotatedScaleFeed(int column, int row, int dpi) const;
    bool queryTileOverlapTop(int column, int row) const override;
    bool queryTileOverlapRight(int column, int row) const override;
    bool queryTileOverlapLeft(int column, int row) const override;
    bool queryTileOverlapBottom(int column, int row) const override;
    int queryTileCornerScanOut(int column, int row, int dpi) const;
    int queryTileCornerScanIn(int column, int row, int dpi) const;
    int queryTileCornerFeedOut(int column, int row, int dpi) const;
    int queryTileCornerFeedIn(int column, int row, int dpi) const;
    int queryTileEdgeTop(int row, int dpi) const;
    int queryTileEdgeBottom(int row, int dpi) const;

    // Existence of the named presets and input profiles; an empty name always exists.
    bool isExistColorAdjustFile(const XmlPrint *print) const;
    bool isExistSeparationAdjustFile(const XmlPrint *print) const;
    bool isExistSpecialColorAdjustFile(const XmlPrint *print) const;
    bool isExistColorReplaceFile(const XmlPrint *print) const;
    bool isExistRgbProfile() const;
    bool isExistCmykProfile() const;
    bool isInstalledRgbProfile() const;
    bool isInstalledCmykProfile() const;

    // mm to dots at dpi, truncated toward zero in double precision, except that a result within
    // a millionth of a dot of a whole number is that number (a Letter page's 612 points, read
    // as 215.89999999999998 mm, are 6,120 dots at 720 dpi, not the 6,119.999... the division
    // gives); NaN and a zero resolution give 0, and results beyond the int range saturate.
    static int toDots(double mm, int dpi);

    struct Values {
#define KELP_XML_EDIT_FIELD(Type, prop, Name, field) Type field;
        KELP_XML_EDIT_PROPERTIES(KELP_XML_EDIT_FIELD)
#undef KELP_XML_EDIT_FIELD
    };

    // The values as one computation sees them, answering the document's own queries and tile
    // geometry by the same rules. It takes no lock and copies nothing: it is only handed out by
    // read(), under the document's lock, and must not outlive that call.
    class View {
    public:
        explicit View(const Values &values) : i_rValues(values) {}
        // The stored values themselves (absent ones absent).
        const Values &values() const { return i_rValues; }

        double calcTrimedScanMm() const;
        double calcTrimedFeedMm() const;
        double calcExtendedScanMm() const;
        double calcExtendedFeedMm() const;

        // The plain queries: a stored value, else the default of the table.
#define KELP_XML_EDIT_VIEW_QUERIES(X)                                                              \
    X(int, queryRotate, i_dgRotate)                                                                \
    X(bool, queryMirror, i_bMirror)                                                                \
    X(bool, queryScaling, i_bScaling)                                                              \
    X(bool, queryReverse, i_bReverse)                                                              \
    X(bool, queryPrintCutline, i_bPrintCutline)                                                    \
    X(int, queryDuplicate, i_dupCount)                                                             \
    X(int, queryDuplicateScanCount, i_dupScanCount)                                                \
    X(bool, queryDuplicateNest, i_dupbNest)                                                        \
    X(int, queryDuplicateIntervalWay, i_dupIntervalWay)                                            \
    X(bool, queryPageNest, i_pagbNest)                                                             \
    X(int, queryPageScanCount, i_pagScanCount)                                                     \
    X(int, queryPaneling, i_pnlIdxType)                                                            \
    X(int, queryPanelSizeWay, i_pnlIdxSize)                                                        \
    X(int, queryPanelScanCounts, i_pnlScanNm)                                                      \
    X(int, queryPanelFeedCounts, i_pnlFeedNm)                                                      \
    X(int, queryPanelOffsetMother, i_pnlOffsetMother)                                              \
    X(int, queryPanelOffsetChild, i_pnlOffsetChild)                                                \
    X(int, querySealCounts, i_pnlSealCounts)                                                       \
    X(int, querySealScanCounts, i_pnlSealScanCounts)                                               \
    X(bool, querySealReferenceLine, i_pnlSealReferenceLine)                                        \
    X(bool, queryTiling, i_bTiling)                                                                \
    X(int, queryTileScanDivision, i_tilCntScanDiv)                                                 \
    X(int, queryTileFeedDivision, i_tilCntFeedDiv)                                                 \
    X(bool, queryTilePrintNumber, i_tilbPrintNumber)                                               \
    X(bool, queryTilePrintOverlapLine, i_tilbPrintOverlapLine)                                     \
    X(bool, queryTileFreeLocation, i_tilbFreeLocation)                                             \
    X(bool, queryColorMaching, i_bMatching)                                                        \
    X(int, queryIllustSaveColor, i_mchSaveIll)                                                     \
    X(int, queryImageSaveColor, i_mchSaveImg)                                                      \
    X(int, queryAutoWhiteComposition, i_autoWhiteComposition)                                      \
    X(int, queryAutoWhiteCompositionOrder, i_autoWhiteCompositionOrder)                            \
    X(int, queryAutoDischargeComposition, i_autoDischargeComposition)                              \
    X(bool, querySpecialInkEmphasis, i_bSpecialInkEmphasis)                                        \
    X(int, querySpecialInkEmphasisCmykPoint, i_sieCmykPoint)                                       \
    X(int, querySpecialInkEmphasisRgbPoint, i_sieRgbPoint)                                         \
    X(bool, querySpecialColorComposition, i_bSpecialColorComposition)                              \
    X(int, querySpecialColorCompositionArea, i_sccArea)                                            \
    X(bool, queryClearComposition, i_bClearComposition)                                            \
    X(int, queryClearCompositionArea, i_ccArea)
#define KELP_XML_EDIT_VIEW_DECLARE(Result, query, field) Result query() const;
        KELP_XML_EDIT_VIEW_QUERIES(KELP_XML_EDIT_VIEW_DECLARE)
#undef KELP_XML_EDIT_VIEW_DECLARE

        int queryTileRotate(int column, int row) const;
        int queryTileFinalRotate(int column, int row) const;
        // As the document's getters of the same names.
        foundation::RectDouble getRotatedTileRect(int column, int row) const;
        foundation::RectDouble getRotatedTileRect(int column, int row, int rotation) const;
        foundation::RectDouble getRotatedTileWorkRect(int column, int row) const;
        foundation::RectDouble getRotatedTileWorkRect(int rotation) const;
        bool getTileRotatedOverlapTop(int column, int row) const;
        bool getTileRotatedOverlapRight(int column, int row) const;
        bool getTileRotatedOverlapLeft(int column, int row) const;
        bool getTileRotatedOverlapBottom(int column, int row) const;
        double getTileRotatedCornerScanOut(int column, int row) const;
        double getTileRotatedCornerScanIn(int column, int row) const;
        double getTileRotatedCornerFeedOut(int column, int row) const;
        double getTileRotatedCornerFeedIn(int column, int row) const;
        // The overlap (mm) the side that lies there after the tile's rotation carries, shortened
        // where it would reach beyond the work rectangle; 0 where it carries none.
        double getTileRotatedOverlapWidthTop(int column, int row) const;
        double getTileRotatedOverlapWidthRight(int column, int row) const;
        double getTileRotatedOverlapWidthLeft(int column, int row) const;
        double getTileRotatedOverlapWidthBottom(int column, int row) const;
        // The tile after its rotation grown by those overlaps: what the tile prints.
        foundation::RectDouble getTileOverlapRect(int column, int row) const;
        // The room (mm) a side of the turned tile keeps beyond its overlap for the corner marks,
        // the tile number and the cut line; 0 where it needs none.
        double getTileExtendTop(int column, int row) const;
        double getTileExtendRight(int column, int row) const;
        double getTileExtendLeft(int column, int row) const;
        double getTileExtendBottom(int column, int row) const;
        // The whole tile on the media: the tile with its overlaps, the cut line's allowance and
        // the room of every side (mm, in the turned output frame).
        foundation::RectDouble getTileBoxRect(int column, int row) const;
        // The tile's place in the print order from 1, 0 when it is not printed.
        int getTilePrintPlace(int column, int row) const;

    private:
        double _extend(int column, int row, int side) const;

        const Values &i_rValues;
    };

    // Runs reader(View) once under the document's lock and answers what it answers: a
    // computation that needs many values reads them together, without a lock or a copy per
    // value. The reader must not keep the view.
    template <typename Reader> decltype(auto) read(Reader &&reader) const
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        return reader(View(i_oValues));
    }

protected:
    XmlEdit(const XmlEdit &other);
    bool _versionChange(const QString &storedVersion, const QString &classVersion) override;
    void _setDefaults() override;

private:
    Values _values() const;
    static void _fillDefaults(Values &v);
    static void _fillTiling(Values &v);
    static void _fillPaneling(Values &v);
    static const Values &_defaults();
    // The 1.07 step: the profile names from their codes; false when one is still missing.
    bool _fillProfileNames();

    // Present values, else the default of the table (a document whose upgrade did not complete
    // may lack some).
    static foundation::RectDouble _sourceTileRect(const Values &v, int column, int row);
    static int _tileRotation(const Values &v, int column, int row);
    static foundation::RectDouble _rotate(const Values &v, const foundation::RectDouble &rect,
                                          int rotation);
    static bool _overlap(const Values &v, int column, int row, int rotation, int side);
    static double _corner(const Values &v, int rotation, int which);
    static double _overlapWidth(const Values &v, int column, int row, int side);
    double _orgTrim(int side) const;
    void _setOrgTrim(int side, double mm);

    mutable std::recursive_mutex i_oLock;
    Values i_oValues;
};

} // namespace kelp::jobmodel
