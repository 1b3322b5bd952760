/*
 * Shows and edits the composition and emphasis settings of a job's special inks: one percent
 * spinner per ink row, plus check boxes, radio buttons and two point spinners. The shared base
 * class rebuilds the ink rows when a target arrives; forceDisp then copies the job's values into
 * the widgets with their listeners stopped, and update writes an operator's change straight into
 * the job parameters. forceSetTarget therefore has to come before forceDisp, since fresh rows hold
 * no job value yet. A row's number is its position in the special ink set, and it ties label,
 * spinner and stored density together.
 */
#include "color/ui/SpecialInkPanels.h"

#include "color/SpecialInkList.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/SpecialColorAdjustPanel.h"

#include "jobmodel/JobInkNames.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/ToolTipLocalizer.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

namespace {
namespace specialinks {

// Treats an absent list, a list too short and a negative index alike, as no entry. The negative
// case is in use: _densityIndex returns -1 for a clear ink.
std::optional<int> entry(const jobmodel::EditInts &list, int index)
{
    if (!list || index < 0 || index >= list->size())
        return std::nullopt;
    return list->at(index);
}

// Writes entry index in place; a list too short for it is left as it is.
bool writeEntry(jobmodel::EditInts &list, int index, int value)
{
    if (!list || index < 0 || index >= list->size())
        return false;
    (*list)[index] = value;
    // Callers store the changed list back into the job only on true, so a failed write leaves the
    // job untouched.
    return true;
}

QGroupBox *section(QWidget *owner, const QString &key)
{
    auto *box = new QGroupBox(owner);
    box->setObjectName(key);
    return box;
}

} // namespace specialinks
} // namespace

// The ink rows ---------------------------------------------------------------------------------

AbSpecialInkPanel::AbSpecialInkPanel(QTabWidget *tabPane, const QString &key,
                                     SpecialColorAdjustPanel *mediator)
    : gui::AbTabablePanel(key, tabPane), i_mdtrAdj(mediator)
{
}

// Pads the code to three digits and appends the row: code 131 in row 2 gives "lb__ii1312", code 5
// in row 0 gives "lb__ii0050". With the row in the key, two rows showing the same ink still have
// different labels.
QString AbSpecialInkPanel::rowLabelKey(int code, int row)
{
    return QStringLiteral("lb__ii%1%2").arg(code, 3, 10, QLatin1Char('0')).arg(row);
}

// The key holds the row but no ink code, so update can find the row by comparing names. The prefix
// "sn_____id" is also what update tests for; change both together.
QString AbSpecialInkPanel::rowSpinnerKey(int row)
{
    return QStringLiteral("sn_____id%1").arg(row);
}

QString AbSpecialInkPanel::rowUnitKey(int row)
{
    return QStringLiteral("lb___u111i%1").arg(row);
}

// Callers test the result for null, because a row need not have a spinner: the emphasis panel
// builds none for a clear ink.
gui::NumberSpinner *AbSpecialInkPanel::getRowSpinner(int row) const
{
    return i_mprCmp.getComponentAs<gui::NumberSpinner>(rowSpinnerKey(row));
}

QLabel *AbSpecialInkPanel::getRowLabel(int row) const
{
    // The key needs the ink code of the row, so the range is checked before the list is read.
    if (row < 0 || row >= i_cdInk_a.size())
        return nullptr;
    return i_mprCmp.getComponentAs<QLabel>(rowLabelKey(i_cdInk_a.at(row), row));
}

// Order matters here. The parameters are stored first because _addRow takes the ink names from
// them, and the old rows go before the new ones are built because both use the same spinner and
// unit keys. The widgets get their values from a later forceDisp.
void AbSpecialInkPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
    _removeRows();
    // Two lists read by the same index: i_cdSet_a holds the set's own codes and decides whether a
    // row counts as clear, while i_cdInk_a holds the codes the rows are labelled with, which take
    // the printer's reported inks into account.
    i_cdSet_a = print ? SpecialInkList::getSetCodes(*print) : QList<int>();
    i_cdInk_a = print ? SpecialInkList::getInks(*print, SpecialColorSources::of().printerInks)
                      : QList<int>();
    _setupInkPanel();
}

