// The job preview tab ("pl___r400") of the replacement group: the selected page's preview in a
// zoomable viewer, clicks and mouse movement reported to the group in preview pixels, and, with
// the reversal box ticked, the highlighted preview alternating with the plain one once a second
// (a GUI-thread timer). GUI thread; owned by the group's preview tabs.
#pragma once

#include "color/ui/ReplaceInterfaces.h"

#include "gui/AbStrategicViewerPainter.h"
#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QObject>
#include <QtGui/QImage>

#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;
class QTimer;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StoppableCheckBox;
class ViewerSpnPanel;
} // namespace kelp::gui

namespace kelp::color {

class ReplaceGroup;

// Draws the page preview, or the highlighted one while the draw flag is set, scaled by the
// magnification.
class PainterReplaceJob final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &g) override;
    void setJobImage(const std::optional<QImage> &image) { i_imgJob = image; }
    void setJobMagnification(double magnification) { i_dJobMagnification = magnification; }
    void setReplaceJobImage(const std::optional<QImage> &image) { i_imgReplaceJob = image; }
    void clearImage();
    void toggle() { i_bDrawReplaceJob = !i_bDrawReplaceJob; }
    bool isDrawReplaceJob() const { return i_bDrawReplaceJob; }
    bool hasReplaceJobImage() const { return i_imgReplaceJob.has_value(); }
    const std::optional<QImage> &getReplaceJobImage() const { return i_imgReplaceJob; }

private:
    std::optional<QImage> i_imgJob;
    double i_dJobMagnification = 1.0;
    std::optional<QImage> i_imgReplaceJob;
    bool i_bDrawReplaceJob = false;
};

// Presses, entering and leaving of the viewer.
class ReplaceViewerMouseAdapter final : public QObject {
    Q_OBJECT
public:
    ReplaceViewerMouseAdapter(IfReplacePreviewObserver *observer, QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IfReplacePreviewObserver *i_obsvPreview;
};

// Mouse movement over the viewer.
class ReplaceViewerMouseMotionAdapter final : public QObject {
    Q_OBJECT
public:
    ReplaceViewerMouseMotionAdapter(IfReplacePreviewObserver *observer, QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IfReplacePreviewObserver *i_obsvPreview;
};

// Wheel turns over the scroll pane.
class ReplaceViewerMouseWheelListener final : public QObject {
    Q_OBJECT
public:
    ReplaceViewerMouseWheelListener(IfReplacePreviewObserver *observer, QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IfReplacePreviewObserver *i_obsvPreview;
};

class ReplacePreviewPanel final : public gui::AbTabablePanel, public IfReplacePreviewObserver {
    Q_OBJECT

public:
    static constexpr double ZOOM_MAGNIFICATION = 1.1;
    static constexpr int ZOOM_LEVEL = 10;
    static constexpr int FLICKER_MS = 1000;
    static constexpr const char *CHK_REVERSAL = "cb___r106";
    static constexpr const char *PNL_PREVIEW = "pl_______";
    static constexpr const char *BTN_UPDATE = "bt___o045";
    static constexpr const char *BTN_ZOOM_OUT = "bt402o018";
    static constexpr const char *BTN_ZOOM_IN = "bt403o017";

    ReplacePreviewPanel(QTabWidget *tabPane, const QString &key, ReplaceGroup *group);
    ~ReplacePreviewPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    void forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job);
    void forceSetSelectedPage(int page);
    void forceSetReplaceJobImage(const std::optional<QImage> &image);
    void forceReplaceDataClear();
    bool forceGetReversal() const;

    void mouseWheelMoved() override;
    void mouseExited() override;
    void changeSelected(const QPoint &point, Qt::MouseButton button) override;
    void changeMousePoint(const QPoint &point) override;

    void zoomIn();
    void zoomOut();
    double getMagnification() const { return i_dMagnification; }
    double getMaxMagnification() const { return i_dMaxMagnification; }
    // The viewport size the first magnification is fitted to (the scroll pane's by default).
    void setViewportSizeForTest(const QSize &size) { i_szViewportTest = size; }
    gui::StoppableCheckBox *getReversalBox() const { return i_cbReversal; }
    QPushButton *getZoomInButton() const { return i_btZoomIn; }
    QPushButton *getZoomOutButton() const { return i_btZoomOut; }
    QPushButton *getUpdateButton() const { return i_btUpdate; }
    const PainterReplaceJob &getPainter() const { return *i_painterReplaceJob; }
    bool isFlickering() const;
    // One turn of the alternation, as the timer makes it.
    void flickerOnce();
    // The preview pixel under a viewer point; none outside the page or without a job.
    std::optional<QPoint> toImagePoint(const QPoint &point) const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void showEvent(QShowEvent *event) override;

private:
    double _getInitMagnification() const;
    void _processViewerSizeAdjust();
    void _setEnabled();
    void _setPageImage();
    int _previewScan() const;
    int _previewFeed() const;

    double i_dMagnification = -1;
    double i_dMinMagnification = 1.0;
    double i_dMaxMagnification;
    double i_dPreMagnification = -1;
    ReplaceGroup *i_mdtrGrp;
    std::shared_ptr<editor::EditJobStructure> i_strctJob;
    int i_iSelectedPage = 1;
    std::shared_ptr<PainterReplaceJob> i_painterReplaceJob;
    QTimer *i_thrdFlicker = nullptr;

    gui::StoppableCheckBox *i_cbReversal = nullptr;
    gui::ViewerSpnPanel *i_pnlPreview = nullptr;
    QPushButton *i_btUpdate = nullptr;
    QPushButton *i_btZoomOut = nullptr;
    QPushButton *i_btZoomIn = nullptr;
    QSize i_szViewportTest;
    // A job set while the tab was never shown is fitted again once its viewport has a size.
    bool i_bFitPending = false;
};

} // namespace kelp::color
