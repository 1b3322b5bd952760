/*
 * Provides the shared parts of the read-only property panels: creating components, placing them in
 * a three-column grid of label, value and unit, and filling them by key. Components are registered
 * in i_mprCmp when created. A layout starts with _resetGrid, which hides everything, places its
 * rows, and ends with _finishGrid. i_oPlaced_s remembers what the current layout placed, so a
 * later display can switch those widgets on and off but cannot bring up one that has no cell.
 */
#include "conditions/ui/AbPropertyInfoPanel.h"

#include "gui/ui/AbLengthTextField.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthTextFieldFactory.h"
#include "gui/ui/LengthUnitLabelFactory.h"
#include "gui/ui/NumberTextField.h"
#include "gui/ui/NumberTextFieldFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include "settings/AbPropModel.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace kelp::conditions {

namespace {

// Length fields show two decimals in the environment's unit.
constexpr int LENGTH_DECIMALS = 2;

} // namespace

AbPropertyInfoPanel::AbPropertyInfoPanel(const QString &key,
                                         std::shared_ptr<const settings::AbPropModel> model)
    : gui::AbMappablePanel(key), i_propModel(std::move(model))
{
}

AbPropertyInfoPanel::~AbPropertyInfoPanel() = default;

void AbPropertyInfoPanel::clear()
{
    _clear();
}

void AbPropertyInfoPanel::_clear()
{
    // Formatted fields are tested first because they must lose their value, not just their text.
    // Labels match neither type and keep their captions.
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *formatted = i_mprCmp.getComponentAs<gui::FormattedTextField>(key))
            formatted->setValue(std::nullopt);
        else if (auto *field = i_mprCmp.getComponentAs<QLineEdit>(key))
            field->clear();
    }
}

// The panel becomes the Qt parent and so deletes the label with itself. Registering it in i_mprCmp
// is what lets the placing and filling methods reach it by key.
QLabel *AbPropertyInfoPanel::_createLabel(const QString &key)
{
    QLabel *label = gui::LabelFactory::getInstance()->create(key);
    label->setParent(this);
    i_mprCmp.addComponent(label);
    return label;
}

QLineEdit *AbPropertyInfoPanel::_createText(const QString &key)
{
    QLineEdit *field = gui::TextFieldFactory::getInstance()->create(key);
    field->setParent(this);
    field->setReadOnly(true);
    i_mprCmp.addComponent(field);
    return field;
}

gui::NumberTextField *AbPropertyInfoPanel::_createNumber(const QString &key, int decimals)
{
    gui::NumberTextField *field = gui::NumberTextFieldFactory::getInstance()->create(key, decimals);
    field->setParent(this);
    field->setReadOnly(true);
    // Shown values are stored ones, never bounded by an editor's range.
    field->setLowerBound(-1e300);
    field->setUpperBound(1e300);
    i_mprCmp.addComponent(field);
    return field;
}

gui::AbLengthTextField *AbPropertyInfoPanel::_createLength(const QString &key)
{
    gui::AbLengthTextField *field =
        gui::LengthTextFieldFactory::getInstance()->create(key, LENGTH_DECIMALS);
    field->setParent(this);
    field->setReadOnly(true);
    // Wide limits for the same reason as in _createNumber: a stored length must show as it is.
    field->setMinimum(-1e9);
    field->setMaximum(1e9);
    i_mprCmp.addComponent(field);
    return field;
}

QLabel *AbPropertyInfoPanel::_createLengthUnit(const QString &key)
{
    QLabel *label = gui::LengthUnitLabelFactory::getInstance()->create(key);
    label->setParent(this);
    i_mprCmp.addComponent(label);
    return label;
}

// Makes the panel ready for a new layout and can be called repeatedly, since an existing grid is
// emptied and used again.
QGridLayout *AbPropertyInfoPanel::_resetGrid()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid) {
        grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(1);
        grid->setVerticalSpacing(1);
    }
    // Deletes the layout items only; the widgets remain children of the panel and can be placed
    // again.
    while (QLayoutItem *item = grid->takeAt(0))
        delete item;
    // A grid keeps its row count when emptied. If the last layout ended at row 12 and the new one
    // ends at row 8, the old stretch on row 12 would still claim part of the spare height.
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 0);
    grid->setColumnStretch(1, 1);
    // What the new layout does not place stays hidden, whatever a display asks of it.
    i_oPlaced_s.clear();
    // Children that were not explicitly hidden would appear with the panel even without a cell.
    // Components that have another parent are left alone.
    for (const QString &key : i_mprCmp.getKeyIterator())
        if (QWidget *w = _get(key); w && w->parentWidget() == this)
            w->hide();
    return grid;
}

// Needs the grid from _resetGrid. Showing the widget undoes the hiding done there, and the entry
// in i_oPlaced_s opens it to _setVisible.
void AbPropertyInfoPanel::_place(QWidget *w, int row, int column, int span, Qt::Alignment align)
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    grid->addWidget(w, row, column, 1, span, align);
    i_oPlaced_s.insert(w);
    w->show();
}

void AbPropertyInfoPanel::_placeTitle(int row, const QString &key, int top, int left, int span)
{
    if (QWidget *title = _get(key)) {
        title->setContentsMargins(left, top, 0, 0);
        _place(title, row, 0, span, Qt::AlignLeft);
    }
}