// Undoes _addRow for all current rows: out of the component map, out of the layout, then off the
// screen. The list is cleared last, so no pointer to a dying widget is kept.
void AbSpecialInkPanel::_removeRows()
{
    for (QWidget *widget : std::as_const(i_cmpRow_l)) {
        i_mprCmp.removeComponent(widget);
        if (QWidget *parent = widget->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(widget);
        // deleteLater acts only when control is back in the event loop; hiding the widget keeps it
        // from showing beside the new rows until then.
        widget->hide();
        widget->deleteLater();
    }
    i_cmpRow_l.clear();
}

// Here row is the position in the ink set and goes into the keys, while gridRow is just the place
// in the given layout. The two differ as soon as a panel spreads its inks over two grids or leaves
// some out.
void AbSpecialInkPanel::_addRow(int row, int code, QGridLayout *layout, int gridRow)
{
    QLabel *label = ColorWidgets::label(i_mprCmp, rowLabelKey(code, row));
    gui::NumberSpinner *spinner =
        ColorWidgets::spinner(i_mprCmp, rowSpinnerKey(row), this, 0, 3, 0, 100);
    QLabel *unit = ColorWidgets::label(i_mprCmp, rowUnitKey(row));
    QMap<QString, QObject *> texts{{label->objectName(), label}, {unit->objectName(), unit}};
    // Must run before setText below: the localizer works on the label by its key, and the ink name
    // set afterwards is the text that has to remain.
    foundation::ComponentLocalizer::getInstance().localizeFromMap(texts);
    // The ink by the name its ink set gives it ("White" for the set's 131), as every window
    // names it; an ink the printer reports loaded in its place by that ink's own name.
    label->setText((i_prmPrint ? jobmodel::jobInkNames(*i_prmPrint) : settings::InkNames())
                       .nameOf(code));
    layout->addWidget(label, gridRow, 0, Qt::AlignLeft);
    layout->addWidget(spinner, gridRow, 1);
    layout->addWidget(unit, gridRow, 2);
    // Remembered for _removeRows; a widget missing from this list would survive the next change of
    // target.
    i_cmpRow_l << label << spinner << unit;
}

// No stored value empties the spinner instead of showing 0, so an ink without an entry can be told
// from one stored at 0 percent.
void AbSpecialInkPanel::_showPercent(gui::NumberSpinner *spinner, std::optional<int> stored)
{
    if (!spinner)
        return;
    if (stored)
        spinner->setValue(double(SpecialInkList::toPercent(*stored)));
    else
        spinner->setValue(std::nullopt);
}

// Mutes the widgets while forceDisp fills them; otherwise each value set would arrive in update as
// if the operator had entered it and be written back to the job. Objects of other types are passed
// over. Each call needs a matching _startListeners with the same list.
void AbSpecialInkPanel::_stopListeners(const QList<QObject *> &widgets)
{
    for (QObject *widget : widgets) {
        if (auto *check = qobject_cast<gui::StoppableCheckBox *>(widget))
            check->stopListener();
        else if (auto *radio = qobject_cast<gui::StoppableRadioButton *>(widget))
            radio->stopListener();
        else if (auto *spinner = qobject_cast<gui::NumberSpinner *>(widget))
            spinner->stopListener();
    }
}

void AbSpecialInkPanel::_startListeners(const QList<QObject *> &widgets)
{
    for (QObject *widget : widgets) {
        if (auto *check = qobject_cast<gui::StoppableCheckBox *>(widget))
            check->startListener();
        else if (auto *radio = qobject_cast<gui::StoppableRadioButton *>(widget))
            radio->startListener();
        else if (auto *spinner = qobject_cast<gui::NumberSpinner *>(widget))
            spinner->startListener();
    }
}

// Collected from the current rows on each call, since a new target replaces the spinners. The
// result must not be kept across forceSetTarget.
QList<QObject *> AbSpecialInkPanel::_rowSpinners() const
{
    QList<QObject *> spinners;
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        if (gui::NumberSpinner *spinner = getRowSpinner(i))
            spinners.append(spinner);
    }
    return spinners;
}

