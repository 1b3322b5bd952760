/*
 * Provides the two panels in which the operator enters what a selected colour is replaced with:
 * ink percentages or a Lab colour in one, an upper and a lower percentage per ink in the other.
 * The shared base keeps the preset, the selection and the job's spots and colours;
 * forceSetTarget() builds one row per ink, and a forceDisp call fills the rows from the preset.
 * Edits stay in the widgets until the setup button writes them to the preset, after which the
 * mediator is told. Setting the preset or the colour information redraws nothing, so a display
 * call has to follow.
 */
#include "color/ui/ReplaceSetupPanels.h"

#include "color/ui/ColorWidgets.h"

#include "printsettings/PropColorReplace.h"

#include "jobstore/BmfUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtGui/QDoubleValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

using jobstore::BmfUtil;
using printsettings::PropColorReplace;

namespace {
namespace setuppanels {

// A widget can have only one layout, so the grid is made for the first row and used again for
// later ones. The panel must have no layout of another kind. Column 3 lies beyond label, spinner
// and unit and takes the spare width, which keeps the rows to the left.
QGridLayout *rowGrid(QWidget *panel)
{
    auto *grid = qobject_cast<QGridLayout *>(panel->layout());
    if (!grid) {
        grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(3, 1);
    }
    return grid;
}

// The preset must not be null; callers test it first.
int replaceMode(const ReplacePresetPtr &preset)
{
    return preset->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE));
}

// The row index at the end of a spinner's name ("sn_____uv3" -> 3).
int rowOf(const QString &name)
{
    // The prefixes are nine characters long, so "sn_____uv12" gives 12. A name with no number
    // after the prefix gives 0.
    return name.mid(9).toInt();
}

} // namespace setuppanels
} // namespace

// Base ------------------------------------------------------------------------------------------

AbMultiColorSetupPanel::AbMultiColorSetupPanel(AbMultiColorReplacePanel *mediator,
                                               const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRep(mediator)
{
}

AbMultiColorSetupPanel::~AbMultiColorSetupPanel() = default;

// Both derived panels call this first, because their own layouts need i_pnlOutput.
void AbMultiColorSetupPanel::_createComponents()
{
    i_pnlOutput = new QWidget(this);
    i_pnlOutput->setObjectName(QLatin1String(PNL_OUTPUT));
    i_mprCmp.addComponent(i_pnlOutput);
    i_btSetup = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_SETUP), this);
    i_btDelete = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_DELETE), this);
}

// Called last by the derived panels, once their own area is laid out; that area goes into the
// bordered box above the two buttons.
void AbMultiColorSetupPanel::_layoutComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *border = new QGroupBox(ColorWidgets::literal("c816"), this);
    outer->addWidget(border);
    auto *inner = new QVBoxLayout(border);
    inner->addWidget(_getOutputArea());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(i_btSetup);
    buttons->addWidget(i_btDelete);
    inner->addLayout(buttons);
}

// Knows the two buttons only. A change in a percentage or Lab field writes nothing to the preset
// by itself.
void AbMultiColorSetupPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(BTN_SETUP))
        _processReplaceDataUpdate();
    else if (name == QLatin1String(BTN_DELETE))
        _processReplaceDataDelete();
}

void AbMultiColorSetupPanel::forceSetTarget(const QList<int> &inks)
{
    // The old list is needed after the new one is set: the label names contain the ink code, so
    // the old rows can be found only by the old inks.
    const QList<int> previous = i_cdInk_a;
    i_cdInk_a = inks;
    // Each widget shown on its own in a panel on screen lays the whole window out again: the
    // rows are built with the panel hidden and shown together with it.
    const bool shown = isVisible();
    if (shown)
        hide();
    _setupOutputPanel(previous);
    if (shown)
        show();
}

