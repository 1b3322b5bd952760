/*
 * Shows the image-edit settings of a job as read-only rows. One table ties each field key to its
 * label, kind and unit; _createComponents builds the components from it, and _placeItem looks the
 * entry up again when a row group is laid out. The row groups share i_idxRow and add rows from
 * wherever it stands, so the order in which a subclass calls them is the order on screen.
 * forceDisp then fills the fields from i_prmEdit, or empties them when it is null; a field that
 * was not placed is filled too but stays hidden.
 */
#include "conditions/ui/AbImageEditInfoPanel.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"

#include "settings/AbPropModel.h"

#include "foundation/values/DimDouble.h"
#include "foundation/lang/JavaMessageFormat.h"

#include <QtWidgets/QGridLayout>

namespace kelp::conditions {

namespace {

// The kind picks the widget in _createComponents: Number0 and Number2 are number fields with no
// and with two decimals, Length is a field set in millimetres.
enum class ImageFieldKind { Text, Number0, Number2, Length };

// The strings are component keys, not display text. The field key also serves as the name of the
// whole row in the layout code.
struct ImageItem {
    const char *sLabel;
    const char *sField;
    ImageFieldKind oKind;
    const char *sUnit; // null: none; a length field's unit names the length unit
};

// The order here is the order of creation; the place on screen comes from the layout groups. Field
// keys must stay unique, because imageItem returns the first match. A key changed here has to
// change in the layout groups and in _dispProperty too, since both repeat it as a plain string.
const ImageItem IMAGE_ITEMS[] = {
    {"lb___u110", "xf____scl", ImageFieldKind::Text, nullptr},
    {"lb___c817", "xf_s__scs", ImageFieldKind::Number2, "xf_s_u111"},
    {"lb___c818", "xf_f__scs", ImageFieldKind::Number2, "xf_f_u111"},
    {"lb___e020", "xf____rta", ImageFieldKind::Text, nullptr},
    {"lb___e030", "xf____mir", ImageFieldKind::Text, nullptr},
    {"lb___e060", "xf____rvs", ImageFieldKind::Text, nullptr},
    {"lb___e220", "xf____ctr", ImageFieldKind::Text, nullptr},
    {"lb___e131", "xf____cut", ImageFieldKind::Text, nullptr},
    {"lb___e050", "xf____cpy", ImageFieldKind::Number0, "lb___u081"},
    {"lb___c837", "xf____cps", ImageFieldKind::Length, "lb____cps"},
    {"lb___c838", "xf____cpf", ImageFieldKind::Length, "lb____cpf"},
    {"lb_t_e111", "xf____tmt", ImageFieldKind::Length, "lb____tmt"},
    {"lb_t_e112", "xf____tmb", ImageFieldKind::Length, "lb____tmb"},
    {"lb_t_e113", "xf____tml", ImageFieldKind::Length, "lb____tml"},
    {"lb_t_e114", "xf____tmr", ImageFieldKind::Length, "lb____tmr"},
    {"lb___e300", "xf____pnl", ImageFieldKind::Text, nullptr},
    {"lb___c825", "xf____pof", ImageFieldKind::Text, nullptr},
    {"lb___c831", "xf____psz", ImageFieldKind::Text, nullptr},
    {"lb_l_c817", "xf____pls", ImageFieldKind::Length, "lb____pls"},
    {"lb_l_c818", "xf____plf", ImageFieldKind::Length, "lb____plf"},
    {"lb_n_c817", "xf____pns", ImageFieldKind::Number0, "lb_psu091"},
    {"lb_n_c818", "xf____pnf", ImageFieldKind::Number0, "lb_pfu091"},
    {"lb___e341", "xf____stt", ImageFieldKind::Number0, "lb_stu091"},
    {"lb_scc819", "xf____ssc", ImageFieldKind::Number0, "lb_ssu091"},
    {"lb_smc837", "xf____ssm", ImageFieldKind::Length, "lb____ssm"},
    {"lb_fmc838", "xf____sfm", ImageFieldKind::Length, "lb____sfm"},
    {"lb___e343", "xf____srl", ImageFieldKind::Text, nullptr},
    {"lb___e400", "xf____til", ImageFieldKind::Text, nullptr},
    {"lb___c819", "xf____tds", ImageFieldKind::Number0, "lb_tsu091"},
    {"lb___c820", "xf____tdf", ImageFieldKind::Number0, "lb_tfu091"},
    {"lb___e480", "xf____tfl", ImageFieldKind::Text, nullptr},
    {"lb___e641", "xf____adi", ImageFieldKind::Text, nullptr},
};

// Compares the text of the keys, not the pointers, since callers pass their own literals. A key
// that is not in the table gives null.
const ImageItem *imageItem(const char *field)
{
    for (const ImageItem &item : IMAGE_ITEMS)
        if (qstrcmp(item.sField, field) == 0)
            return &item;
    return nullptr;
}

// Widens an optional count for _setNumber without losing the empty case: 3 becomes 3.0, while no
// value stays no value and leaves the field blank instead of showing 0.
std::optional<double> imageNumber(std::optional<int> value)
{
    return value ? std::optional<double>(*value) : std::nullopt;
}

} // namespace

AbImageEditInfoPanel::AbImageEditInfoPanel(const QString &key,
                                           std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
}

AbImageEditInfoPanel::~AbImageEditInfoPanel() = default;

// The property setters only store a pointer, so new parameters appear with the next forceDisp and
// must still be alive then. i_prmEdit alone decides between clearing and filling; i_prmArea may be
// null.
void AbImageEditInfoPanel::forceDisp()
{
    if (!i_prmEdit)
        _clear();
    else
        _dispProperty();
}

void AbImageEditInfoPanel::_createComponents()
{
    // Every item is created whatever the model offers, so _dispProperty can set any field without
    // asking which rows were placed.
    for (const ImageItem &item : IMAGE_ITEMS) {
        _createLabel(QString::fromLatin1(item.sLabel));
        const QString field = QString::fromLatin1(item.sField);
        switch (item.oKind) {
        case ImageFieldKind::Text: _createText(field); break;
        case ImageFieldKind::Number0: _createNumber(field, 0); break;
        case ImageFieldKind::Number2: _createNumber(field, 2); break;
        case ImageFieldKind::Length: _createLength(field); break;
        }
        if (!item.sUnit)
            continue;
        // The unit of a length names the length unit and so needs the special label; the unit of a
        // number is a plain caption.
        if (item.oKind == ImageFieldKind::Length)
            _createLengthUnit(QString::fromLatin1(item.sUnit));
        else
            _createLabel(QString::fromLatin1(item.sUnit));
    }
    // The trimming title belongs to no field, so it is not in the table and is created on its own.
    _createLabel(QStringLiteral("lb___e110"));
}

// Puts one item on the next grid row. An unknown key returns before i_idxRow moves, so it leaves
// no empty row behind.
void AbImageEditInfoPanel::_placeItem(const char *field, int top, int labelLeft, int fieldLeft)
{
    const ImageItem *item = imageItem(field);
    if (!item)
        return;
    // A null unit becomes an empty key, which makes _placeRow stretch the field over the unit's
    // column.
    _placeRow(i_idxRow++, QString::fromLatin1(item->sLabel), QString::fromLatin1(item->sField),
              item->sUnit ? QString::fromLatin1(item->sUnit) : QString(), top, labelLeft,
              fieldLeft);
}

void AbImageEditInfoPanel::_layoutScaling()
{
    // A label inset of 15 marks a row as subordinate, here the two ratios below the scaling flag.
    // In the other groups a top of 3 sets the first row apart from the group above.
    _placeItem("xf____scl", 1, 1, 1);
    _placeItem("xf_s__scs", 1, 15, 1);
    _placeItem("xf_f__scs", 1, 15, 1);
}

void AbImageEditInfoPanel::_layoutRotation()
{
    _placeItem("xf____rta", 3, 1, 1);
    _placeItem("xf____mir", 3, 1, 1);
}

void AbImageEditInfoPanel::_layoutCentering()
{
    // The same condition guards the centring field in _dispProperty; the two have to change
    // together.
    if (i_propModel && i_propModel->isVertical())
        _placeItem("xf____ctr", 3, 1, 1);
}

void AbImageEditInfoPanel::_layoutCutline()
{
    if (_option("F_Border"))
        _placeItem("xf____cut", 3, 1, 1);
}

void AbImageEditInfoPanel::_layoutReverse()
{
    _placeItem("xf____rvs", 3, 1, 1);
}

void AbImageEditInfoPanel::_layoutCopies()
{
    _placeItem("xf____cpy", 3, 1, 1);
    _placeItem("xf____cps", 1, 15, 15);
    _placeItem("xf____cpf", 1, 15, 15);
}

void AbImageEditInfoPanel::_layoutTrimming()
{
    _placeTitle(i_idxRow++, QStringLiteral("lb___e110"), 3, 1);
    for (const char *field : {"xf____tmt", "xf____tmb", "xf____tml", "xf____tmr"})
        _placeItem(field, 1, 15, 15);
}

void AbImageEditInfoPanel::_layoutPaneling()
{
    // Returning here leaves i_idxRow as it was, so the next group moves up without a gap.
    if (!_option("F_Paneling"))
        return;
    _placeItem("xf____pnl", 3, 1, 1);
    _placeItem("xf____pof", 1, 15, 15);
    _placeItem("xf____psz", 1, 15, 15);
    // The field inset becomes extra width in _placeRow: 30 gives a minimum of 90, against 75 for
    // the rows inset by 15.
    for (const char *field : {"xf____pls", "xf____plf", "xf____pns", "xf____pnf"})
        _placeItem(field, 1, 30, 30);
}

void AbImageEditInfoPanel::_layoutSeals()
{
    // Seals need both the paneling option and a vertical model; if either is missing, or there is
    // no model, no row is used.
    if (!_option("F_Paneling") || !(i_propModel && i_propModel->isVertical()))
        return;
    for (const char *field : {"xf____stt", "xf____ssc", "xf____ssm", "xf____sfm", "xf____srl"})
        _placeItem(field, 1, 15, 30);
}

void AbImageEditInfoPanel::_layoutTiling()
{
    if (!_option("F_Tiling"))
        return;
    _placeItem("xf____til", 3, 1, 1);
    for (const char *field : {"xf____tds", "xf____tdf", "xf____tfl"})
        _placeItem(field, 1, 15, 15);
}

void AbImageEditInfoPanel::_layoutDischarge()
{
    if (_option("F_AutoDischargeComposition"))
        _placeItem("xf____adi", 3, 1, 1);
}

void AbImageEditInfoPanel::_dispProperty()
{
    // Dereferenced without a test, as forceDisp comes here only with i_prmEdit set. A subclass
    // calling this directly must check first.
    const jobmodel::XmlEdit &edit = *i_prmEdit;
    _setFlag(QStringLiteral("xf____scl"), edit.queryScaling());
    // The ratio is present or absent as a pair: width goes to xf_s__scs, height to xf_f__scs, and
    // without a ratio both are blank.
    const std::optional<foundation::DimDouble> ratio = edit.getScaleRatio();
    _setNumber(QStringLiteral("xf_s__scs"),
               ratio ? std::optional<double>(ratio->getWidth()) : std::nullopt);
    _setNumber(QStringLiteral("xf_f__scs"),
               ratio ? std::optional<double>(ratio->getHeight()) : std::nullopt);
    // Angles are matched exactly; for any other value the field keeps the text it had.
    switch (edit.queryRotate()) {
    case 0: _setLiteral(QStringLiteral("xf____rta"), "v003"); break;
    case 90: _setLiteral(QStringLiteral("xf____rta"), "e021"); break;
    case 180: _setLiteral(QStringLiteral("xf____rta"), "e022"); break;
    case 270: _setLiteral(QStringLiteral("xf____rta"), "e023"); break;
    default: break;
    }
    _setFlag(QStringLiteral("xf____mir"), edit.queryMirror());
    _setFlag(QStringLiteral("xf____rvs"), edit.queryReverse());
    if (i_propModel && i_propModel->isVertical()) {
        // Only the roll document knows the centring; without it the field says nothing.
        const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea);
        if (roll)
            _setFlag(QStringLiteral("xf____ctr"), roll->isScanCentering());
        else
            _setText(QStringLiteral("xf____ctr"), QString());
    }
    _setFlag(QStringLiteral("xf____cut"), edit.queryPrintCutline());
    _setNumber(QStringLiteral("xf____cpy"), imageNumber(edit.getDuplicateCount()));
    _setLength(QStringLiteral("xf____cps"), edit.getDuplicateMarginScan());
    _setLength(QStringLiteral("xf____cpf"), edit.getDuplicateMarginFeed());
    _setLength(QStringLiteral("xf____tmt"), edit.getOrgTrimTop());
    _setLength(QStringLiteral("xf____tmb"), edit.getOrgTrimBottom());
    _setLength(QStringLiteral("xf____tml"), edit.getOrgTrimLeft());
    _setLength(QStringLiteral("xf____tmr"), edit.getOrgTrimRight());

