/*
 * Runs the base's build, fill and first display from this constructor, where _placeMediator
 * already returns the stored mediator.
 */
#include "layout/ui/FlTilePlacePanel.h"

namespace kelp::layout {

FlTilePlacePanel::FlTilePlacePanel(IfFlTilePlaceMediator *mediator, const QString &key, QWidget *parent)
    : AbTilePlacePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    _fillPolicies();
    forceDisp();
}

FlTilePlacePanel::~FlTilePlacePanel() = default;

} // namespace kelp::layout
