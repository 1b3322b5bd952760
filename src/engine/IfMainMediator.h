// What the job engine needs of the main window, the mediator of the normal mode: guidance-pane
// lines and the per-printer progress display. The shell installs its main window here; until
// then a built-in default logs quiet information, sends warnings to the main-window holder and
// has no progress display. Any thread (the shell hops to the GUI thread itself).
#pragma once

#include <QtCore/QString>

namespace kelp::engine {

class IfMainMediator {
public:
    virtual ~IfMainMediator() = default;

    // Already localised lines for the guidance pane, without a dialog.
    virtual void showWarning(const QString &text) = 0;
    virtual void showQuietInfo(const QString &text) = 0;
    // Empties the progress display of the printer's executing-job tab.
    virtual void clearProgressView(int printerNo) = 0;

    // The installed mediator, or the built-in default while none is.
    static IfMainMediator &getInstance();
    // Installs (or, with nullptr, removes) the mediator; the caller keeps it alive meanwhile.
    // Answers the one installed before.
    static IfMainMediator *setInstance(IfMainMediator *mediator);
};

} // namespace kelp::engine
