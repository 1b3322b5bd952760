// The zoomable, scrollable viewer of a layout preview: the ruled scroll panel and the fit,
// zoom-out and zoom-in buttons. It owns the magnification (1.0 = 72 dots per inch, -1 not set),
// the zoom bounds, the displayed range and the origin anchor, and tells its layout preview
// about every viewport change. GUI thread; owned by its layout preview.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"

#include <QtCore/QList>

#include <memory>

class QAbstractButton;

namespace kelp::gui {
class AbStrategicViewerPainter;
class ScaleViewerSpnPanel;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::layout {

class AbLayoutPreviewPanel;

class AbPreviewPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using PainterPtr = std::shared_ptr<gui::AbStrategicViewerPainter>;

    static constexpr const char *PNL_PREVIEW = "pl_______";
    static constexpr const char *BTN_ZOOM_OUT = "bt402o018";
    static constexpr const char *BTN_ZOOM_IN = "bt403o017";

    ~AbPreviewPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    void forceViewerSizeAdjust();
    virtual void forceDisp() = 0;
    void forceSetViewerDispRange(const foundation::DimDouble &mm) { i_dmViewerDispRange = mm; }
    void forceSetDispOrg(const foundation::PtDouble &anchor) { i_ptDispOrg = anchor; }
    void forceSetViewerPainter(const QList<PainterPtr> &painters);
    void forceSetScaleVPainter(const QList<PainterPtr> &painters);
    void forceSetScaleHPainter(const QList<PainterPtr> &painters);
    void forceClearViewerPainter();
    void forceClearScaleVPainter();
    void forceClearScaleHPainter();
    void forceSetFocusable(bool focusable);
    void forceSetFocusDisp(bool focus);
    void forceRequestFocus();
    foundation::DimDouble forceGetDpi() const;

    double getMagnification() const { return i_dMagnification; }
    double getMinMagnification() const { return i_dMinMagnification; }
    double getMaxMagnification() const { return i_dMaxMagnification; }
    foundation::DimDouble getViewerDispRange() const { return i_dmViewerDispRange; }
    foundation::PtDouble getDispOrg() const { return i_ptDispOrg; }

    gui::ScaleViewerSpnPanel *_getViewerSpnPanel() const { return i_pnlSpn; }
    gui::StrategicViewer *_getViewer() const;
    gui::StrategicViewer *_getScaleV() const;
    gui::StrategicViewer *_getScaleH() const;
    QAbstractButton *_getButton(const QString &key) const;

    virtual void _processZoomOut();
    virtual void _processZoomIn();

protected:
    AbPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key, const QString &fitKey);

    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _setDpi();
    virtual void _reportViewportSize();
    // Whether the view size changed.
    virtual bool _processViewerSizeAdjust();
    virtual void _setEnabled() = 0;
    // The fit magnification of the variant; none when there is nothing to fit.
    virtual std::optional<double> _getFitMagnification() const = 0;
    // Fit, min and max recomputed; false when there is nothing to fit.
    bool _computeBounds();
    // Scrolls the view so that its display origin is in sight (until the view has opened).
    void _placeAtOrigin();
    // The first showing opens the view at its display origin, once it is laid out.
    void showEvent(QShowEvent *event) override;
    // Watches the viewer for its first drawing.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Step 3 of every zoom: resolution, view size, repaint.
    void _applyMagnification();
    void _processFit();
    // Fits again when the viewport changed while the magnification is still the automatic one.
    void _followViewportSize();

    AbLayoutPreviewPanel *i_mdtrLayout;
    double i_dMagnification = -1.0;
    double i_dMinMagnification = -1.0;
    double i_dMaxMagnification = -1.0;
    double i_dPreMagnification = -1.0;
    // The magnification was set by fitting on first display, not by the operator: it follows
    // the viewport's size until the viewer is first drawn (or the operator zooms or fits before
    // that), since the first display usually comes before the viewport has its final size.
    bool i_bAutoFit = false;
    // The view has opened on screen at its display origin; from then on scrolls keep their
    // place.
    bool i_bOriginShown = false;
    foundation::DimDouble i_dmViewerDispRange;
    foundation::PtDouble i_ptDispOrg;
    QString i_sFitKey;
    gui::ScaleViewerSpnPanel *i_pnlSpn = nullptr;
};

} // namespace kelp::layout
