// The display tab of the options dialog: preview size, printer status interval, tool tips and length unit.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

namespace kelp::printers {

class DispOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c800");

    DispOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~DispOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

};

} // namespace kelp::printers
