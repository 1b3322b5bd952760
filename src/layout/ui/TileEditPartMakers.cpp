// The tile edit pane's sub-panels by class name, and its tile corrections. A class this build
// does not have yet gives no part: the pane leaves its place empty and skips its commands.
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/TileCommandPanels.h"
#include "layout/ui/TileDivIndividualPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileEditPart.h"
#include "layout/ui/TileInfoPanels.h"
#include "layout/ui/TilePreviewPanel.h"
#include "layout/ui/TileWorkPanel.h"

#include "editor/TileDelegator.h"

namespace kelp::layout {

namespace {

class DelegatorTileCorrections final : public TileCorrections {
public:
    void setTileSizeLimit(double mm) override { i_oDelegator.setTileSizeLimit(mm); }
    void setTarget(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                   std::shared_ptr<editor::EditJobStructure> job,
                   const editor::TilePlaceParam &place) override
    {
        i_oDelegator.setTarget(print, area, std::move(job), place);
    }
    void initDivIntvl() override { i_oDelegator.initDivIntvl(); }
    bool crctWorkSize() override { return i_oDelegator.crctWorkSize(); }
    void crctScanPosition() override { i_oDelegator.crctScanPosition(); }
    void crctFeedPosition() override { i_oDelegator.crctFeedPosition(); }
    void crctScanDivInterval() override { i_oDelegator.crctScanDivInterval(); }
    void crctFeedDivInterval() override { i_oDelegator.crctFeedDivInterval(); }
    void crctSelection() override { i_oDelegator.crctSelection(); }
    void createTileRotates() override { i_oDelegator.createTileRotates(); }
    void updateTileRotates() override { i_oDelegator.updateTileRotates(); }
    void processEvenReverse() override { i_oDelegator.processEvenReverse(); }
    void createPositionTile() override { i_oDelegator.createPositionTile(); }
    void addPositionTile() override { i_oDelegator.addPositionTile(); }
    void clearPositionTile() override { i_oDelegator.clearPositionTile(); }

private:
    editor::TileDelegator i_oDelegator;
};

template <class Panel> std::unique_ptr<TileEditPart> makePanel(AbTileEditPanel &pane, const QString &key)
{
    return tileEditPart(new Panel(&pane, key));
}

} // namespace

std::unique_ptr<TileCorrections> makeTileCorrections()
{
    return std::make_unique<DelegatorTileCorrections>();
}

std::unique_ptr<TileEditPart> makeTileEditPart(const QString &className, AbTileEditPanel &pane,
                                               const QString &key)
{
    if (className == QLatin1String("TileSizeInfoPanel"))
        return makePanel<TileSizeInfoPanel>(pane, key);
    if (className == QLatin1String("TileInitPanel"))
        return makePanel<TileInitPanel>(pane, key);
    if (className == QLatin1String("TileCancelPanel"))
        return makePanel<TileCancelPanel>(pane, key);
    if (className == QLatin1String("TileWorkPanel"))
        return makePanel<TileWorkPanel>(pane, key);
    if (className == QLatin1String("TileDividePanel"))
        return makePanel<TileDividePanel>(pane, key);
    if (className == QLatin1String("TileDivIndividualPanel"))
        return makePanel<TileDivIndividualPanel>(pane, key);
    if (className == QLatin1String("TilePreviewPanel"))
        return makePanel<TilePreviewPanel>(pane, key);
    if (className == QLatin1String("TileMediaInfoPanel"))
        return makePanel<TileMediaInfoPanel>(pane, key);
    if (className == QLatin1String("TilePrintAreaInfoPanel"))
        return makePanel<TilePrintAreaInfoPanel>(pane, key);
    // Plugged in with their classes, one line each in the form above:
    //   "TileOverPanel", "TileCornerPanel", "TileOptionPanel", "TileEdgePanel",
    //   "TilePrintPanel", "TileRotatePanel", "TileMovePanel", "VrTilePlacePanel",
    //   "FlTilePlacePanel"; and "TileLayPrev", the model's tile layout preview, made for the
    //   pane as its IfTileLayoutMediator and wrapped with tileEditPart(preview).
    return nullptr;
}

} // namespace kelp::layout
