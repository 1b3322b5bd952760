/*
 * Shows a canvas in a scroll area and turns panel resizes and view changes into StateChanged
 * events for its listeners. Both sources are Qt signals, connected only through startListener, so
 * stopping the list silences them together. The panel also draws a focus frame in the margin its
 * grid leaves free.
 */
#include "gui/ui/ViewerSpnPanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ResizeForwarder.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerScrollArea.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QGridLayout>

namespace kelp::gui {

QColor ViewerSpnPanel::colorFocus()
{
    return QColor(0, 0, 255);
}

ViewerSpnPanel::ViewerSpnPanel(QWidget *parent)
    : QWidget(parent), i_oViewer(new StrategicViewer)
{
    // Created in the body because i_spnViewer is declared before i_oViewer: in the initializer
    // list it would be built first, from a pointer not yet set.
    i_spnViewer = new ViewerScrollArea(i_oViewer, this);
    auto *grid = new QGridLayout(this);
    // One pixel free round the panes, for the focus frame.
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    grid->addWidget(i_spnViewer, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

QGridLayout *ViewerSpnPanel::_getGrid() const
{
    // The cast holds because the constructor installs a QGridLayout; a subclass must add to that
    // layout, not replace it.
    return static_cast<QGridLayout *>(layout());
}

QScrollArea *ViewerSpnPanel::getScrollPane() const
{
    return i_spnViewer;
}

QWidget *ViewerSpnPanel::getViewport() const
{
    return i_spnViewer->viewport();
}

QScrollBar *ViewerSpnPanel::getVerticalScrollBar() const
{
    return i_spnViewer->verticalScrollBar();
}

QScrollBar *ViewerSpnPanel::getHorizontalScrollBar() const
{
    return i_spnViewer->horizontalScrollBar();
}

void ViewerSpnPanel::setDpi(const foundation::DimDouble &dpi)
{
    i_dmDpi = dpi;
    i_oViewer->setDpi(dpi);
}

void ViewerSpnPanel::setName(const QString &name)
{
    setObjectName(name);
    // The suffix lets a receiver tell the two event sources apart by name: "a" for the panel,
    // "aVP" for the viewport.
    getViewport()->setObjectName(name + QLatin1String("VP"));
}

void ViewerSpnPanel::addListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.add(listener);
}

void ViewerSpnPanel::removeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.remove(listener);
}

void ViewerSpnPanel::stopListener()
{
    i_lsnrThis_l.stop();
}

void ViewerSpnPanel::startListener()
{
    // Hands over a function that makes the two connections and returns their handles, so the list
    // can manage them.
    i_lsnrThis_l.start([this] {
        return QList<QMetaObject::Connection>{
            connect(this, &ViewerSpnPanel::resized, this,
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

void ViewerSpnPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Needs both the wish and real keyboard focus, so a panel without focus shows no frame.
    if (!(i_bFocus && hasFocus()))
        return;
    QPainter g(this);
    g.setPen(colorFocus());
    // A one-pixel outline covers one column and row more than the size given: at 100 x 50,
    // drawRect with 99 and 49 ends on the last visible pixels.
    g.drawRect(0, 0, width() - 1, height() - 1);
}

void ViewerSpnPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Emitted even while listeners are stopped; only the connection from startListener turns it
    // into an event.
    emit resized();
}

} // namespace kelp::gui
