// The tile placement sub-panel of the flatbed tile edit pane: the base's settings only. GUI
// thread; owned by the flatbed tile edit pane.
#pragma once

#include "layout/ui/AbTilePlacePanel.h"

namespace kelp::layout {

class FlTilePlacePanel : public AbTilePlacePanel {
    Q_OBJECT
public:
    FlTilePlacePanel(IfFlTilePlaceMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~FlTilePlacePanel() override;

protected:
    IfFlTilePlaceMediator *_placeMediator() const override { return i_mdtrTile; }

private:
    IfFlTilePlaceMediator *i_mdtrTile;
};

} // namespace kelp::layout