// Composition ----------------------------------------------------------------------------------

SpecialColorCompositionPanel::SpecialColorCompositionPanel(QTabWidget *tabPane, const QString &key,
                                                           SpecialColorAdjustPanel *mediator)
    : AbSpecialInkPanel(tabPane, key, mediator)
{
    // Has to precede _setEnabled, which uses the check boxes and button groups without testing
    // them for null. It is called here and not in the base constructor, where the overrides of
    // this class could not yet be reached.
    _buildPanel();
    _setEnabled();
}

SpecialColorCompositionPanel::~SpecialColorCompositionPanel() = default;

void SpecialColorCompositionPanel::_createComponents()
{
    i_cbOverprint = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_OVERPRINT), this);
    i_cbComposition = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_COMPOSITION), this);
    i_cbClear = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_CLEAR), this);
    for (const char *key : {"lb___e620", "lb___p613", "lb___p609", "lb___p612", "lb___p619",
                            "lb___p612c"})
        ColorWidgets::label(i_mprCmp, QLatin1String(key));
    // One group for each choice, so that checking a button clears just the others of the same
    // choice.
    i_grpOrder = ColorWidgets::radios(
        i_mprCmp, {QLatin1String(RDO_ORDER_SPECIAL), QLatin1String(RDO_ORDER_COLOR)}, this, this);
    i_grpQuality = ColorWidgets::radios(i_mprCmp,
                                        {QLatin1String(RDO_QUALITY_FAST),
                                         QLatin1String(RDO_QUALITY_NORMAL),
                                         QLatin1String(RDO_QUALITY_FINE)},
                                        this, this);
    i_grpArea = ColorWidgets::radios(
        i_mprCmp, {QLatin1String(RDO_AREA_WHOLE), QLatin1String(RDO_AREA_VALID)}, this, this);
    i_grpClearArea = ColorWidgets::radios(
        i_mprCmp, {QLatin1String(RDO_CLEAR_WHOLE), QLatin1String(RDO_CLEAR_VALID)}, this, this);
    i_pnlOrder = specialinks::section(this, QLatin1String(PNL_ORDER));
    i_pnlComposition = specialinks::section(this, QLatin1String(PNL_COMPOSITION));
    i_pnlClear = specialinks::section(this, QLatin1String(PNL_CLEAR));
    i_pnlInk = new QWidget(i_pnlComposition);
    i_pnlInk->setObjectName(QLatin1String(PNL_INK));
    i_pnlInkClear = new QWidget(i_pnlClear);
    i_pnlInkClear->setObjectName(QLatin1String(PNL_INK_CLEAR));
    // _setupInkPanel casts these layouts to QGridLayout without a check, so the row containers
    // must keep a grid.
    for (QWidget *rows : {i_pnlInk, i_pnlInkClear})
        (new QGridLayout(rows))->setContentsMargins(0, 0, 0, 0);
}

