/*
 * Edits the IEEE 1394 write time-out, which this panel keeps in the registry and not in the port's
 * properties. _dispKind turns the stored tenths into seconds for the spinner, and
 * forceUpdateRegistry turns the seconds back into whole tenths. Until that second call an edit
 * exists only in the spinner.
 */
#include "printers/ui/Port1394Panel.h"

#include "foundation/native/AbRipNativeParent.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "settings/PropPort1394.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace kelp::printers {

namespace {

// The registry holds tenths of a second.
constexpr double TENTHS_PER_SECOND = 10.0;
// Below a tenth's rounding error of the product, so 2.3 s gives 23 and 2.55 s gives 25.
constexpr double TENTHS_SLACK = 1e-9;

// Shows seconds with one decimal yet keeps what the operator typed ("2.55"), whose tenths the
// registry then takes truncated.
class SecondsSpinner final : public QDoubleSpinBox {
public:
    // QDoubleSpinBox rounds its value to the set number of decimals, so one decimal would already
    // lose the second digit of 2.55. Three decimals keep it, and textFromValue shortens only the
    // text.
    explicit SecondsSpinner(QWidget *parent) : QDoubleSpinBox(parent) { setDecimals(3); }
    QString textFromValue(double value) const override
    {
        // The spinner's own locale supplies the decimal separator, the same locale QDoubleSpinBox
        // parses typed text with.
        return locale().toString(value, 'f', 1);
    }
};

} // namespace

Port1394Panel::Port1394Panel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_1394)
{
    _buildPanel();
}

Port1394Panel::~Port1394Panel() = default;

void Port1394Panel::_createKindComponents()
{
    auto *label = new QLabel(i_pnlProp);
    label->setObjectName(QStringLiteral("lb___a129"));
    i_snTmout1394 = new SecondsSpinner(i_pnlProp);
    i_snTmout1394->setObjectName(SPN_TMOUT);
    // The upper limit of 6553.5 s corresponds to 65535 tenths, and the step of 0.1 s to one
    // registry unit.
    i_snTmout1394->setRange(0.0, 6553.5);
    i_snTmout1394->setSingleStep(0.1);
    i_snTmout1394->setMinimumWidth(90);
    auto *unit = new QLabel(i_pnlProp);
    unit->setObjectName(QStringLiteral("lb___u053"));
    // The casts give the braced list a single element type, which the range-based for loop needs
    // to deduce it.
    for (QObject *component : {static_cast<QObject *>(label), static_cast<QObject *>(i_snTmout1394),
                               static_cast<QObject *>(unit)})
        i_mprCmp.addComponent(component);
    i_grdProp->addWidget(label, i_idxRow, 0);
    i_grdProp->addWidget(i_snTmout1394, i_idxRow, 1);
    i_grdProp->addWidget(unit, i_idxRow++, 2);
}

void Port1394Panel::_dispKind()
{
    const QSignalBlocker blocker(i_snTmout1394);
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    // An entry of 25 shows as 2.5 s. Without registry access the time-out shows as 0.
    const int tenths = registry
        ? registry->getDwordEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                  QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP),
                                  QString::fromLatin1(settings::PropPort1394::RENT_WRITE_DATA_TIME_OUT))
        : 0;
    i_snTmout1394->setValue(tenths / TENTHS_PER_SECOND);
}

bool Port1394Panel::forceUpdateRegistry()
{
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    // Digits beyond the tenth are dropped, not rounded: 2.55 s becomes 25.5 and is stored as 25,
    // so the next display shows 2.5. The slack is added before truncation, so a product just under
    // a whole number does not lose a tenth.
    const auto tenths = qint32(std::trunc(i_snTmout1394->value() * TENTHS_PER_SECOND + TENTHS_SLACK));
    if (registry
        && registry->setDwordEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                   QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP),
                                   QString::fromLatin1(settings::PropPort1394::RENT_WRITE_DATA_TIME_OUT),
                                   tenths)
               == foundation::AbRipNativeParent::NATIVE_SUCCESS)
        return true;
    // A missing registry object and a failed write end here alike: the key is reported, the
    // spinner keeps its value and the caller gets false.
    foundation::MsgIssue::error(this, foundation::MsgLocalizer::getFormatString(
                                          QStringLiteral("EJ1_PRT001_REGISTRY"),
                                          {QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP)}));
    return false;
}

} // namespace kelp::printers
