/*
 * Edits the power-off timer of the environment record through one spin box. A change by the
 * operator is written to the record at once, while a value set for display must not be written
 * back.
 */
#include "printers/ui/PrinterOptionPanel.h"

#include "settings/XmlEnv.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

PrinterOptionPanel::PrinterOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    _buildPanel();
}

PrinterOptionPanel::~PrinterOptionPanel() = default;

void PrinterOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb___a600"));
    QSpinBox *keep = _spinner(QStringLiteral("sn822____"), 1, 60, 2);
    connect(keep, &QSpinBox::valueChanged, this, [this](int value) {
        // Skipped while the panel is filling its fields, and before a record has been set.
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setPrinterPowerOffTimer(value);
    });
    _label(QStringLiteral("lb___u052"));
}

void PrinterOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb___a600")), 0, 0);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("sn822____")), 0, 1);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb___u052")), 0, 2);
    // The empty column 3 and row 1 take the spare room, which keeps the three widgets together at
    // the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);
}

void PrinterOptionPanel::_dispProperty()
{
    auto *keep = i_mprCmp.getComponentAs<QSpinBox>(QStringLiteral("sn822____"));
    // Without the blocker, setValue would emit valueChanged. A record with no timer shows 5 here
    // and stays unset until the operator changes the field.
    const QSignalBlocker blocker(keep);
    keep->setValue(i_propEnv->getPrinterPowerOffTimer().value_or(5));
}

} // namespace kelp::printers
