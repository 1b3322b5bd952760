// IEEE 1394 port settings: the buffer and the port driver's write time-out, which lives in the
// registry (tenths of a second, one value for every IEEE 1394 printer) and is written only by
// the dialog's OK. GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"
#include "printers/ui/IfRegistryPortPanel.h"

class QDoubleSpinBox;

namespace kelp::printers {

class Port1394Panel : public AbPortPanel, public IfRegistryPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c501");
    static inline const QString SPN_TMOUT = QStringLiteral("sn813____");

    explicit Port1394Panel(QTabWidget *tabPane);
    ~Port1394Panel() override;

    bool forceUpdateRegistry() override;

protected:
    void _createKindComponents() override;
    void _dispKind() override;

private:
    QDoubleSpinBox *i_snTmout1394 = nullptr;
};

} // namespace kelp::printers