// The names and colours are keyed by spot index. They decide which entry a selection means and
// whether it can be edited, but the controls change only at the next display.
void AbMultiColorSetupPanel::forceSetReplaceInfo(const SpotNames &spotNames,
                                                 const SpotColors &spotColors,
                                                 const ColorSet &colors)
{
    i_sSpot_m = spotNames;
    i_vlSpot_m = spotColors;
    i_vlKcmy_s = colors;
}

void AbMultiColorSetupPanel::forceSetProperty(const ReplacePresetPtr &preset)
{
    i_propRep = preset;
}

// Only the spot names go. Until new ones are set, the multi-colour panel treats a spot by its
// colour value, and the gradation panel finds no entry for it.
void AbMultiColorSetupPanel::forceReplaceDataClear()
{
    i_sSpot_m.clear();
}

// Keeps the selection: it is what the setup and delete buttons act on from now on.
void AbMultiColorSetupPanel::forceDispSetupInfo(OptInt spot, OptInt kcmy)
{
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    _disp(spot, kcmy);
}

// Shows a colour without selecting it. The selection is cleared before _disp(), whose
// _setEnabled() then finds nothing to edit and disables the fields and buttons.
void AbMultiColorSetupPanel::forceDispPixelInfo(OptInt spot, OptInt kcmy)
{
    i_idxSpot.reset();
    i_vlKcmy.reset();
    _disp(spot, kcmy);
}

// Editing needs a preset in multi-colour replacement mode and a selection that occurs in the job;
// a known spot or a known colour value is enough. Both panels follow this rule, the gradation one
// included.
bool AbMultiColorSetupPanel::_isEditable() const
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy) ||
        setuppanels::replaceMode(i_propRep) != PropColorReplace::IDX_COLOR_REPLACE_MULTI)
        return false;
    return (i_idxSpot && i_vlSpot_m.count(*i_idxSpot) != 0) ||
           (i_vlKcmy && i_vlKcmy_s.count(*i_vlKcmy) != 0);
}

// A null string means no spot, an index of 0 or less, or a spot without a known name. Callers test
// isNull(), so an empty name that was found still counts as a name.
QString AbMultiColorSetupPanel::_spotName() const
{
    if (!i_idxSpot || *i_idxSpot <= 0)
        return QString();
    const auto found = i_sSpot_m.find(*i_idxSpot);
    return found == i_sSpot_m.end() ? QString() : found->second;
}

// Lets an existing entry be overwritten even in a full preset; only a new one is refused once
// MAX_ENTRY is reached. The preset must not be null. Callers ask before they change anything, so a
// refusal leaves the preset as it was.
bool AbMultiColorSetupPanel::_checkEntryCount(bool exists) const
{
    if (exists || i_propRep->getEntryCount() < MAX_ENTRY)
        return true;
    const ReplaceSources sources = ReplaceSources::get();
    if (sources.showWarning)
        sources.showWarning(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("EJ0_EDT400_REPLACE_COUNT_OVER"), {}));
    return false;
}

// Makes one row and registers its widgets by name, which is how the spinners are found later, so
// names have to be unique within the panel.
gui::NumberSpinner *AbMultiColorSetupPanel::_addInkRow(QWidget *grid, int row,
                                                       const QString &labelName, int code,
                                                       const QString &spinnerName,
                                                       const QString &unitName)
{
    QLabel *label = ColorWidgets::label(i_mprCmp, labelName);
    gui::NumberSpinner *spinner = ColorWidgets::spinner(i_mprCmp, spinnerName, this, 0, 3, 0, 100);
    QLabel *unit = ColorWidgets::label(i_mprCmp, unitName);
    // Rows are built anew whenever the inks change, so they are localised here. It has to come
    // before the ink set's name is put in, or it could write over that name.
    for (QObject *component : {static_cast<QObject *>(label), static_cast<QObject *>(spinner),
                               static_cast<QObject *>(unit)})
        foundation::ComponentLocalizer::getInstance().localizeFromComponent(component);
    // The ink set's own name where it has one ("White" rather than the placeholder's "Special").
    if (const QString name = i_sInkName_m.value(code); !name.isEmpty())
        label->setText(name);
    QGridLayout *layout = setuppanels::rowGrid(grid);
    layout->addWidget(label, row, 0, Qt::AlignLeft);
    layout->addWidget(spinner, row, 1, Qt::AlignLeft);
    layout->addWidget(unit, row, 2, Qt::AlignLeft);
    return spinner;
}

