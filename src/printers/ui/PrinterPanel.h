// The printer-management window's printer panel: the printer table with register, remove and
// properties below it. Double-clicking a row opens the properties as well. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QTableView;

namespace kelp::printers {

class PrnManageWindow;

class PrinterPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static inline const QString TBL_PRN = QStringLiteral("tl_______");
    static inline const QString BTN_ADD = QStringLiteral("bt822o006");
    static inline const QString BTN_DEL = QStringLiteral("bt823o007");
    static inline const QString BTN_PORT = QStringLiteral("bt821o048");

    PrinterPanel(PrnManageWindow *root, const QString &key);
    ~PrinterPanel() override;

    QTableView *getTable() const { return i_tblPrn; }
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The register button: the register dialog, then the registration worker.
    void processRegister();
    // The remove button: the question, then the removal worker.
    void processRemove();
    // The properties button or a double click: the property dialog and its commit.
    void processProperty();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    PrnManageWindow *i_mdtrRoot;
    QTableView *i_tblPrn = nullptr;
};

} // namespace kelp::printers
