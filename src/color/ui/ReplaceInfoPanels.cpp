// The mono-colour setup panel and the colour information panel of the replacement tabs.
#include "color/ui/ReplaceSetupPanels.h"

#include "color/ui/ColorWidgets.h"

#include "printsettings/PropColorReplace.h"

#include "jobstore/BmfUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kelp::color {

using jobstore::BmfUtil;
using printsettings::PropColorReplace;

namespace {
namespace infopanels {

// Clearing a label asks for a new layout of the whole window even when it shows nothing: an
// empty one is left alone.
void clearText(QLabel *label)
{
    if (!label->text().isEmpty())
        label->clear();
}

// The width divides evenly by four, so the process colour bands come out 16 pixels wide each with
// no gap at the right edge.
constexpr int PICTURE_W = 64;
constexpr int PICTURE_H = 16;

// The channel pictures: the four process colours side by side, or one channel's tones.
QPixmap channelPicture(int channel)
{
    // A new QImage holds undefined pixels. Both branches below paint the whole rectangle, so a
    // further case added here must do the same or fill the image first.
    QImage image(PICTURE_W, PICTURE_H, QImage::Format_RGB32);
    QPainter g(&image);
    const QColor colors[4] = {QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0),
                              QColor(0, 0, 0)};
    // Any number outside 1 to 4 gets the four-band picture. The callers pass 0 for it, and the
    // bands then start at x = 0, 16, 32 and 48.
    if (channel < 1 || channel > 4) {
        for (int i = 0; i < 4; ++i)
            g.fillRect(i * PICTURE_W / 4, 0, PICTURE_W / 4, PICTURE_H, colors[i]);
    } else {
        // A channel printed as gray: white to the darkest tone.
        QLinearGradient ramp(0, 0, PICTURE_W, 0);
        ramp.setColorAt(0, Qt::white);
        ramp.setColorAt(1, QColor(40, 40, 40));
        g.fillRect(image.rect(), ramp);
    }
    g.setPen(Qt::darkGray);
    // A one-pixel outline covers one pixel more than the size it is given, so 63 by 15 keeps the
    // right and bottom edges inside the 64 by 16 image.
    g.drawRect(0, 0, PICTURE_W - 1, PICTURE_H - 1);
    return QPixmap::fromImage(image);
}

QPixmap arrowPicture()
{
    QImage image(24, PICTURE_H, QImage::Format_ARGB32);
    // The image starts with undefined pixels, and whatever the arrow does not cover has to let the
    // panel background through.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(2, PICTURE_H / 2, 20, PICTURE_H / 2);
    g.setBrush(Qt::black);
    // The tip lies at x = 22 on the middle line y = 8, and the back edge runs from y = 3 to y = 13
    // at x = 15. The shaft ends at x = 20, inside the head, so that its blunt end does not show
    // beyond the tip.
    const QPointF head[3] = {QPointF(22, PICTURE_H / 2.0), QPointF(15, 3),
                             QPointF(15, PICTURE_H - 3)};
    g.drawPolygon(head, 3);
    return QPixmap::fromImage(image);
}

QLabel *picture(gui::ComponentMapper &mapper, const QString &key, const QPixmap &pixmap)
{
    QLabel *label = ColorWidgets::label(mapper, key);
    label->setPixmap(pixmap);
    return label;
}

// Position is meaning here: entry channel - 1 belongs to channel 1 to 4 as the preset stores it,
// in the order C, M, Y, K. OUTPUTS has to keep the same order, because both are indexed with the
// same channel number.
const char *const SOURCES[4] = {MonoColorSetupPanel::RDO_SOURCE_C, MonoColorSetupPanel::RDO_SOURCE_M,
                                MonoColorSetupPanel::RDO_SOURCE_Y, MonoColorSetupPanel::RDO_SOURCE_K};
const char *const OUTPUTS[4] = {
    MonoColorSetupPanel::LBL_OUTPUT_C_IMG, MonoColorSetupPanel::LBL_OUTPUT_M_IMG,
    MonoColorSetupPanel::LBL_OUTPUT_Y_IMG, MonoColorSetupPanel::LBL_OUTPUT_K_IMG};

} // namespace infopanels
} // namespace

// Mono-colour setup -----------------------------------------------------------------------------

