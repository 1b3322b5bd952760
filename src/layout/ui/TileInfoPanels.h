// The information row of the tile edit pane: the margin between tiles stacked in feed and the
// feed length the placed tiles need (TileSizeInfoPanel), the printer's media width with a button
// that reads it (TileMediaInfoPanel, roll pane) and the layout's print area (TilePrintAreaInfoPanel,
// flatbed pane). They only display. GUI thread only; owned by the pane.
#pragma once

#include "editor/ui/ImageEditInfoPanels.h"

#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class AbLengthTextFieldPanel;
}

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::layout {

class IfTileMediator;

class TileSizeInfoPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *LBL_MARGIN = "lb___c823";
    static constexpr const char *TXT_MARGIN = "xf______m";
    static constexpr const char *LBL_OUTPUT = "lb___c816";
    static constexpr const char *LBL_OUTPUT_FEED = "lb___c818";
    static constexpr const char *TXT_OUTPUT_FEED = "xf_____of";

    TileSizeInfoPanel(IfTileMediator *pane, const QString &key, QWidget *parent = nullptr);
    ~TileSizeInfoPanel() override;

    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area, const JobPtr &job);
    void forceDisp();

    gui::AbLengthTextFieldPanel *getMarginField() const { return i_txtMargin; }
    gui::AbLengthTextFieldPanel *getOutputField() const { return i_txtOutput; }
    // The margin between stacked tiles and the placed tiles' feed length (mm).
    double queryMargin() const;
    double queryOutputFeed() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    IfTileMediator *i_mdtrTile;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    JobPtr i_strctEditJob;
    gui::AbLengthTextFieldPanel *i_txtMargin = nullptr;
    gui::AbLengthTextFieldPanel *i_txtOutput = nullptr;
};

class TileMediaInfoPanel : public editor::AbMediaInfoPanel {
    Q_OBJECT

public:
    TileMediaInfoPanel(IfTileMediator *pane, const QString &key, QWidget *parent = nullptr);
    ~TileMediaInfoPanel() override;

protected:
    void _layoutComponents() override;

private:
    IfTileMediator *i_mdtrTile;
};

class TilePrintAreaInfoPanel : public editor::AbPrintAreaInfoPanel {
    Q_OBJECT

public:
    TilePrintAreaInfoPanel(IfTileMediator *pane, const QString &key, QWidget *parent = nullptr);
    ~TilePrintAreaInfoPanel() override;
};

} // namespace kelp::layout
