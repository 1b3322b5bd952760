/*
 * Connects the widgets of the matching sub-panels with the edit document in both directions.
 * forceSetTarget() just stores the document pointers; forceDisp() then loads the values into the
 * widgets with their listeners stopped, and update() writes an operator's change back. Without an
 * edit document both leave widgets and data alone. The part panels share one implementation that
 * reaches its data through virtual accessors, which the Illust and Image subclasses bind to their
 * own fields. The input profile panel translates between stored file names, profile codes and list
 * rows.
 */
#include "color/ui/MatchingPanels.h"

#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/ColorWidgets.h"

#include "editor/EditorControler.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/RgbProfileControler.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "vex/VexIntent.h"

#include "foundation/logging/MsgLocalizer.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

// The boxes store the edit parameters' own kept-ink bits.
static_assert(AbMatchingPanel::SAVE_K == jobmodel::XmlEdit::SAVE_BLACK
              && AbMatchingPanel::SAVE_Y == jobmodel::XmlEdit::SAVE_YELLOW
              && AbMatchingPanel::SAVE_M == jobmodel::XmlEdit::SAVE_MAGENTA
              && AbMatchingPanel::SAVE_C == jobmodel::XmlEdit::SAVE_CYAN);

namespace {
namespace matching {

// Rows the intent list shows before it scrolls; it does not limit how many intents are offered.
constexpr int INTENT_ROWS = 5;

// One lookup shared by all panels, created on first use, so it does not depend on the order in
// which static objects are initialised. While it is empty, profiles() falls back to the program's
// controllers.
std::function<settings::AbProfileControler *(bool)> &profileLookup()
{
    static std::function<settings::AbProfileControler *(bool)> c_fnLookup;
    return c_fnLookup;
}

// Radio and combo handlers store a value for this event type alone, so that a radio losing its
// selection, for example, does not write its method.
bool isSelection(const gui::ComponentEvent &event)
{
    return event.eType == gui::ComponentEvent::Type::ItemSelected;
}

// Sets a combo's selection (-1: none) without the operator's listeners hearing it.
void selectQuietly(gui::StoppableComboBox *box, int index)
{
    // The earlier state is put back instead of switching the listener on in any case, so a caller
    // that has already stopped the box finds it still stopped afterwards.
    const bool listening = box->isListening();
    box->stopListener();
    box->setCurrentIndex(index);
    if (listening)
        box->startListener();
}

// Loading a value must not reach update() as if the operator had clicked, because update() would
// write it straight back into the document.
void checkQuietly(gui::StoppableCheckBox *box, bool on)
{
    const bool listening = box->isListening();
    box->stopListener();
    box->setChecked(on);
    if (listening)
        box->startListener();
}

} // namespace matching
} // namespace

// Matching switch ------------------------------------------------------------------------------

MatchingEnablePanel::MatchingEnablePanel(ColorMatchingPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrMatch(mediator)
{
    // The widgets have to exist from here on: forceDisp() and update() use them without a null
    // check.
    _buildPanel();
}

void MatchingEnablePanel::_createComponents()
{
    i_chkEnable = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_ENBL), this);
}

void MatchingEnablePanel::_layoutComponents()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_chkEnable);
}

void MatchingEnablePanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // Nothing is displayed yet; the widgets keep their old state until forceDisp() runs. The
    // pointers are not owned.
    i_prmEdit = edit;
    i_prmPrint = print;
}

void MatchingEnablePanel::forceDisp()
{
    // A switch the document does not hold is shown as off, and showing it does not store that
    // value.
    if (i_prmEdit)
        matching::checkQuietly(i_chkEnable, i_prmEdit->getColorMaching().value_or(false));
}

void MatchingEnablePanel::update(QObject *source, const gui::ComponentEvent &)
{
    // The new state is read from the box itself, so the kind of event does not matter.
    if (source && source->objectName() == QLatin1String(CHK_ENBL) && i_prmEdit)
        i_prmEdit->setColorMaching(i_chkEnable->isChecked());
}

// Part panels -----------------------------------------------------------------------------------