    const int type = edit.queryPaneling();
    static const char *const panelTexts[] = {"v003", "e311", "e312", "e313", "e314"};
    // The range check protects the index into the five texts.
    if (type >= 0 && type <= 4)
        _setLiteral(QStringLiteral("xf____pnl"), panelTexts[type]);
    // Type 0 means no paneling and shows v003, the text _setFlag uses for off. The offset, size,
    // count and seal margin fields are then blanked, so stored values that do not apply are not
    // shown.
    const bool panelOff = type == 0;
    const int way = edit.queryPanelSizeWay();
    _setText(QStringLiteral("xf____pof"),
             panelOff ? QString()
                      : foundation::JavaMessageFormat::format(
                            QStringLiteral("{0} / {1}"),
                            {edit.queryPanelOffsetChild(), edit.queryPanelOffsetMother()}));
    if (panelOff)
        _setText(QStringLiteral("xf____psz"), QString());
    else
        _setLiteral(QStringLiteral("xf____psz"), way == 0 ? "e331" : "e332");
    // Way 0 shows the panel sizes and blanks the counts, way 1 does the reverse, and another value
    // such as 2 shows both. With paneling off both conditions are false whatever the way.
    const bool bySize = !panelOff && way != 1;
    const bool byCount = !panelOff && way != 0;
    _setLength(QStringLiteral("xf____pls"), bySize ? edit.getPanelScanSize() : std::nullopt);
    _setLength(QStringLiteral("xf____plf"), bySize ? edit.getPanelFeedSize() : std::nullopt);
    _setNumber(QStringLiteral("xf____pns"),
               byCount ? imageNumber(edit.getPanelScanCounts()) : std::nullopt);
    _setNumber(QStringLiteral("xf____pnf"),
               byCount ? imageNumber(edit.getPanelFeedCounts()) : std::nullopt);
    _setNumber(QStringLiteral("xf____stt"),
               panelOff ? std::nullopt : imageNumber(edit.getSealCounts()));
    _setNumber(QStringLiteral("xf____ssc"),
               panelOff ? std::nullopt : imageNumber(edit.getSealScanCounts()));
    _setLength(QStringLiteral("xf____ssm"), panelOff ? std::nullopt : edit.getSealMarginScan());
    _setLength(QStringLiteral("xf____sfm"), panelOff ? std::nullopt : edit.getSealMarginFeed());
    _setFlag(QStringLiteral("xf____srl"), edit.querySealReferenceLine());

    const bool tiling = edit.queryTiling();
    _setFlag(QStringLiteral("xf____til"), tiling);
    _setNumber(QStringLiteral("xf____tds"),
               tiling ? imageNumber(edit.getTileScanDivision()) : std::nullopt);
    _setNumber(QStringLiteral("xf____tdf"),
               tiling ? imageNumber(edit.getTileFeedDivision()) : std::nullopt);
    // Blank here means that tiling is off; v003 would read as tiling on with free location off.
    if (tiling)
        _setFlag(QStringLiteral("xf____tfl"), edit.queryTileFreeLocation());
    else
        _setText(QStringLiteral("xf____tfl"), QString());
    // Mode 0 shares the off text v003; a mode outside 0 to 2 leaves the field as it was.
    switch (edit.queryAutoDischargeComposition()) {
    case 0: _setLiteral(QStringLiteral("xf____adi"), "v003"); break;
    case 1: _setLiteral(QStringLiteral("xf____adi"), "e612"); break;
    case 2: _setLiteral(QStringLiteral("xf____adi"), "e613"); break;
    default: break;
    }
}

} // namespace kelp::conditions
