// USB-to-parallel port settings: the port number besides the buffer.
// GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"

namespace kelp::printers {

class PortUsbParaPanel : public AbPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c504");

    explicit PortUsbParaPanel(QTabWidget *tabPane);
    ~PortUsbParaPanel() override;

protected:
    void _createKindComponents() override;
    void _dispKind() override;
};

} // namespace kelp::printers
