// Keeps the tile division of the tile edit pane's job consistent: equal division by the
// intervals, column and row sizes fitted to the work area, overlaps, print-area limits and the
// minimum tile size, the print-tile list by print order, the rotation table and the placed tiles
// of the layout entry. It holds no division data of its own: each operation reads the job's edit
// parameters, corrects them and writes them back through their setters. Each operation passes
// its own failures to the central handler; what it wrote before stays written. GUI thread only;
// owned by the tile edit pane.
#pragma once

#include "editor/TilePlaceParam.h"

#include <memory>

class QObject;

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;

class TileDelegator {
public:
    static constexpr double DEFAULT_TILE_SIZE_LIMIT_MM = 25.4;

    explicit TileDelegator(QObject *tilePane = nullptr) : i_oTilePane(tilePane) {}

    void setTileSizeLimit(double sizeMm) { i_dTileSizeLimit = sizeMm; }
    double getTileSizeLimit() const { return i_dTileSizeLimit; }
    // The documents stay owned by the editor; without a job the operations change nothing.
    void setTarget(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                   std::shared_ptr<EditJobStructure> job, const TilePlaceParam &place);

    void initDivIntvl();
    // Fits the work rectangle into the scaled job; whether it changed.
    bool crctWorkSize();
    void crctScanPosition();
    void crctFeedPosition();
    void crctScanDivInterval();
    void crctFeedDivInterval();
    void crctSelection();
    void createTileRotates();
    void updateTileRotates();
    void processEvenReverse();
    void createPositionTile();
    void addPositionTile();
    void clearPositionTile();

private:
    void _initAxis(bool scan);
    void _crctAxis(bool scan, bool byInterval);
    void _buildTileRotates(bool keep);
    double _ffNext(double position) const;

    QObject *i_oTilePane;
    double i_dTileSizeLimit = DEFAULT_TILE_SIZE_LIMIT_MM;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    const jobmodel::AbXmlArea *i_prmArea = nullptr;
    std::shared_ptr<EditJobStructure> i_strctJob;
    TilePlaceParam i_prmPlace;
};

} // namespace kelp::editor