void SpecialColorCompositionPanel::_layoutComponents()
{
    const auto label = [this](const char *key) {
        return i_mprCmp.getComponentAs<QLabel>(QLatin1String(key));
    };
    const auto radio = [this](const char *key) {
        return ColorWidgets::radio(i_mprCmp, QLatin1String(key));
    };
    auto *order = new QGridLayout(i_pnlOrder);
    order->addWidget(label("lb___e620"), 0, 0);
    order->addWidget(radio(RDO_ORDER_SPECIAL), 0, 1);
    order->addWidget(radio(RDO_ORDER_COLOR), 0, 2);
    order->addWidget(label("lb___p613"), 1, 0);
    order->addWidget(radio(RDO_QUALITY_FAST), 1, 1);
    order->addWidget(radio(RDO_QUALITY_NORMAL), 1, 2);
    order->addWidget(radio(RDO_QUALITY_FINE), 1, 3);
    order->setColumnStretch(4, 1);

    auto *composition = new QGridLayout(i_pnlComposition);
    composition->addWidget(label("lb___p609"), 0, 0);
    composition->addWidget(radio(RDO_AREA_WHOLE), 0, 1);
    composition->addWidget(radio(RDO_AREA_VALID), 0, 2);
    composition->addWidget(label("lb___p612"), 1, 0, Qt::AlignTop);
    composition->addWidget(i_pnlInk, 1, 1, 1, 3, Qt::AlignLeft);
    composition->setColumnStretch(4, 1);

    auto *clear = new QGridLayout(i_pnlClear);
    clear->addWidget(label("lb___p619"), 0, 0);
    clear->addWidget(radio(RDO_CLEAR_WHOLE), 0, 1);
    clear->addWidget(radio(RDO_CLEAR_VALID), 0, 2);
    clear->addWidget(label("lb___p612c"), 1, 0, Qt::AlignTop);
    clear->addWidget(i_pnlInkClear, 1, 1, 1, 3, Qt::AlignLeft);
    clear->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(i_cbOverprint);
    layout->addWidget(i_pnlOrder);
    layout->addWidget(i_cbComposition);
    layout->addWidget(i_pnlComposition);
    layout->addWidget(i_cbClear);
    layout->addWidget(i_pnlClear);
    layout->addStretch(1);
}

void SpecialColorCompositionPanel::_setupInkPanel()
{
    auto *inks = static_cast<QGridLayout *>(i_pnlInk->layout());
    auto *clears = static_cast<QGridLayout *>(i_pnlInkClear->layout());
    int inkRows = 0;
    int clearRows = 0;
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        if (foundation::InkLiteral::isClearInk(i_cdSet_a.value(i)))
            _addRow(i, i_cdInk_a.at(i), clears, clearRows++);
        else
            _addRow(i, i_cdInk_a.at(i), inks, inkRows++);
    }
    i_pnlInk->updateGeometry();
}

// Gathers the widgets whose listeners forceDisp stops. forceDisp takes the list once and uses it
// for both stop and start, so the two calls cover the same widgets.
QList<QObject *> SpecialColorCompositionPanel::_controls() const
{
    QList<QObject *> controls{i_cbOverprint, i_cbComposition, i_cbClear};
    for (QButtonGroup *group : {i_grpOrder, i_grpQuality, i_grpArea, i_grpClearArea}) {
        for (QAbstractButton *button : group->buttons())
            controls.append(button);
    }
    return controls + _rowSpinners();
}

