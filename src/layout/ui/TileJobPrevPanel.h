// The tile preview's ruled viewer: the job's viewer canvas with its vertical and horizontal
// rulers and the two tile indicator strips, on a background panel that shows a focus frame.
// Installs painter lists and listeners per area and repaints them for the tile preview panel,
// and tells it when the viewer was fitted to a new size. GUI thread; owned by the tile preview
// panel.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::gui {
class AbStrategicViewerPainter;
class ScaleViewerPanel;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::layout {

class TilePreviewPanel;

class TileJobPrevPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using PainterPtr = std::shared_ptr<gui::AbStrategicViewerPainter>;
    enum class Area { Viewer, ScaleV, ScaleH, IndicatorV, IndicatorH };

    static constexpr const char *PNL_VIEWER = "pl_______";

    TileJobPrevPanel(TilePreviewPanel *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileJobPrevPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // painters are drawn into the area's image; overlays (figures that follow the mouse) are
    // drawn above it and repainted alone.
    void forceSetPainter(Area area, const QList<PainterPtr> &painters,
                         const QList<PainterPtr> &overlays = {});
    void forceClearPainter(Area area);
    // Repaints the figures that follow the mouse (after a drag step).
    void forcePaint(Area area);
    // Repaints the area whole.
    void forceDisp(Area area);
    void forceSetListener(Area area, QObject *listener);
    void forceRemoveListener(Area area, QObject *listener);
    void forceClearListener(Area area);

    void forceSetViewerSize(const foundation::DimDouble &mm);
    foundation::DimDouble forceGetViewerSize() const { return i_dmViewerSize; }
    foundation::DimDouble forceGetDpi() const;
    void forceSetFocusDisp(bool focus);
    void forceRequestFocus();

    gui::StrategicViewer *getArea(Area area) const;
    gui::ScaleViewerPanel *getScaleViewerPanel() const { return i_pnlViewer; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    TilePreviewPanel *i_mdtrTilePrev;
    gui::ScaleViewerPanel *i_pnlViewer = nullptr;
    foundation::DimDouble i_dmViewerSize;
    QList<QObject *> i_lsnr_l[5];
};

} // namespace kelp::layout