MonoColorSetupPanel::MonoColorSetupPanel(MonoColorReplacePanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRep(mediator)
{
    // Building is started here and not in the base constructor, because a virtual call made while
    // the base is being constructed would not reach the overrides of this class.
    _buildPanel();
}

MonoColorSetupPanel::~MonoColorSetupPanel() = default;

// Makes the object name of one ink box from the prefix, the ink code padded to at least three
// digits and the position. Code 7 at position 2 gives the prefix followed by "i0072". update()
// recognises the boxes by that prefix, so it has to stay in front.
QString MonoColorSetupPanel::_getInkBoxName(int code, int index)
{
    // The index is passed as text so that the number formatting cannot put grouping marks into it.
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}i{1,number,###000}{2}"),
                                                 {QLatin1String(CHK_AFTER), code,
                                                  QString::number(index)});
}

void MonoColorSetupPanel::_createComponents()
{
    i_pnlSource = new QGroupBox(ColorWidgets::literal(BORDER_SOURCE), this);
    i_pnlSource->setObjectName(QLatin1String(PNL_SOURCE));
    i_mprCmp.addComponent(i_pnlSource);
    i_pnlAfter = new QGroupBox(ColorWidgets::literal(BORDER_AFTER), this);
    i_pnlAfter->setObjectName(QLatin1String(PNL_AFTER));
    i_mprCmp.addComponent(i_pnlAfter);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INPUT));
    infopanels::picture(i_mprCmp, QLatin1String(LBL_INPUT_IMG), infopanels::channelPicture(0));
    QStringList keys;
    for (const char *key : infopanels::SOURCES)
        keys.append(QLatin1String(key));
    // The dummy radio stands for "no source channel". It goes in the same group as the four real
    // ones, so that checking it can take the mark off them.
    keys.append(QLatin1String(RDO_DUMMY));
    i_grpSource = ColorWidgets::radios(i_mprCmp, keys, this, this);
    infopanels::picture(i_mprCmp, QLatin1String(LBL_ARROW_IMG), infopanels::arrowPicture());
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_OUTPUT));
    infopanels::picture(i_mprCmp, QLatin1String(LBL_OUTPUT_CMYK_IMG),
                        infopanels::channelPicture(0));
    for (int channel = 1; channel <= 4; ++channel)
        infopanels::picture(i_mprCmp, QLatin1String(infopanels::OUTPUTS[channel - 1]),
                            infopanels::channelPicture(channel));
}