// A name that is not registered is passed over. Otherwise the name is freed and the widget leaves
// its parent, and so its layout, at once: the new rows use the same names and grid cells. The
// deletion itself waits for the event loop, so a widget still handling an event is not destroyed
// under it.
void AbMultiColorSetupPanel::_removeComponent(const QString &name)
{
    auto *widget = qobject_cast<QWidget *>(i_mprCmp.getComponent(name));
    if (!widget)
        return;
    i_mprCmp.removeComponent(widget);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Multi-colour ----------------------------------------------------------------------------------

MultiColorSetupPanel::MultiColorSetupPanel(AbMultiColorReplacePanel *mediator, const QString &key)
    : AbMultiColorSetupPanel(mediator, key)
{
    _buildPanel();
}

// The code is padded to three digits and the row follows: code 5 in row 2 ends in "i0052".
// Building and removing a row both use this, so they agree on the name.
QString MultiColorSetupPanel::_getInkLabelName(int code, int row)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}i{1,number,###000}{2}"),
                                                 {QLatin1String(LBL_INK), code,
                                                  QString::number(row)});
}

QString MultiColorSetupPanel::_getInkSpinnerName(int row)
{
    return QLatin1String(SPI_INK_VALUE) + QString::number(row);
}

QString MultiColorSetupPanel::_getUnitLabelName(int row)
{
    return QLatin1String(LBL_INK_UNIT) + QString::number(row);
}

// Both pages, inks and Lab, are made once; later only their visibility changes.
void MultiColorSetupPanel::_createComponents()
{
    AbMultiColorSetupPanel::_createComponents();
    i_pnlSet = new QWidget(this);
    i_pnlSet->setObjectName(QLatin1String(PNL_SETUP));
    i_mprCmp.addComponent(i_pnlSet);
    i_pnlLab = new QWidget(this);
    i_pnlLab->setObjectName(QLatin1String(PNL_LAB));
    i_mprCmp.addComponent(i_pnlLab);
    const char *labels[3] = {LBL_LAB_L, LBL_LAB_A, LBL_LAB_B};
    const char *fields[3] = {TXT_LAB_L, TXT_LAB_A, TXT_LAB_B};
    auto *grid = new QGridLayout(i_pnlLab);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        QLabel *label = ColorWidgets::label(i_mprCmp, QLatin1String(labels[i]));
        i_xfLab[i] = gui::TextFieldFactory::getInstance()->create(QLatin1String(fields[i]), 4);
        // Signed values: a and b of a Lab colour run both ways.
        auto *validator = new QDoubleValidator(i_xfLab[i]);
        validator->setDecimals(1);
        validator->setNotation(QDoubleValidator::StandardNotation);
        // The C locale uses a dot, the form _setLab() writes and _processReplaceDataUpdate()
        // reads. A decimal comma from the operator's locale would not be read back as one.
        validator->setLocale(QLocale::c());
        i_xfLab[i]->setValidator(validator);
        i_mprCmp.addComponent(i_xfLab[i]);
        grid->addWidget(label, i, 0, Qt::AlignLeft);
        grid->addWidget(i_xfLab[i], i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
}

// Stacks the ink page and the Lab page in one widget, and _dispPanel() hides the one not in use.
void MultiColorSetupPanel::_layoutComponents()
{
    auto *set = new QVBoxLayout(i_pnlSet);
    set->setContentsMargins(0, 0, 0, 0);
    set->addWidget(i_pnlOutput);
    set->addWidget(i_pnlLab);
    _dispPanel();
    AbMultiColorSetupPanel::_layoutComponents();
    _setEnabled();
}

void MultiColorSetupPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    AbMultiColorSetupPanel::update(source, event);
}

