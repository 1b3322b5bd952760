/*
 * Fills a grid with RIP results for the document last handed in, with rows chosen by the method
 * index and by the inks the RIP reports. The fixed labels and fields are made with the panel,
 * while the ink rows are thrown away and remade at each display that has ink to show.
 * _dispProperty drives this: it copies the ink map, remakes the rows, lays out the grid again and
 * only then writes the ink texts, because each text is set through the key of an existing field.
 * The setters merely store pointers, so nothing changes on screen until forceDisp runs.
 */
#include "conditions/ui/AbResultPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobmodel/JobInkNames.h"
#include "jobmodel/XmlRip.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/UnitUtil.h"

#include <QtWidgets/QLabel>

namespace kelp::conditions {

namespace {

// A missing time and a time of 0 both give an empty string, so the field stays blank instead of
// showing a zero duration.
QString resultTimeText(std::optional<qint64> ms)
{
    return ms.value_or(0) == 0 ? QString() : foundation::UnitUtil::getTimeString(ms);
}

} // namespace

// Does not build the panel: the title keys are pure virtual here, so only the constructor of a
// concrete subclass can do that. The method index must be set by then, as creation and layout both
// branch on it.
AbResultPanel::AbResultPanel(const QString &key,
                             std::shared_ptr<const settings::AbPropModel> model, int method)
    : AbPropertyInfoPanel(key, std::move(model)), i_idxMethod(method)
{
}

AbResultPanel::~AbResultPanel() = default;

// The pattern pads the ink number to at least three digits: ink 5 gives "xf____i005" and ink 12
// gives "xf____i012". The label key of the same ink differs only in its prefix.
QString AbResultPanel::_getInkTextDesc(int ink)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("xf____i{0,number,###000}"), {ink});
}

QString AbResultPanel::_getInkLabelDesc(int ink)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("lb____i{0,number,###000}"), {ink});
}

// Only the RIP document is required. The print, layout and edit documents may still be null when
// _dispProperty runs, so code reached from there has to check them itself, as _createInkComponents
// does for i_prmPrint.
void AbResultPanel::forceDisp()
{
    if (!i_infRip)
        _clear();
    else
        _dispProperty();
}

// The conditions on the method index must match those in _layoutComponents, which places these
// components by key. The ink heading and the total are made here too, but stay out of the grid
// until ink rows exist.
void AbResultPanel::_createComponents()
{
    if (i_idxMethod != foundation::MethodLiteral::IDX_RIP_SEP) {
        _createLabel(_titleLabelKey());
        _createText(_titleFieldKey());
    }
    for (const char *label : {"lb___u130", "lb___c004", "lb___c411", "lb___c806", "lb___c846",
                              "lb___o118", "lb___c413", "lb___u030", "lb___c419"})
        _createLabel(QString::fromLatin1(label));
    for (const char *field : {"xf____004", "xf____806", "xf____846", "xf____118", "xf____419"})
        _createText(QString::fromLatin1(field));
    if (i_idxMethod == foundation::MethodLiteral::IDX_COLOR) {
        _createLabel(QStringLiteral("lb___c417"));
        _createText(QStringLiteral("xf____417"));
    }
}

// Runs again whenever the ink rows change. The running row number closes the gap of a skipped
// block: with a title row and two inks, the ink heading is row 1, the inks are rows 2 and 3, the
// total is row 4 and the time heading is row 5.
void AbResultPanel::_layoutComponents()
{
    _resetGrid();
    int row = 0;
    if (i_idxMethod != foundation::MethodLiteral::IDX_RIP_SEP)
        _placeRow(row++, _titleLabelKey(), _titleFieldKey(), QString(), 1, 1);
    if (!i_cdInkRow_l.isEmpty()) {
        _placeTitle(row++, QStringLiteral("lb___u130"), 1, 1);
        for (int ink : i_cdInkRow_l)
            _placeRow(row++, _getInkLabelDesc(ink), _getInkTextDesc(ink), QString(), 1, 15);
        _placeRow(row++, QStringLiteral("lb___c004"), QStringLiteral("xf____004"), QString(), 1, 15);
    }
    _placeTitle(row++, QStringLiteral("lb___c411"), 1, 1);
    _placeRow(row++, QStringLiteral("lb___c806"), QStringLiteral("xf____806"), QString(), 1, 15);
    _placeRow(row++, QStringLiteral("lb___c846"), QStringLiteral("xf____846"), QString(), 1, 15);
    _placeRow(row++, QStringLiteral("lb___o118"), QStringLiteral("xf____118"), QString(), 1, 15);
    _placeTitle(row++, QStringLiteral("lb___c413"), 1, 1);
    if (i_idxMethod == foundation::MethodLiteral::IDX_COLOR)
        _placeRow(row++, QStringLiteral("lb___c417"), QStringLiteral("xf____417"), QString(), 1,
                  15);
    _placeTitle(row++, QStringLiteral("lb___u030"), 1, 15);
    _placeRow(row++, QStringLiteral("lb___c419"), QStringLiteral("xf____419"), QString(), 1, 30);
    _finishGrid(row);
}