// Checks the button named by key, or none of the group when key is null, which is how a stored
// value outside the known choices is shown.
void SpecialColorCompositionPanel::_select(QButtonGroup *group, const char *key)
{
    if (key) {
        ColorWidgets::radio(i_mprCmp, QLatin1String(key))->setChecked(true);
        return;
    }
    // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is
    // lifted for the loop and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// Copies the job into the widgets. Where the print or edit parameters are missing, the widgets
// that belong to them keep their previous state.
void SpecialColorCompositionPanel::forceDisp()
{
    const QList<QObject *> controls = _controls();
    _stopListeners(controls);
    if (i_prmPrint) {
        i_cbOverprint->setChecked(i_prmPrint->querySpecialColorOverPrint());
        // Order 0 means special colours and 1 means colours; any other number leaves both buttons
        // unchecked.
        const int order = i_prmPrint->querySpecialColorCompositionOrder();
        _select(i_grpOrder, order == 0 ? RDO_ORDER_SPECIAL : order == 1 ? RDO_ORDER_COLOR : nullptr);
        const int quality = i_prmPrint->querySpecialColorCompositionQuality();
        _select(i_grpQuality, quality == 0   ? RDO_QUALITY_FAST
                              : quality == 1 ? RDO_QUALITY_NORMAL
                              : quality == 2 ? RDO_QUALITY_FINE
                                             : nullptr);
    }
    if (i_prmEdit) {
        i_cbComposition->setChecked(i_prmEdit->getSpecialColorComposition().value_or(false));
        // An area that is not stored reads as 0, which matches neither button, so the choice
        // appears open. The stored values start at 1, unlike order and quality.
        const int area = i_prmEdit->getSpecialColorCompositionArea().value_or(0);
        _select(i_grpArea, area == 1 ? RDO_AREA_WHOLE : area == 2 ? RDO_AREA_VALID : nullptr);
        i_cbClear->setChecked(i_prmEdit->getClearComposition().value_or(false));
        const int clearArea = i_prmEdit->getClearCompositionArea().value_or(0);
        _select(i_grpClearArea,
                clearArea == 1 ? RDO_CLEAR_WHOLE : clearArea == 2 ? RDO_CLEAR_VALID : nullptr);
        // Composition densities are indexed by the plain set position, clear inks included. The
        // emphasis panel counts differently, see _densityIndex.
        const jobmodel::EditInts densities = i_prmEdit->getSpecialColorCompositionDensity();
        for (int i = 0; i < i_cdInk_a.size(); ++i)
            _showPercent(getRowSpinner(i), specialinks::entry(densities, i));
    }
    _startListeners(controls);
    // Comes last because it derives the enabled states from the check boxes just set.
    _setEnabled();
}

// Tells whether composition can be edited at all. On models with layered composition a job with a
// panel type other than 0 or with tiling closes it; on other models neither matters.
bool SpecialColorCompositionPanel::isActive() const
{
    if (!i_bEnabled)
        return false;
    if (SpecialColorSources::of().layeredComposition && i_prmEdit &&
        (i_prmEdit->getPanelType().value_or(0) != 0 || i_prmEdit->queryTiling()))
        return false;
    return true;
}

// Derives enabled state and visibility from the check boxes, the flags, the ink set and the stored
// densities. It changes no job value: a box checked before the panel was closed stays checked, and
// its choices merely turn grey.
void SpecialColorCompositionPanel::_setEnabled()
{
    const bool active = isActive();
    const bool overprint = i_cbOverprint->isChecked();
    const bool composition = active && i_cbComposition->isChecked();
    const bool clear = active && i_cbClear->isChecked();
    // A closed composition says why: the printer composes its layers for one page of one job,
    // without tiles or panels.
    const QString closed =
        active ? QString() : foundation::ToolTipLocalizer::getString(QStringLiteral("xf815"));
    for (QWidget *check : {static_cast<QWidget *>(i_cbOverprint),
                           static_cast<QWidget *>(i_cbComposition), static_cast<QWidget *>(i_cbClear)}) {
        check->setEnabled(active);
        check->setToolTip(closed);
    }
    // Order and quality open through either of two ways, the order flag or a checked overprint
    // box, but not while the panel is inactive.
    for (QButtonGroup *group : {i_grpOrder, i_grpQuality}) {
        for (QAbstractButton *button : group->buttons())
            button->setEnabled(active && (i_bOrderEnabled || overprint));
    }
    for (QAbstractButton *button : i_grpArea->buttons())
        button->setEnabled(composition);
    for (QAbstractButton *button : i_grpClearArea->buttons())
        button->setEnabled(clear);
    const jobmodel::EditInts densities =
        i_prmEdit ? i_prmEdit->getSpecialColorCompositionDensity() : jobmodel::EditInts();
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        if (gui::NumberSpinner *spinner = getRowSpinner(i)) {
            // The kind of ink decides which box governs the row: the clear box for clear inks, the
            // composition box for the others. With only composition checked, a set of colour,
            // clear, colour has rows 0 and 2 open and row 1 closed.
            const bool on =
                foundation::InkLiteral::isClearInk(i_cdSet_a.value(i)) ? clear : composition;
            // A row the stored list does not reach stays empty and closed.
            spinner->setEnabled(on && specialinks::entry(densities, i).has_value());
        }
    }
    // Hides what the set has no ink for. A mixed set shows both halves, a set without clear inks
    // hides the clear half, and a set of clear inks alone hides overprint, order and composition.
    const bool onlyClear = SpecialInkList::isOnlyClear(i_cdSet_a);
    const bool anyClear =
        std::any_of(i_cdSet_a.cbegin(), i_cdSet_a.cend(), foundation::InkLiteral::isClearInk);
    for (QWidget *part : {static_cast<QWidget *>(i_cbOverprint), i_pnlOrder,
                          static_cast<QWidget *>(i_cbComposition), i_pnlComposition})
        part->setVisible(!onlyClear);
    for (QWidget *part : {static_cast<QWidget *>(i_cbClear), i_pnlClear})
        part->setVisible(onlyClear || anyClear);
}

