// The viewer canvas widget of the editors' previews and rulers: paints its StrategicCanvas
// (painter list, resolution, off-screen image, overlay layer) on every repaint. GUI thread only;
// owned by its container.
#pragma once

#include "gui/StrategicCanvas.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace kelp::gui {

class StrategicViewer : public QWidget {
    Q_OBJECT
public:
    using PainterPtr = StrategicCanvas::PainterPtr;

    explicit StrategicViewer(QWidget *parent = nullptr);
    ~StrategicViewer() override;

    StrategicCanvas &getCanvas() { return *i_oCanvas; }
    const StrategicCanvas &getCanvas() const { return *i_oCanvas; }

    void addPainter(const PainterPtr &painter) { i_oCanvas->addPainter(painter); }
    void addPainter(const QList<PainterPtr> &painters) { i_oCanvas->addPainter(painters); }
    void removePainter(const PainterPtr &painter) { i_oCanvas->removePainter(painter); }
    void clearPainter() { i_oCanvas->clearPainter(); }
    void addOverlayPainter(const PainterPtr &painter) { i_oCanvas->addOverlayPainter(painter); }
    void removeOverlayPainter(const PainterPtr &painter)
    {
        i_oCanvas->removeOverlayPainter(painter);
    }
    void clearOverlayPainter() { i_oCanvas->clearOverlayPainter(); }

    void setDpi(const foundation::DimDouble &dpi) { i_oCanvas->setDpi(dpi); }
    foundation::DimDouble getDpi() const { return i_oCanvas->getDpi(); }
    void setBorderColor(const std::optional<QColor> &color) { i_oCanvas->setBorderColor(color); }
    std::optional<QColor> getBorderColor() const { return i_oCanvas->getBorderColor(); }
    void setUseClip(bool useClip) { i_oCanvas->setUseClip(useClip); }
    QRect getDrawArea() const { return i_oCanvas->getDrawArea(); }

    double convDoubleXToDot(double mm) const { return i_oCanvas->convDoubleXToDot(mm); }
    double convDoubleYToDot(double mm) const { return i_oCanvas->convDoubleYToDot(mm); }
    foundation::PtDouble convPointToDot(const foundation::PtDouble &mm) const;
    foundation::RectDouble convRectToDot(const foundation::RectDouble &mm) const;

    // Paint at once (synchronously), outside the ordinary update cycle: the canvas cleared with
    // only painter on it, or with all painters (neither draws the frame).
    void paintPainter(const PainterPtr &painter);
    void paintPainter();
    // Fills the whole canvas with the background at once.
    void clear();
    // Repaints only the overlay layer above the image of the last pass (a moved selection or
    // rubber-band frame); falls back to a full pass when that image is out of date.
    void repaintOverlay();

    // The size layouts and scroll areas ask for; the factories and panels set it.
    void setPreferredSize(const QSize &size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The scroll steps a scroll area containing the canvas uses: a tenth of the visible extent
    // per unit, the whole visible extent per block.
    static int unitIncrement(int visibleExtent) { return visibleExtent / 10; }
    static int blockIncrement(int visibleExtent) { return visibleExtent; }

    // Removes every event filter of that kind other code put on the canvas (mouse, motion and
    // key listeners of the editors).
    void clearMouseListener();
    void clearMouseMotionListener();
    void clearKeyListener();
    void addMouseListener(QObject *filter);
    void addMouseMotionListener(QObject *filter);
    void addKeyListener(QObject *filter);

signals:
    void preferredSizeChanged(QSize size);
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Pass { Full, Overlay, Solo, All, Clear };
    void _repaintNow(Pass pass, const PainterPtr &painter = nullptr);
    static void _clearFilters(QWidget *widget, QList<QPointer<QObject>> &filters);

    std::unique_ptr<StrategicCanvas> i_oCanvas;
    Pass i_eNextPass = Pass::Full;
    PainterPtr i_oSoloPainter;
    std::optional<QSize> i_szPreferred;
    QList<QPointer<QObject>> i_lsnrMouse_l;
    QList<QPointer<QObject>> i_lsnrMotion_l;
    QList<QPointer<QObject>> i_lsnrKey_l;
};

} // namespace kelp::gui
