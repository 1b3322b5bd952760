// The hot-folder tab of the options dialog: the file-name patterns the hot folders ignore. A pattern that is not a valid regular expression is refused when added.
// GUI thread only.
#pragma once

#include "printers/ui/AbOptionPanel.h"

namespace kelp::printers {

class HotOptionPanel : public AbOptionPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c810");

    HotOptionPanel(OptionDialog *owner, QTabWidget *tabPane);
    ~HotOptionPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

private:
    void _addWord();
    void _removeWord();
};

} // namespace kelp::printers