// Finds the widget by its object name and writes its new value to the job. Check boxes and
// spinners are handled ahead of the test for deselection, since unchecking a box must be stored
// too; the radio buttons come after it.
void SpecialColorCompositionPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    const bool selected = event.eType != gui::ComponentEvent::Type::ItemDeselected;
    const auto is = [&name](const char *key) { return name == QLatin1String(key); };
    if (is(CHK_OVERPRINT)) {
        if (i_prmPrint)
            i_prmPrint->setSpecialColorOverPrint(i_cbOverprint->isChecked());
        // The report runs before _setEnabled, so that flags the frame may change in response are
        // already in place when the states are worked out.
        i_mdtrAdj->reportSpecialColorCompositionChanged();
        _setEnabled();
    } else if (is(CHK_COMPOSITION)) {
        if (i_prmEdit)
            i_prmEdit->setSpecialColorComposition(i_cbComposition->isChecked());
        i_mdtrAdj->reportSpecialColorCompositionChanged();
        _setEnabled();
    } else if (is(CHK_CLEAR)) {
        if (i_prmEdit)
            i_prmEdit->setClearComposition(i_cbClear->isChecked());
        _setEnabled();
    } else if (name.startsWith(QLatin1String("sn_____id"))) {
        for (int i = 0; i < i_cdInk_a.size(); ++i) {
            if (name != rowSpinnerKey(i) || !i_prmEdit)
                continue;
            // Fetches the list, changes one entry and hands the list back through the setter. An
            // ink beyond the end of the list gets no new entry.
            jobmodel::EditInts densities = i_prmEdit->getSpecialColorCompositionDensity();
            const int percent = int(getRowSpinner(i)->getNumber());
            if (specialinks::writeEntry(densities, i, SpecialInkList::fromPercent(percent)))
                i_prmEdit->setSpecialColorCompositionDensity(densities);
        }
    } else if (!selected) {
        // Moving from one radio button to another also deselects the old one. Dropping that event
        // leaves the write to the button gaining the check: going from fast to fine stores 2 and
        // nothing for fast.
        return;
    } else if (is(RDO_ORDER_SPECIAL) || is(RDO_ORDER_COLOR)) {
        if (i_prmPrint)
            i_prmPrint->setSpecialColorCompositionOrder(is(RDO_ORDER_SPECIAL) ? 0 : 1);
    } else if (is(RDO_QUALITY_FAST) || is(RDO_QUALITY_NORMAL) || is(RDO_QUALITY_FINE)) {
        if (i_prmPrint)
            i_prmPrint->setSpecialColorCompositionQuality(is(RDO_QUALITY_FAST)     ? 0
                                                          : is(RDO_QUALITY_NORMAL) ? 1
                                                                                   : 2);
    } else if (is(RDO_AREA_WHOLE) || is(RDO_AREA_VALID)) {
        if (i_prmEdit)
            i_prmEdit->setSpecialColorCompositionArea(is(RDO_AREA_WHOLE) ? 1 : 2);
    } else if (is(RDO_CLEAR_WHOLE) || is(RDO_CLEAR_VALID)) {
        if (i_prmEdit)
            i_prmEdit->setClearCompositionArea(is(RDO_CLEAR_WHOLE) ? 1 : 2);
    }
}

