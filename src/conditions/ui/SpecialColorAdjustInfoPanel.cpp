/*
 * Shows the special-ink settings of a print and an edit document, with rows that follow the ink
 * set. Setting the print document resolves the set's codes against the printer's loaded inks and
 * rebuilds the per-ink rows. Displaying then hides or shows whole groups of rows and writes the
 * values into them. Two parallel lists, the set's own codes and the resolved ones, tie the steps
 * together: row keys are derived from them and from the ink's position. The print document must
 * therefore be set before forceDisp, or the fields belong to an earlier set.
 */
#include "conditions/ui/SpecialColorAdjustInfoPanel.h"

#include "conditions/InfoPanelText.h"

#include "gui/ui/LabelFactory.h"
#include "gui/ui/NumberTextField.h"

#include "jobmodel/JobInkNames.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/InkItem.h"
#include "settings/InkStat.h"
#include "settings/PrnStatControlers.h"

#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::conditions {

namespace {

// These codes give way to the ink loaded at the same index in _getInks; other codes are kept as
// they are.
bool isPlaceholderCode(int code)
{
    return code == 131 || code == 133 || code == 134;
}

// The rows hidden when the set holds clear inks only.
const QStringList &specialRowKeys()
{
    static const QStringList keys = {
        QStringLiteral("lb___p601"), QStringLiteral("xf___p601"), QStringLiteral("lb___p602"),
        QStringLiteral("pl____mik"), QStringLiteral("lb___p606"), QStringLiteral("xf___p606"),
        QStringLiteral("lb_clu111"), QStringLiteral("lb___p607"), QStringLiteral("xf___p607"),
        QStringLiteral("lb___p621"), QStringLiteral("xf___p621"), QStringLiteral("lb___e620"),
        QStringLiteral("xf___e620"), QStringLiteral("lb___p613"), QStringLiteral("xf___p613"),
        QStringLiteral("lb___p608"), QStringLiteral("xf___p608"), QStringLiteral("lb___p609"),
        QStringLiteral("xf___p609"), QStringLiteral("lb___p612"), QStringLiteral("pl____ink")};
    return keys;
}

// The rows shown only when the set holds a clear ink. The per-ink clear rows sit inside pl____inkc
// and so appear and vanish with it.
const QStringList &clearRowKeysOfSpecial()
{
    static const QStringList keys = {QStringLiteral("lb___p618"), QStringLiteral("xf___p618"),
                                     QStringLiteral("lb___p619"), QStringLiteral("xf___p619"),
                                     QStringLiteral("lb___p612c"), QStringLiteral("pl____inkc")};
    return keys;
}

// Element `index` of a stored array; nullopt when the array is absent, shorter or holds none.
std::optional<int> specialElement(const std::optional<QList<std::optional<int>>> &values,
                                  int index)
{
    // An index equal to the size is already outside: with two stored values, index 2 gives nullopt
    // and an empty field.
    if (!values || index < 0 || index >= values->size())
        return std::nullopt;
    return values->at(index);
}

} // namespace

SpecialColorAdjustInfoPanel::SpecialColorAdjustInfoPanel(
    const QString &key, int printerNo, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model)), i_nmPrn(printerNo)
{
    _buildPanel();
}

SpecialColorAdjustInfoPanel::~SpecialColorAdjustInfoPanel() = default;

int SpecialColorAdjustInfoPanel::_ValueToPer(int value)
{
    return InfoPanelText::valueToPercent(value);
}

// The code is padded to at least three digits and followed by the position, so prefix "lb_mi",
// code 9 and position 0 give "lb_mii0090". The position keeps the keys apart when the same ink
// occurs twice in a set.
QString SpecialColorAdjustInfoPanel::_getInkLabelName(const char *prefix, int code, int position)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}i{1,number,###000}{2}"),
                                                 {QString::fromLatin1(prefix), code,
                                                  QString::number(position)});
}

