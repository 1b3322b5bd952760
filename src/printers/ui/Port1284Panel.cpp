/*
 * Edits a parallel port's settings, which live in two places. ECP and DMA go into i_propPort as
 * soon as they are toggled, while the DMA channel is read from the registry for the LPT shown and
 * written back only by forceUpdateRegistry. _dispKind refreshes all controls and applies their
 * dependencies: DMA can be changed only with ECP on, and the channel only with DMA on.
 */
#include "printers/ui/Port1284Panel.h"

#include "foundation/native/AbRipNativeParent.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "settings/PropPort1284.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

namespace {

// The driver's registry key of one parallel port.
QString port1284DmaKey(int portNo)
{
    // Port 2 gives the RKEY_PAR1284 path followed by \LPT2, so each port has a channel entry of
    // its own.
    return QStringLiteral("%1\\LPT%2")
        .arg(QString::fromLatin1(foundation::RegistryLiteral::RKEY_PAR1284))
        .arg(portNo);
}

} // namespace

Port1284Panel::Port1284Panel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_1284)
{
    _buildPanel();
}

Port1284Panel::~Port1284Panel() = default;

void Port1284Panel::_createKindComponents()
{
    _createPortNo();
    i_cbEcp = new QCheckBox(i_pnlProp);
    i_cbEcp->setObjectName(CHK_ECP);
    i_cbDma = new QCheckBox(i_pnlProp);
    i_cbDma->setObjectName(CHK_DMA);
    i_mprCmp.addComponent(i_cbEcp);
    i_mprCmp.addComponent(i_cbDma);
    i_grdProp->addWidget(i_cbEcp, i_idxRow++, 0, 1, 3);
    i_grdProp->addWidget(i_cbDma, i_idxRow++, 0, 1, 3);
    auto *label = new QLabel(i_pnlProp);
    label->setObjectName(QStringLiteral("lb___a126"));
    i_mprCmp.addComponent(label);
    i_mxChannel = new QComboBox(i_pnlProp);
    i_mxChannel->setObjectName(CMB_CHANNEL);
    // The order and the texts both matter: _dispChannel selects by index, 0 for channel 1 and 1
    // for channel 3, while forceUpdateRegistry converts the text to the number it writes.
    i_mxChannel->addItems({QStringLiteral("1"), QStringLiteral("3")});
    i_mprCmp.addComponent(i_mxChannel);
    i_grdProp->addWidget(label, i_idxRow, 0);
    i_grdProp->addWidget(i_mxChannel, i_idxRow++, 1);
    _createWriteTimeout();

    const QString ecp = _key(settings::PropPort1284::KEY_USE_ECP);
    const QString dma = _key(settings::PropPort1284::KEY_USE_DMA);
    connect(i_cbEcp, &QCheckBox::toggled, this, [this, ecp, dma](bool on) {
        if (!i_propPort)
            return;
        // Turning ECP off also clears the stored DMA flag, since DMA is offered only with ECP.
        // Turning it on leaves DMA as stored. The redisplay afterwards updates which controls are
        // enabled.
        i_propPort->set(ecp, on);
        if (!on)
            i_propPort->set(dma, false);
        _dispProperty();
    });
    connect(i_cbDma, &QCheckBox::toggled, this, [this, dma](bool on) {
        if (!i_propPort)
            return;
        i_propPort->set(dma, on);
        _dispProperty();
    });
}

void Port1284Panel::_dispKind()
{
    _dispPortNo();
    const bool ecp = i_propPort->getBoolean(_key(settings::PropPort1284::KEY_USE_ECP));
    const bool dma = i_propPort->getBoolean(_key(settings::PropPort1284::KEY_USE_DMA));
    {
        // The toggled handlers call _dispProperty themselves, so without these blockers a
        // setChecked here would write to i_propPort and start another display from within this
        // one.
        const QSignalBlocker ecpBlocker(i_cbEcp);
        const QSignalBlocker dmaBlocker(i_cbDma);
        if (i_cbEcp->isChecked() != ecp)
            i_cbEcp->setChecked(ecp);
        if (i_cbDma->isChecked() != dma)
            i_cbDma->setChecked(dma);
        i_cbDma->setEnabled(ecp);
    }
    i_mxChannel->setEnabled(dma);
    _dispChannel();
    _dispWriteTimeout();
}

void Port1284Panel::_portNoChanged()
{
    // The channel belongs to one LPT, so a new port number means reading another registry key.
    _dispChannel();
}

void Port1284Panel::_dispChannel()
{
    // The registry's channel of the LPT shown; a channel other than 1 or 3, or none, shows 3,
    // the driver's usual channel.
    const QSignalBlocker blocker(i_mxChannel);
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    const int channel = registry ? registry->getDwordEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                                           port1284DmaKey(i_snPortNo->value()),
                                                           QStringLiteral("DMA"))
                                 : 0;
    // Without registry access the channel is 0 and takes the same path as an unsupported number:
    // index 1, which is channel 3.
    i_mxChannel->setCurrentIndex(channel == 1 ? 0 : 1);
}

bool Port1284Panel::forceUpdateRegistry()
{
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    // The displayed channel is what gets written, so an LPT without an entry receives 3 unless 1
    // was picked.
    const int channel = i_mxChannel->currentText().toInt();
    const QString key = port1284DmaKey(i_snPortNo->value());
    if (registry
        && registry->setDwordEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                   QStringLiteral("DMA"), channel)
               == foundation::AbRipNativeParent::NATIVE_SUCCESS)
        return true;
    // Reached when there is no registry access or the write did not succeed. The message names the
    // key, and false tells the caller that nothing was confirmed as stored.
    foundation::MsgIssue::error(this, foundation::MsgLocalizer::getFormatString(
                                          QStringLiteral("EJ1_PRT001_REGISTRY"), {key}));
    return false;
}

} // namespace kelp::printers
