// Base of the rotate sub-panels (jobs in the image edit pane, tiles in the tile edit pane): one
// combo box of 0, 90, 180 and 270 degrees whose choice reaches the subclass's _updateRotate in
// degrees. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

namespace kelp::gui {
class StoppableComboBox;
}

namespace kelp::editor {

class AbRotatePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *CMB_ROTATE = "mx______r";
    // Literal keys of the items, in index order.
    static constexpr const char *ROTATE_OFF = "v003";
    static constexpr const char *ROTATE_90 = "e021";
    static constexpr const char *ROTATE_180 = "e022";
    static constexpr const char *ROTATE_270 = "e023";

    ~AbRotatePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // From the pane's rotate action: as if chosen, without touching the combo box.
    virtual void forceSetRotate(int degrees);
    virtual void forceDisp() = 0;

    // Index 1, 2, 3 → 90, 180, 270; any other → 0.
    static int degreesOf(int index);
    // 0, 90, 180, 270 → 0 to 3; any other → -1 (no selection).
    static int indexOf(int degrees);

protected:
    // The most-derived constructor builds the panel (_buildPanel).
    explicit AbRotatePanel(const QString &key, QWidget *parent = nullptr);

    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _updateRotate(int degrees) = 0;
    virtual void _stopListener();
    virtual void _startListener();

    gui::StoppableComboBox *i_cmbRotate = nullptr;
};

} // namespace kelp::editor