// Null for a row that does not exist; the callers in this class allow for that.
gui::NumberSpinner *MultiColorSetupPanel::getInkSpinner(int row) const
{
    return i_mprCmp.getComponentAs<gui::NumberSpinner>(_getInkSpinnerName(row));
}

// 0 to 2 stand for L, a and b; anything else gives null.
QLineEdit *MultiColorSetupPanel::getLabField(int which) const
{
    return which >= 0 && which < 3 ? i_xfLab[which] : nullptr;
}

// Switches the page and with it the kind of entry the setup button will write. The preset is
// untouched, and the next _disp() of a colour picks the mode anew from its entry.
void MultiColorSetupPanel::setSetupMode(int mode)
{
    i_iSetupMode = mode;
    _dispPanel();
}

// Replaces the rows of the old inks with rows for the new ones. A row's index is also the position
// of its value in an entry, so the order of the inks matters. The new spinners are not filled from
// the preset here.
void MultiColorSetupPanel::_setupOutputPanel(const QList<int> &previousInks)
{
    for (int row = 0; row < previousInks.size(); ++row) {
        _removeComponent(_getInkLabelName(previousInks.at(row), row));
        _removeComponent(_getInkSpinnerName(row));
        _removeComponent(_getUnitLabelName(row));
    }
    for (int row = 0; row < i_cdInk_a.size(); ++row)
        _addInkRow(i_pnlOutput, row, _getInkLabelName(i_cdInk_a.at(row), row), i_cdInk_a.at(row),
                   _getInkSpinnerName(row), _getUnitLabelName(row));
    _setEnabled();
}

void MultiColorSetupPanel::_dispPanel()
{
    i_pnlOutput->setVisible(i_iSetupMode == MODE_INK);
    i_pnlLab->setVisible(i_iSetupMode == MODE_LAB);
}

// No list blanks the spinners, while a list that is too short fills up with 0, so an empty list
// shows 0 in all rows.
void MultiColorSetupPanel::_setSpinners(const std::optional<QList<int>> &values)
{
    for (int row = 0; row < i_cdInk_a.size(); ++row) {
        gui::NumberSpinner *spinner = getInkSpinner(row);
        if (!spinner)
            continue;
        // The listener is off while the program sets the value, so that it is not taken for an
        // operator's change.
        spinner->stopListener();
        if (values)
            spinner->setValue(BmfUtil::ValueToPer(values->value(row, 0)));
        else
            spinner->setValue(std::nullopt);
        spinner->startListener();
    }
}

// No list blanks the fields; a missing value shows as 0.0.
void MultiColorSetupPanel::_setLab(const std::optional<QList<float>> &lab)
{
    for (int i = 0; i < 3; ++i)
        i_xfLab[i]->setText(lab ? QString::number(double(lab->value(i, 0.0f)), 'f', 1) : QString());
}

// Shows the entry of a spot or a colour value. A spot with a known name is looked up by that name
// alone, even if it has no entry and a colour value is given too; otherwise the colour value is
// used.
void MultiColorSetupPanel::_disp(OptInt spot, OptInt kcmy)
{
    if (!i_propRep || (!spot && !kcmy)) {
        _setSpinners(std::nullopt);
        _setLab(std::nullopt);
        _setEnabled();
        return;
    }
    QString name;
    if (spot && *spot > 0) {
        const auto found = i_sSpot_m.find(*spot);
        if (found != i_sSpot_m.end())
            name = found->second;
    }
    const bool byName = !name.isNull();
    const std::optional<QList<int>> inks =
        byName ? i_propRep->getColorNameToInk(name)
               : (kcmy ? i_propRep->getColorValueToInk(*kcmy) : std::nullopt);
    // A colour without an entry shows zeros, which sets it apart from no colour at all, shown as
    // blanks.
    _setSpinners(inks ? inks : std::optional<QList<int>>(QList<int>()));
    const std::optional<QList<float>> lab =
        byName ? i_propRep->getColorNameToLab(name)
               : (kcmy ? i_propRep->getColorValueToLab(*kcmy) : std::nullopt);
    _setLab(lab ? lab : std::optional<QList<float>>(QList<float>{0.0f, 0.0f, 0.0f}));
    // The entry chooses the page: a Lab entry opens the Lab page, anything else the ink page.
    i_iSetupMode = lab ? MODE_LAB : MODE_INK;
    _dispPanel();
    _setEnabled();
}

