// The disk tab of the options dialog: the free space to keep on the job folder's drive.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

namespace kelp::printers {

class DiskOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c803");

    DiskOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~DiskOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

};

} // namespace kelp::printers
