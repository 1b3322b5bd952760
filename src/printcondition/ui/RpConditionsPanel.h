// The conditions tab of RIP-separated jobs: the AM screen tab sits between profile
// information and device adjustment. GUI thread; owned by the editor's tabbed pane.
#pragma once

#include "printcondition/ui/AbSpConditionsPanel.h"

namespace kelp::printcondition {

class RpConditionsPanel final : public AbSpConditionsPanel {
    Q_OBJECT

public:
    RpConditionsPanel(editor::AbJobEditor *editor, const QString &key);

protected:
    void _createComponents() override;
};

} // namespace kelp::printcondition
