// What a tab of a printer's status panel may ask of the panel that holds it: pass the
// operator's set-up changes on to every status listener of the printer, whether the tab is the
// one shown, and the printer's status controller. GUI thread.
#pragma once

namespace kelp::settings {
class AbPrnStatControler;
}

namespace kelp::printers {

class AbStatusPanel;

class IfStatusPanelParent {
public:
    virtual ~IfStatusPanelParent() = default;
    virtual void reportMediaSetupChanged() = 0;
    virtual void reportInkSetupChanged() = 0;
    virtual bool isActivePanel(const AbStatusPanel *panel) const = 0;
    virtual settings::AbPrnStatControler *getPrnStatControler() const = 0;
};

} // namespace kelp::printers