AbMatchingPanel::AbMatchingPanel(ColorMatchingPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrMatch(mediator)
{
}

AbMatchingPanel::~AbMatchingPanel() = default;

// Each widget is entered in i_mprCmp under its key, and the layout, display and correction steps
// find it again by that key. The same key is compared with the sender's object name in update().
void AbMatchingPanel::_createComponents()
{
    i_lblTitle = ColorWidgets::label(i_mprCmp, QLatin1String(_titleKey()));
    i_grpMethod = ColorWidgets::radios(i_mprCmp, {QLatin1String(RDO_GRAY), QLatin1String(RDO_ICM)},
                                       this, this);
    i_cmbIntent = ColorWidgets::combo(i_mprCmp, QLatin1String(CMB_ITNT), this, {});
    i_cmbIntent->setMaxVisibleItems(matching::INTENT_ROWS);
    // No fields are kept for these boxes; _layoutComponents() and _setChecked() look them up by
    // key.
    for (const char *key : {CHK_K, CHK_C, CHK_M, CHK_Y})
        ColorWidgets::check(i_mprCmp, QLatin1String(key), this);
    // Runs after the combo has been created, because it fills that combo.
    _initIntentList();
}

void AbMatchingPanel::_layoutComponents()
{
    auto *methods = new QGroupBox();
    auto *methodLayout = new QVBoxLayout(methods);
    for (const char *key : {RDO_GRAY, RDO_ICM})
        methodLayout->addWidget(ColorWidgets::radio(i_mprCmp, QLatin1String(key)));
    auto *intent = new QGroupBox();
    auto *intentLayout = new QVBoxLayout(intent);
    intentLayout->addWidget(i_cmbIntent);
    for (const char *key : {CHK_K, CHK_C, CHK_M, CHK_Y})
        intentLayout->addWidget(i_mprCmp.getComponentAs<QWidget>(QLatin1String(key)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_lblTitle);
    layout->addWidget(methods);
    layout->addWidget(intent);
    layout->addStretch(1);
}

// Entries without a caption are left out. QMap keeps its keys sorted, so the rows follow ascending
// intent code, and forceDisp() relies on that order: with the codes 0, 1 and 3 in the map, code 3
// is row 2.
void AbMatchingPanel::_initIntentList()
{
    i_itntIcm_m.clear();
    // The intents the engine reads under the codes it reads them by.
    for (const vex::VexIntentEntry &intent : vex::VEX_INTENTS)
        if (intent.pCaptionKey)
            i_itntIcm_m.insert(int(intent.eIntent), ColorWidgets::literal(intent.pCaptionKey));
    const bool listening = i_cmbIntent->isListening();
    i_cmbIntent->stopListener();
    i_cmbIntent->clear();
    i_cmbIntent->addItems(i_itntIcm_m.values());
    // QComboBox selects the first row when items are added to an empty box. Setting -1 keeps it
    // blank until a document's intent is shown.
    i_cmbIntent->setCurrentIndex(-1);
    if (listening)
        i_cmbIntent->startListener();
}

void AbMatchingPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
}

// A key without a check box behind it is skipped.
void AbMatchingPanel::_setChecked(const char *key, bool on)
{
    if (auto *box = i_mprCmp.getComponentAs<gui::StoppableCheckBox>(QLatin1String(key)))
        matching::checkQuietly(box, on);
}

void AbMatchingPanel::forceDisp()
{
    if (!i_prmEdit)
        return;
    const std::optional<int> method = _getMatching();
    const char *radio = method == MCH_ICM ? RDO_ICM : method == MCH_GRAY ? RDO_GRAY : nullptr;
    if (radio) {
        gui::StoppableRadioButton *button = ColorWidgets::radio(i_mprCmp, QLatin1String(radio));
        button->stopListener();
        button->setChecked(true);
        button->startListener();
    }
    const std::optional<int> intent = _getIntent();
    // The row is the position of the code among the sorted keys. A code that is not in the list
    // gives -1 from indexOf(), the same as an unset intent, and clears the selection.
    const int row = intent ? int(i_itntIcm_m.keys().indexOf(*intent)) : -1;
    matching::selectQuietly(i_cmbIntent, row);
    // Unset counts as no kept inks. A mask of 9 is 1 + 8, which checks K and C and clears M and Y.
    const int mask = _getSaveColor().value_or(0);
    _setChecked(CHK_K, (mask & SAVE_K) != 0);
    _setChecked(CHK_C, (mask & SAVE_C) != 0);
    _setChecked(CHK_M, (mask & SAVE_M) != 0);
    _setChecked(CHK_Y, (mask & SAVE_Y) != 0);
    // Has to come last, since it may replace the method and the radio just shown. Displaying a
    // document can therefore change its stored method.
    _correctMatchingMethod();
}

// Of this panel's controls just the gray method depends on the device profile, so intent and kept
// inks need no reload.
void AbMatchingPanel::forceDeviceProfileChanged()
{
    _correctMatchingMethod();
}

bool AbMatchingPanel::isGrayAllowed() const
{
    settings::AbDeviceProfileControler *profiles = ColorAdjustSources::of(false).profiles;
    if (!profiles || !i_prmPrint)
        return false;
    // The profile name comes from the print document, while the method is kept in the edit
    // document. It is looked up on each call, so a changed name takes effect at the next check.
    const auto profile = profiles->getProfileInfo(i_prmPrint->getDeviceProfileName());
    return profile && (profile->isSupportGrayBalance() || profile->getMajorVersion() >= 3);
}

void AbMatchingPanel::_correctMatchingMethod()
{
    if (!i_prmPrint)
        return;
    const bool allowed = isGrayAllowed();
    // Set before the early return, so that the radio also becomes available again when the new
    // profile offers gray.
    ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_GRAY))->setEnabled(allowed);
    // An unset method does not compare equal to MCH_GRAY and so stays unset.
    if (allowed || !i_prmEdit || _getMatching() != MCH_GRAY)
        return;
    // Once ICM is stored, a further call returns above, so the advice appears once for each reset
    // and not at every display.
    _setMatching(MCH_ICM);
    gui::StoppableRadioButton *icm = ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_ICM));
    // The method is already stored; with the listener running, checking the radio could come back
    // through update() and store it again.
    icm->stopListener();
    icm->setChecked(true);
    icm->startListener();
    editor::EditorControler::getInstance().showAdvice(
        foundation::MsgLocalizer::getFormatString(QLatin1String(_adviceKey()), {}));
}