void MultiColorSetupPanel::_setEnabled()
{
    const bool enabled = _isEditable();
    for (int row = 0; row < i_cdInk_a.size(); ++row)
        if (gui::NumberSpinner *spinner = getInkSpinner(row))
            spinner->setEnabled(enabled);
    for (QLineEdit *field : i_xfLab)
        field->setEnabled(enabled);
    i_btSetup->setEnabled(enabled);
    i_btDelete->setEnabled(enabled);
}

// Reads the selection from the preset again, so values typed but not set are lost. After a mere
// pixel display there is no selection, and the fields go blank.
void MultiColorSetupPanel::forceClearDisplay()
{
    _disp(i_idxSpot, i_vlKcmy);
}

// Writes the shown page to the preset as the entry of the selected spot name or, without a name,
// of the colour value, the same choice _disp() makes.
void MultiColorSetupPanel::_processReplaceDataUpdate()
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy))
        return;
    const QString name = _spotName();
    const bool byName = !name.isNull();
    if (!byName && !i_vlKcmy)
        return;
    const bool hasInk = byName ? i_propRep->getColorNameToInk(name).has_value()
                               : i_propRep->getColorValueToInk(*i_vlKcmy).has_value();
    const bool hasLab = byName ? i_propRep->getColorNameToLab(name).has_value()
                               : i_propRep->getColorValueToLab(*i_vlKcmy).has_value();
    const bool exists = i_iSetupMode == MODE_INK ? hasInk : (hasInk || hasLab);
    if (!_checkEntryCount(exists))
        return;
    if (i_iSetupMode == MODE_INK) {
        QList<int> values;
        for (int row = 0; row < i_cdInk_a.size(); ++row) {
            gui::NumberSpinner *spinner = getInkSpinner(row);
            // Percentages are cut to whole numbers before they are converted to the stored scale,
            // and a missing spinner counts as 0.
            values.append(BmfUtil::PerToValue(spinner ? int(spinner->getNumber()) : 0));
        }
        if (byName) {
            // The other kind of entry goes first, so that a colour keeps either inks or Lab. If a
            // Lab entry stayed, _disp() would go on opening the Lab page.
            i_propRep->deleteColorNameToLab(name);
            i_propRep->setColorNameToInk(name, values);
        } else {
            i_propRep->deleteColorValueToLab(*i_vlKcmy);
            i_propRep->setColorValueToInk(*i_vlKcmy, values);
        }
    } else {
        QList<float> lab;
        // Text that is no number, an empty field included, is read as 0.
        for (QLineEdit *field : i_xfLab)
            lab.append(QLocale::c().toFloat(field->text()));
        if (byName) {
            i_propRep->deleteColorNameToInk(name);
            i_propRep->setColorNameToLab(name, lab);
        } else {
            i_propRep->deleteColorValueToInk(*i_vlKcmy);
            i_propRep->setColorValueToLab(*i_vlKcmy, lab);
        }
        // The hidden ink page is set to zeros, so that switching to it does not show percentages
        // of the entry just removed.
        _setSpinners(QList<int>());
    }
    // Comes last, so that the mediator finds the new entry in the preset.
    i_mdtrRep->reportReplaceDataUpdate(i_idxSpot, i_vlKcmy);
}

