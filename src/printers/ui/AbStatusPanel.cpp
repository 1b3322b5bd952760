/*
 * Gives the status tabs their shared state and their label-and-field rows. A row's two widgets are
 * filed in i_mprCmp under their keys, and layout, writing, reading and clearing all find them
 * again by key, so the same keys must be used throughout.
 */
#include "printers/ui/AbStatusPanel.h"

#include "printers/IfStatusPanelParent.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPropOutPort.h"

#include "gui/ui/LabelFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::printers {

AbStatusPanel::AbStatusPanel(const StatusTabArgs &args)
    : gui::AbTabablePanel(args.sKey, args.pTabs), i_mdtrRoot(args.pParent),
      i_statPrn(args.pStatus), i_propSetup(args.pSetup), i_propModel(args.pModel),
      i_propPort(args.pPort),
      i_ctlrStat(args.pParent ? args.pParent->getPrnStatControler() : nullptr)
{
}

AbStatusPanel::~AbStatusPanel() = default;

QString AbStatusPanel::getFieldText(const QString &key) const
{
    const auto *field = i_mprCmp.getComponentAs<QLineEdit>(key);
    return field ? field->text() : QString();
}

void AbStatusPanel::_clearStatus()
{
    // Keys filed for labels or other widgets fail the cast and are passed over.
    for (const QString &key : i_mprCmp.getKeyIterator())
        if (auto *field = i_mprCmp.getComponentAs<QLineEdit>(key))
            field->clear();
}

bool AbStatusPanel::_isCurrent() const
{
    // The parent panel decides which tab is shown; a tab without a parent is not current.
    return i_mdtrRoot && i_mdtrRoot->isActivePanel(this);
}

bool AbStatusPanel::_isStatusActive() const
{
    return i_propPort && i_propPort->isStatusActive();
}

bool AbStatusPanel::_isStatusReady() const
{
    return i_statPrn && i_statPrn->isStatusReady();
}

QLineEdit *AbStatusPanel::_createRow(const char *labelKey, const char *fieldKey, int columns)
{
    i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(labelKey)));
    // Zero columns, the default, leaves the width to the factory's own overload.
    QLineEdit *field = columns > 0
        ? gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(fieldKey), columns)
        : gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(fieldKey));
    field->setReadOnly(true);
    i_mprCmp.addComponent(field);
    return field;
}

void AbStatusPanel::_layoutRow(QGridLayout *grid, int row, const char *labelKey,
                               const char *fieldKey, bool first)
{
    auto *label = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(labelKey));
    auto *field = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(fieldKey));
    // A row that was not created is skipped, so a missing widget does not reach the grid.
    if (!label || !field)
        return;
    // The margins belong to the whole grid, so one row is enough to set them.
    if (first)
        grid->setContentsMargins(3, 5, 3, 1);
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(field, row, 1);
}

void AbStatusPanel::_setField(const char *key, const QString &text)
{
    if (auto *field = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(key)))
        field->setText(text);
}

} // namespace kelp::printers