void MonoColorSetupPanel::_layoutComponents()
{
    // Looks widgets up by the key they were registered under. The result is used without a null
    // check, so each key asked for here must have been created in _createComponents().
    const auto component = [this](const char *key) {
        return qobject_cast<QWidget *>(i_mprCmp.getComponent(QLatin1String(key)));
    };
    // Adding a widget to this layout also moves it from the panel into the group box. The dummy
    // radio is not added, so it remains a direct child of the panel.
    auto *source = new QGridLayout(i_pnlSource);
    source->addWidget(component(LBL_INPUT), 0, 0, Qt::AlignLeft);
    source->addWidget(component(LBL_INPUT_IMG), 0, 1, Qt::AlignLeft);
    for (int i = 0; i < 4; ++i)
        source->addWidget(component(infopanels::SOURCES[i]), i + 1, 0, 1, 2, Qt::AlignLeft);
    // Without this the dummy would be drawn at the panel's top left corner, as no layout places
    // it.
    component(RDO_DUMMY)->hide();
    // The empty third column takes the spare width and keeps the captions and radios together on
    // the left.
    source->setColumnStretch(2, 1);

    auto *after = new QGridLayout(i_pnlAfter);
    after->addWidget(component(LBL_OUTPUT), 0, 0, Qt::AlignLeft);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(component(LBL_OUTPUT_CMYK_IMG));
    for (const char *key : infopanels::OUTPUTS)
        pictures->addWidget(component(key));
    pictures->addStretch(1);
    after->addLayout(pictures, 0, 1);
    after->setColumnStretch(2, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(i_pnlSource, 0, Qt::AlignTop);
    row->addWidget(component(LBL_ARROW_IMG), 0, Qt::AlignVCenter);
    row->addWidget(i_pnlAfter, 1, Qt::AlignTop);
    // Brings pictures and enabled state in line with the preset from the start. With no preset
    // set, the four-colour picture shows and the inputs are disabled.
    _setImgLabelVisible();
    _setEnabled();
}

// Replaces all ink boxes: the old ones are taken out, new ones are built from the codes and names,
// and forceDisp() then restores the check marks from the preset. The marks must come last, because
// new boxes start unchecked.
void MonoColorSetupPanel::forceSetInkName(const QList<int> &inks,
                                          const QMap<int, QString> &names)
{
    for (int i = 0; i < i_cbInk_l.size(); ++i) {
        gui::StoppableCheckBox *box = i_cbInk_l.at(i);
        // The mapper has to let go of the old box before _setupInks() runs, since the same ink at
        // the same position gives a new box the same name.
        i_mprCmp.removeComponent(box);
        box->hide();
        // deleteLater() acts only when control is back in the event loop. Detaching the box now
        // takes it out of the group box and its grid at once, so old and new boxes never share a
        // row.
        box->setParent(nullptr);
        box->deleteLater();
    }
    i_cbInk_l.clear();
    i_cdInkName_a = inks;
    i_sInkName_m = names;
    _setupInks();
    forceDisp();
}

void MonoColorSetupPanel::_setupInks()
{
    // The grid exists only after _layoutComponents() has run. Without it the boxes are still
    // created and registered, but not placed.
    auto *grid = qobject_cast<QGridLayout *>(i_pnlAfter->layout());
    for (int i = 0; i < i_cdInkName_a.size(); ++i) {
        gui::StoppableCheckBox *box =
            ColorWidgets::check(i_mprCmp, _getInkBoxName(i_cdInkName_a.at(i), i), this);
        // The localizer runs first so that a name supplied for the ink overrides its text. An ink
        // with a missing or empty name keeps what the localizer set.
        foundation::ComponentLocalizer::getInstance().localizeFromComponent(box);
        if (const QString name = i_sInkName_m.value(i_cdInkName_a.at(i)); !name.isEmpty())
            box->setText(name);
        i_cbInk_l.append(box);
        if (grid)
            grid->addWidget(box, i + 1, 0, 1, 2, Qt::AlignLeft);
    }
}

// Maps a stored channel to its radio. Anything outside 1 to 4, including the 0 used when there is
// no preset, gives the hidden dummy, so forceDisp() has a button to check in either case.
QAbstractButton *MonoColorSetupPanel::getSourceButton(int source) const
{
    const char *key = source >= 1 && source <= 4 ? infopanels::SOURCES[source - 1] : RDO_DUMMY;
    return qobject_cast<QAbstractButton *>(i_mprCmp.getComponent(QLatin1String(key)));
}

QString MonoColorSetupPanel::getVisibleOutputImage() const
{
    for (const char *key : {LBL_OUTPUT_CMYK_IMG, LBL_OUTPUT_C_IMG, LBL_OUTPUT_M_IMG,
                            LBL_OUTPUT_Y_IMG, LBL_OUTPUT_K_IMG}) {
        auto *label = qobject_cast<QWidget *>(i_mprCmp.getComponent(QLatin1String(key)));
        // isHidden() tells whether the label itself was hidden, while isVisible() would also be
        // false as long as the surrounding window is not shown.
        if (label && !label->isHidden())
            return QLatin1String(key);
    }
    return QString();
}

// Writes the operator's input into the preset. The sender is told apart by object name, and with
// no preset the event is dropped.
void MonoColorSetupPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || !i_propRep)
        return;
    const QString name = source->objectName();
    for (int channel = 1; channel <= 4; ++channel) {
        if (name == QLatin1String(infopanels::SOURCES[channel - 1])) {
            // Switching radios also changes the one that loses its mark. Only the selection is
            // stored, otherwise the losing channel could overwrite the new one.
            if (event.eType == gui::ComponentEvent::Type::ItemSelected) {
                i_propRep->setMonoColorSrc(channel);
                _setImgLabelVisible();
            }
            return;
        }
    }
    if (name.startsWith(QLatin1String(CHK_AFTER))) {
        // The whole list is built anew from the check marks, so it follows the order of i_cdInk_a
        // and not the order of the clicks. With codes 5, 6, 9 and the first and third box checked,
        // 5 and 9 are stored. A box beyond the end of i_cdInk_a adds nothing.
        QList<int> codes;
        for (int i = 0; i < i_cbInk_l.size() && i < i_cdInk_a.size(); ++i)
            if (i_cbInk_l.at(i)->isChecked())
                codes.append(i_cdInk_a.at(i));
        i_propRep->setMonoColorDst(codes);
    }
}