// An empty or unknown key leaves its column free, which allows a row of a value alone. The top
// inset is applied to the label only, so a row without a label gets none.
void AbPropertyInfoPanel::_placeRow(int row, const QString &label, const QString &field,
                                   const QString &unit, int top, int labelLeft, int fieldLeft)
{
    if (QWidget *w = label.isEmpty() ? nullptr : _get(label)) {
        // A little room before the value column, so long captions do not touch their fields.
        w->setContentsMargins(labelLeft, top, 4, 0);
        _place(w, row, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Looked up before the field is placed, because the field spans two columns when there is no
    // unit.
    QWidget *u = unit.isEmpty() ? nullptr : _get(unit);
    if (QWidget *w = field.isEmpty() ? nullptr : _get(field)) {
        // Indented fields keep their distance from the labels' column.
        w->setMinimumWidth(fieldLeft > 1 ? 60 + fieldLeft : 60);
        _place(w, row, 1, u ? 1 : 2, Qt::Alignment());
    }
    if (u) {
        u->setContentsMargins(1, 0, 1, 0);
        _place(u, row, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void AbPropertyInfoPanel::_placeSpan(int row, const QString &key, int column, int span, int top,
                                     int left)
{
    if (QWidget *w = _get(key)) {
        w->setContentsMargins(left, top, 0, 0);
        _place(w, row, column, span, Qt::Alignment());
    }
}

// Measures the size hints of the labels, not the current column width. A minimum set earlier by
// alignValueColumns therefore does not feed back, and the column can become narrower again.
int AbPropertyInfoPanel::_labelColumnWidth() const
{
    const auto *grid = qobject_cast<const QGridLayout *>(layout());
    if (!grid)
        return 0;
    int widest = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        const QWidget *w = grid->itemAt(i)->widget();
        // Titles span the columns and take no part.
        if (column == 0 && columns == 1 && w && !w->isHidden())
            widest = std::max(widest, grid->itemAt(i)->sizeHint().width());
    }
    return widest;
}

// Gives the panels directly inside the holder one common label width, so that their values line
// up. Visible panels with labels of 80 and 120 and a hidden one with 200 all get 120: the hidden
// panel does not count but is still adjusted. Run it after layout and display, as both change
// which labels are visible.
void AbPropertyInfoPanel::alignValueColumns(QWidget &holder)
{
    const QList<AbPropertyInfoPanel *> panels =
        holder.findChildren<AbPropertyInfoPanel *>(Qt::FindDirectChildrenOnly);
    int widest = 0;
    for (const AbPropertyInfoPanel *panel : panels)
        if (!panel->isHidden())
            widest = std::max(widest, panel->_labelColumnWidth());
    for (AbPropertyInfoPanel *panel : panels)
        if (auto *grid = qobject_cast<QGridLayout *>(panel->layout()))
            grid->setColumnMinimumWidth(0, widest);
}

// Pass the first row after the last one used. This empty row takes the spare height, which keeps
// the rows above packed at the top.
void AbPropertyInfoPanel::_finishGrid(int row)
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    grid->setRowStretch(row, 1);
}

QWidget *AbPropertyInfoPanel::_get(const QString &key) const
{
    return qobject_cast<QWidget *>(i_mprCmp.getComponent(key));
}

void AbPropertyInfoPanel::_setText(const QString &key, const QString &text)
{
    if (auto *formatted = i_mprCmp.getComponentAs<gui::FormattedTextField>(key)) {
        // An empty text removes the value, so the field counts as empty just as after _clear.
        if (text.isEmpty())
            formatted->setValue(std::nullopt);
        else
            formatted->setText(text);
        return;
    }
    if (auto *field = i_mprCmp.getComponentAs<QLineEdit>(key)) {
        field->setText(text);
        // Puts the view back to the start; a long text would otherwise show its end.
        field->setCursorPosition(0);
        // A text longer than its field (a folder path) stays readable whole as the tip.
        field->setToolTip(text);
    }
}

void AbPropertyInfoPanel::_setLiteral(const QString &key, const char *literalKey)
{
    _setText(key, _literal(literalKey));
}

void AbPropertyInfoPanel::_setFlag(const QString &key, bool on)
{
    _setLiteral(key, on ? "v002" : "v003");
}

void AbPropertyInfoPanel::_setNumber(const QString &key, std::optional<double> value)
{
    if (auto *field = i_mprCmp.getComponentAs<gui::FormattedTextField>(key))
        field->setValue(value);
}

// Takes millimetres and passes them to setLength, leaving the unit to the field. No value blanks
// the field; an unknown key is ignored.
void AbPropertyInfoPanel::_setLength(const QString &key, std::optional<double> mm)
{
    auto *field = i_mprCmp.getComponentAs<gui::AbLengthTextField>(key);
    if (!field)
        return;
    if (mm)
        field->setLength(*mm);
    else
        field->setValue(std::nullopt);
}

// Widgets outside the current layout are skipped, so callers may name rows that the model does not
// offer.
void AbPropertyInfoPanel::_setVisible(const QStringList &keys, bool visible)
{
    for (const QString &key : keys)
        if (QWidget *w = _get(key); w && i_oPlaced_s.contains(w))
            w->setVisible(visible);
}

// Tests the explicit hidden flag instead of isVisible, so the answer is right even while the
// window itself is not on screen.
bool AbPropertyInfoPanel::isShown(const QString &key) const
{
    QWidget *w = _get(key);
    return w && i_oPlaced_s.contains(w) && !w->isHidden();
}

QString AbPropertyInfoPanel::getText(const QString &key) const
{
    auto *field = i_mprCmp.getComponentAs<QLineEdit>(key);
    return field ? field->text() : QString();
}

QString AbPropertyInfoPanel::_literal(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

QString AbPropertyInfoPanel::_literal(const QString &key)
{
    return foundation::LiteralLocalizer::getString(key);
}

// Without a property model every option reads as off, so the rows that depend on one are left out.
bool AbPropertyInfoPanel::_option(const char *modelKey) const
{
    return i_propModel && i_propModel->getBoolean(QString::fromLatin1(modelKey));
}

} // namespace kelp::conditions
