/*
 * Lets the user edit the densities and contrast of the open colour-adjust preset, with a small
 * preview beside each value. A spinner or radio event arrives in a component's update(), which
 * passes the value to its panel; the panel writes it into the preset it shares through i_propAdj,
 * and only then is the preview repainted. In the other direction forceSetTarget() stores the
 * preset first and then has each component reload itself with listeners stopped, so loading is not
 * mistaken for an edit. Without a preset of the right class the getters answer 0 and the setters
 * do nothing.
 */
#include "color/ui/DensityPanels.h"

#include "color/AbGummaAlgorithm.h"
#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorWidgets.h"

#include "printsettings/AbPropColorAdjust.h"

#include "foundation/logging/ColorLiteral.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StrategicViewer.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

using printsettings::AbPropColorAdjust;

namespace {
namespace density {

constexpr int PREVIEW = 80;
// Grey for previews that belong to no single ink: the total density wedge and the contrast curve.
constexpr QColor TOTAL_COLOR{80, 80, 80};

gui::NumberSpinner *valueSpinner(gui::ComponentMapper &mapper, const char *key,
                                 gui::IfComponentObserver *observer)
{
    gui::NumberSpinner *spinner =
        ColorWidgets::spinner(mapper, QLatin1String(key), observer, 0, 3, -50, 50);
    // Step and start value are set with the listener off. The caller has not yet stored the
    // returned pointer and creates its viewer later, so an update() triggered here would work on
    // null members.
    spinner->stopListener();
    spinner->setStepSize(5);
    spinner->setValue(0);
    spinner->startListener();
    return spinner;
}

// Shows a value taken from the preset without reporting it as a user edit; otherwise loading a
// preset would write straight back into it through update().
void setQuietly(gui::NumberSpinner *spinner, int value)
{
    spinner->stopListener();
    spinner->setValue(value);
    spinner->startListener();
}

void repaint(gui::StrategicViewer *viewer)
{
    // Callers store the new value before they come here, because the painters fetch it from the
    // component at drawing time instead of receiving it as an argument.
    viewer->getCanvas().invalidate();
    viewer->update();
}

QColor inkColor(int ink)
{
    // Ink 0 is the index AllDensityPanel gives its component; it stands for the total and never
    // reaches the ink colour table.
    return ink == 0 ? TOTAL_COLOR : foundation::ColorLiteral::getInkColor(ink);
}

} // namespace density
} // namespace

// Components ---------------------------------------------------------------------------------

DensityComponent::DensityComponent(int ink, const QString &key, IfDensityAdjust *target)
    : gui::AbMappablePanel(key), i_cdInk(ink), i_oDensity(target)
{
    // Must come after i_cdInk is set, since _createComponents() picks the wedge colour from it.
    _buildPanel();
}

void DensityComponent::_createComponents()
{
    i_snValue = density::valueSpinner(i_mprCmp, SPN_VALUE, this);
    i_vwrValue = ColorWidgets::viewer(i_mprCmp, QLatin1String(VWR_VALUE), density::PREVIEW,
                                      density::PREVIEW);
    // The painter gets a callback, not a number, so each repaint reads the density currently held
    // by the target. The lambda captures this component, which owns the viewer through its layout.
    i_vwrValue->addPainter(std::make_shared<DensityViewerPainter>(
        [this]() { return getDensity(); }, density::inkColor(i_cdInk)));
}

void DensityComponent::_layoutComponents()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_snValue, 0, Qt::AlignTop);
    layout->addWidget(i_vwrValue);
    layout->addStretch(1);
}

void DensityComponent::update(QObject *source, const gui::ComponentEvent &)
{
    // The sender is recognised by its object name, which is the widget's key; events from other
    // sources are ignored.
    if (source && source->objectName() == QLatin1String(SPN_VALUE)) {
        i_oDensity->setDensity(i_cdInk, int(i_snValue->getNumber()));
        density::repaint(i_vwrValue);
    }
}

void DensityComponent::setDefault()
{
    // Reads back through the target, so the target must already hold its new preset. With none it
    // returns 0 and the spinner shows 0.
    density::setQuietly(i_snValue, i_oDensity->getDensity(i_cdInk));
    density::repaint(i_vwrValue);
}

int DensityComponent::getDensity() const
{
    return i_oDensity->getDensity(i_cdInk);
}

void DensityComponent::setEnabled(bool flag)
{
    i_snValue->setEnabled(flag);
}

ColorDensityComponent::ColorDensityComponent(int ink, const QString &key, IfDensityAdjust *target)
    : gui::AbMappablePanel(key), i_cdInk(ink), i_oDensity(target)
{
    _buildPanel();
}