// Deletes the kind of entry the shown page stands for. The mediator is told even if there was no
// such entry.
void MultiColorSetupPanel::_processReplaceDataDelete()
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy))
        return;
    const QString name = _spotName();
    const bool byName = !name.isNull();
    if (!byName && !i_vlKcmy)
        return;
    if (i_iSetupMode == MODE_INK) {
        if (byName)
            i_propRep->deleteColorNameToInk(name);
        else
            i_propRep->deleteColorValueToInk(*i_vlKcmy);
        _setSpinners(QList<int>());
    } else {
        if (byName)
            i_propRep->deleteColorNameToLab(name);
        else
            i_propRep->deleteColorValueToLab(*i_vlKcmy);
        // With the Lab entry gone the panel goes back to the ink page, as _disp() would for a
        // colour without Lab.
        _setLab(QList<float>{0.0f, 0.0f, 0.0f});
        i_iSetupMode = MODE_INK;
        _dispPanel();
    }
    i_mdtrRep->reportReplaceDataUpdate(i_idxSpot, i_vlKcmy);
}

// Offers a CMYK colour as a starting point: the spinners change, the preset does not until the
// setup button is pressed. The numbers are in the stored scale, not in per cent, because
// _setSpinners() converts them.
void MultiColorSetupPanel::forceSetCmyk(int c, int m, int y, int k)
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy) ||
        setuppanels::replaceMode(i_propRep) != PropColorReplace::IDX_COLOR_REPLACE_MULTI)
        return;
    QList<int> values;
    // Codes 1 to 4 take c, m, y and k, other inks 0, in row order: inks 4, 1, 5 with c = 10 and k
    // = 40 give 40, 10, 0.
    for (int code : std::as_const(i_cdInk_a))
        values.append(code == 1 ? c : code == 2 ? m : code == 3 ? y : code == 4 ? k : 0);
    _setSpinners(values);
    i_iSetupMode = MODE_INK;
    _dispPanel();
}

// Gradation -------------------------------------------------------------------------------------

namespace {
namespace setuppanels {

// The prefix tells the upper label from the lower one, as code and row are the same on both sides.
QString gradationLabel(const char *prefix, int code, int row)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}i{1,number,###000}{2}"),
                                                 {QLatin1String(prefix), code,
                                                  QString::number(row)});
}

QString numbered(const char *prefix, int row)
{
    return QLatin1String(prefix) + QString::number(row);
}

} // namespace setuppanels
} // namespace

GradationSetupPanel::GradationSetupPanel(AbMultiColorReplacePanel *mediator, const QString &key)
    : AbMultiColorSetupPanel(mediator, key)
{
    _buildPanel();
}

void GradationSetupPanel::_createComponents()
{
    AbMultiColorSetupPanel::_createComponents();
    i_pnlUpper = new QWidget(this);
    i_pnlUpper->setObjectName(QLatin1String(PNL_UPPER));
    i_mprCmp.addComponent(i_pnlUpper);
    i_pnlLower = new QWidget(this);
    i_pnlLower->setObjectName(QLatin1String(PNL_LOWER));
    i_mprCmp.addComponent(i_pnlLower);
    // The two captions are only registered here; _layoutComponents() fetches them by name.
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_UPPER));
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_LOWER));
}

// The output panel holds two columns side by side, so the ink rows go into the upper and lower
// panels and their own grids, not into it.
void GradationSetupPanel::_layoutComponents()
{
    auto *columns = new QHBoxLayout(i_pnlOutput);
    columns->setContentsMargins(0, 0, 0, 0);
    for (const auto &[panel, caption] : {std::pair{i_pnlUpper, LBL_UPPER},
                                        std::pair{i_pnlLower, LBL_LOWER}}) {
        auto *side = new QVBoxLayout;
        side->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(caption)));
        side->addWidget(panel);
        side->addStretch(1);
        columns->addLayout(side);
    }
    columns->addStretch(1);
    AbMultiColorSetupPanel::_layoutComponents();
    _setEnabled();
}

gui::NumberSpinner *GradationSetupPanel::getUpperSpinner(int row) const
{
    return i_mprCmp.getComponentAs<gui::NumberSpinner>(
        setuppanels::numbered(SPI_UPPER_INK_VALUE, row));
}

