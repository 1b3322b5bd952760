#include "gui/ui/ScaleViewerSpnPanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ResizeForwarder.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerScrollArea.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollBar>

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

QColor ScaleViewerSpnPanel::colorFocus()
{
    return QColor(0, 0, 255);
}

ScaleViewerSpnPanel::ScaleViewerSpnPanel(QWidget *parent)
    : QWidget(parent), i_oViewer(new StrategicViewer), i_oScaleV(new StrategicViewer),
      i_oScaleH(new StrategicViewer)
{
    i_spnViewer = new ViewerScrollArea(i_oViewer, this);
    // No frame round the view, so the rulers' graduations line up with the view's pixels.
    i_spnViewer->setFrameShape(QFrame::NoFrame);
    i_oScaleH->setPreferredSize(QSize(25, SCALE_H_HEIGHT));
    i_oScaleH->resize(25, SCALE_H_HEIGHT);
    i_oScaleV->setPreferredSize(QSize(SCALE_V_WIDTH, 25));
    i_oScaleV->resize(SCALE_V_WIDTH, 25);
    i_spnHeaderH = makeHeader(i_oScaleH, this);
    i_spnHeaderH->setFixedHeight(SCALE_H_HEIGHT);
    i_spnHeaderV = makeHeader(i_oScaleV, this);
    i_spnHeaderV->setFixedWidth(SCALE_V_WIDTH);

    auto *grid = new QGridLayout(this);
    // One pixel free round the panes, for the focus frame.
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    grid->addWidget(i_spnHeaderH, 0, 1);
    grid->addWidget(i_spnHeaderV, 1, 0);
    grid->addWidget(i_spnViewer, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    connect(i_oViewer, &StrategicViewer::resized, this, &ScaleViewerSpnPanel::_followView);
    connect(i_spnViewer, &ViewerScrollArea::viewChanged, this, &ScaleViewerSpnPanel::_followView);
}

void ScaleViewerSpnPanel::_followView()
{
    const QSize view = i_oViewer->size();
    i_oScaleH->resize(view.width(), SCALE_H_HEIGHT);
    i_oScaleV->resize(SCALE_V_WIDTH, view.height());
    i_spnHeaderH->horizontalScrollBar()->setValue(getHorizontalScrollBar()->value());
    i_spnHeaderV->verticalScrollBar()->setValue(getVerticalScrollBar()->value());
}

QWidget *ScaleViewerSpnPanel::getViewport() const
{
    return i_spnViewer->viewport();
}

QScrollBar *ScaleViewerSpnPanel::getVerticalScrollBar() const
{
    return i_spnViewer->verticalScrollBar();
}

QScrollBar *ScaleViewerSpnPanel::getHorizontalScrollBar() const
{
    return i_spnViewer->horizontalScrollBar();
}

void ScaleViewerSpnPanel::setDpi(const foundation::DimDouble &dpi)
{
    i_dmDpi = dpi;
    for (StrategicViewer *viewer : {i_oViewer, i_oScaleV, i_oScaleH})
        viewer->setDpi(dpi);
}

void ScaleViewerSpnPanel::setName(const QString &name)
{
    setObjectName(name);
    getViewport()->setObjectName(name + QLatin1String("VP"));
}

void ScaleViewerSpnPanel::addListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.add(listener);
}

void ScaleViewerSpnPanel::removeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.remove(listener);
}

void ScaleViewerSpnPanel::stopListener()
{
    i_lsnrThis_l.stop();
}

void ScaleViewerSpnPanel::startListener()
{
    i_lsnrThis_l.start([this] {
        return QList<QMetaObject::Connection>{
            connect(this, &ScaleViewerSpnPanel::resized, this,
                    [this] {
                        i_lsnrThis_l.fire(this, ComponentEvent::of(
                                                    ComponentEvent::Type::StateChanged, -1,
                                                    QString::fromLatin1(
                                                        ResizeForwarder::CMD_RESIZED)));
                    }),
            connect(i_spnViewer, &ViewerScrollArea::viewChanged, this, [this] {
                i_lsnrThis_l.fire(getViewport(),
                                  ComponentEvent::of(
                                      ComponentEvent::Type::StateChanged, -1,
                                      QString::fromLatin1(ResizeForwarder::CMD_VIEW_CHANGED)));
            })};
    });
}

void ScaleViewerSpnPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!(i_bFocus && hasFocus()))
        return;
    QPainter g(this);
    g.setPen(colorFocus());
    g.drawRect(0, 0, width() - 1, height() - 1);
}

void ScaleViewerSpnPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace kelp::gui
