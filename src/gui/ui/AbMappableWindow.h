// Base of an undecorated top-level window built from keyed widgets (the start-up window):
// widgets are created, localised, laid out, then the window is shown. No settings and no
// hard copy. GUI thread only; the window owns itself like any top-level window.
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfComponentObserver.h"

#include <QtWidgets/QWidget>

namespace kelp::gui {

class AbMappableWindow : public QWidget, public IfComponentObserver {
    Q_OBJECT

public:
    explicit AbMappableWindow(QWidget *parent = nullptr);
    ~AbMappableWindow() override;

    void update(QObject *source, const ComponentEvent &event) override;
    using QWidget::update;

    const ComponentMapper &getComponentMapper() const { return i_mprCmp; }

protected:
    virtual void _layoutComponents() = 0;
    virtual void _createComponents() = 0;
    // Create, localise, lay out, show. The most-derived constructor calls it.
    virtual void _buildWindow();

    ComponentMapper i_mprCmp;
};

} // namespace kelp::gui
