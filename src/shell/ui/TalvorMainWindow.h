// The application's main window: the job list tab, one executing-job tab per registered printer
// in ascending order, the job tabler over their tables, the action set and menus, the product
// icon and the title. Created by its class name with the vendor ("kelp.main.TalvorMainWindow").
// GUI thread; one per process, owned by the start-up.
#pragma once

#include "shell/ui/AbMainWindow.h"

#include <memory>

namespace kelp::shell {

class ExecTableColumnModel;

class TalvorMainWindow : public AbMainWindow {
    Q_OBJECT

public:
    explicit TalvorMainWindow(const QString &vendor);
    ~TalvorMainWindow() override;

    // Files both editions' windows in the class registry under "kelp.main.<vendor>MainWindow".
    static void registerClasses();
    // The title: the product name alone in document mode, else "{0}  [{1}]" with the version.
    static QString queryTitle(const QString &productName, const QString &version,
                              bool documentMode);

protected:
    void _buildFrame() override;
    void _setIcon() override;
    void _createPrinterPanel() override;
    void _buildTable() override;
    void _buildMenu() override;
    void _buildAction() override;
    void _processTabChanged(QTabWidget *tabs) override;

private:
    std::unique_ptr<ExecTableColumnModel> i_clmExec;
};

} // namespace kelp::shell
