// Base of the program's frames (main window, job editors, printer management): widgets are
// created, localised from their keys, laid out and loaded, then the frame is shown. Frames get
// the screen hard copy. GUI thread only; the frame owns itself like any top-level window.
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfComponentObserver.h"

#include <QtWidgets/QMainWindow>

namespace kelp::gui {

class AbMappableFrame : public QMainWindow, public IfComponentObserver {
    Q_OBJECT

public:
    explicit AbMappableFrame(QWidget *parent = nullptr);
    ~AbMappableFrame() override;

    // Stores the nested panels' settings in ascending key order; true.
    virtual bool updateProperty();
    void update(QObject *source, const ComponentEvent &event) override;
    using QMainWindow::update;

    const ComponentMapper &getComponentMapper() const { return i_mprCmp; }

protected:
    // Loads the nested panels' settings in ascending key order.
    virtual void _loadProperty();
    virtual void _layoutComponents() = 0;
    virtual void _createComponents() = 0;
    // Create, localise, lay out, load, listeners, show. The most-derived constructor calls it.
    virtual void _buildFrame();
    virtual void _addListeners();

    ComponentMapper i_mprCmp;
};

} // namespace kelp::gui