// Built from the position alone, so _dispProperty can find a field without knowing which ink was
// resolved for it: "xf___p602" at position 1 is "xf___p6021".
QString SpecialColorAdjustInfoPanel::_getInkSpinnerName(const char *prefix, int position)
{
    return QString::fromLatin1(prefix) + QString::number(position);
}

QString SpecialColorAdjustInfoPanel::_getUnitLabelName(const char *prefix, int position)
{
    return QString::fromLatin1(prefix) + QString::number(position);
}

void SpecialColorAdjustInfoPanel::_createComponents()
{
    for (const char *label : {"lb___p601", "lb___p602", "lb___p606", "lb_clu111", "lb___p607",
                              "lb___p621", "lb___e620", "lb___p613", "lb___p608", "lb___p609",
                              "lb___p612", "lb___p618", "lb___p619", "lb___p612c", "lb___p617"})
        _createLabel(QString::fromLatin1(label));
    for (const char *field : {"xf___p601", "xf___p621", "xf___e620", "xf___p613", "xf___p608",
                              "xf___p609", "xf___p618", "xf___p619", "xf____adj"})
        _createText(QString::fromLatin1(field));
    _createNumber(QStringLiteral("xf___p606"), 0);
    _createNumber(QStringLiteral("xf___p607"), 0);
    // Containers for the per-ink rows. They start empty, and _setupInkPanel looks them up by these
    // names and fills them. Only the label and number columns stretch, which leaves the unit
    // column at its own width.
    for (const char *sub : {"pl____mik", "pl____ink", "pl____inkc"}) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(sub));
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(1);
        grid->setVerticalSpacing(1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        i_mprCmp.addComponent(panel);
    }
}

void SpecialColorAdjustInfoPanel::_layoutComponents()
{
    _resetGrid();
    int row = 0;
    // Captures row by reference, so a row that is left out leaves no gap. When neither kind of
    // composition is available, lb___p617 lands in row 5, directly after lb___p607 in row 4.
    const auto place = [this, &row](const char *label, const char *field, const char *unit,
                                    int top, int left) {
        _placeRow(row++, QString::fromLatin1(label), QString::fromLatin1(field),
                  unit ? QString::fromLatin1(unit) : QString(), top, left);
    };
    place("lb___p601", "xf___p601", nullptr, 1, 1);
    _placeSpan(row++, QStringLiteral("lb___p602"), 0, 3, 1, 15);
    _placeSpan(row++, QStringLiteral("pl____mik"), 0, 3, 0, 0);
    place("lb___p606", "xf___p606", "lb_clu111", 1, 15);
    place("lb___p607", "xf___p607", nullptr, 1, 15);
    // Without a model both answers are false, and the composition rows are not placed.
    const bool simultaneous = i_propModel && i_propModel->isSimultaneouslyCompositionable();
    const bool layered = i_propModel && i_propModel->isLayeredCompositionable();
    if (simultaneous)
        place("lb___p621", "xf___p621", nullptr, 5, 1);
    // Layered composition alone brings in these rows but not the overprint row above, which needs
    // simultaneous composition.
    if (simultaneous || layered) {
        place("lb___e620", "xf___e620", nullptr, 5, 1);
        if (_option("F_AutoSpecialColorCompositionQuality"))
            place("lb___p613", "xf___p613", nullptr, 1, 1);
        place("lb___p608", "xf___p608", nullptr, 5, 1);
        place("lb___p609", "xf___p609", nullptr, 1, 15);
        _placeSpan(row++, QStringLiteral("lb___p612"), 0, 3, 1, 15);
        _placeSpan(row++, QStringLiteral("pl____ink"), 0, 3, 0, 0);
        place("lb___p618", "xf___p618", nullptr, 5, 1);
        place("lb___p619", "xf___p619", nullptr, 1, 15);
        _placeSpan(row++, QStringLiteral("lb___p612c"), 0, 3, 1, 15);
        _placeSpan(row++, QStringLiteral("pl____inkc"), 0, 3, 0, 0);
    }
    place("lb___p617", "xf____adj", nullptr, 5, 1);
    _finishGrid(row);
}

