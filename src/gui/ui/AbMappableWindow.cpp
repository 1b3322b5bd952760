/*
 * Builds a frameless top-level window in a fixed order, showing it last so that it appears with
 * localised texts and a finished layout.
 */
#include "gui/ui/AbMappableWindow.h"

namespace kelp::gui {

AbMappableWindow::AbMappableWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
}

AbMappableWindow::~AbMappableWindow() = default;

void AbMappableWindow::update(QObject *source, const ComponentEvent &event)
{
    Q_UNUSED(source);
    Q_UNUSED(event);
}

void AbMappableWindow::_buildWindow()
{
    _createComponents();
    i_mprCmp.localize();
    _layoutComponents();
    setVisible(true);
}

} // namespace kelp::gui
