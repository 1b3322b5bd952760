#include "gui/ui/ScaleViewerSpnPanel.h"

#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerScrollArea.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace kelp::gui {

namespace {

// A ruler header: shows its ruler through a viewport without scroll bars of its own; the main
// scroll pane moves it.
QScrollArea *makeHeader(StrategicViewer *ruler, QWidget *parent)
{
    auto *header = new QScrollArea(parent);
    header->setFrameShape(QFrame::NoFrame);
    header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setWidgetResizable(false);
    header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ruler->setUseClip(false);
    header->setWidget(ruler);
    return header;
}

} // namespace

ScaleViewerSpnPanel::ScaleViewerSpnPanel(QWidget *parent)
    : ViewerSpnPanel(parent), i_oScaleV(new StrategicViewer), i_oScaleH(new StrategicViewer)
{
    // No frame round the view, so the rulers' graduations line up with the view's pixels.
    _getScrollArea()->setFrameShape(QFrame::NoFrame);
    i_oScaleH->setPreferredSize(QSize(25, SCALE_H_HEIGHT));
    i_oScaleH->resize(25, SCALE_H_HEIGHT);
    i_oScaleV->setPreferredSize(QSize(SCALE_V_WIDTH, 25));
    i_oScaleV->resize(SCALE_V_WIDTH, 25);
    i_spnHeaderH = makeHeader(i_oScaleH, this);
    i_spnHeaderH->setFixedHeight(SCALE_H_HEIGHT);
    i_spnHeaderV = makeHeader(i_oScaleV, this);
    i_spnHeaderV->setFixedWidth(SCALE_V_WIDTH);
    _getGrid()->addWidget(i_spnHeaderH, 0, 1);
    _getGrid()->addWidget(i_spnHeaderV, 1, 0);

    connect(getViewer(), &StrategicViewer::resized, this, &ScaleViewerSpnPanel::_followView);
    connect(_getScrollArea(), &ViewerScrollArea::viewChanged, this,
            &ScaleViewerSpnPanel::_followView);
    // A header's range follows its ruler's new length only once the ruler's resize reaches it
    // (later than the view's when the pane is being laid out or shown): a scroll position set
    // before then is cut to the old range. The header takes the view's position again whenever
    // its range or position changes, so the rulers never stay off the drawing.
    // A ruler lays its labels out whole in the part of it in sight, so it is drawn anew
    // wherever its header has scrolled it.
    const auto keepWith = [this](QScrollBar *header, QScrollBar *view, StrategicViewer *ruler) {
        const auto follow = [header, view, ruler] {
            if (header->value() != view->value())
                header->setValue(view->value());
            ruler->update();
        };
        connect(header, &QScrollBar::rangeChanged, this, follow);
        connect(header, &QScrollBar::valueChanged, this, follow);
    };
    keepWith(i_spnHeaderH->horizontalScrollBar(), getHorizontalScrollBar(), i_oScaleH);
    keepWith(i_spnHeaderV->verticalScrollBar(), getVerticalScrollBar(), i_oScaleV);
}

void ScaleViewerSpnPanel::_followView()
{
    const QSize view = getViewer()->size();
    // A header runs on past the view's visible part by the scroll bar across its end, so each
    // ruler is that much longer than the view: otherwise its header stops scrolling short of the
    // view's end and the graduations drift off the drawing by the bar's width.
    const QSize bars = _getScrollArea()->size() - _getScrollArea()->viewport()->size();
    i_oScaleH->resize(view.width() + std::max(bars.width(), 0), SCALE_H_HEIGHT);
    i_oScaleV->resize(SCALE_V_WIDTH, view.height() + std::max(bars.height(), 0));
    i_spnHeaderH->horizontalScrollBar()->setValue(getHorizontalScrollBar()->value());
    i_spnHeaderV->verticalScrollBar()->setValue(getVerticalScrollBar()->value());
}

void ScaleViewerSpnPanel::setDpi(const foundation::DimDouble &dpi)
{
    ViewerSpnPanel::setDpi(dpi);
    i_oScaleV->setDpi(dpi);
    i_oScaleH->setDpi(dpi);
}

} // namespace kelp::gui