// Changes one ink and keeps the others by reading the mask, altering the bit and writing the whole
// mask back. From 9 (K and C), switching M on gives 9 | 4 = 13, and switching C off gives 9 & ~8 =
// 1. An unset mask starts from 0.
void AbMatchingPanel::_setSaveBit(int bit, bool on)
{
    const int mask = _getSaveColor().value_or(0);
    _setSaveColor(on ? (mask | bit) : (mask & ~bit));
}

// Finds the control by the sender's object name. Names are tried as radios, then the intent list,
// then the ink boxes; a name that matches none of them changes nothing.
void AbMatchingPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || !i_prmEdit)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(RDO_GRAY) || name == QLatin1String(RDO_ICM)) {
        if (matching::isSelection(event))
            _setMatching(name == QLatin1String(RDO_GRAY) ? MCH_GRAY : MCH_ICM);
    } else if (name == QLatin1String(CMB_ITNT)) {
        if (!matching::isSelection(event))
            return;
        // The combo holds captions alone, so the code is found by searching the map for the shown
        // text. Text that is not in the map stores nothing.
        const QString caption = i_cmbIntent->currentText();
        for (auto it = i_itntIcm_m.cbegin(); it != i_itntIcm_m.cend(); ++it) {
            if (it.value() == caption) {
                _setIntent(it.key());
                return;
            }
        }
    } else {
        // Pairs each box with its bit in the stored mask. A new ink box needs an entry here as
        // well as in _createComponents(), _layoutComponents() and forceDisp().
        const struct {
            const char *key;
            int bit;
        } boxes[] = {{CHK_K, SAVE_K}, {CHK_Y, SAVE_Y}, {CHK_M, SAVE_M}, {CHK_C, SAVE_C}};
        for (const auto &box : boxes) {
            if (name == QLatin1String(box.key)) {
                // The cast relies on these four names belonging to the check boxes made in
                // _createComponents().
                auto *check = static_cast<gui::StoppableCheckBox *>(source);
                _setSaveBit(box.bit, check->isChecked());
                return;
            }
        }
    }
}

