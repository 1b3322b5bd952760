/*
 * Arranges a canvas, two rulers and two indicator strips on a back panel and sizes them together
 * for a drawing given in millimetres. setBackPanelSize works from the panel's present size, gets
 * one resolution and one pixel size from ViewerFit, and hands them to the five viewers. Nothing
 * here reacts to a resize, so the owner has to call it again when the room changes. The focus
 * frame depends on the flag kept by setFocusImage and on where the keyboard focus is at the moment
 * the back panel paints.
 */
#include "gui/ui/ScaleViewerPanel.h"

#include "gui/AbPainterScale.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerFit.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace kelp::gui {

// The background panel: paints itself, then the owner's focus frame round its whole size.
class ScaleViewerBackPanel : public QWidget {
public:
    ScaleViewerBackPanel(ScaleViewerPanel *owner) : QWidget(owner), i_oOwner(owner)
    {
        // The palette's Window colour is filled in before paintEvent only when this flag is on;
        // the base paintEvent draws no background.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ScaleViewerPanel::colorDefault());
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!i_oOwner->_showsFocusFrame())
            return;
        QPainter g(this);
        g.setPen(ScaleViewerPanel::colorFocus());
        // A one-pixel pen draws a rectangle one pixel wider and higher than its arguments, so
        // without the - 1 the right and bottom edges would fall outside the widget.
        g.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    ScaleViewerPanel *i_oOwner;
};

QColor ScaleViewerPanel::colorFocus()
{
    return QColor(0, 0, 255);
}

QColor ScaleViewerPanel::colorDefault()
{
    return QColor(238, 238, 238);
}

ScaleViewerPanel::ScaleViewerPanel(QWidget *parent)
    : QWidget(parent), i_oViewer(new StrategicViewer), i_oScaleV(new StrategicViewer),
      i_oScaleH(new StrategicViewer), i_oIndicatorV(new StrategicViewer),
      i_oIndicatorH(new StrategicViewer), i_oBackPanel(new ScaleViewerBackPanel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // The picture fits itself to whatever room it is given, so its present size is no minimum:
    // a divider or window may make it smaller again.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_oViewer->setBorderColor(AbPainterScale::colorLine());

    auto *grid = new QGridLayout(i_oBackPanel);
    grid->setContentsMargins(INSET_SIZE, INSET_SIZE, INSET_SIZE, INSET_SIZE);
    grid->setSpacing(0);
    // Viewer and horizontal strips share column 2, viewer and vertical strips share row 2. With
    // the same alignment and no spacing, their edges meet and the graduations start at the
    // drawing's first pixel. The four cells at the top left stay empty.
    const Qt::Alignment topLeft = Qt::AlignTop | Qt::AlignLeft;
    grid->addWidget(i_oIndicatorH, 0, 2, topLeft);
    grid->addWidget(i_oScaleH, 1, 2, topLeft);
    grid->addWidget(i_oIndicatorV, 2, 0, topLeft);
    grid->addWidget(i_oScaleV, 2, 1, topLeft);
    grid->addWidget(i_oViewer, 2, 2, topLeft);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the outer layout from stretching the back panel, which sits centred at
    // the top of whatever room is left over.
    outer->addWidget(i_oBackPanel, 0, Qt::AlignTop | Qt::AlignHCenter);
}

void ScaleViewerPanel::setDpi(const foundation::DimDouble &dpi)
{
    i_dmDpi = dpi;
    for (StrategicViewer *viewer : {i_oViewer, i_oScaleV, i_oScaleH, i_oIndicatorV, i_oIndicatorH})
        viewer->setDpi(dpi);
}

void ScaleViewerPanel::setName(const QString &name)
{
    i_oViewer->setObjectName(name);
    setObjectName(name);
    i_oIndicatorV->setObjectName(name + QLatin1String("IV"));
    i_oIndicatorH->setObjectName(name + QLatin1String("IH"));
}

QString ScaleViewerPanel::getName() const
{
    return i_oViewer->objectName();
}

bool ScaleViewerPanel::setBackPanelSize(const foundation::DimDouble &sizeMm)
{
    // Two insets of 5 and two strips of 25. The same sum serves for the height, because the
    // horizontal strips are 25 high as well. A panel of 461 × 361 thus leaves 400 × 300 for the
    // drawing.
    const int frame = 2 * INSET_SIZE + SCALE_V_WIDTH + INDICATOR_V_WIDTH; // 60
    const auto fitted = ViewerFit::fit(width() - frame - 1, height() - frame - 1, sizeMm);
    if (!fitted)
        return false;
    setDpi(foundation::DimDouble(fitted->dDpi, fitted->dDpi));
    const QSize view = fitted->oSize;
    i_oViewer->setPreferredSize(view);
    i_oViewer->setFixedSize(view);
    i_oBackPanel->setFixedSize(view + QSize(frame, frame));
    // Indicator and ruler are both sized with the ruler's constant, here and for the horizontal
    // strips below. This agrees with the frame sum as long as the indicator constants have the
    // same value.
    for (StrategicViewer *strip : {i_oScaleV, i_oIndicatorV}) {
        strip->setPreferredSize(QSize(SCALE_V_WIDTH, view.height()));
        strip->setFixedSize(SCALE_V_WIDTH, view.height());
    }
    for (StrategicViewer *strip : {i_oScaleH, i_oIndicatorH}) {
        strip->setPreferredSize(QSize(view.width(), SCALE_H_HEIGHT));
        strip->setFixedSize(view.width(), SCALE_H_HEIGHT);
    }
    // The inner layout goes first, then the outer one, so that the new geometry is in place on
    // return instead of after the next layout event.
    i_oBackPanel->layout()->activate();
    layout()->invalidate();
    layout()->activate();
    return true;
}

void ScaleViewerPanel::dispBackPanel()
{
    i_oBackPanel->update();
}

bool ScaleViewerPanel::_showsFocusFrame() const
{
    // The keys usually go to the viewer inside, so focus anywhere in the panel counts.
    const QWidget *focus = QApplication::focusWidget();
    return i_bFocus && focus != nullptr && (focus == this || isAncestorOf(focus));
}

void ScaleViewerPanel::setFocusImage(bool focus)
{
    i_bFocus = focus;
    i_oBackPanel->update();
}

} // namespace kelp::gui