// Defined here because the header only forward-declares AbGummaAlgorithm, and destroying the
// unique_ptr needs the complete type.
ColorDensityComponent::~ColorDensityComponent() = default;

void ColorDensityComponent::_createComponents()
{
    i_snValue = density::valueSpinner(i_mprCmp, SPN_VALUE, this);
    i_grpType = ColorWidgets::radios(i_mprCmp,
                                     {QLatin1String(RDO_HIGHLIGHT), QLatin1String(RDO_MIDDLE),
                                      QLatin1String(RDO_SHADOW)},
                                     this, this);
    i_vwrValue = ColorWidgets::viewer(i_mprCmp, QLatin1String(VWR_VALUE), density::PREVIEW,
                                      density::PREVIEW);
    i_vwrValue->addPainter(std::make_shared<DensityCurvePainter>(this, density::inkColor(i_cdInk)));
}

void ColorDensityComponent::_layoutComponents()
{
    auto *types = new QVBoxLayout();
    types->addWidget(i_snValue);
    for (const char *key : {RDO_HIGHLIGHT, RDO_MIDDLE, RDO_SHADOW})
        types->addWidget(ColorWidgets::radio(i_mprCmp, QLatin1String(key)));
    types->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(types);
    layout->addWidget(i_vwrValue, 0, Qt::AlignTop);
    layout->addStretch(1);
}

void ColorDensityComponent::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    // Changing the range can bring one event for the button going off and one for the button going
    // on. Only the second may write: going from highlight to shadow, the deselection of highlight
    // is dropped and the selection of shadow stores TYPE_SHADOW.
    const bool selected = event.eType != gui::ComponentEvent::Type::ItemDeselected;
    if (name == QLatin1String(SPN_VALUE)) {
        i_oDensity->setDensity(i_cdInk, int(i_snValue->getNumber()));
    } else if (selected && (name == QLatin1String(RDO_HIGHLIGHT) ||
                            name == QLatin1String(RDO_MIDDLE) || name == QLatin1String(RDO_SHADOW))) {
        const int type = name == QLatin1String(RDO_HIGHLIGHT) ? AbPropColorAdjust::TYPE_HILIGHT
                         : name == QLatin1String(RDO_SHADOW)  ? AbPropColorAdjust::TYPE_SHADOW
                                                              : AbPropColorAdjust::TYPE_MEDIUM;
        i_oDensity->setDensityType(i_cdInk, type);
        // The curve object has to follow the stored type before the repaint below, or the preview
        // would still show the previous range.
        _setAlgorithm(type);
    } else {
        // Leaves without repainting, as neither the preset nor the curve has changed.
        return;
    }
    density::repaint(i_vwrValue);
}

// Swaps in the curve generator for a range. Any type other than highlight or shadow gets the
// middle one, the same fallback that _selectType() and getShownType() use, so button and curve
// agree.
void ColorDensityComponent::_setAlgorithm(int type)
{
    if (type == AbPropColorAdjust::TYPE_HILIGHT)
        i_algCurve = std::make_unique<GummaHighLight>();
    else if (type == AbPropColorAdjust::TYPE_SHADOW)
        i_algCurve = std::make_unique<GummaShadow>();
    else
        i_algCurve = std::make_unique<GummaMiddle>();
}

void ColorDensityComponent::_selectType(int type)
{
    const char *key = type == AbPropColorAdjust::TYPE_HILIGHT ? RDO_HIGHLIGHT
                      : type == AbPropColorAdjust::TYPE_SHADOW ? RDO_SHADOW
                                                               : RDO_MIDDLE;
    gui::StoppableRadioButton *radio = ColorWidgets::radio(i_mprCmp, QLatin1String(key));
    // Only the button being switched on is muted. Should the one going off report its deselection,
    // update() discards it, so nothing is written to the preset.
    radio->stopListener();
    radio->setChecked(true);
    radio->startListener();
}

int ColorDensityComponent::getShownType() const
{
    // Answers from the buttons, not from the preset. Middle is also the answer when no button is
    // checked.
    if (ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_HIGHLIGHT))->isChecked())
        return AbPropColorAdjust::TYPE_HILIGHT;
    if (ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_SHADOW))->isChecked())
        return AbPropColorAdjust::TYPE_SHADOW;
    return AbPropColorAdjust::TYPE_MEDIUM;
}

