// The scanner tab of the colour replacement group ("pl___r401"): the scanner choice, Start, the
// scanned sample in a scrolled viewer with zoom out and zoom in, and a left click that asks for
// the colour measured at that point of the sample. The panel only shows and reports; the scanner
// work runs behind IfScannerPreviewMediator (ScannerMeasurement, hosted by the group). Every
// zoom step asks the scanner for a new rendering: the image is never scaled here. GUI thread;
// owned by the group's tab pane.
#pragma once

#include "gui/AbStrategicViewerPainter.h"
#include "gui/ui/AbTabablePanel.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;

namespace kelp::foundation {
class ScannerImage;
}

namespace kelp::gui {
class StoppableComboBox;
class ViewerSpnPanel;
} // namespace kelp::gui

namespace kelp::color {

// What the scanner tab asks of its host.
class IfScannerPreviewMediator {
public:
    virtual ~IfScannerPreviewMediator() = default;
    // Start pressed with the scanner of that row (-1: none chosen).
    virtual void reportScanStart(int index) = 0;
    // The zoom changed: a new rendering of the scanned sample is wanted.
    virtual void reportGetScannerImage() = 0;
    // The operator clicked the sample at this point (millimetres from the corner opposite the
    // image's origin).
    virtual void reportLabPixelPoint(const foundation::PtDouble &point) = 0;
};

// Draws the scanned image unscaled at the canvas origin.
class PainterScannerImage final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &g) override;
    void setScannerImage(const QImage &image) { i_imgScanner = image; }
    void clearImage() { i_imgScanner = QImage(); }
    const QImage &getScannerImage() const { return i_imgScanner; }

private:
    QImage i_imgScanner;
};

class ScannerPreviewPanel final : public gui::AbTabablePanel {
    Q_OBJECT

public:
    static constexpr const char *CMB_SCANNER = "mx504____";
    static constexpr const char *BTN_START = "bt___o049";
    static constexpr const char *PNL_PREVIEW = "pl_______";
    static constexpr const char *BTN_ZOOM_OUT = "bt402o018";
    static constexpr const char *BTN_ZOOM_IN = "bt403o017";
    static constexpr double ZOOM_MAGNIFICATION = 1.1;
    static constexpr int ZOOM_LEVEL = 10;
    // Left mouse button among the press's modifiers, as the toolkit's mouse events carry it.
    static constexpr int BUTTON1_MASK = 16;

    ScannerPreviewPanel(QTabWidget *tabPane, const QString &key, IfScannerPreviewMediator *mediator);
    ~ScannerPreviewPanel() override;

    // The connected scanners' names (none: the list could not be read).
    void forceSetScannerName(const std::optional<QStringList> &names);
    // The scanned sample's size in millimetres, or none; the magnification restarts at 1.0.
    void forceSetManuscriptSize(const std::optional<foundation::DimDouble> &size);
    // Takes the scanner's image (the ScannerImage lets go of it).
    void forceSetScannerImage(foundation::ScannerImage &image);
    void forceReplaceDataClear();
    // The controls as the names, sample and image now allow: after a step that ended without a
    // result, the controls a scan disabled come back.
    void forceSetEnabled() { _setEnabled(); }
    // The longer edge to ask of the scanner: the larger side of the minimum image size times
    // the magnification, rounded; 0 without a minimum size.
    int forceGetLongerEdge() const;
    std::optional<foundation::RectDouble> forceGetTrimSize() const { return std::nullopt; }
    // A mouse press at pixel point of the shown image; modifiers hold BUTTON1_MASK for the left
    // button.
    void changeSelected(const QPoint &point, int modifiers);

    void zoomIn();
    void zoomOut();

    // The manuscript's shape fitted into a viewport of that pixel size; none for no or an empty
    // manuscript.
    static std::optional<QSize> queryMinImageSize(const std::optional<foundation::DimDouble> &mm,
                                                  const QSize &viewport);
    // The point in millimetres that a pixel of the shown image stands for; none outside it.
    std::optional<foundation::PtDouble> queryMillimetrePoint(const QPoint &pixel) const;

    double getMagnification() const { return i_dMagnification; }
    std::optional<QSize> getMinImageSize() const { return i_dimMinImegeSize; }
    QStringList getScannerNames() const { return i_sScannerName_a.value_or(QStringList()); }
    gui::ViewerSpnPanel *getPreview() const { return i_pnlPreview; }
    const PainterScannerImage &getPainter() const { return *i_painterScannerImage; }

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _processScanStart();
    void _setMinImageSize();
    void _adjustSize();
    void _setEnabled();

    double i_dMagnification = -1.0;
    const double i_dMinMagnification = 1.0;
    double i_dMaxMagnification;
    double i_dPreMagnification = -1.0;
    IfScannerPreviewMediator *i_mdtrGrp;
    std::shared_ptr<PainterScannerImage> i_painterScannerImage;
    std::optional<QStringList> i_sScannerName_a;
    std::optional<foundation::DimDouble> i_dimSize;
    std::optional<QSize> i_dimMinImegeSize;
    std::optional<QSize> i_dimImegeSize;
    gui::StoppableComboBox *i_cmbScanner = nullptr;
    QPushButton *i_btnStart = nullptr;
    QPushButton *i_btnZoomOut = nullptr;
    QPushButton *i_btnZoomIn = nullptr;
    gui::ViewerSpnPanel *i_pnlPreview = nullptr;
    QObject *i_lsnrMouse = nullptr;
};

} // namespace kelp::color
