// Base of every panel built from keyed widgets: the subclass creates its widgets and files them
// in the panel's mapper, the panel localises them from their keys, then the subclass lays them
// out. Settings flow through loadProperty / updateProperty, which reach nested panels in key
// order. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfComponentObserver.h"

#include <QtWidgets/QWidget>

namespace kelp::gui {

class AbMappablePanel : public QWidget, public IfComponentObserver {
    Q_OBJECT

public:
    explicit AbMappablePanel(QWidget *parent = nullptr);
    // Names the panel by key.
    explicit AbMappablePanel(const QString &key, QWidget *parent = nullptr);
    ~AbMappablePanel() override;

    // Stores the widgets' values; the base reaches the nested panels in ascending key order.
    virtual void updateProperty();
    // Empty: subclasses dispatch on the source's key.
    void update(QObject *source, const ComponentEvent &event) override;
    using QWidget::update;
    // Shows the settings; the base reaches the nested panels in ascending key order.
    virtual void loadProperty();

    const ComponentMapper &getComponentMapper() const { return i_mprCmp; }

protected:
    virtual void _layoutComponents() = 0;
    virtual void _createComponents() = 0;
    // Create, localise, lay out. The most-derived constructor calls it once it is ready.
    virtual void _buildPanel();

    ComponentMapper i_mprCmp;
};

} // namespace kelp::gui