QList<int> SpecialColorAdjustInfoPanel::_setCodes() const
{
    QList<int> codes;
    // An ink without a code is entered as 0 instead of being skipped, so that an index in this
    // list remains the ink's position in the set. No document gives an empty list.
    if (i_prmPrint)
        for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
            codes << ink.getCode().value_or(0);
    return codes;
}

std::optional<QList<int>> SpecialColorAdjustInfoPanel::_geSpInks() const
{
    settings::AbPrnStatControler *status =
        settings::PrnStatControlers::getInstance().getControler(i_nmPrn);
    // A missing controller and a missing status both end in nullopt, which _getInks treats as
    // nothing to substitute.
    const std::shared_ptr<const settings::AbPrnStat> now = status ? status->getStatus() : nullptr;
    if (!now)
        return std::nullopt;
    QList<int> inks;
    for (int slot = 0; slot < status->getInkSlotCount(); ++slot) {
        const int color = now->getInkStat(slot).getInkColor();
        // Slots outside the range are dropped and the rest close up: slots holding 1, 20, 2 and 35
        // give 20 and 35, so an index here is not a slot number.
        if (color >= 9 && color <= 128)
            inks << color;
    }
    return inks;
}

QList<int> SpecialColorAdjustInfoPanel::_getInks()
{
    const QList<int> set = _setCodes();
    // An empty set has nothing to resolve, so the printer is not asked.
    const std::optional<QList<int>> loaded = set.isEmpty() ? std::nullopt : _geSpInks();
    QList<int> codes;
    // Matching goes by position in the set, not by counting placeholders. A set of 131, 40, 133
    // with 20 and 35 loaded becomes 20, 40, 133: the 40 is no placeholder, and position 2 has no
    // loaded ink. The result always has one code per set entry.
    for (int i = 0; i < set.size(); ++i)
        codes << (isPlaceholderCode(set[i]) && loaded && i < loaded->size() ? loaded->at(i)
                                                                            : set[i]);
    return codes;
}

void SpecialColorAdjustInfoPanel::forceSetProperty(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
    // The loaded inks are read at this moment, so a later ink change in the printer reaches the
    // rows only when a print document is set again.
    if (print)
        _setupInkPanel();
}

