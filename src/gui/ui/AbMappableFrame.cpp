/*
 * Runs the build steps of a frame in a fixed order and passes settings to and from the nested
 * panels through its mapper.
 */
#include "gui/ui/AbMappableFrame.h"

#include "gui/ui/HardCopyEventListener.h"
#include "gui/ui/MappableWalk.h"

namespace kelp::gui {

AbMappableFrame::AbMappableFrame(QWidget *parent) : QMainWindow(parent) {}

AbMappableFrame::~AbMappableFrame() = default;

bool AbMappableFrame::updateProperty()
{
    MappableWalk::updateProperty(i_mprCmp);
    return true;
}

void AbMappableFrame::update(QObject *source, const ComponentEvent &event)
{
    Q_UNUSED(source);
    Q_UNUSED(event);
}

void AbMappableFrame::_loadProperty()
{
    MappableWalk::loadProperty(i_mprCmp);
}

void AbMappableFrame::_buildFrame()
{
    _createComponents();
    i_mprCmp.localize();
    _layoutComponents();
    _loadProperty();
    // Added after loading, so a listener that a subclass attaches here does not hear the initial
    // values being set.
    _addListeners();
    setVisible(true);
}

void AbMappableFrame::_addListeners()
{
    new HardCopyEventListener(this);
}

} // namespace kelp::gui
