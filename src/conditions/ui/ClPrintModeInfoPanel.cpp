/*
 * Shows the print mode of a colour job, turning codes in the print document into names through the
 * printer's profile and its halftone groups. Which rows get a place in the grid is settled by the
 * model and its options at layout. Within those, the illumination and clear-ink rows are shown or
 * hidden at each display, depending on the print document and on whether the chosen colour set
 * holds a clear ink.
 */
#include "conditions/ui/ClPrintModeInfoPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"
#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/DeviceProfile.h"
#include "settings/HalftoneGroup.h"
#include "settings/PropAppValue.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/InkLiteral.h"

#include <QtWidgets/QLabel>

namespace kelp::conditions {

namespace {

// Holds the keys of the whole clear-ink block, heading included, so that it can be hidden in one
// go. A component added to that block in _layoutComponents needs its key here too, or it would
// stay visible for sets without clear ink.
const QStringList &clearRowKeys()
{
    static const QStringList keys = {
        QStringLiteral("lb___p024"),   QStringLiteral("lb___c407"),    QStringLiteral("xf609____"),
        QStringLiteral("lb___u071tcl"), QStringLiteral("lb___p022cl"), QStringLiteral("xf_____uvcl"),
        QStringLiteral("lb___p025"),   QStringLiteral("xf____uvt"),    QStringLiteral("lb___u071uvt"),
        QStringLiteral("lb___p023cl0"), QStringLiteral("xf____illcl0"), QStringLiteral("lb___p023cl1"),
        QStringLiteral("xf____illcl1")};
    return keys;
}

} // namespace

ClPrintModeInfoPanel::ClPrintModeInfoPanel(const QString &key, int printerNo,
                                           std::shared_ptr<const settings::AbPropModel> model)
    : AbPrintModeInfoPanel(key, printerNo, std::move(model))
{
    _buildPanel();
    // Fetched only after the build, so creation and layout must not use the controller;
    // _dispProperty checks it for null before use.
    i_ctlrProf = settings::ClProfileControlers::getInstance()._getControler(printerNo);
}

ClPrintModeInfoPanel::~ClPrintModeInfoPanel() = default;

// Makes the fields of every optional row, even those the model will not place, so that
// _dispProperty can write its texts without asking which rows were laid out.
void ClPrintModeInfoPanel::_createComponents()
{
    AbPrintModeInfoPanel::_createComponents();
    for (const char *label : {"lb___p001", "lb___p016", "lb___c184", "lb___p022", "lb___p023",
                              "lb___p024", "lb___c407", "lb___u071tcl", "lb___p022cl", "lb___p025",
                              "lb___u071uvt", "lb___p023cl0", "lb___p023cl1", "lb___c210",
                              "lb___p018", "lb___p007"})
        _createLabel(QString::fromLatin1(label));
    for (const char *field : {"xf____spc", "xf_____uv", "xf____ill", "xf_____uvcl", "xf____illcl0",
                              "xf____illcl1", "xf____hlf", "xf____smo", "xf____fst"})
        _createText(QString::fromLatin1(field));
    _createNumber(QStringLiteral("xf____pas"), 0);
    _createNumber(QStringLiteral("xf609____"), 0);
    _createNumber(QStringLiteral("xf____uvt"), 0);
}

void ClPrintModeInfoPanel::_layoutComponents()
{
    _resetGrid();
    // The clear-illumination labels name their pass, after the text their key gives them.
    for (int pass = 0; pass < 2; ++pass) {
        auto *label = qobject_cast<QLabel *>(_get(QStringLiteral("lb___p023cl%1").arg(pass)));
        // The property marks a label that already has its number, so another layout does not
        // append it twice. Pass 0 gets " 1" and pass 1 gets " 2".
        if (label && !label->property("kelpPassAppended").toBool()) {
            label->setText(label->text() + QLatin1Char(' ') + QString::number(pass + 1));
            label->setProperty("kelpPassAppended", true);
        }
    }
    int row = 0;
    // The row number is captured by reference, so each call takes the next row and a skipped call
    // leaves no gap. A null field or unit becomes an empty key, which leaves that cell out.
    const auto place = [this, &row](const char *label, const char *field, const char *unit,
                                    int left) {
        _placeRow(row++, QString::fromLatin1(label), field ? QString::fromLatin1(field) : QString(),
                  unit ? QString::fromLatin1(unit) : QString(), 1, left);
    };
    place("lb___p001", "xf____pas", nullptr, 1);
    const bool replaceable = i_propModel && i_propModel->isColorReplaceable();
    if (replaceable)
        place("lb___p016", "xf____spc", nullptr, 1);
    // Both conditions are needed for the colour and the clear-ink UV rows; otherwise the halftone
    // row follows directly.
    if (replaceable && _option("O_UvIrradiation")) {
        _placeTitle(row++, QStringLiteral("lb___c184"), 1, 1);
        place("lb___p022", "xf_____uv", nullptr, 15);
        place("lb___p023", "xf____ill", nullptr, 15);
        _placeTitle(row++, QStringLiteral("lb___p024"), 1, 1);
        place("lb___c407", "xf609____", "lb___u071tcl", 15);
        place("lb___p022cl", "xf_____uvcl", nullptr, 15);
        place("lb___p025", "xf____uvt", "lb___u071uvt", 15);
        place("lb___p023cl0", "xf____illcl0", nullptr, 15);
        place("lb___p023cl1", "xf____illcl1", nullptr, 15);
    }
    place("lb___c210", "xf____hlf", nullptr, 1);
    if (replaceable
        && settings::PropAppValue::getInstance().getBoolean(
            QStringLiteral("EnableGradationInterpolation")))
        place("lb___p018", "xf____smo", nullptr, 1);
    // The common rows carry on from this row number and return the next free one, which
    // _finishGrid needs as the last row.
    row = _layoutCommonRows(row, false, _option("O_FastPrint"), {});
    _finishGrid(row);
}

// Looks up the special colour set by the code in the print document and checks its inks for a
// clear one. A missing profile or print document, or a code that no set has, gives false. An ink
// without a code is tested as code 0.
bool ClPrintModeInfoPanel::_IsContainClear() const
{
    const std::shared_ptr<const settings::DeviceProfile> profile = _getProfileInfo();
    if (!profile || !i_prmPrint)
        return false;
    for (const settings::SpecialInksetItem &set : profile->getSpecialInksets()) {
        if (set.getCode() != i_prmPrint->querySpecialColorset())
            continue;
        for (const settings::InkItem &ink : set.getInks())
            if (foundation::InkLiteral::isClearInk(ink.getCode().value_or(0)))
                return true;
        // The first set with the matching code decides; later ones are not searched.
        return false;
    }
    return false;
}

// Relies on i_prmPrint being set, as it is dereferenced without a check. The profile and the
// controller may be missing, in which case the names that depend on them are not written here.
void ClPrintModeInfoPanel::_dispProperty()
{
    AbPrintModeInfoPanel::_dispProperty();
    const jobmodel::XmlPrint &print = *i_prmPrint;
    const std::shared_ptr<const settings::DeviceProfile> profile = _getProfileInfo();
    _setNumber(QStringLiteral("xf____pas"), print.queryPass());
    if (profile) {
        // This literal stands when no set of the profile has the code in the print document.
        QString name = _literal("v038");
        for (const settings::SpecialInksetItem &set : profile->getSpecialInksets())
            if (set.getCode() == print.querySpecialColorset()) {
                name = set.getName();
                break;
            }
        _setText(QStringLiteral("xf____spc"), name);
        if (i_ctlrProf) {
            // The name takes three steps: the profile gives the group code, the controller finds
            // the group, and the group translates the halftone value.
            if (const auto group = i_ctlrProf->getHalftoneGroup(
                    profile->getInteger(QStringLiteral("HalfToneGroupCode"))))
                _setText(QStringLiteral("xf____hlf"), group->getHalftoneName(print.queryHalftone()));
        }
    }
    // A value of 0 shows the illumination row and -1 hides it. Any other value changes neither the
    // text nor the visibility, so both stay as they were.
    const int colorUv = print.queryColorUvIrradiation();
    if (colorUv == 0) {
        _setLiteral(QStringLiteral("xf_____uv"), "v041");
        _setVisible({QStringLiteral("lb___p023"), QStringLiteral("xf____ill")}, true);
    } else if (colorUv == -1) {
        _setLiteral(QStringLiteral("xf_____uv"), "v016");
        _setVisible({QStringLiteral("lb___p023"), QStringLiteral("xf____ill")}, false);
    }
    // Here -1 has its own literal; other values are translated for the model, and one without a
    // translation leaves the field's text alone.
    const int colorIll = print.queryColorUvIllumination();
    if (colorIll == -1)
        _setLiteral(QStringLiteral("xf____ill"), "v016");
    else if (const std::optional<QString> text =
                 InfoPanelText::illumination(i_propModel.get(), colorIll))
        _setText(QStringLiteral("xf____ill"), *text);

    if (!_IsContainClear()) {
        _setVisible(clearRowKeys(), false);
    } else {
        // An earlier display may have hidden these rows, so they are shown again explicitly. The
        // times row and the two illumination rows are left out because they depend on the values
        // read below.
        _setVisible({QStringLiteral("lb___p024"), QStringLiteral("lb___c407"),
                     QStringLiteral("xf609____"), QStringLiteral("lb___u071tcl"),
                     QStringLiteral("lb___p022cl"), QStringLiteral("xf_____uvcl")},
                    true);
        _setNumber(QStringLiteral("xf609____"), print.queryClearPrintTimes());
        const int clearUv = print.queryClearUvIrradiation();
        const QStringList timesRow = {QStringLiteral("lb___p025"), QStringLiteral("xf____uvt"),
                                      QStringLiteral("lb___u071uvt")};
        // Only 1 shows the times row; 0 and -1 hide it and differ just in their literal. Any other
        // value leaves the field and the row untouched.
        if (clearUv == 1) {
            _setLiteral(QStringLiteral("xf_____uvcl"), "v042");
            _setNumber(QStringLiteral("xf____uvt"), print.queryClearUvTimes());
            _setVisible(timesRow, true);
        } else if (clearUv == 0 || clearUv == -1) {
            _setLiteral(QStringLiteral("xf_____uvcl"), clearUv == 0 ? "v041" : "v016");
            _setVisible(timesRow, false);
        }
        const std::optional<QList<int>> ills = print.queryClearUvIllumination();
        for (int pass = 0; pass < 2; ++pass) {
            const QString label = QStringLiteral("lb___p023cl%1").arg(pass);
            const QString field = QStringLiteral("xf____illcl%1").arg(pass);
            // With one UV pass only the first row appears, with two or more both do; -1 for the
            // clear irradiation hides both whatever the number of passes.
            const bool shown = pass < print.queryClearUvTimes() && clearUv != -1;
            _setVisible({label, field}, shown);
            if (!shown)
                continue;
            // A list shorter than the passes leaves the row empty rather than reading past it.
            if (!ills || pass >= ills->size()) {
                _setText(field, QString());
            } else if (ills->at(pass) == -1) {
                _setLiteral(field, "v016");
            } else if (const std::optional<QString> text =
                           InfoPanelText::illumination(i_propModel.get(), ills->at(pass))) {
                _setText(field, *text);
            }
        }
    }
    _setFlag(QStringLiteral("xf____smo"), print.querySmoothGradation());
    _setFlag(QStringLiteral("xf____fst"), print.queryFastPrint());
}

} // namespace kelp::conditions