void SpecialColorAdjustInfoPanel::_setupInkPanel()
{
    // The rows of the set shown before go, from the registry and their sub-panels.
    for (int i = 0; i < i_cdInk_a.size(); ++i) {
        // The label keys contain the old resolved codes, so this must run before i_cdInk_a is
        // replaced. All six keys are tried for each ink; a clear ink has no maximum-density row,
        // and those lookups find nothing.
        const QStringList keys = {_getInkLabelName("lb_mi", i_cdInk_a[i], i),
                                  _getInkSpinnerName("xf___p602", i),
                                  _getUnitLabelName("lb_mdu111", i),
                                  _getInkLabelName("lb__i", i_cdInk_a[i], i),
                                  _getInkSpinnerName("xf___p612", i),
                                  _getUnitLabelName("lb_deu111", i)};
        for (const QString &key : keys) {
            if (QWidget *w = _get(key)) {
                // The widget is destroyed only later, from the event loop, while the new rows are
                // created within this same call and may reuse its key. Taking it out of the
                // registry first keeps lookups off the outgoing widget, and hiding it keeps it
                // from showing meanwhile.
                i_mprCmp.removeComponent(w);
                w->hide();
                w->deleteLater();
            }
        }
    }
    // Both lists are refreshed together and have equal length, which the shared index in the loop
    // below depends on.
    i_cdInk_a = _getInks();
    i_cdSet_a = _setCodes();
    QWidget *max = _get(QStringLiteral("pl____mik"));
    QWidget *density = _get(QStringLiteral("pl____ink"));
    QWidget *clear = _get(QStringLiteral("pl____inkc"));
    // Each ink by the name its ink set gives it ("White" for the set's 131); an ink the printer
    // reports loaded in its place by that ink's own name.
    const settings::InkNames names =
        i_prmPrint ? jobmodel::jobInkNames(*i_prmPrint) : settings::InkNames();
    const auto addRow = [this, &names](QWidget *panel, int code, const QString &labelKey,
                                       const QString &fieldKey, const QString &unitKey) {
        auto *grid = qobject_cast<QGridLayout *>(panel->layout());
        // A Qt grid does not reduce its row count when widgets leave, so rows of a rebuilt set go
        // below the vacated ones.
        const int row = grid->rowCount();
        QLabel *label = gui::LabelFactory::getInstance()->create(labelKey);
        label->setParent(panel);
        label->setText(names.nameOf(code));
        label->setContentsMargins(30, 0, 0, 0);
        i_mprCmp.addComponent(label);
        auto *field = new gui::NumberTextField(0, 0, panel);
        field->setObjectName(fieldKey);
        field->setReadOnly(true);
        // The bounds are wide enough to put no practical limit on the number shown.
        field->setLowerBound(-1e300);
        field->setUpperBound(1e300);
        i_mprCmp.addComponent(field);
        QLabel *unit = gui::LabelFactory::getInstance()->create(unitKey);
        unit->setParent(panel);
        // Only the unit takes its text from localization; the ink label was given its name above.
        foundation::ComponentLocalizer::getInstance().localizeFromComponent(unit);
        i_mprCmp.addComponent(unit);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(unit, row, 2);
    };
    for (int i = 0; i < i_cdSet_a.size(); ++i) {
        const int code = i_cdInk_a[i];
        // The set's own code decides, not the resolved one, so a substituted ink stays in the
        // group of the entry it replaces. _dispProperty makes the same test and must stay in step,
        // because only non-clear inks have a maximum-density field.
        if (foundation::InkLiteral::isClearInk(i_cdSet_a[i])) {
            addRow(clear, code, _getInkLabelName("lb__i", code, i),
                   _getInkSpinnerName("xf___p612", i), _getUnitLabelName("lb_deu111", i));
        } else {
            addRow(max, code, _getInkLabelName("lb_mi", code, i),
                   _getInkSpinnerName("xf___p602", i), _getUnitLabelName("lb_mdu111", i));
            addRow(density, code, _getInkLabelName("lb__i", code, i),
                   _getInkSpinnerName("xf___p612", i), _getUnitLabelName("lb_deu111", i));
        }
    }
}

bool SpecialColorAdjustInfoPanel::_IsOnlyClear() const
{
    const QList<int> set = _setCodes();
    // all_of is true for an empty list, so the explicit test keeps a set without inks from
    // counting as clear only and hiding the special rows.
    return !set.isEmpty() &&
           std::all_of(set.begin(), set.end(), foundation::InkLiteral::isClearInk);
}

bool SpecialColorAdjustInfoPanel::_IsContainClear() const
{
    const QList<int> set = _setCodes();
    return std::any_of(set.begin(), set.end(), foundation::InkLiteral::isClearInk);
}

void SpecialColorAdjustInfoPanel::forceDisp()
{
    // Guards the print document that _dispProperty dereferences; the edit document is tested
    // there.
    if (!i_prmPrint)
        _clear();
    else
        _dispProperty();
}

