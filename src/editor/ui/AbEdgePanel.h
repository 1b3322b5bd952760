// Base of the edge extension sub-panels (jobs in the colour panes, tiles in the tile edit
// pane): four length spinners in mm for the top, bottom, left and right extension, whose changes
// reach the subclass's _updateEdge... operations. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::editor {

class AbEdgePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_TOP = "lb___e111";
    static constexpr const char *SPI_TOP = "sn______t";
    static constexpr const char *LBL_BOTTOM = "lb___e112";
    static constexpr const char *SPI_BOTTOM = "sn______b";
    static constexpr const char *LBL_LEFT = "lb___e113";
    static constexpr const char *SPI_LEFT = "sn______l";
    static constexpr const char *LBL_RIGHT = "lb___e114";
    static constexpr const char *SPI_RIGHT = "sn______r";

    ~AbEdgePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // One range (mm) for all four spinners, set with their listeners stopped.
    virtual void forceSetEdgeLimit(double min, double max);
    virtual void forceDisp() = 0;

protected:
    // The most-derived constructor builds the panel (_buildPanel).
    explicit AbEdgePanel(const QString &key, QWidget *parent = nullptr);

    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _updateEdgeTop() = 0;
    virtual void _updateEdgeLeft() = 0;
    virtual void _updateEdgeRight() = 0;
    virtual void _updateEdgeBottom() = 0;
    virtual void _stopListener();
    virtual void _startListener();

    QLabel *i_lblTop = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnTop = nullptr;
    QLabel *i_lblBottom = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnBottom = nullptr;
    QLabel *i_lblLeft = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnLeft = nullptr;
    QLabel *i_lblRight = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnRight = nullptr;
};

} // namespace kelp::editor
