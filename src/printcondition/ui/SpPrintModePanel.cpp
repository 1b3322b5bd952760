/*
 * Adds a row with the artwork density and quality boxes to the shared print-mode tab. _rowOrder
 * places the row, _createComponents builds it, forceDisp fills it from the print parameters and
 * update writes changes back. Everything else is left to the base class.
 */
#include "printcondition/ui/SpPrintModePanel.h"

#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlPrint.h"

#include <QtWidgets/QLabel>

namespace kelp::printcondition {

SpPrintModePanel::SpPrintModePanel(AbConditionsPanel *mediator, const QString &key,
                                   QTabWidget *tabPane)
    : AbPrintModePanel(mediator, key, tabPane)
{
    _init();
}

// The name "artwork" must match the one given to _row in _createComponents.
QStringList SpPrintModePanel::_rowOrder() const
{
    return {QStringLiteral("direction"), QStringLiteral("margins"), QStringLiteral("layers"),
            QStringLiteral("options"),   QStringLiteral("fan"),     QStringLiteral("feed"),
            QStringLiteral("artwork"),   QStringLiteral("standby"), QStringLiteral("off"),
            QStringLiteral("headunit"),  QStringLiteral("dotsize")};
}

void SpPrintModePanel::_createComponents()
{
    AbPrintModePanel::_createComponents();
    _row(QStringLiteral("artwork"),
         QList<QWidget *>{ConditionWidgets::label(i_mprCmp, QStringLiteral("lb___p200")),
                          ConditionWidgets::check(i_mprCmp, QStringLiteral("cb___v010"), this),
                          ConditionWidgets::check(i_mprCmp, QStringLiteral("cb___v012"), this)});
}

// A change of either artwork box ends here, stored as 1 or 0; other sources, and calls without a
// print, go on to the base.
void SpPrintModePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source && i_prmPrint) {
        if (source->objectName() == QLatin1String("cb___v010")) {
            i_prmPrint->setArtworkDensity(_check("cb___v010")->isChecked() ? 1 : 0);
            return;
        }
        if (source->objectName() == QLatin1String("cb___v012")) {
            i_prmPrint->setArtworkQuality(_check("cb___v012")->isChecked() ? 1 : 0);
            return;
        }
    }
    AbPrintModePanel::update(source, event);
}

void SpPrintModePanel::forceDisp()
{
    // The base draws its own rows first, even without a print; only the artwork boxes need one.
    AbPrintModePanel::forceDisp();
    if (!i_prmPrint)
        return;
    // Only a stored 1 shows as checked; a missing value, 0 or any other number shows as unchecked.
    _setCheck(_check("cb___v010"), i_prmPrint->getArtworkDensity().value_or(0) == 1, false);
    _setCheck(_check("cb___v012"), i_prmPrint->getArtworkQuality().value_or(0) == 1, false);
}

} // namespace kelp::printcondition
