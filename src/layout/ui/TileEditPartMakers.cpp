// The tile edit pane's sub-panels by class name, and its tile corrections. A name without a
// class (or a model without a tile layout preview) gives no part: the pane leaves its place
// empty and skips its commands.
#include "layout/ui/AbFlTileLayPrevPanel.h"
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/AbVrTileLayPrevPanel.h"
#include "layout/ui/FlTilePlacePanel.h"
#include "layout/ui/LayoutPreviewFactory.h"
#include "layout/ui/TileCommandPanels.h"
#include "layout/ui/TileCornerPanel.h"
#include "layout/ui/TileDivIndividualPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileEditPart.h"
#include "layout/ui/TileEdgePanel.h"
#include "layout/ui/TileInfoPanels.h"
#include "layout/ui/TileMovePanel.h"
#include "layout/ui/TileOptionPanel.h"
#include "layout/ui/TileOverPanel.h"
#include "layout/ui/TilePreviewPanel.h"
#include "layout/ui/TilePrintPanel.h"
#include "layout/ui/TileRotatePanel.h"
#include "layout/ui/TileWorkPanel.h"
#include "layout/ui/VrTilePlacePanel.h"

#include "editor/TileDelegator.h"

namespace kelp::layout {

namespace {

// Adapts editor::TileDelegator to the TileCorrections interface. Each override passes straight to
// the delegator method of the same name and adds no check of its own, so preconditions and call
// order are those of the delegator.
class DelegatorTileCorrections final : public TileCorrections {
public:
    void setTileSizeLimit(double mm) override { i_oDelegator.setTileSizeLimit(mm); }
    void setTarget(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                   std::shared_ptr<editor::EditJobStructure> job,
                   const editor::TilePlaceParam &place) override
    {
        // The job arrives by value, so moving it hands this reference on to the delegator; job is
        // empty afterwards.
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
    // Held by value, so each adapter has a delegator of its own that ends with it.
    editor::TileDelegator i_oDelegator;
};

// Builds a panel from the pane and the key and wraps it. Panel has to be the concrete class:
// TileEditPartOf decides at compile time which commands it forwards, so with a base type the
// operations declared only in the derived class would be silently ignored.
template <class Panel> std::unique_ptr<TileEditPart> makePanel(AbTileEditPanel &pane, const QString &key)
{
    // No parent is passed and the part holds a plain pointer, so destroying the part does not
    // delete the panel; its widget() has to be placed in a widget tree that does.
    return tileEditPart(new Panel(&pane, key));
}

} // namespace

std::unique_ptr<TileCorrections> makeTileCorrections()
{
    return std::make_unique<DelegatorTileCorrections>();
}

// Compares className with the known names exactly, including case, and returns at the first match.
// A new panel class needs an include and a branch here, ahead of the final null return.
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
    // This panel's forceSetTarget takes an area and a job, so the pane reaches it through
    // forceSetTargetAreaJob; forceSetTargetJob does nothing for it.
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
    if (className == QLatin1String("TileOverPanel"))
        return makePanel<TileOverPanel>(pane, key);
    if (className == QLatin1String("TileCornerPanel"))
        return makePanel<TileCornerPanel>(pane, key);
    if (className == QLatin1String("TileOptionPanel"))
        return makePanel<TileOptionPanel>(pane, key);
    // Here forceSetTarget takes the job alone, so forceSetTargetJob is the command that arrives.
    if (className == QLatin1String("TileEdgePanel"))
        return makePanel<TileEdgePanel>(pane, key);
    if (className == QLatin1String("TilePrintPanel"))
        return makePanel<TilePrintPanel>(pane, key);
    if (className == QLatin1String("TileRotatePanel"))
        return makePanel<TileRotatePanel>(pane, key);
    if (className == QLatin1String("TileMovePanel"))
        return makePanel<TileMovePanel>(pane, key);
    // The place panels need a mediator interface that AbTileEditPanel itself does not guarantee,
    // so the pane is asked at run time. A pane without it gets no part, and no panel is created.
    if (className == QLatin1String("VrTilePlacePanel")) {
        if (auto *roll = dynamic_cast<IfVrTilePlaceMediator *>(&pane))
            return tileEditPart(new VrTilePlacePanel(roll, key));
        return nullptr;
    }
    if (className == QLatin1String("FlTilePlacePanel")) {
        if (auto *flat = dynamic_cast<IfFlTilePlaceMediator *>(&pane))
            return tileEditPart(new FlTilePlacePanel(flat, key));
        return nullptr;
    }
    // The factory picks the preview class, so its kind is known only after creation.
    if (className == QLatin1String("TileLayPrev")) {
        AbLayoutPreviewPanel *preview = LayoutPreviewFactory::getInstance().create(&pane, key);
        // The cast restores the roll or flat type before wrapping, since the wrapper sees only
        // what its static type declares. A null preview fails both casts and ends in the null
        // return below.
        if (auto *roll = dynamic_cast<AbVrTileLayPrevPanel *>(preview))
            return tileEditPart(roll);
        if (auto *flat = dynamic_cast<AbFlTileLayPrevPanel *>(preview))
            return tileEditPart(flat);
        // A preview of neither kind cannot serve as a tile part, so it is destroyed here instead
        // of being left without a user; deleting null does nothing.
        delete preview;
        return nullptr;
    }
    return nullptr;
}

} // namespace kelp::layout
