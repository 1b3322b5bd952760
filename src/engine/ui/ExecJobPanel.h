// The application's executing-job tab: the table part with the printer's status panel on its
// right, and the tab title " <printer> ( <jobs> ) ". GUI thread only; owned by the main
// window's tabbed pane.
#pragma once

#include "engine/ui/AbExecJobPanel.h"

namespace kelp::engine {

class ExecJobPanel final : public AbExecJobPanel {
    Q_OBJECT

public:
    // statusPanel: the printer status panel printer management makes (may be null: an empty
    // place is kept).
    ExecJobPanel(const QString &key, QTabWidget *tabPane, int printerNo, QWidget *statusPanel,
                 gui::ActionMapper *actions = nullptr, QMenu *popup = nullptr);

    // The title from the table's row count.
    void forceUpdateJobCount();
    // " {0} ( {1} ) " with the printer name and the count.
    static QString queryTitle(const QString &printerName, int count);

    void loadProperty() override;
    void updateProperty() override;

protected:
    void _createComponents() override;
    QWidget *_getUpperComponent() override;

private:
    void _setTitle(int count);

    QWidget *i_pnlStat;
    QSplitter *i_splHori = nullptr;
    QString i_sPrinterName;
};

} // namespace kelp::engine
