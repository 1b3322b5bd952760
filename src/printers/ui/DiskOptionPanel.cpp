/*
 * Shows the disk space to keep in a spin box and writes the operator's changes straight to the
 * environment settings, with no separate save step in this panel.
 */
#include "printers/ui/DiskOptionPanel.h"

#include "settings/XmlEnv.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

DiskOptionPanel::DiskOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    _buildPanel();
}

DiskOptionPanel::~DiskOptionPanel() = default;

void DiskOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb___a002"));
    QSpinBox *keep = _spinner(QStringLiteral("sn820____"), 1, 99, 2);
    // Changes made while the panel is displaying its values are ignored, so that filling the box
    // does not write back.
    connect(keep, &QSpinBox::valueChanged, this, [this](int value) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setDiskKeepGb(value);
    });
    _label(QStringLiteral("lb___u034"));
}

void DiskOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb___a002")), 0, 0);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("sn820____")), 0, 1);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb___u034")), 0, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);
}

void DiskOptionPanel::_dispProperty()
{
    auto *keep = i_mprCmp.getComponentAs<QSpinBox>(QStringLiteral("sn820____"));
    // Blocks valueChanged during setValue(): an unset value appears as 1 without that 1 being
    // stored as the operator's choice.
    const QSignalBlocker blocker(keep);
    keep->setValue(i_propEnv->getDiskKeepGb().value_or(1));
}

} // namespace kelp::printers