gui::NumberSpinner *GradationSetupPanel::getLowerSpinner(int row) const
{
    return i_mprCmp.getComponentAs<gui::NumberSpinner>(
        setuppanels::numbered(SPI_LOWER_INK_VALUE, row));
}

// Unlike the multi-colour panel, each ink has a row on both sides under the same row index, which
// lets the two spinners of an ink find each other.
void GradationSetupPanel::_setupOutputPanel(const QList<int> &previousInks)
{
    using setuppanels::gradationLabel;
    using setuppanels::numbered;
    for (int row = 0; row < previousInks.size(); ++row) {
        _removeComponent(gradationLabel(LBL_UPPER_INK, previousInks.at(row), row));
        _removeComponent(numbered(SPI_UPPER_INK_VALUE, row));
        _removeComponent(numbered(LBL_UPPER_INK_UNIT, row));
        _removeComponent(gradationLabel(LBL_LOWER_INK, previousInks.at(row), row));
        _removeComponent(numbered(SPI_LOWER_INK_VALUE, row));
        _removeComponent(numbered(LBL_LOWER_INK_UNIT, row));
    }
    for (int row = 0; row < i_cdInk_a.size(); ++row) {
        const int code = i_cdInk_a.at(row);
        _addInkRow(i_pnlUpper, row, gradationLabel(LBL_UPPER_INK, code, row), code,
                   numbered(SPI_UPPER_INK_VALUE, row), numbered(LBL_UPPER_INK_UNIT, row));
        _addInkRow(i_pnlLower, row, gradationLabel(LBL_LOWER_INK, code, row), code,
                   numbered(SPI_LOWER_INK_VALUE, row), numbered(LBL_LOWER_INK_UNIT, row));
    }
    _setEnabled();
}

// Spinner changes are taken here by name prefix, to keep upper and lower in order; the rest goes
// to the base, which handles the buttons.
void GradationSetupPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name.startsWith(QLatin1String(SPI_UPPER_INK_VALUE)))
        _updateUpperInkValue(source);
    else if (name.startsWith(QLatin1String(SPI_LOWER_INK_VALUE)))
        _updateLowerInkValue(source);
    else
        AbMultiColorSetupPanel::update(source, event);
}

// Keeps upper at or above lower by correcting the spinner just changed, never its partner: upper
// set to 40 with lower at 60 becomes 60.
void GradationSetupPanel::_updateUpperInkValue(QObject *source)
{
    const int row = setuppanels::rowOf(source->objectName());
    gui::NumberSpinner *upper = getUpperSpinner(row);
    gui::NumberSpinner *lower = getLowerSpinner(row);
    if (!upper || !lower || upper->getNumber() >= lower->getNumber())
        return;
    // With the listener on, the correction would come back as another change.
    upper->stopListener();
    upper->setValue(lower->getNumber());
    upper->startListener();
}

// The same rule from the other side: lower set to 70 with upper at 50 becomes 50.
void GradationSetupPanel::_updateLowerInkValue(QObject *source)
{
    const int row = setuppanels::rowOf(source->objectName());
    gui::NumberSpinner *upper = getUpperSpinner(row);
    gui::NumberSpinner *lower = getLowerSpinner(row);
    if (!upper || !lower || lower->getNumber() <= upper->getNumber())
        return;
    lower->stopListener();
    lower->setValue(upper->getNumber());
    lower->startListener();
}

// An entry holds the upper values of all inks, then the lower ones: with four inks, row 1 has its
// upper value at 1 and its lower at 5. No list blanks the spinners, an empty one shows zeros.
void GradationSetupPanel::_setAll(const std::optional<QList<int>> &values)
{
    const int n = int(i_cdInk_a.size());
    for (int row = 0; row < n; ++row) {
        for (const auto &[spinner, at] : {std::pair{getUpperSpinner(row), row},
                                          std::pair{getLowerSpinner(row), n + row}}) {
            if (!spinner)
                continue;
            // The listener must be off here: upper set to 30 while lower still shows an old 50
            // would otherwise be raised to 50.
            spinner->stopListener();
            if (values)
                spinner->setValue(BmfUtil::ValueToPer(values->value(at, 0)));
            else
                spinner->setValue(std::nullopt);
            spinner->startListener();
        }
    }
}

