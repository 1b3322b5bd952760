/*
 * Gives panels their build order and hands settings to the nested panels through the mapper.
 * Unlike a frame, _buildPanel neither loads settings nor shows the panel; loadProperty is a
 * separate call.
 */
#include "gui/ui/AbMappablePanel.h"

#include "gui/ui/MappableWalk.h"

namespace kelp::gui {

AbMappablePanel::AbMappablePanel(QWidget *parent) : QWidget(parent) {}

AbMappablePanel::AbMappablePanel(const QString &key, QWidget *parent) : QWidget(parent)
{
    // The object name is the only place this class keeps the key.
    setObjectName(key);
}

AbMappablePanel::~AbMappablePanel() = default;

void AbMappablePanel::updateProperty()
{
    MappableWalk::updateProperty(i_mprCmp);
}

void AbMappablePanel::update(QObject *source, const ComponentEvent &event)
{
    Q_UNUSED(source);
    Q_UNUSED(event);
}

void AbMappablePanel::loadProperty()
{
    MappableWalk::loadProperty(i_mprCmp);
}

void AbMappablePanel::_buildPanel()
{
    _createComponents();
    // Localised before the layout, so the layout sees the texts.
    i_mprCmp.localize();
    _layoutComponents();
}

} // namespace kelp::gui