// Shows the preset in the widgets. Listeners are stopped around each programmatic change, so that
// the change does not come back through update() and get written into the preset as if the
// operator had made it.
void MonoColorSetupPanel::forceDisp()
{
    const int channel = i_propRep ? i_propRep->getMonoColorSrc() : 0;
    QAbstractButton *selected = getSourceButton(channel);
    // All radios are silenced, not just the one to be checked, because checking one also unchecks
    // another.
    for (QAbstractButton *button : i_grpSource->buttons())
        if (auto *radio = qobject_cast<gui::StoppableRadioButton *>(button))
            radio->stopListener();
    selected->setChecked(true);
    for (QAbstractButton *button : i_grpSource->buttons())
        if (auto *radio = qobject_cast<gui::StoppableRadioButton *>(button))
            radio->startListener();
    const QList<int> stored = i_propRep ? i_propRep->getMonoColorDst() : QList<int>();
    for (int i = 0; i < i_cbInk_l.size(); ++i) {
        gui::StoppableCheckBox *box = i_cbInk_l.at(i);
        box->stopListener();
        // A box with no code at its position is shown unchecked, which also keeps at() within the
        // list.
        box->setChecked(i < i_cdInk_a.size() && stored.contains(i_cdInk_a.at(i)));
        box->startListener();
    }
    _setEnabled();
    _setImgLabelVisible();
}

// The inputs are usable only while a preset is set and its replacement mode is mono-colour. Any
// other mode leaves the values visible but disabled.
void MonoColorSetupPanel::_setEnabled()
{
    const bool enabled =
        i_propRep && i_propRep->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE)) ==
                         PropColorReplace::IDX_COLOR_REPLACE_MONO;
    for (const char *key : infopanels::SOURCES)
        if (QWidget *radio = qobject_cast<QWidget *>(i_mprCmp.getComponent(QLatin1String(key))))
            radio->setEnabled(enabled);
    for (gui::StoppableCheckBox *box : std::as_const(i_cbInk_l))
        box->setEnabled(enabled);
}

// Exactly one of the five output pictures is left showing. Source 3 hides the four-colour picture
// and shows the third channel's; a source outside 1 to 4 brings the four-colour picture back.
void MonoColorSetupPanel::_setImgLabelVisible()
{
    const int channel = i_propRep ? i_propRep->getMonoColorSrc() : 0;
    const bool chosen = channel >= 1 && channel <= 4;
    if (auto *all = qobject_cast<QWidget *>(
            i_mprCmp.getComponent(QLatin1String(LBL_OUTPUT_CMYK_IMG))))
        all->setVisible(!chosen);
    for (int i = 1; i <= 4; ++i)
        if (auto *one = qobject_cast<QWidget *>(
                i_mprCmp.getComponent(QLatin1String(infopanels::OUTPUTS[i - 1]))))
            one->setVisible(chosen && i == channel);
}

// Colour information ----------------------------------------------------------------------------

namespace {
namespace infopanels {

// Captions and values are parallel arrays: the same index is the same channel, in the order C, M,
// Y, K. _showCmyk() fills the values by index, so reordering one array alone would put numbers
// beside the wrong captions.
const char *const CMYK_CAPTIONS[4] = {"lb___n001", "lb___n002", "lb___n003", "lb___n004"};
const char *const CMYK_VALUES[4] = {"lb_____ic", "lb_____im", "lb_____iy", "lb_____ik"};
// Index order is R, G, B. The caption keys do not rise in that order, so sorting them would swap
// captions.
const char *const RGB_CAPTIONS[3] = {"lb___n009", "lb___n008", "lb___n010"};
const char *const RGB_VALUES[3] = {"lb_____ir", "lb_____ig", "lb_____ib"};
// The first three captions belong to the text rows and the fourth to the swatch.
const char *const ROW_CAPTIONS[4] = {"lb___r102", "lb___r103", "lb___r104", "lb___r105"};

} // namespace infopanels
} // namespace