IllustMatchingPanel::IllustMatchingPanel(ColorMatchingPanel *mediator, const QString &key)
    : AbMatchingPanel(mediator, key)
{
    // Called here and not in the AbMatchingPanel constructor: creating the widgets asks for
    // _titleKey(), which is pure virtual there and cannot reach the subclass until the base part
    // has been constructed.
    _buildPanel();
}

// These accessors use i_prmEdit without a check. forceDisp(), update() and
// _correctMatchingMethod() test it before they get here, and a new caller must do the same.
std::optional<int> IllustMatchingPanel::_getMatching() const { return i_prmEdit->getIllustMatching(); }
void IllustMatchingPanel::_setMatching(int method) { i_prmEdit->setIllustMatching(method); }
std::optional<int> IllustMatchingPanel::_getIntent() const { return i_prmEdit->getIllustIntent(); }
void IllustMatchingPanel::_setIntent(int intent) { i_prmEdit->setIllustIntent(intent); }
std::optional<int> IllustMatchingPanel::_getSaveColor() const { return i_prmEdit->getIllustSaveColor(); }
void IllustMatchingPanel::_setSaveColor(int mask) { i_prmEdit->setIllustSaveColor(mask); }

ImageMatchingPanel::ImageMatchingPanel(ColorMatchingPanel *mediator, const QString &key)
    : AbMatchingPanel(mediator, key)
{
    // As in IllustMatchingPanel, the build waits until the virtual title and accessors are in
    // place.
    _buildPanel();
}

// The same precondition holds as for the Illust accessors. The Image values are separate fields,
// so both panels can work on one edit document without overwriting each other.
std::optional<int> ImageMatchingPanel::_getMatching() const { return i_prmEdit->getImageMatching(); }
void ImageMatchingPanel::_setMatching(int method) { i_prmEdit->setImageMatching(method); }
std::optional<int> ImageMatchingPanel::_getIntent() const { return i_prmEdit->getImageIntent(); }
void ImageMatchingPanel::_setIntent(int intent) { i_prmEdit->setImageIntent(intent); }
std::optional<int> ImageMatchingPanel::_getSaveColor() const { return i_prmEdit->getImageSaveColor(); }
void ImageMatchingPanel::_setSaveColor(int mask) { i_prmEdit->setImageSaveColor(mask); }

// Input profiles --------------------------------------------------------------------------------

void InputProfilePanel::setProfileLookup(
    std::function<settings::AbProfileControler *(bool cmyk)> lookup)
{
    // profiles() asks the lookup again whenever a profile is shown or stored, but the lists are
    // filled once, in the constructor. Replace it before panels are built, so that lists and
    // lookups use the same codes.
    matching::profileLookup() = std::move(lookup);
}

// The built-in controllers are references and so exist, but a replaced lookup may return null. The
// callers in this class test for that.
settings::AbProfileControler *InputProfilePanel::profiles(bool cmyk)
{
    if (matching::profileLookup())
        return matching::profileLookup()(cmyk);
    if (cmyk)
        return &settings::CmykProfileControler::getInstance();
    return &settings::RgbProfileControler::getInstance();
}

// Cuts at the last dot only: "a.b.icc" becomes "a.b". A name without a dot is returned whole.
QString InputProfilePanel::displayName(const QString &profileName)
{
    const qsizetype dot = profileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? profileName : profileName.left(dot);
}

InputProfilePanel::InputProfilePanel(ColorMatchingPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrMatch(mediator)
{
    _buildPanel();
    // Needs the combos, so it follows _buildPanel().
    _initProfileList(false);
    _initProfileList(true);
}

InputProfilePanel::~InputProfilePanel() = default;

void InputProfilePanel::_createComponents()
{
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_TITLE));
    i_chkRgb = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_RGB), this);
    i_cmbRgb = ColorWidgets::combo(i_mprCmp, QLatin1String(CMB_RGB), this, {});
    i_chkCmyk = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_CMYK), this);
    i_cmbCmyk = ColorWidgets::combo(i_mprCmp, QLatin1String(CMB_CMYK), this, {});
}

void InputProfilePanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_mprCmp.getComponentAs<QWidget>(QLatin1String(LBL_TITLE)), 0, 0, 1, 2);
    layout->addWidget(i_chkRgb, 1, 0);
    layout->addWidget(i_cmbRgb, 1, 1);
    layout->addWidget(i_chkCmyk, 2, 0);
    layout->addWidget(i_cmbCmyk, 2, 1);
    // The empty third column takes the spare width and keeps boxes and lists together at the left.
    layout->setColumnStretch(2, 1);
}

// Maps code to display name, sorted by code, and fills the combo in that order, so that a row
// number equals the code's position in the map. Without a controller the list stays empty.
void InputProfilePanel::_initProfileList(bool cmyk)
{
    QMap<int, QString> &names = cmyk ? i_profCmyk_m : i_profRgb_m;
    gui::StoppableComboBox *box = cmyk ? i_cmbCmyk : i_cmbRgb;
    names.clear();
    if (settings::AbProfileControler *controler = profiles(cmyk)) {
        for (int code : controler->getKeyIterator())
            names.insert(code, displayName(controler->getProfileName(code)));
    }
    const bool listening = box->isListening();
    box->stopListener();
    box->clear();
    box->addItems(names.values());
    // Undoes the automatic selection of the first row; _selectProfile() chooses the real one.
    box->setCurrentIndex(-1);
    if (listening)
        box->startListener();
}

void InputProfilePanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
}

// Goes from stored file name to code and from code to row. With the codes 3, 7 and 12 listed, a
// stored profile of code 7 selects row 1. A missing controller, an unknown name or a code that is
// not listed clears the selection and leaves the stored name untouched.
void InputProfilePanel::_selectProfile(bool cmyk)
{
    const QMap<int, QString> &names = cmyk ? i_profCmyk_m : i_profRgb_m;
    settings::AbProfileControler *controler = profiles(cmyk);
    const QString stored = cmyk ? i_prmEdit->getCmykProfileName() : i_prmEdit->getRgbProfileName();
    const std::optional<int> code = controler ? controler->getProfileCode(stored) : std::nullopt;
    // By row, so that of two equal display names the stored profile's own is selected.
    const int row = code ? int(names.keys().indexOf(*code)) : -1;
    matching::selectQuietly(cmyk ? i_cmbCmyk : i_cmbRgb, row);
}

// Each list shows its stored profile even when the matching switch beside it is off.
void InputProfilePanel::forceDisp()
{
    if (!i_prmEdit)
        return;
    matching::checkQuietly(i_chkRgb, i_prmEdit->getRgbMatching().value_or(false));
    _selectProfile(false);
    matching::checkQuietly(i_chkCmyk, i_prmEdit->getCmykMatching().value_or(false));
    _selectProfile(true);
}

// The reverse of _selectProfile(): the shown text leads to a code, and the code to the file name,
// since the display name has lost its extension. Code and name are stored together. Without a
// controller or a match the document keeps its profile.
void InputProfilePanel::_storeProfile(bool cmyk)
{
    const QMap<int, QString> &names = cmyk ? i_profCmyk_m : i_profRgb_m;
    const QString shown = (cmyk ? i_cmbCmyk : i_cmbRgb)->currentText();
    settings::AbProfileControler *controler = profiles(cmyk);
    if (!controler)
        return;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value().compare(shown, Qt::CaseInsensitive) != 0)
            continue;
        // The document keeps the whole file name, extension included.
        const QString name = controler->getProfileName(it.key());
        if (cmyk)
            i_prmEdit->setCmykProfile(it.key(), name);
        else
            i_prmEdit->setRgbProfile(it.key(), name);
        return;
    }
}

// The check boxes are stored from their current state whatever the event; the lists store on a
// selection event only.
void InputProfilePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || !i_prmEdit)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(CHK_RGB))
        i_prmEdit->setRgbMatching(i_chkRgb->isChecked());
    else if (name == QLatin1String(CHK_CMYK))
        i_prmEdit->setCmykMatching(i_chkCmyk->isChecked());
    else if (name == QLatin1String(CMB_RGB) && matching::isSelection(event))
        _storeProfile(false);
    else if (name == QLatin1String(CMB_CMYK) && matching::isSelection(event))
        _storeProfile(true);
}

} // namespace kelp::color
