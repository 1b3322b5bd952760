// The main window's side of IfMainWindowMediator where its names meet the frame's: the frame
// stores its settings through its own updateProperty (which answers whether it could), the
// commands through the mediator's. This class takes the mediator's call and hands it to
// _storeWindowProperty, so the window keeps both. GUI thread; a base of the main window.
#pragma once

#include "shell/IfMainWindowMediator.h"

namespace kelp::shell {

class MainWindowMediation : public IfMainWindowMediator {
public:
    void updateProperty() override { _storeWindowProperty(); }

protected:
    // Stores the window's settings; whether the file was written.
    virtual bool _storeWindowProperty() = 0;
};

} // namespace kelp::shell