MultiColorInfoPanel::MultiColorInfoPanel(AbMultiColorReplacePanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRep(mediator), i_sUnit(ColorWidgets::literal(LITERAL_UNIT_PER)),
      i_sVector(ColorWidgets::literal(LITERAL_VECTOR)),
      i_sRaster(ColorWidgets::literal(LITERAL_RASTER)),
      i_sGray(ColorWidgets::literal(LITERAL_MODE_GRAY)),
      i_sRgb(ColorWidgets::literal(LITERAL_MODE_RGB)),
      i_sCmyk(ColorWidgets::literal(LITERAL_MODE_CMYK))
{
    // The literals are loaded in the initialiser list, ahead of this call, because the layout step
    // already measures the unit text to size the value labels.
    _buildPanel();
}

void MultiColorInfoPanel::_createComponents()
{
    for (const char *key : infopanels::ROW_CAPTIONS)
        ColorWidgets::label(i_mprCmp, QLatin1String(key));
    for (const char *key : {LBL_IMAGE_VALUE, LBL_COLOR_MODE_VALUE, LBL_COLOR_NAME_VALUE})
        ColorWidgets::label(i_mprCmp, QLatin1String(key));
    i_pnlSwatch = new QWidget(this);
    i_pnlSwatch->setObjectName(QLatin1String(PNL_INPUT_COLOR));
    i_pnlSwatch->setFixedSize(40, 20);
    // The swatch has no painting code of its own. It shows its colour only because Qt fills the
    // background with the palette's Window colour, which the display methods change.
    i_pnlSwatch->setAutoFillBackground(true);
    i_mprCmp.addComponent(i_pnlSwatch);
    i_pnlCmyk = new QWidget(this);
    i_pnlCmyk->setObjectName(QLatin1String(PNL_INPUT_CMYK));
    i_mprCmp.addComponent(i_pnlCmyk);
    i_pnlRgb = new QWidget(this);
    i_pnlRgb->setObjectName(QLatin1String(PNL_INPUT_RGB));
    i_mprCmp.addComponent(i_pnlRgb);
    for (int i = 0; i < 4; ++i) {
        ColorWidgets::label(i_mprCmp, QLatin1String(infopanels::CMYK_CAPTIONS[i]));
        ColorWidgets::label(i_mprCmp, QLatin1String(infopanels::CMYK_VALUES[i]));
    }
    for (int i = 0; i < 3; ++i) {
        ColorWidgets::label(i_mprCmp, QLatin1String(infopanels::RGB_CAPTIONS[i]));
        ColorWidgets::label(i_mprCmp, QLatin1String(infopanels::RGB_VALUES[i]));
    }
}

void MultiColorInfoPanel::_layoutComponents()
{
    const auto label = [this](const char *key) {
        return i_mprCmp.getComponentAs<QLabel>(QLatin1String(key));
    };
    // The channel values two to a line (C and M over Y and K; R and G over B), so that the panel
    // stays narrow enough to stand beside the output fields.
    auto *cmyk = new QGridLayout(i_pnlCmyk);
    cmyk->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        // Each channel takes a caption column and a value column. K, at i = 3, lands in row 1,
        // columns 2 and 3.
        cmyk->addWidget(label(infopanels::CMYK_CAPTIONS[i]), i / 2, 2 * (i % 2));
        cmyk->addWidget(label(infopanels::CMYK_VALUES[i]), i / 2, 2 * (i % 2) + 1);
    }
    // Column 4 is the first one unused, so it takes the spare width and the captions stay close to
    // their values.
    cmyk->setColumnStretch(4, 1);
    auto *rgb = new QGridLayout(i_pnlRgb);
    rgb->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        rgb->addWidget(label(infopanels::RGB_CAPTIONS[i]), i / 2, 2 * (i % 2));
        rgb->addWidget(label(infopanels::RGB_VALUES[i]), i / 2, 2 * (i % 2) + 1);
    }
    rgb->setColumnStretch(4, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *border = new QGroupBox(ColorWidgets::literal(BORDER_INPUT), this);
    outer->addWidget(border);
    auto *grid = new QGridLayout(border);
    const char *values[3] = {LBL_IMAGE_VALUE, LBL_COLOR_MODE_VALUE, LBL_COLOR_NAME_VALUE};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(label(infopanels::ROW_CAPTIONS[row]), row, 0, Qt::AlignLeft);
        grid->addWidget(label(values[row]), row, 1, Qt::AlignLeft);
    }
    grid->addWidget(label(infopanels::ROW_CAPTIONS[3]), 3, 0, Qt::AlignLeft);
    grid->addWidget(i_pnlSwatch, 3, 1, Qt::AlignLeft);
    // The channel values under the swatch, with the room of the larger of the two sets whichever
    // is shown: the panel does not grow when a colour is chosen.
    i_pnlValues = new QWidget(this);
    auto *valuesRow = new QHBoxLayout(i_pnlValues);
    valuesRow->setContentsMargins(0, 0, 0, 0);
    valuesRow->addWidget(i_pnlCmyk);
    valuesRow->addWidget(i_pnlRgb);
    valuesRow->addStretch(1);
    grid->addWidget(i_pnlValues, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Sizes are fixed before the display is cleared, so the panel has its final width although
    // both value sets start hidden.
    _fitValueWidths();
    _clearDisplay();
}