void ColorDensityComponent::setDefault()
{
    density::setQuietly(i_snValue, i_oDensity->getDensity(i_cdInk));
    int type = i_oDensity->getDensityType(i_cdInk);
    // An unknown type is shown as middle but not written back: a stored 0, which is also what the
    // panels return without a preset, checks the middle button and stays 0 in the preset until the
    // user picks a range.
    if (type != AbPropColorAdjust::TYPE_HILIGHT && type != AbPropColorAdjust::TYPE_SHADOW)
        type = AbPropColorAdjust::TYPE_MEDIUM;
    _selectType(type);
    // Needed explicitly because _selectType() keeps the radio silent, so update() does not run to
    // choose the algorithm.
    _setAlgorithm(type);
    density::repaint(i_vwrValue);
}

void ColorDensityComponent::setEnabled(bool flag)
{
    i_snValue->setEnabled(flag);
    for (QAbstractButton *button : i_grpType->buttons())
        button->setEnabled(flag);
}

std::optional<CurveData> ColorDensityComponent::getCurve() const
{
    // No curve exists until setDefault() or a radio selection has chosen an algorithm.
    if (!i_algCurve)
        return std::nullopt;
    // Uses the number in the spinner, not the preset's; setDefault() therefore sets the spinner
    // before it repaints.
    return i_algCurve->calcCurve(int(i_snValue->getNumber()), DensityComponent::CURVE_SIZE);
}

ContrastComponent::ContrastComponent(const QString &key, AbDensityPanel *panel)
    : gui::AbMappablePanel(key), i_mdtPanel(panel)
{
    _buildPanel();
}

void ContrastComponent::_createComponents()
{
    i_snValue = density::valueSpinner(i_mprCmp, SPN_VALUE, this);
    i_vwrValue = ColorWidgets::viewer(i_mprCmp, QLatin1String(VWR_VALUE), density::PREVIEW,
                                      density::PREVIEW);
    i_vwrValue->addPainter(std::make_shared<DensityCurvePainter>(this, density::TOTAL_COLOR));
}

void ContrastComponent::_layoutComponents()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_snValue, 0, Qt::AlignTop);
    layout->addWidget(i_vwrValue);
    layout->addStretch(1);
}

void ContrastComponent::update(QObject *source, const gui::ComponentEvent &)
{
    if (source && source->objectName() == QLatin1String(SPN_VALUE)) {
        // The write must precede the repaint, because getCurve() takes the contrast from the panel
        // and not from the spinner.
        i_mdtPanel->setContrast(int(i_snValue->getNumber()));
        density::repaint(i_vwrValue);
    }
}

void ContrastComponent::setDefault()
{
    density::setQuietly(i_snValue, i_mdtPanel->getContrast());
    density::repaint(i_vwrValue);
}

void ContrastComponent::setEnabled(bool flag)
{
    i_snValue->setEnabled(flag);
}

std::optional<CurveData> ContrastComponent::getCurve() const
{
    // Contrast has no tone range, so a static generator is enough and no algorithm object is kept.
    // Without a preset the curve is that of contrast 0.
    return AbGummaAlgorithm::GenContrast(i_mdtPanel->getContrast());
}

// Panels -------------------------------------------------------------------------------------

AbDensityPanel::AbDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group)
{
}

void AbDensityPanel::_createComponents()
{
    // These labels are fetched again by key in _layoutComponents(); a key changed in one place has
    // to be changed in the other.
    for (const char *key : {"lb___p108", "lb___i004", "lb___i001", "lb___i002", "lb___i003"})
        ColorWidgets::label(i_mprCmp, QLatin1String(key));
    i_cmpCont = new ContrastComponent(QLatin1String(CMP_CONTRAST), this);
    // Black gets the plain component without range buttons, which is why _copyPart() copies a
    // density but no type for it.
    i_cmpBlack = new DensityComponent(AbPropColorAdjust::COLOR_BLACK, QLatin1String(CMP_BLACK), this);
    i_cmpCyan = new ColorDensityComponent(AbPropColorAdjust::COLOR_CYAN, QLatin1String(CMP_CYAN), this);
    i_cmpMagenta =
        new ColorDensityComponent(AbPropColorAdjust::COLOR_MAGENTA, QLatin1String(CMP_MAGENTA), this);
    i_cmpYellow =
        new ColorDensityComponent(AbPropColorAdjust::COLOR_YELLOW, QLatin1String(CMP_YELLOW), this);
    for (QWidget *component : {static_cast<QWidget *>(i_cmpCont), static_cast<QWidget *>(i_cmpBlack),
                               static_cast<QWidget *>(i_cmpCyan), static_cast<QWidget *>(i_cmpMagenta),
                               static_cast<QWidget *>(i_cmpYellow)})
        i_mprCmp.addComponent(component);
}

void AbDensityPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    const QList<QPair<const char *, QWidget *>> rows{{"lb___p108", i_cmpCont},
                                                     {"lb___i004", i_cmpBlack},
                                                     {"lb___i001", i_cmpCyan},
                                                     {"lb___i002", i_cmpMagenta},
                                                     {"lb___i003", i_cmpYellow}};
    // Two columns of rows keep the five previews on one screen.
    for (int i = 0; i < rows.size(); ++i) {
        // Rows fill downwards, three to a column pair, with the label left of its component. Cyan
        // (i = 2) lands in row 2, columns 0 and 1; magenta (i = 3) starts the second pair at row
        // 0, columns 2 and 3; yellow (i = 4) is at row 1.
        const int row = i % 3;
        const int column = (i / 3) * 2;
        grid->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(rows.at(i).first)), row,
                        column, Qt::AlignTop | Qt::AlignRight);
        grid->addWidget(rows.at(i).second, row, column + 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // Row 3 and column 4 are the first unused ones; they take up the spare space and keep the
    // components packed at the top left.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(4, 1);
}

ColorDensityComponent *AbDensityPanel::getColorComponent(int ink) const
{
    switch (ink) {
    case AbPropColorAdjust::COLOR_CYAN: return i_cmpCyan;
    case AbPropColorAdjust::COLOR_MAGENTA: return i_cmpMagenta;
    case AbPropColorAdjust::COLOR_YELLOW: return i_cmpYellow;
    // Black and unknown inks have no colour component, so callers must be ready for null.
    default: return nullptr;
    }
}

void AbDensityPanel::forceSetTarget(const PresetPtr &preset)
{
    // Null for a null preset as well as for one of another class; both leave the panel disabled
    // and showing zeros. This must be assigned before the setDefault() calls, which read through
    // the panel's getters.
    i_propAdj = std::dynamic_pointer_cast<AbPropColorAdjust>(preset);
    const bool on = i_propAdj != nullptr;
    i_cmpCont->setEnabled(on);
    i_cmpBlack->setEnabled(on);
    for (ColorDensityComponent *component : {i_cmpCyan, i_cmpMagenta, i_cmpYellow})
        component->setEnabled(on);
    i_cmpCont->setDefault();
    i_cmpBlack->setDefault();
    for (ColorDensityComponent *component : {i_cmpCyan, i_cmpMagenta, i_cmpYellow})
        component->setDefault();
    QWidget::update();
}

void AbDensityPanel::forceReflectProperty(const PresetPtr &destination)
{
    auto *target = dynamic_cast<AbPropColorAdjust *>(destination.get());
    if (!i_propAdj || !target)
        return;
    // Copies only the values this panel edits, so the other part's settings in the destination
    // stay as they were.
    _copyPart(*i_propAdj, *target);
}

ImgDensityPanel::ImgDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane)
    : AbDensityPanel(group, key, tabPane)
{
    // Called here and not in the AbDensityPanel constructor, where the density and contrast
    // functions are still pure virtual.
    _buildPanel();
}

void ImgDensityPanel::setDensityType(int ink, int type)
{
    if (i_propAdj)
        i_propAdj->setImgColorDensityType(ink, type);
}

void ImgDensityPanel::setDensity(int ink, int value)
{
    if (!i_propAdj)
        return;
    // The old value has to be read before the write, as the test below compares the two.
    const int before = i_propAdj->getImgColorDensity(ink);
    i_propAdj->setImgColorDensity(ink, value);
    // The group is told only when black moves to or from zero, and after the new value is stored.
    // 0 to 5 and 5 to 0 report; 5 to 10 and -5 to 5 do not.
    if (ink == AbPropColorAdjust::COLOR_BLACK && (before == 0) != (value == 0) && i_mdtrGrp)
        i_mdtrGrp->reportCheckKRatioCurveValid(this);
}

int ImgDensityPanel::getDensityType(int ink) const
{
    // The 0 given without a preset is no tone range; ColorDensityComponent::setDefault() turns it
    // into middle.
    return i_propAdj ? i_propAdj->getImgColorDensityType(ink) : 0;
}

int ImgDensityPanel::getDensity(int ink) const
{
    return i_propAdj ? i_propAdj->getImgColorDensity(ink) : 0;
}

void ImgDensityPanel::setContrast(int value)
{
    if (i_propAdj)
        i_propAdj->setImgContrast(value);
}

int ImgDensityPanel::getContrast() const
{
    return i_propAdj ? i_propAdj->getImgContrast() : 0;
}

