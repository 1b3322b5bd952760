// The printer tab of the options dialog: the automatic power-off timer.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

namespace kelp::printers {

class PrinterOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c867");

    PrinterOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~PrinterOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

};

} // namespace kelp::printers