// Gives every value label room for its widest text and then reserves the line for the larger value
// set. The order matters, since the size hints read at the end depend on the minimum widths set
// before.
void MultiColorInfoPanel::_fitValueWidths()
{
    const auto fit = [this](const char *key, const QString &widest) {
        auto *value = i_mprCmp.getComponentAs<QLabel>(QLatin1String(key));
        // A font or style change can arrive before the labels are built, so missing ones are
        // skipped. The check on i_pnlValues below has the same purpose.
        if (!value)
            return;
        const QMargins margins = value->contentsMargins();
        // The text needs its own width plus the frame around it: a text 30 pixels wide with a
        // label margin of 2 and no contents margins gives 34.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(widest) + margins.left() +
                               margins.right() + 2 * value->margin());
    };
    for (const char *key : infopanels::CMYK_VALUES)
        fit(key, QStringLiteral("100 ") + i_sUnit);
    for (const char *key : infopanels::RGB_VALUES)
        fit(key, QStringLiteral("255"));
    // expandedTo() takes the larger width and the larger height separately: hints of 120 by 40 and
    // 90 by 44 reserve 120 by 44.
    if (i_pnlValues)
        i_pnlValues->setMinimumSize(i_pnlCmyk->sizeHint().expandedTo(i_pnlRgb->sizeHint()));
}

void MultiColorInfoPanel::changeEvent(QEvent *event)
{
    gui::AbMappablePanel::changeEvent(event);
    // The window the panel ends up in may give it another font than it was built with.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        _fitValueWidths();
}

// Returns the text on show, which is empty both for a cleared label and for a key with no label.
QString MultiColorInfoPanel::getValue(const QString &key) const
{
    const auto *label = i_mprCmp.getComponentAs<QLabel>(key);
    return label ? label->text() : QString();
}

QColor MultiColorInfoPanel::getSwatch() const
{
    return i_pnlSwatch->palette().color(QPalette::Window);
}

// Answers whether the CMYK set is switched on, even while the panel itself is not on screen.
bool MultiColorInfoPanel::isCmykShown() const
{
    return !i_pnlCmyk->isHidden();
}

bool MultiColorInfoPanel::isRgbShown() const
{
    return !i_pnlRgb->isHidden();
}

int MultiColorInfoPanel::getWidthForValues() const
{
    // The values' line keeps the room of the wider set shown or not.
    return minimumSizeHint().width();
}

// Blanks texts, swatch and both value sets, but keeps the spot names, so that the next chosen
// colour can still be named.
void MultiColorInfoPanel::_clearDisplay()
{
    for (const char *key : {LBL_IMAGE_VALUE, LBL_COLOR_MODE_VALUE, LBL_COLOR_NAME_VALUE})
        infopanels::clearText(i_mprCmp.getComponentAs<QLabel>(QLatin1String(key)));
    for (const char *key : infopanels::CMYK_VALUES)
        infopanels::clearText(i_mprCmp.getComponentAs<QLabel>(QLatin1String(key)));
    for (const char *key : infopanels::RGB_VALUES)
        infopanels::clearText(i_mprCmp.getComponentAs<QLabel>(QLatin1String(key)));
    QPalette palette = i_pnlSwatch->palette();
    palette.setColor(QPalette::Window, Qt::white);
    i_pnlSwatch->setPalette(palette);
    i_pnlCmyk->hide();
    i_pnlRgb->hide();
}

