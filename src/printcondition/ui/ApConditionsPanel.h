// The conditions tab of application-separated jobs. GUI thread; owned by the editor's tabbed
// pane.
#pragma once

#include "printcondition/ui/AbSpConditionsPanel.h"

namespace kelp::printcondition {

class ApConditionsPanel final : public AbSpConditionsPanel {
    Q_OBJECT

public:
    ApConditionsPanel(editor::AbJobEditor *editor, const QString &key);

protected:
    void _createComponents() override;
};

} // namespace kelp::printcondition
