/*
 * Makes sub-windows whose title-bar buttons follow the caller's flags and, if there is an
 * observer, attaches a forwarder for their closing. The shorter overloads pass false for what they
 * omit and go straight to the longest one, which does the work.
 */
#include "gui/ui/InternalFrameFactory.h"

#include "gui/ui/FrameClosingForwarder.h"

#include <QtWidgets/QMdiSubWindow>

namespace kelp::gui {

std::shared_ptr<InternalFrameFactory> InternalFrameFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void InternalFrameFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QMdiSubWindow *InternalFrameFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, false, false, false, false);
}

QMdiSubWindow *InternalFrameFactory::create(const QString &key, IfComponentObserver *observer,
                                            bool resizable) const
{
    return create(key, observer, resizable, false, false, false);
}

// With both flags true the frame has a close box but no maximize or minimize button.
QMdiSubWindow *InternalFrameFactory::create(const QString &key, IfComponentObserver *observer,
                                            bool resizable, bool closable) const
{
    return create(key, observer, resizable, closable, false, false);
}

QMdiSubWindow *InternalFrameFactory::create(const QString &key, IfComponentObserver *observer,
                                            bool resizable, bool closable, bool maximizable) const
{
    return create(key, observer, resizable, closable, maximizable, false);
}

QMdiSubWindow *InternalFrameFactory::create(const QString &key, IfComponentObserver *observer,
                                            bool resizable, bool closable, bool maximizable,
                                            bool iconifiable) const
{
    // The frame has no parent, so it is the caller's to delete until a workspace takes it over.
    auto *frame = new QMdiSubWindow();
    // The title is emptied before _setDesc runs, so anything that _setDesc sets on the frame
    // stays.
    frame->setWindowTitle(QString());
    _setDesc(frame, key);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (closable)
        flags |= Qt::WindowCloseButtonHint;
    if (maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (iconifiable)
        flags |= Qt::WindowMinimizeButtonHint;
    // This call replaces the whole set of flags, so the sub-window type and the title hints have
    // to be in it too.
    frame->setWindowFlags(flags);
    // A frame that may not be resized keeps the size its content gives it.
    frame->setProperty("kelpResizable", resizable);
    if (!resizable)
        frame->setOption(QMdiSubWindow::RubberBandResize, false);
    if (observer)
        new FrameClosingForwarder(frame, observer);
    return frame;
}

} // namespace kelp::gui
