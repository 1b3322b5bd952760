// The job tab of the options dialog: channel threading, parallel prints, the RIP-and-print files kept, deletion after printing and ink consumption.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

class QButtonGroup;

namespace kelp::printers {

class JobOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c808");

    JobOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~JobOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

private:
    QButtonGroup *i_grpThreading = nullptr;
    QButtonGroup *i_grpDelete = nullptr;
    QRadioButton *i_rbNoDelete = nullptr;
};

} // namespace kelp::printers
