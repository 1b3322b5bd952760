// The print mode tab of separated jobs ("Ap" and "Rp"): the shared rows plus the artwork
// density and quality switches. GUI thread; owned by the lower tabbed pane of the frame.
#pragma once

#include "printcondition/ui/AbPrintModePanel.h"

namespace kelp::printcondition {

class SpPrintModePanel final : public AbPrintModePanel {
    Q_OBJECT

public:
    SpPrintModePanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;

protected:
    void _createComponents() override;
    QStringList _rowOrder() const override;
};

} // namespace kelp::printcondition
