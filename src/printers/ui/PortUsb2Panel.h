// USB 2.0 port settings: the write time-out besides the buffer.
// GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"

namespace kelp::printers {

class PortUsb2Panel : public AbPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c507");

    explicit PortUsb2Panel(QTabWidget *tabPane);
    ~PortUsb2Panel() override;

protected:
    void _createKindComponents() override;
    void _dispKind() override;
};

} // namespace kelp::printers
