// File output port settings: the buffer, and the folder the prints are written into, shown
// read-only (it is chosen when the printer is registered).
// GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"

class QLineEdit;

namespace kelp::printers {

class PortFilePanel : public AbPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c505");
    static inline const QString LBL_DIR = QStringLiteral("lb___a130");
    static inline const QString TXT_DIR = QStringLiteral("xf814____");

    explicit PortFilePanel(QTabWidget *tabPane);
    ~PortFilePanel() override;

protected:
    void _createKindComponents() override;
    void _dispKind() override;

private:
    QLineEdit *i_txtDir = nullptr;
};

} // namespace kelp::printers
