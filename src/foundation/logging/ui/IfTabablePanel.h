// A panel that is one page of a tab pane and knows how to retitle its own tab. The GUI kit's
// tabable panel implements it; the component localisation gives such a panel its tab's text.
// GUI thread only.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfTabablePanel {
public:
    virtual ~IfTabablePanel() = default;

    // The text of this panel's tab in the tab pane that holds it (nothing while none does).
    virtual QString getTabTitle() const = 0;
    virtual void setTabTitle(const QString &title) = 0;
};

} // namespace kelp::foundation
