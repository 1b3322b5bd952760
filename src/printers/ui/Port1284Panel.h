// IEEE 1284 parallel port settings: the buffer, the LPT number, ECP and DMA, the driver's DMA
// channel of that LPT (a registry value written only by the dialog's OK) and the write
// time-out. GUI thread only.
#pragma once

#include "printers/ui/AbPortPanel.h"
#include "printers/ui/IfRegistryPortPanel.h"

class QCheckBox;
class QComboBox;

namespace kelp::printers {

class Port1284Panel : public AbPortPanel, public IfRegistryPortPanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl___c502");
    static inline const QString CHK_ECP = QStringLiteral("cb811a124");
    static inline const QString CHK_DMA = QStringLiteral("cb812a125");
    static inline const QString CMB_CHANNEL = QStringLiteral("mx800____");

    explicit Port1284Panel(QTabWidget *tabPane);
    ~Port1284Panel() override;

    bool forceUpdateRegistry() override;

protected:
    void _createKindComponents() override;
    void _dispKind() override;
    void _portNoChanged() override;

private:
    void _dispChannel();

    QCheckBox *i_cbEcp = nullptr;
    QCheckBox *i_cbDma = nullptr;
    QComboBox *i_mxChannel = nullptr;
};

} // namespace kelp::printers
