/*
 * Shows one heater's temperature and state as two read-only fields under a title. The constructor
 * builds the components, forceDisp copies the current values from the status record into the
 * fields, and forceClear empties them. Nothing here watches the record, so the fields keep their
 * last text until one of these two is called again.
 */
#include "printers/ui/HeaterUnitPanel.h"

#include "settings/AbPrnStat.h"

#include "gui/ui/LabelFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::printers {

HeaterUnitPanel::HeaterUnitPanel(const QString &key, const QString &title,
                                 std::shared_ptr<const settings::AbPrnStat> status,
                                 std::shared_ptr<settings::AbPropPrnSetup> setup, int heater)
    : gui::AbMappablePanel(key), i_sTitle(title), i_statPrn(std::move(status)),
      i_propSetup(std::move(setup)), i_idxHeater(heater)
{
    // Runs after the members are initialised, because _createComponents reads i_sTitle.
    _buildPanel();
}

QString HeaterUnitPanel::queryTemperatureText(int state, int temperature)
{
    // The state is tested first, so a temperature still in the record is not shown beside a state
    // other than 0: state 2 with 45 gives an empty text, state 0 with 45 gives "45" and the unit.
    if (state != 0 || temperature == -1)
        return QString();
    if (temperature == 0)
        return foundation::LiteralLocalizer::getString(QStringLiteral("s041"));
    return QStringLiteral("%1 %2").arg(temperature).arg(
        foundation::LiteralLocalizer::getString(QStringLiteral("u021")));
}

void HeaterUnitPanel::_createComponents()
{
    QLabel *title = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_TITLE));
    title->setText(i_sTitle);
    i_mprCmp.addComponent(title);
    // Makes a caption and its field as a pair and registers both by key, which is how the layout,
    // forceDisp and the getters find them.
    const auto field = [this](const char *label, const char *key) {
        i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(label)));
        QLineEdit *edit = gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(key));
        edit->setReadOnly(true);
        i_mprCmp.addComponent(edit);
    };
    field(LBL_TEMP, FLD_TEMP);
    field(LBL_STAT, FLD_STAT);
}

void HeaterUnitPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 3, 3);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(1);
    const auto widget = [this](const char *key) {
        return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key));
    };
    grid->addWidget(widget(LBL_TITLE), 0, 0, 1, 2);
    grid->setRowMinimumHeight(0, 0);
    grid->addWidget(widget(LBL_TEMP), 1, 0);
    grid->addWidget(widget(FLD_TEMP), 1, 1);
    grid->addWidget(widget(LBL_STAT), 2, 0);
    grid->addWidget(widget(FLD_STAT), 2, 1);
    // The rows are indented under the title.
    grid->setColumnMinimumWidth(0, 0);
    // Only the two captions get the left margin of 15, so the title stays at the edge.
    if (QWidget *label = widget(LBL_TEMP))
        label->setContentsMargins(15, 0, 0, 0);
    if (QWidget *label = widget(LBL_STAT))
        label->setContentsMargins(15, 0, 0, 0);
    grid->setColumnStretch(1, 1);
}

// Returns the text on display, not the record's present value. It is empty before the first
// forceDisp as well as when there is no temperature to show.
QString HeaterUnitPanel::getTemperatureText() const
{
    const auto *field = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(FLD_TEMP));
    return field ? field->text() : QString();
}

QString HeaterUnitPanel::getStateText() const
{
    const auto *field = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(FLD_STAT));
    return field ? field->text() : QString();
}

void HeaterUnitPanel::forceDisp()
{
    // Without a status record the fields keep what they show; they are not cleared.
    if (!i_statPrn)
        return;
    auto *temp = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(FLD_TEMP));
    auto *state = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(FLD_STAT));
    if (temp)
        temp->setText(queryTemperatureText(i_statPrn->getHeaterStatus(i_idxHeater),
                                           i_statPrn->getHeaterTemp(i_idxHeater)));
    if (state)
        state->setText(i_statPrn->getHeaterStatusString(i_idxHeater));
}

void HeaterUnitPanel::forceClear()
{
    // The cast yields null for the labels, so the title and captions keep their texts and only the
    // line edits are emptied.
    for (const QString &key : i_mprCmp.getKeyIterator())
        if (auto *field = i_mprCmp.getComponentAs<QLineEdit>(key))
            field->clear();
}

} // namespace kelp::printers