// Emphasis -------------------------------------------------------------------------------------

SpecialInkEmphasisPanel::SpecialInkEmphasisPanel(QTabWidget *tabPane, const QString &key,
                                                 SpecialColorAdjustPanel *mediator)
    : AbSpecialInkPanel(tabPane, key, mediator)
{
    // Builds the widgets first; _setEnabled uses them without testing for null.
    _buildPanel();
    _setEnabled();
}

SpecialInkEmphasisPanel::~SpecialInkEmphasisPanel() = default;

void SpecialInkEmphasisPanel::_createComponents()
{
    i_cbEmphasis = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_EMPHASIS), this);
    for (const char *key : {"lb___p602", "lb___p603", "lb___p604", "lb___p606", "lb___p605",
                            "lb___p607", UNIT_CMYK})
        ColorWidgets::label(i_mprCmp, QLatin1String(key));
    i_snCmyk = ColorWidgets::spinner(i_mprCmp, QLatin1String(SPN_CMYK), this, 0, 3, 0, 20);
    i_snRgb = ColorWidgets::spinner(i_mprCmp, QLatin1String(SPN_RGB), this, 0, 3, 204, 255);
    // The container needs a QGridLayout from the start, as _setupInkPanel casts to it unchecked.
    i_pnlInk = new QWidget(this);
    i_pnlInk->setObjectName(QLatin1String(PNL_INK));
    (new QGridLayout(i_pnlInk))->setContentsMargins(0, 0, 0, 0);
}

void SpecialInkEmphasisPanel::_layoutComponents()
{
    const auto label = [this](const char *key) {
        return i_mprCmp.getComponentAs<QLabel>(QLatin1String(key));
    };
    auto *densities = new QGroupBox(this);
    auto *densityLayout = new QVBoxLayout(densities);
    densityLayout->addWidget(label("lb___p602"));
    densityLayout->addWidget(i_pnlInk, 0, Qt::AlignLeft);

    auto *points = new QGroupBox(this);
    auto *grid = new QGridLayout(points);
    grid->addWidget(label("lb___p603"), 0, 0, 1, 4);
    grid->addWidget(label("lb___p604"), 1, 0);
    grid->addWidget(label("lb___p606"), 1, 1);
    grid->addWidget(i_snCmyk, 1, 2);
    grid->addWidget(label(UNIT_CMYK), 1, 3);
    grid->addWidget(label("lb___p605"), 2, 0);
    grid->addWidget(label("lb___p607"), 2, 1);
    grid->addWidget(i_snRgb, 2, 2);
    grid->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(i_cbEmphasis);
    layout->addWidget(densities);
    layout->addWidget(points);
    layout->addStretch(1);
}

// Clear inks get no row here. The keys still use the set position i, so getRowSpinner returns null
// for a clear ink and row numbers have gaps.
void SpecialInkEmphasisPanel::_setupInkPanel()
{
    auto *rows = static_cast<QGridLayout *>(i_pnlInk->layout());
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        if (!foundation::InkLiteral::isClearInk(i_cdSet_a.value(i)))
            _addRow(i, i_cdInk_a.at(i), rows, i + 1);
    }
    i_pnlInk->updateGeometry();
}

// Translates a set position into an index of the emphasis density list, which skips clear inks.
// For colour, clear, colour, positions 0, 1 and 2 give 0, -1 and 1. A position beyond the set also
// gives -1, which entry and writeEntry treat as no entry. Reading, enabling and writing must all
// go through this method, or a density would land on a neighbouring ink.
int SpecialInkEmphasisPanel::_densityIndex(int row) const
{
    int j = 0;
    for (int i = 0; i < i_cdSet_a.size(); ++i) {
        if (foundation::InkLiteral::isClearInk(i_cdSet_a.at(i))) {
            if (i == row)
                return -1;
            continue;
        }
        if (i == row)
            return j;
        ++j;
    }
    return -1;
}