void GradationSetupPanel::_disp(OptInt spot, OptInt kcmy)
{
    if (!i_propRep || (!spot && !kcmy)) {
        _setAll(std::nullopt);
        _setEnabled();
        return;
    }
    std::optional<QList<int>> entry;
    // A spot index above 0 settles the lookup. If the name is unknown the colour value is not
    // tried, and zeros are shown.
    if (spot && *spot > 0) {
        const auto found = i_sSpot_m.find(*spot);
        if (found != i_sSpot_m.end())
            entry = i_propRep->getGradationNameToInk(found->second);
    } else if (kcmy) {
        entry = i_propRep->getGradationValueToInk(*kcmy);
    }
    _setAll(entry ? entry : std::optional<QList<int>>(QList<int>()));
    _setEnabled();
}

void GradationSetupPanel::_setEnabled()
{
    const bool enabled = _isEditable();
    for (int row = 0; row < i_cdInk_a.size(); ++row)
        for (gui::NumberSpinner *spinner : {getUpperSpinner(row), getLowerSpinner(row)})
            if (spinner)
                spinner->setEnabled(enabled);
    i_btSetup->setEnabled(enabled);
    i_btDelete->setEnabled(enabled);
}

void GradationSetupPanel::forceClearDisplay()
{
    _disp(i_idxSpot, i_vlKcmy);
}

// Writes both sides as one entry under the spot's name or the colour value.
void GradationSetupPanel::_processReplaceDataUpdate()
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy))
        return;
    const QString name = _spotName();
    // Decided by the index, not by the name found, as in _disp(): a spot without a known name
    // writes nothing instead of ending up under its colour value.
    const bool byName = i_idxSpot && *i_idxSpot > 0;
    if ((byName && name.isNull()) || (!byName && !i_vlKcmy))
        return;
    const bool exists = byName ? i_propRep->getGradationNameToInk(name).has_value()
                               : i_propRep->getGradationValueToInk(*i_vlKcmy).has_value();
    if (!_checkEntryCount(exists))
        return;
    QList<int> values;
    // Upper values first, then lower, the order _setAll() reads. Two inks with uppers 80 and 60
    // and lowers 20 and 10 go in as 80, 60, 20, 10, before conversion to the stored scale.
    for (bool upperSide : {true, false})
        for (int row = 0; row < i_cdInk_a.size(); ++row) {
            gui::NumberSpinner *spinner = upperSide ? getUpperSpinner(row) : getLowerSpinner(row);
            values.append(BmfUtil::PerToValue(spinner ? int(spinner->getNumber()) : 0));
        }
    if (byName)
        i_propRep->setGradationNameToInk(name, values);
    else
        i_propRep->setGradationValueToInk(*i_vlKcmy, values);
    i_mdtrRep->reportReplaceDataUpdate(i_idxSpot, i_vlKcmy);
}

// If the selection leads to no key, because its spot has no known name, it returns before the
// display is zeroed or the mediator told.
void GradationSetupPanel::_processReplaceDataDelete()
{
    if (!i_propRep || (!i_idxSpot && !i_vlKcmy))
        return;
    const QString name = _spotName();
    const bool byName = i_idxSpot && *i_idxSpot > 0;
    if (byName && !name.isNull())
        i_propRep->deleteGradationNameToInk(name);
    else if (!byName && i_vlKcmy)
        i_propRep->deleteGradationValueToInk(*i_vlKcmy);
    else
        return;
    _setAll(QList<int>());
    i_mdtrRep->reportReplaceDataUpdate(i_idxSpot, i_vlKcmy);
}

} // namespace kelp::color
