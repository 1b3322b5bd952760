// The conditions tab of colour jobs: print mode, profile information and, for adjustable
// models, device adjustment. GUI thread; owned by the editor's tabbed pane.
#pragma once

#include "printcondition/ui/AbConditionsPanel.h"

namespace kelp::printcondition {

class ClConditionsPanel final : public AbConditionsPanel {
    Q_OBJECT

public:
    ClConditionsPanel(editor::AbJobEditor *editor, const QString &key);

protected:
    void _createComponents() override;
    void _buildTable() override;
};

} // namespace kelp::printcondition