// Fills the widgets from the edit parameters alone; without them the values stay as they were and
// just the enabled states are worked out again.
void SpecialInkEmphasisPanel::forceDisp()
{
    QList<QObject *> controls = _rowSpinners();
    controls << i_snCmyk << i_snRgb;
    _stopListeners(controls);
    if (i_prmEdit) {
        // The check box is not in the controls list, so its listener is stopped and restarted
        // separately.
        i_cbEmphasis->stopListener();
        i_cbEmphasis->setChecked(i_prmEdit->getSpecialInkEmphasis().value_or(false));
        i_cbEmphasis->startListener();
        const jobmodel::EditInts densities = i_prmEdit->getSpecialInkEmphasisMaxDensity();
        for (int i = 0; i < i_cdInk_a.size(); ++i) {
            if (gui::NumberSpinner *spinner = getRowSpinner(i))
                _showPercent(spinner, specialinks::entry(densities, _densityIndex(i)));
        }
        // The CMYK point is stored in the density unit and converted to percent, whereas the RGB
        // point is shown as stored. Missing values appear as 0 and 255.
        _showPercent(i_snCmyk, i_prmEdit->getSpecialInkEmphasisCmykPoint().value_or(0));
        i_snRgb->setValue(double(i_prmEdit->getSpecialInkEmphasisRgbPoint().value_or(255)));
    }
    _startListeners(controls);
    _setEnabled();
}

void SpecialInkEmphasisPanel::_setEnabled()
{
    const bool on = i_cbEmphasis->isChecked();
    // The box itself stays open at all times, because it is the switch that opens the other
    // widgets.
    i_cbEmphasis->setEnabled(true);
    i_snCmyk->setEnabled(on);
    i_snRgb->setEnabled(on);
    // Read again on each call, so a row opens only if the job at hand has an entry for it, even
    // with emphasis switched on.
    const jobmodel::EditInts densities =
        i_prmEdit ? i_prmEdit->getSpecialInkEmphasisMaxDensity() : jobmodel::EditInts();
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        if (gui::NumberSpinner *spinner = getRowSpinner(i))
            spinner->setEnabled(on && specialinks::entry(densities, _densityIndex(i)).has_value());
    }
}

void SpecialInkEmphasisPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    Q_UNUSED(event);
    // All settings of this tab live in the edit parameters, so without them there is nothing to
    // write to.
    if (!source || !i_prmEdit)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(CHK_EMPHASIS)) {
        i_prmEdit->setSpecialInkEmphasis(i_cbEmphasis->isChecked());
        _setEnabled();
    } else if (name.startsWith(QLatin1String("sn_____id"))) {
        for (int i = 0; i < i_cdInk_a.size(); ++i) {
            if (name != rowSpinnerKey(i))
                continue;
            jobmodel::EditInts densities = i_prmEdit->getSpecialInkEmphasisMaxDensity();
            const int percent = int(getRowSpinner(i)->getNumber());
            // The index is the one without clear inks: in a set of colour, clear, colour, the
            // spinner of row 2 writes entry 1.
            if (specialinks::writeEntry(densities, _densityIndex(i),
                                        SpecialInkList::fromPercent(percent)))
                i_prmEdit->setSpecialInkEmphasisMaxDensity(densities);
        }
    } else if (name == QLatin1String(SPN_CMYK)) {
        // Converted back from percent, the reverse of what forceDisp does for this spinner; the
        // RGB point below needs no conversion. int() drops any fraction in both.
        i_prmEdit->setSpecialInkEmphasisCmykPoint(
            SpecialInkList::fromPercent(int(i_snCmyk->getNumber())));
    } else if (name == QLatin1String(SPN_RGB)) {
        i_prmEdit->setSpecialInkEmphasisRgbPoint(int(i_snRgb->getNumber()));
    }
}

} // namespace kelp::color
