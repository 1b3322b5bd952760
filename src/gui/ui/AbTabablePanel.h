// A mappable panel that is one page of a tabbed pane: it adds itself to the pane, and the
// localisation of its owner retitles its tab from its key. GUI thread only; owned by the
// tabbed pane that holds it.
#pragma once

#include "foundation/logging/ui/IfTabablePanel.h"
#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QPointer>

class QTabWidget;

namespace kelp::gui {

class AbTabablePanel : public AbMappablePanel, public foundation::IfTabablePanel {
    Q_OBJECT

public:
    // Becomes the last tab of tabPane, titled by key until the owner is localised.
    AbTabablePanel(const QString &key, QTabWidget *tabPane);
    // Without a tabbed pane yet: the tabbed-pane factory adds it and calls setParentTab.
    explicit AbTabablePanel(const QString &key);
    ~AbTabablePanel() override;

    virtual void setParentTab(QTabWidget *tabPane);
    virtual QTabWidget *getParentTab() const;

    // The title of this panel's tab; null while no tabbed pane holds it.
    QString getTabTitle() const override;
    void setTabTitle(const QString &title) override;

protected:
    virtual void _setParentTab(QTabWidget *tabPane);

private:
    QPointer<QTabWidget> i_tabParent;
};

} // namespace kelp::gui
