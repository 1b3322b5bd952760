// File output port settings: the buffer only.
// GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"

namespace kelp::printers {

class PortFilePanel : public AbPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c505");

    explicit PortFilePanel(QTabWidget *tabPane);
    ~PortFilePanel() override;
};

} // namespace kelp::printers