// Also drops the spot names, unlike a plain clear. Until the map is filled again, a chosen spot
// colour is shown without a name.
void MultiColorInfoPanel::forceReplaceDataClear()
{
    i_sSpot_m.clear();
    _clearDisplay();
}

void MultiColorInfoPanel::_showCmyk(int kcmy)
{
    const std::int32_t per = BmfUtil::KcmyToPer(kcmy);
    // The percentages are packed with K in the top byte, then C, M and Y, while the labels run C,
    // M, Y, K. A packed 0x00643200 therefore shows C 100, M 50, Y 0 and K 0.
    const int channels[4] = {(per >> 16) & 0xFF, (per >> 8) & 0xFF, per & 0xFF, (per >> 24) & 0xFF};
    for (int i = 0; i < 4; ++i)
        i_mprCmp.getComponentAs<QLabel>(QLatin1String(infopanels::CMYK_VALUES[i]))
            ->setText(QString::number(channels[i]) + QLatin1Char(' ') + i_sUnit);
    QPalette palette = i_pnlSwatch->palette();
    // The swatch is converted from the original value, not from the percentages worked out for the
    // labels.
    palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(BmfUtil::KcmyToRgb(kcmy))));
    i_pnlSwatch->setPalette(palette);
    // The other set is hidden first, so the two are never switched on together and the line does
    // not ask for the width of both.
    i_pnlRgb->hide();
    i_pnlCmyk->show();
}

// Shows a colour chosen for replacement. The colour value decides: without one the display is
// cleared, even if a spot number is given.
void MultiColorInfoPanel::forceDispSetupInfo(OptInt spot, OptInt kcmy)
{
    if (!kcmy) {
        _clearDisplay();
        return;
    }
    // Image type and colour mode describe a pixel, not a chosen colour, so texts left from an
    // earlier pixel have to go.
    infopanels::clearText(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_IMAGE_VALUE)));
    infopanels::clearText(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_COLOR_MODE_VALUE)));
    QString name;
    if (spot) {
        // find() is used so that looking up an unknown spot adds no entry to the map. Such a spot
        // leaves the name empty.
        const auto found = i_sSpot_m.find(*spot);
        if (found != i_sSpot_m.end())
            name = found->second;
    }
    i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_COLOR_NAME_VALUE))->setText(name);
    _showCmyk(*kcmy);
}

// Shows the pixel under the pointer. The colour space selects the value set: RGB has its own,
// while gray and CMYK both go through _showCmyk(). With CS_NONE there is nothing to describe and
// the display is cleared.
void MultiColorInfoPanel::forceDispPixelInfo(bool vector, int colorSpace, int kcmy, int rgb,
                                             int spot, const QString &name)
{
    if (colorSpace == BmfUtil::CS_NONE) {
        _clearDisplay();
        return;
    }
    i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_IMAGE_VALUE))
        ->setText(vector ? i_sVector : i_sRaster);
    const QString mode = colorSpace == BmfUtil::CS_GRAY   ? i_sGray
                         : colorSpace == BmfUtil::CS_RGB  ? i_sRgb
                         : colorSpace == BmfUtil::CS_CMYK ? i_sCmyk
                                                          : QString();
    i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_COLOR_MODE_VALUE))->setText(mode);
    i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_COLOR_NAME_VALUE))
        ->setText(spot > 0 ? name : QString());
    if (colorSpace == BmfUtil::CS_RGB) {
        // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000 shows 255,
        // 128 and 0. The values are plain levels without a unit, which is why their labels are
        // measured for "255".
        const int channels[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
        for (int i = 0; i < 3; ++i)
            i_mprCmp.getComponentAs<QLabel>(QLatin1String(infopanels::RGB_VALUES[i]))
                ->setText(QString::number(channels[i]));
        QPalette palette = i_pnlSwatch->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(rgb)));
        i_pnlSwatch->setPalette(palette);
        i_pnlCmyk->hide();
        i_pnlRgb->show();
    } else if (colorSpace == BmfUtil::CS_GRAY || colorSpace == BmfUtil::CS_CMYK) {
        // A gray pixel is shown through its CMYK value, so all four channels appear, while the
        // mode text still says gray.
        _showCmyk(kcmy);
    } else {
        i_pnlCmyk->hide();
        i_pnlRgb->hide();
    }
}

} // namespace kelp::color