void ImgDensityPanel::_copyPart(const AbPropColorAdjust &source, AbPropColorAdjust &target) const
{
    target.setImgContrast(source.getImgContrast());
    target.setImgColorDensity(AbPropColorAdjust::COLOR_BLACK,
                              source.getImgColorDensity(AbPropColorAdjust::COLOR_BLACK));
    // Relies on the preset numbering cyan, magenta and yellow consecutively in that order. Black
    // is copied above because it has no tone range here.
    for (int ink = AbPropColorAdjust::COLOR_CYAN; ink <= AbPropColorAdjust::COLOR_YELLOW; ++ink) {
        target.setImgColorDensity(ink, source.getImgColorDensity(ink));
        target.setImgColorDensityType(ink, source.getImgColorDensityType(ink));
    }
}

IllDensityPanel::IllDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane)
    : AbDensityPanel(group, key, tabPane)
{
    _buildPanel();
}

void IllDensityPanel::setDensityType(int ink, int type)
{
    if (i_propAdj)
        i_propAdj->setIllColorDensityType(ink, type);
}

void IllDensityPanel::setDensity(int ink, int value)
{
    if (!i_propAdj)
        return;
    const int before = i_propAdj->getIllColorDensity(ink);
    i_propAdj->setIllColorDensity(ink, value);
    // Same rule as in ImgDensityPanel, applied to the vector part's black: a report only when the
    // density starts or stops being zero, for example -5 to 0 but not -5 to -10.
    if (ink == AbPropColorAdjust::COLOR_BLACK && (before == 0) != (value == 0) && i_mdtrGrp)
        i_mdtrGrp->reportCheckKRatioCurveValid(this);
}

int IllDensityPanel::getDensityType(int ink) const
{
    return i_propAdj ? i_propAdj->getIllColorDensityType(ink) : 0;
}

int IllDensityPanel::getDensity(int ink) const
{
    return i_propAdj ? i_propAdj->getIllColorDensity(ink) : 0;
}

void IllDensityPanel::setContrast(int value)
{
    if (i_propAdj)
        i_propAdj->setIllContrast(value);
}

int IllDensityPanel::getContrast() const
{
    return i_propAdj ? i_propAdj->getIllContrast() : 0;
}

void IllDensityPanel::_copyPart(const AbPropColorAdjust &source, AbPropColorAdjust &target) const
{
    // Touches the vector values alone; contrast, four densities and three tone ranges make up the
    // whole part.
    target.setIllContrast(source.getIllContrast());
    target.setIllColorDensity(AbPropColorAdjust::COLOR_BLACK,
                              source.getIllColorDensity(AbPropColorAdjust::COLOR_BLACK));
    for (int ink = AbPropColorAdjust::COLOR_CYAN; ink <= AbPropColorAdjust::COLOR_YELLOW; ++ink) {
        target.setIllColorDensity(ink, source.getIllColorDensity(ink));
        target.setIllColorDensityType(ink, source.getIllColorDensityType(ink));
    }
}

// The group is accepted but not kept, so editing the total density never reports to it.
AllDensityPanel::AllDensityPanel(AbColorAdjustGroup *, const QString &key, QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane)
{
    _buildPanel();
}

void AllDensityPanel::_createComponents()
{
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_ALL));
    // Ink 0 selects the grey wedge; setDensity() and getDensity() below ignore the index.
    i_cmpAll = new DensityComponent(0, QLatin1String(CMP_ALL), this);
    i_mprCmp.addComponent(i_cmpAll);
}

void AllDensityPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_ALL)), 0, 0,
                    Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(i_cmpAll, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void AllDensityPanel::forceSetTarget(const PresetPtr &preset)
{
    // Stored before the component reloads, since setDefault() reads the total through
    // getDensity().
    i_propAdj = std::dynamic_pointer_cast<AbPropColorAdjust>(preset);
    i_cmpAll->setEnabled(i_propAdj != nullptr);
    i_cmpAll->setDefault();
}

void AllDensityPanel::forceReflectProperty(const PresetPtr &destination)
{
    auto *target = dynamic_cast<AbPropColorAdjust *>(destination.get());
    // The total is the one value this tab owns; nothing is copied unless both presets are of the
    // colour-adjust class.
    if (i_propAdj && target)
        target->setDensityAll(i_propAdj->getDensityAll());
}

void AllDensityPanel::setDensity(int, int value)
{
    if (i_propAdj)
        i_propAdj->setDensityAll(value);
}

int AllDensityPanel::getDensity(int) const
{
    return i_propAdj ? i_propAdj->getDensityAll() : 0;
}

} // namespace kelp::color
