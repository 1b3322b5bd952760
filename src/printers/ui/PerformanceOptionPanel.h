// The performance tab of the options dialog: how long the RIP rests between notifications.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

namespace kelp::printers {

class PerformanceOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c812");

    PerformanceOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~PerformanceOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

};

} // namespace kelp::printers