void SpecialColorAdjustInfoPanel::_dispProperty()
{
    // Both documents come together from every caller; without the edit parameters there is
    // nothing to show.
    if (!i_prmEdit) {
        _clear();
        return;
    }
    const jobmodel::XmlEdit &edit = *i_prmEdit;
    const jobmodel::XmlPrint &print = *i_prmPrint;
    const bool onlyClear = _IsOnlyClear();
    // Set on each display, because the previous document may have hidden these rows.
    _setVisible(specialRowKeys(), !onlyClear);
    if (!onlyClear) {
        _setFlag(QStringLiteral("xf___p601"), edit.getSpecialInkEmphasis().value_or(false));
        const std::optional<int> cmyk = edit.getSpecialInkEmphasisCmykPoint();
        // This limit is converted to percent, while the RGB limit below is shown as stored. For
        // either one, an absent value empties the field.
        _setNumber(QStringLiteral("xf___p606"),
                   cmyk ? std::optional<double>(_ValueToPer(*cmyk)) : std::nullopt);
        const std::optional<int> rgb = edit.getSpecialInkEmphasisRgbPoint();
        _setNumber(QStringLiteral("xf___p607"),
                   rgb ? std::optional<double>(*rgb) : std::nullopt);
        _setFlag(QStringLiteral("xf___p621"), print.querySpecialColorOverPrint());
        switch (print.querySpecialColorCompositionOrder()) {
        case 0: _setLiteral(QStringLiteral("xf___e620"), "p610"); break;
        case 1: _setLiteral(QStringLiteral("xf___e620"), "p611"); break;
        default: break;
        }
        switch (print.querySpecialColorCompositionQuality()) {
        case 0: _setLiteral(QStringLiteral("xf___p613"), "p614"); break;
        case 1: _setLiteral(QStringLiteral("xf___p613"), "p615"); break;
        case 2: _setLiteral(QStringLiteral("xf___p613"), "p616"); break;
        default: break;
        }
        _setFlag(QStringLiteral("xf___p608"), edit.getSpecialColorComposition().value_or(false));
        switch (edit.getSpecialColorCompositionArea().value_or(-1)) {
        case 1: _setLiteral(QStringLiteral("xf___p609"), "e612"); break;
        case 2: _setLiteral(QStringLiteral("xf___p609"), "e613"); break;
        default: break;
        }
    }
    const bool clear = _IsContainClear();
    _setVisible(clearRowKeysOfSpecial(), clear);
    if (clear) {
        _setFlag(QStringLiteral("xf___p618"), edit.getClearComposition().value_or(false));
        switch (edit.getClearCompositionArea().value_or(-1)) {
        case 1: _setLiteral(QStringLiteral("xf___p619"), "e612"); break;
        case 2: _setLiteral(QStringLiteral("xf___p619"), "e613"); break;
        default: break;
        }
    }
    // Per ink position; an array shorter than the set leaves the missing rows empty.
    const auto percent = [](std::optional<int> value) {
        return value ? std::optional<double>(_ValueToPer(*value)) : std::nullopt;
    };
    const auto maxDensity = edit.getSpecialInkEmphasisMaxDensity();
    const auto density = edit.getSpecialColorCompositionDensity();
    // Counts the non-clear inks only, because the maximum densities are stored without entries for
    // clear inks, while the composition densities have one per set position. For special, clear,
    // special the maximum densities read are 0 and 1, and the composition densities 0, 1 and 2.
    int k = 0;
    for (int i = 0; i < i_cdSet_a.size(); ++i) {
        // k advances even when the element is absent, so one missing value does not shift those
        // after it.
        if (!foundation::InkLiteral::isClearInk(i_cdSet_a[i]))
            _setNumber(_getInkSpinnerName("xf___p602", i), percent(specialElement(maxDensity, k++)));
        _setNumber(_getInkSpinnerName("xf___p612", i), percent(specialElement(density, i)));
    }
    _setText(QStringLiteral("xf____adj"), edit.getSpecialColorAdjustFile());
    // Showing or hiding rows can change the size the panel needs, and this tells the parent's
    // layout to ask again.
    updateGeometry();
}

} // namespace kelp::conditions