bool AbResultPanel::_isSupportInkUsed() const
{
    return _option("F_InkUsed");
}

// Looks at the member map, so the answer fits the current document only after _dispProperty has
// copied its inks.
bool AbResultPanel::_isExistInkUsed() const
{
    return !i_vlInk_m.empty();
}

// Makes the ink rows match i_vlInk_m; an empty map just removes the old ones. The new inks are
// listed in ascending order because std::map iterates by key. _layoutComponents has to follow,
// since the new components are not yet in the grid.
void AbResultPanel::_createInkComponents()
{
    // Rows of an earlier display go first: one panel may show another document.
    for (int ink : i_cdInkRow_l) {
        for (const QString &key : {_getInkLabelDesc(ink), _getInkTextDesc(ink)}) {
            if (QWidget *w = _get(key)) {
                // Leaving the mapper at once frees the key for a replacement made below.
                // deleteLater destroys the widget only once control is back in the event loop, so
                // it is hidden to keep it off the panel until then.
                i_mprCmp.removeComponent(w);
                w->deleteLater();
                w->hide();
            }
        }
    }
    i_cdInkRow_l.clear();
    // Each ink by the name the job's ink sets give it ("White", not the generic "Special").
    const settings::InkNames names =
        i_prmPrint ? jobmodel::jobInkNames(*i_prmPrint) : settings::InkNames();
    for (const auto &entry : i_vlInk_m) {
        const int ink = entry.first;
        _createLabel(_getInkLabelDesc(ink))->setText(names.nameOf(ink));
        _createText(_getInkTextDesc(ink));
        i_cdInkRow_l << ink;
    }
}

// The total adds up the scaled amounts instead of scaling the raw sum, so it is built from the
// same numbers as the rows above it.
void AbResultPanel::_dispInkUsed()
{
    qint64 total = 0;
    for (const auto &[ink, shown] : InfoPanelText::scaleInks(i_vlInk_m, _inkFactor())) {
        _setText(_getInkTextDesc(ink), foundation::UnitUtil::getInkUsedString(shown));
        total += shown;
    }
    _setText(QStringLiteral("xf____004"), foundation::UnitUtil::getInkUsedString(total));
}

void AbResultPanel::_dispProperty()
{
    _dispTitle();
    // Must come before the checks and the row creation below, which all read this map. A RIP
    // document without ink data counts as one with no inks.
    i_vlInk_m = i_infRip->getInkUsed().value_or(std::map<int, int>());
    if (_isSupportInkUsed() && _isExistInkUsed()) {
        _createInkComponents();
        _layoutComponents();
        _dispInkUsed();
    } else if (!i_cdInkRow_l.isEmpty()) {
        // Rows of an earlier document are still there but this one has no ink to show. With the
        // map emptied, the next call only removes rows, and the new layout closes the gap they
        // leave.
        i_vlInk_m.clear();
        _createInkComponents();
        _layoutComponents();
    }
    _setText(QStringLiteral("xf____806"), resultTimeText(i_infRip->getTimeRIP()));
    _dispCmdPrnTime();
    _setText(QStringLiteral("xf____118"), resultTimeText(i_infRip->getTimeRIPnPrn()));
    if (i_idxMethod == foundation::MethodLiteral::IDX_COLOR) {
        const std::optional<QSize> size = i_infRip->getEditedSize();
        // A missing size, or one with a zero width or height, leaves the field blank; 640 by 480
        // gives "640 x 480" followed by the localized text of u161.
        _setText(QStringLiteral("xf____417"),
                 !size || size->width() == 0 || size->height() == 0
                     ? QString()
                     : foundation::JavaMessageFormat::format(
                           QStringLiteral("{0} x {1} {2}"),
                           {size->width(), size->height(),
                            foundation::LiteralLocalizer::getString(QStringLiteral("u161"))}));
    }
    const qint64 binary = i_infRip->getBinaryFileSize().value_or(0);
    _setText(QStringLiteral("xf____419"),
             binary == 0 ? QString() : foundation::UnitUtil::getFileSizeString(binary));
}

QString AbResultPanel::_timeText(std::optional<qint64> ms)
{
    return resultTimeText(ms);
}

} // namespace kelp::conditions
