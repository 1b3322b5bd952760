/*
 * Builds the print mode tab from the features the printer model reports and keeps it in step with
 * one XmlPrint. _init() counts the head units before the widgets are made; forceSetTarget() then
 * attaches a print and forceDisp() fills the widgets from it. User events come back through
 * update(), which writes to the print, informs the conditions panel of margin changes and
 * refreshes dependent widgets. Rows a model lacks are not created, so lookups may give null and
 * the setter helpers accept it. Head-unit choices go through i_procHead, whose value must match
 * the print's.
 */
#include "printcondition/ui/AbPrintModePanel.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/PrintModeRule.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/ConditionWidgets.h"

#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/LengthUnit.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPropModel.h"
#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"

#include "printsettings/AbProcessUseHeadunit.h"

#include "editor/EditorControler.h"

#include "jobmodel/XmlPrint.h"

#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/values/INTEGER.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printcondition {

using settings::AbPropModel;

AbPrintModePanel::AbPrintModePanel(AbConditionsPanel *mediator, const QString &key,
                                   QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrCnd(mediator),
      i_ctlrProf(PrintConditionContext::profileControler())
{
}

AbPrintModePanel::~AbPrintModePanel() = default;

void AbPrintModePanel::_init()
{
    // Has to precede _buildPanel(), because _createComponents() makes one box per head unit from
    // this count.
    i_nHeadunit = _getHeadunitCount();
    _buildPanel();
}

// Gives 0 when the model has no head-unit choice, when there is no profile controller, or when the
// database query fails. Just the last case shows a message, with an empty model name if no printer
// is set.
int AbPrintModePanel::_getHeadunitCount()
{
    if (!PrintConditionContext::modelFlag(AbPropModel::KEY_O_USE_HEADUNIT) || !i_ctlrProf)
        return 0;
    foundation::INTEGER count;
    const int result = foundation::ProfileDbAccess::getInstance().getHeadunitCount(
        settings::ProfileUtil::queryDbEnv(i_ctlrProf->getAppEnv().get()), count);
    if (result != 0) {
        const auto printer = editor::EditorControler::getInstance().getPrinter();
        foundation::MsgIssue::error(
            editor::EditorControler::getInstance().getGuidance(),
            foundation::MsgLocalizer::getFormatString(
                QStringLiteral("EJ1_PRF001_NO_MODEL"), {printer ? printer->getModel() : QString()}));
        return 0;
    }
    return count.intValue();
}

QObject *AbPrintModePanel::_component(const char *key) const
{
    return i_mprCmp.getComponent(QLatin1String(key));
}

// This and the similar lookups below rely on qobject_cast, which yields null both for a null
// object and for a component of another type. Callers that use the result directly must know that
// the row exists.
gui::NumberSpinner *AbPrintModePanel::_spinner(const char *key) const
{
    return qobject_cast<gui::NumberSpinner *>(_component(key));
}

gui::AbLengthSpinnerExPanel *AbPrintModePanel::_length(const char *key) const
{
    return qobject_cast<gui::AbLengthSpinnerExPanel *>(_component(key));
}

gui::AbLengthSpinnerExPanel *AbPrintModePanel::_createLength(const char *key, double maxMm)
{
    // Inches need a second decimal to come near the tenth of a millimetre the document keeps.
    const int decimals = gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH ? 2 : 1;
    // One step of the last decimal is 0.01 inch = 0.254 mm, where a single decimal would give 2.54
    // mm. The limit below is passed in millimetres whatever unit is shown.
    gui::AbLengthSpinnerExPanel *spinner = gui::LengthSpinnerExPanelFactory::getInstance()->create(
        QLatin1String(key), this, decimals, 5);
    editor::EditSpinnerUtil::setLimit(*spinner, 0.0, maxMm);
    i_mprCmp.addComponent(spinner);
    return spinner;
}

gui::StoppableCheckBox *AbPrintModePanel::_check(const char *key) const
{
    return qobject_cast<gui::StoppableCheckBox *>(_component(key));
}

gui::StoppableRadioButton *AbPrintModePanel::_radio(const char *key) const
{
    return qobject_cast<gui::StoppableRadioButton *>(_component(key));
}

gui::StoppableComboBox *AbPrintModePanel::_combo(const char *key) const
{
    return qobject_cast<gui::StoppableComboBox *>(_component(key));
}

// Null widgets are skipped, so callers can pass lookups unchecked. The row has no parent until
// _layoutComponents() puts it into the column, and it is found there by name, so the name must
// match an entry of _rowOrder().
QWidget *AbPrintModePanel::_row(const QString &name, const QList<QWidget *> &widgets)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("row_") + name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        if (widget)
            layout->addWidget(widget);
    layout->addStretch(1);
    i_oRow_m.insert(name, row);
    return row;
}

// The order of creation does not set the order on screen; _layoutComponents() does that. Within a
// row the radio group has to be created first, because _radio() finds its buttons in the component
// map.
void AbPrintModePanel::_createComponents()
{
    using W = ConditionWidgets;
    auto label = [this](const char *key) { return W::label(i_mprCmp, QLatin1String(key)); };
    // Component names must be unique, since update() dispatches on them. That is why repeated
    // choices carry a suffix: rb602v016 belongs to the fan, rb602v016hs to the standby row.
    auto radios = [this](const QString &group, const QStringList &keys) {
        i_oGroup_m.insert(group, W::radios(i_mprCmp, keys, this, this));
    };
    const auto model = PrintConditionContext::model();
    const bool roll = model && model->isVertical();
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_PRINT_DIRECTION)) {
        radios(QStringLiteral("direction"), {QStringLiteral("rb600p003"), QStringLiteral("rb601p004")});
        _row(QStringLiteral("direction"),
             {label("lb___p002"), _radio("rb600p003"), _radio("rb601p004")});
    }
    QList<QWidget *> margins;
    // Without a model, or with one that is not vertical, both length spinners are left out and the
    // row holds the check box alone.
    if (roll) {
        margins << label("lb___p009")
                << _createLength("xf600____", MAX_MARGIN_MM) << label("lb___p010")
                << _createLength("xf601____", MAX_MARGIN_MM);
    }
    margins << W::check(i_mprCmp, QStringLiteral("cb604p017"), this);
    _row(QStringLiteral("margins"), margins);
    QList<QWidget *> layers;
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_OVERPRINTING))
        layers << label("lb___p005")
               << W::spinner(i_mprCmp, QStringLiteral("xf602____"), this, 0, 2, 1, 9);
    // The print keeps this time in tenths: forceDisp() divides by 10, so the upper limit 9.9
    // corresponds to a stored 99.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_SCAN_PAUSE_TIME))
        layers << label("lb___p006")
               << W::spinner(i_mprCmp, QStringLiteral("xf603____"), this, 1, 3, 0, 9.9);
    if (!layers.isEmpty())
        _row(QStringLiteral("layers"), layers);
    QList<QWidget *> options;
    // Needs the model's feature and a "pass" entry in _rowOrder(); the flag alone is not enough.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_FAST_PRINT) && _rowOrder().contains(QStringLiteral("pass")))
        options << W::check(i_mprCmp, QStringLiteral("cb602p007"), this);
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_MEDIA_CUT))
        options << W::check(i_mprCmp, QStringLiteral("cb600p008"), this);
    if (roll)
        options << W::check(i_mprCmp, QStringLiteral("cb601p012"), this);
    if (!options.isEmpty())
        _row(QStringLiteral("options"), options);
    // Radio buttons and combo box are two forms of the same setting and share the row name "fan".
    // At most one of them is created, and the first flag wins if both are set.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_ADSORB_FAN_CTRL)) {
        radios(QStringLiteral("fan"), {QStringLiteral("rb602v016"), QStringLiteral("rb605v003"),
                                       QStringLiteral("rb606v036"), QStringLiteral("rb607v037")});
        _row(QStringLiteral("fan"), {label("lb___p014"), _radio("rb602v016"), _radio("rb605v003"),
                                     _radio("rb606v036"), _radio("rb607v037")});
    } else if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_ADSORB_FAN_CTRL_5)) {
        QStringList fans;
        // The position in this list is the index into FAN_VALUES, both when storing and when
        // displaying, so the two must be reordered together.
        for (const char *key : {"v016", "v003", "v039", "v037", "v036", "v040"})
            fans << W::literal(key);
        _row(QStringLiteral("fan"),
             {label("lb___p014"), W::combo(i_mprCmp, QStringLiteral("lt604____"), this, fans)});
    }
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_AFTER_FEED))
        _row(QStringLiteral("feed"),
             {label("lb___p015"),
              _createLength("xf607____", MAX_AFTER_FEED_MM)});
    QStringList times;
    // Ten entries, 0 to 90 in steps of 10. The text itself is the value: update() parses it and
    // forceDisp() searches for it, so the entries must remain plain numbers.
    for (int minutes = 0; minutes <= 90; minutes += 10)
        times << QString::number(minutes);
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_HEATER_STAND_BY)) {
        radios(QStringLiteral("standby"),
               {QStringLiteral("rb602v016hs"), QStringLiteral("rb604v018hs")});
        _row(QStringLiteral("standby"),
             {label("lb___p019"), _radio("rb602v016hs"), _radio("rb604v018hs"),
              W::combo(i_mprCmp, QStringLiteral("mx600____"), this, times), label("lb___u052hs")});
    }
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_HEATER_OFF)) {
        radios(QStringLiteral("off"), {QStringLiteral("rb602v016ho"), QStringLiteral("rb604v018ho")});
        _row(QStringLiteral("off"),
             {label("lb___p020"), _radio("rb602v016ho"), _radio("rb604v018ho"),
              W::combo(i_mprCmp, QStringLiteral("mx601____"), this, times), label("lb___u052ho")});
    }
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_USE_HEADUNIT)) {
        radios(QStringLiteral("headunit"),
               {QStringLiteral("rb602v016uh"), QStringLiteral("rb604v018uh")});
        const auto printer = editor::EditorControler::getInstance().getPrinter();
        // A missing rule and an exception from create() end in the same handler. The tab is still
        // built in both cases, with i_procHead left null, which is why later uses test it.
        try {
            i_procHead = printsettings::AbProcessUseHeadunit::create(
                printer ? printer->getCode() : QString(), printer ? printer->getSubCode() : QString(),
                i_nHeadunit);
            if (!i_procHead)
                foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no head-unit rule"));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // The unit boxes need the model's rule to decide what may be chosen: without one only
        // the two choices show.
        QList<QWidget *> units{label("lb___p021"), _radio("rb602v016uh"), _radio("rb604v018uh")};
        for (int i = 0; i < (i_procHead ? i_nHeadunit : 0); ++i) {
            // The zero-based index is part of the object name and equals the position in
            // i_cbHeadunit_l; update() reads it back from the name. The visible number is one
            // higher: cb606____2 shows 3.
            gui::StoppableCheckBox *box =
                W::check(i_mprCmp, QStringLiteral("cb606____") + QString::number(i), this);
            box->setText(QString::number(i + 1));
            i_cbHeadunit_l.append(box);
            units << box;
        }
        _row(QStringLiteral("headunit"), units);
    }
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_DOT_SIZE)) {
        radios(QStringLiteral("dotsize"),
               {QStringLiteral("rb603v017ds"), QStringLiteral("rb604v018ds")});
        const double minimum = PrintConditionContext::modelInteger(AbPropModel::KEY_MIN_DOT_SIZE, 0);
        const double maximum = PrintConditionContext::modelInteger(AbPropModel::KEY_MAX_DOT_SIZE, 0);
        QList<QWidget *> dots{label("lb___p026"), _radio("rb603v017ds"), _radio("rb604v018ds")};
        const std::pair<const char *, const char *> sizes[] = {
            {"lb___c868", "xf610c868"}, {"lb___c869", "xf611c869"}, {"lb___c870", "xf612c870"}};
        for (const auto &[labelKey, spinnerKey] : sizes)
            dots << label(labelKey)
                 << W::spinner(i_mprCmp, QLatin1String(spinnerKey), this, 0, 3, minimum, maximum);
        // The row stays registered under "dotsize" although its object name changes on the next
        // line. A non-null i_pnlDotSize also serves elsewhere as the sign that the model has this
        // feature.
        i_pnlDotSize = _row(QStringLiteral("dotsize"), dots);
        i_pnlDotSize->setObjectName(QStringLiteral("pl____dot"));
    }
}

void AbPrintModePanel::_layoutComponents()
{
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("pl____mod"));
    i_lyRows = new QVBoxLayout(inner);
    // Names without a row are passed over, so _rowOrder() may list rows that this model does not
    // have.
    for (const QString &name : _rowOrder())
        if (QWidget *row = i_oRow_m.value(name))
            i_lyRows->addWidget(row);
    i_lyRows->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sp____mod"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The content already has its layout at this point, as QScrollArea expects. With the resizable
    // setting the rows follow the width of the view, which the missing horizontal bar requires.
    scroll->setWidget(inner);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

std::shared_ptr<const settings::DeviceProfile> AbPrintModePanel::_profile() const
{
    if (!i_prmPrint || !i_ctlrProf)
        return nullptr;
    // Looked up by name on every call instead of being cached, so a print that names another
    // profile gets the new one. A print without a profile name gives null.
    const QString name = i_prmPrint->getDeviceProfileName();
    return name.isEmpty() ? nullptr : i_ctlrProf->getProfileInfo(name);
}

// Checks one button of a group, or clears the group when button is null. With quiet set, the
// listeners of the whole group are stopped and not just that of the chosen button, because
// checking one unchecks another. The casts require the group to hold StoppableRadioButton objects.
void AbPrintModePanel::_selectRadio(QButtonGroup *group, gui::StoppableRadioButton *button,
                                    bool quiet)
{
    if (!group)
        return;
    const QList<QAbstractButton *> buttons = group->buttons();
    if (quiet)
        for (QAbstractButton *b : buttons)
            static_cast<gui::StoppableRadioButton *>(b)->stopListener();
    if (button) {
        button->setChecked(true);
    } else {
        // An exclusive group would not let its checked button be unchecked.
        group->setExclusive(false);
        for (QAbstractButton *b : buttons)
            b->setChecked(false);
        group->setExclusive(true);
    }
    if (quiet)
        for (QAbstractButton *b : buttons)
            static_cast<gui::StoppableRadioButton *>(b)->startListener();
}

// Like the other setters here, does nothing for a null widget. Without quiet the listener keeps
// running, so a change reaches update() and from there the print.
void AbPrintModePanel::_setSpinner(gui::NumberSpinner *spinner, double value, bool quiet)
{
    if (!spinner)
        return;
    if (quiet)
        spinner->stopListener();
    spinner->setValue(value);
    if (quiet)
        spinner->startListener();
}

void AbPrintModePanel::_setLength(gui::AbLengthSpinnerExPanel *spinner, double mm, bool quiet)
{
    if (!spinner)
        return;
    if (quiet)
        spinner->stopListener();
    spinner->setLength(mm);
    if (quiet)
        spinner->startListener();
}

// Gives a value only if the spinner shows something other than storedMm. Display rounding would
// otherwise alter the print: 10.0 mm appears as 0.39 inch, which reads back as 9.906 mm, though
// nobody typed anything.
std::optional<double> AbPrintModePanel::_editedLength(gui::AbLengthSpinnerExPanel *spinner,
                                                      double storedMm)
{
    if (!spinner || editor::EditSpinnerUtil::showsLength(*spinner, storedMm))
        return std::nullopt;
    return spinner->getLength();
}

void AbPrintModePanel::_setCheck(gui::StoppableCheckBox *box, bool checked, bool quiet)
{
    if (!box)
        return;
    if (quiet)
        box->stopListener();
    box->setChecked(checked);
    if (quiet)
        box->startListener();
}

void AbPrintModePanel::_setComboIndex(gui::StoppableComboBox *combo, int index, bool quiet)
{
    if (!combo)
        return;
    if (quiet)
        combo->stopListener();
    combo->setCurrentIndex(index);
    if (quiet)
        combo->startListener();
}

// Keeps a plain pointer, so the print must stay alive while it is set. The head-unit rule is
// loaded with the print's value, -1 if unset, and this needs _init() to have created the rule
// before. Nothing is redrawn until forceDisp() is called.
void AbPrintModePanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
    if (print && i_procHead)
        i_procHead->setUseHeadunitValue(print->getUseHeadunit().value_or(-1));
}

// Finds the setting by the source's object name and writes it to the print at once. Branches whose
// setting affects other widgets store first and refresh afterwards, because _setEnabled() and
// _dispDotSize() read the print and not the widgets.
void AbPrintModePanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source || !i_prmPrint)
        return;
    const QString name = source->objectName();
    auto is = [&name](const char *key) { return name == QLatin1String(key); };
    jobmodel::XmlPrint &print = *i_prmPrint;
    if (is("rb600p003")) {
        print.setDirection(0);
    } else if (is("rb601p004")) {
        print.setDirection(1);
    } else if (is("xf600____")) {
        const auto margin = _editedLength(_length("xf600____"), print.getBeforeMargin().value_or(0.0));
        // Nothing was really edited, so neither the conditions panel nor the enabled states need
        // refreshing.
        if (!margin)
            return;
        print.setBeforeMargin(*margin);
        i_mdtrCnd->reportPrintMarginChanged();
        _setEnabled();
    } else if (is("xf601____")) {
        const auto margin = _editedLength(_length("xf601____"), print.getAfterMargin().value_or(0.0));
        if (!margin)
            return;
        print.setAfterMargin(*margin);
        i_mdtrCnd->reportPrintMarginChanged();
        _setEnabled();
    } else if (is("xf602____")) {
        print.setOverprint(int(_spinner("xf602____")->getNumber()));
    } else if (is("xf603____")) {
        print.setScanDry(PrintModeRule::scanDryOf(_spinner("xf603____")->getNumber()));
    } else if (is("cb600p008")) {
        print.setMediaCut(_check("cb600p008")->isChecked());
    } else if (is("cb601p012")) {
        print.setSendFfEveryPage(_check("cb601p012")->isChecked());
    } else if (is("rb602v016") || is("rb605v003") || is("rb606v036") || is("rb607v037")) {
        // The four buttons map to -1, 0, 1 and 2 in this order; forceDisp() holds the reverse
        // mapping.
        print.setAdsorbFan(is("rb602v016") ? -1 : is("rb605v003") ? 0 : is("rb606v036") ? 1 : 2);
    } else if (is("lt604____")) {
        const int index = _combo("lt604____")->currentIndex();
        // An empty selection has index -1 and must not reach the six-element table.
        if (index >= 0 && index < 6)
            print.setAdsorbFan(FAN_VALUES[index]);
    } else if (is("xf607____")) {
        gui::AbLengthSpinnerExPanel *spinner = _length("xf607____");
        const double stored = print.getAfterFeed().value_or(0.0);
        const auto typed = _editedLength(spinner, stored);
        if (!typed)
            return;
        double feed = *typed;
        // The rule gets the stored feed as well as the typed one and may return a different
        // length. The spinner is then corrected quietly, so that the correction does not enter
        // update() again before the feed is stored.
        const double snapped = PrintModeRule::snapAfterFeed(feed, stored);
        if (snapped != feed) {
            feed = snapped;
            _setLength(spinner, feed, true);
        }
        print.setAfterFeed(feed);
        i_mdtrCnd->reportPrintMarginChanged();
        _setEnabled();
    } else if (is("cb604p017")) {
        const bool on = _check("cb604p017")->isChecked();
        print.setAfterSpaceFeed(on);
        // An after margin can be edited only with this box checked, so clearing the box also
        // resets the margin. The spinner is changed quietly because the print already has the 0.
        if (!on && print.getAfterMargin().value_or(0.0) > 0.0) {
            print.setAfterMargin(0.0);
            _setLength(_length("xf601____"), 0.0, true);
        }
        _setEnabled();
    } else if (is("rb602v016hs") || is("rb604v018hs")) {
        print.setHeaterStandbyMode(is("rb602v016hs") ? -1 : 0);
    } else if (is("mx600____")) {
        print.setHeaterStandbyTime(_combo("mx600____")->currentText().toInt());
    } else if (is("rb602v016ho") || is("rb604v018ho")) {
        print.setHeaterOffMode(is("rb602v016ho") ? -1 : 0);
    } else if (is("mx601____")) {
        print.setHeaterOffTime(_combo("mx601____")->currentText().toInt());
    } else if (is("rb602v016uh")) {
        // -1 means that no units are picked by hand. Print and rule are set together, since the
        // boxes are drawn from the rule and their enabled state from the print.
        print.setUseHeadunit(-1);
        if (i_procHead)
            i_procHead->setUseHeadunitValue(-1);
        _dispUseHeadunit();
        _setEnabled();
    } else if (is("rb604v018uh")) {
        if (i_procHead) {
            // The rule's default is used just when the print has no selection yet; units chosen
            // earlier are kept when the button is pressed again.
            if (print.getUseHeadunit().value_or(-1) == -1)
                print.setUseHeadunit(i_procHead->getDefaultValue());
            i_procHead->setUseHeadunitValue(print.getUseHeadunit().value_or(0));
        }
        _dispUseHeadunit();
        _setEnabled();
    } else if (name.startsWith(QLatin1String("cb606____"))) {
        // The prefix is nine characters long, so cb606____2 gives index 2.
        const int index = name.mid(9).toInt();
        if (i_procHead) {
            // The click goes to the rule first. The boxes are redrawn and the print is set from
            // what the rule then holds, not from the clicked box, so box, rule and print agree
            // even if the rule's result differs from the click.
            i_procHead->updateUseHeadunit(index, i_cbHeadunit_l.value(index)->isChecked());
            _dispUseHeadunit();
            print.setUseHeadunit(i_procHead->getUseHeadunitValue());
        }
    } else if (is("rb603v017ds") || is("rb604v018ds")) {
        print.setDotSizeMode(is("rb603v017ds") ? 1 : 2);
        _dispDotSize();
        _setEnabled();
    } else if (is("xf610c868") || is("xf611c869") || is("xf612c870")) {
        QList<int> sizes;
        // Sizes without a value become 0, so that the rule works on plain numbers.
        for (const std::optional<int> &size : print.getDotSize().value_or(QList<std::optional<int>>()))
            sizes.append(size.value_or(0));
        const PrintModeRule::Dot dot = is("xf610c868") ? PrintModeRule::Dot::Large
            : is("xf611c869")                          ? PrintModeRule::Dot::Medium
                                                       : PrintModeRule::Dot::Small;
        const int value = int(qobject_cast<gui::NumberSpinner *>(source)->getNumber());
        QList<std::optional<int>> stored;
        // The rule receives the whole list and returns a whole list, so changing one size may
        // change others. The redraw below shows the result in all three spinners.
        for (int size : PrintModeRule::editDotSize(sizes, dot, value))
            stored.append(size);
        print.setDotSize(stored);
        _dispDotSize();
    }
}

// Apart from the fan combo box, the unit boxes and the dot-size row, the widgets are set with
// their listeners running, so a changed widget can pass through update() while this method is
// still filling the tab. Keep that in mind when reordering the steps.
void AbPrintModePanel::forceDisp()
{
    if (!i_prmPrint)
        return;
    jobmodel::XmlPrint &print = *i_prmPrint;
    // -1 stands for an unset direction and leaves both buttons unchecked.
    const int direction = print.getDirection().value_or(-1);
    _selectRadio(i_oGroup_m.value(QStringLiteral("direction")),
                 direction == 1 ? _radio("rb601p004") : direction == 0 ? _radio("rb600p003") : nullptr,
                 false);
    _setLength(_length("xf600____"), print.getBeforeMargin().value_or(0.0), false);
    _setLength(_length("xf601____"), print.getAfterMargin().value_or(0.0), false);
    _setSpinner(_spinner("xf602____"), print.getOverprint().value_or(1), false);
    // Tenths to the displayed unit: a stored 15 is shown as 1.5.
    _setSpinner(_spinner("xf603____"), print.getScanDry().value_or(0) / 10.0, false);
    _setCheck(_check("cb600p008"), print.getMediaCut().value_or(false), false);
    _setCheck(_check("cb601p012"), print.getSendFfEveryPage().value_or(false), false);
    // Unset becomes -2 because -1 is a real choice here. With the radio buttons, a value outside
    // -1 to 2 clears the group.
    const int fan = print.getAdsorbFan().value_or(-2);
    if (QButtonGroup *group = i_oGroup_m.value(QStringLiteral("fan")))
        _selectRadio(group,
                     fan == -1  ? _radio("rb602v016")
                     : fan == 0 ? _radio("rb605v003")
                     : fan == 1 ? _radio("rb606v036")
                     : fan == 2 ? _radio("rb607v037")
                                : nullptr,
                     false);
    if (gui::StoppableComboBox *fans = _combo("lt604____")) {
        // Takes the first entry of FAN_VALUES that matches; if none does, the index stays -1 and
        // the combo box shows no selection.
        int index = -1;
        for (int i = 0; i < 6 && index < 0; ++i)
            if (FAN_VALUES[i] == fan)
                index = i;
        _setComboIndex(fans, index, true);
    }
    _setLength(_length("xf607____"), print.getAfterFeed().value_or(0.0), false);
    _setCheck(_check("cb604p017"), print.getAfterSpaceFeed().value_or(false), false);
    if (QButtonGroup *group = i_oGroup_m.value(QStringLiteral("standby"))) {
        // Just a stored 0 selects the second button; an unset mode is treated like -1.
        _selectRadio(group,
                     print.getHeaterStandbyMode().value_or(-1) == 0 ? _radio("rb604v018hs")
                                                                   : _radio("rb602v016hs"),
                     false);
        gui::StoppableComboBox *combo = _combo("mx600____");
        // The search is by text, so a stored 30 finds "30" at index 3.
        _setComboIndex(combo, combo->findText(QString::number(print.getHeaterStandbyTime().value_or(0))),
                       false);
    }
    if (QButtonGroup *group = i_oGroup_m.value(QStringLiteral("off"))) {
        _selectRadio(group,
                     print.getHeaterOffMode().value_or(-1) == 0 ? _radio("rb604v018ho")
                                                               : _radio("rb602v016ho"),
                     false);
        gui::StoppableComboBox *combo = _combo("mx601____");
        _setComboIndex(combo, combo->findText(QString::number(print.getHeaterOffTime().value_or(0))),
                       false);
    }
    if (QButtonGroup *group = i_oGroup_m.value(QStringLiteral("headunit"))) {
        _selectRadio(group,
                     print.getUseHeadunit().value_or(-1) == -1 ? _radio("rb602v016uh")
                                                               : _radio("rb604v018uh"),
                     false);
        // Draws from the rule's state, which forceSetTarget() loaded, and not from the print
        // directly.
        _dispUseHeadunit();
    }
    if (i_pnlDotSize)
        _dispDotSize();
    // Comes last because it reads the print, which listeners triggered above may have changed.
    _setEnabled();
}

// Applies the new profile's defaults to the current print. The setters run with listeners on, so a
// changed direction or layer count is also stored through update(). A missing profile is reported
// through the exception handler and leaves both settings alone.
void AbPrintModePanel::forceDeviceProfileChanged()
{
    try {
        const auto profile = _profile();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no device profile"));
        const int direction = profile->getDefaultDirection();
        // Values other than 0 and 1 mean that the profile gives no direction to apply; for the
        // layer count that value is -1.
        if (direction == 1 || direction == 0)
            _selectRadio(i_oGroup_m.value(QStringLiteral("direction")),
                         _radio(direction == 1 ? "rb601p004" : "rb600p003"), false);
        const int layers = profile->getDefaultLayerCount();
        if (layers != -1)
            _setSpinner(_spinner("xf602____"), layers, false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Placed after the try block, so the dot-size row is refreshed even when the profile could not
    // be read.
    if (i_pnlDotSize)
        _dispDotSize();
}

void AbPrintModePanel::_setEnabled()
{
    if (!i_prmPrint)
        return;
    const jobmodel::XmlPrint &print = *i_prmPrint;
    const auto model = PrintConditionContext::model();
    auto enable = [this](const char *key, bool on) {
        // A length spinner keeps its unit label readable while the spinner is disabled.
        if (gui::AbLengthSpinnerExPanel *length = _length(key))
            length->setEnabled(on);
        else if (auto *widget = qobject_cast<QWidget *>(_component(key)))
            widget->setEnabled(on);
    };
    const double before = print.getBeforeMargin().value_or(0.0);
    const double after = print.getAfterMargin().value_or(0.0);
    const double feed = print.getAfterFeed().value_or(0.0);
    const bool spaceFeed = print.getAfterSpaceFeed().value_or(false);
    // On vertical models with an after feed, margins and feed exclude each other, and margins take
    // precedence. With a before margin of 5 and no feed, the feed spinner is locked. With no
    // margins and a feed of 20, the margin spinners and the space-feed box are locked. With
    // everything at 0 both sides are open.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_AFTER_FEED) && model
        && model->isVertical()) {
        if (before > 0.0 || after > 0.0) {
            enable("xf600____", true);
            enable("xf607____", false);
        } else if (feed > 0.0) {
            enable("xf600____", false);
            enable("xf601____", false);
            enable("cb604p017", false);
            enable("xf607____", true);
        } else {
            enable("xf600____", true);
            enable("xf607____", true);
        }
        // Without a feed the space-feed box is available and decides whether an after margin may
        // be entered.
        if (feed == 0.0) {
            enable("cb604p017", true);
            enable("xf601____", spaceFeed);
        }
    } else {
        enable("xf601____", spaceFeed);
    }
    // The unit boxes are locked while the print holds -1 or nothing, the same test that selects
    // the radio button in forceDisp().
    const bool units = print.getUseHeadunit().value_or(-1) != -1;
    for (gui::StoppableCheckBox *box : std::as_const(i_cbHeadunit_l))
        box->setEnabled(units);
    if (i_pnlDotSize) {
        // An unset mode counts as 1 here, so the size spinners stay locked until another mode is
        // stored.
        const bool own = print.getDotSizeMode().value_or(1) != 1;
        enable("xf610c868", own);
        enable("xf611c869", own);
        enable("xf612c870", own);
    }
}

void AbPrintModePanel::_dispUseHeadunit()
{
    const QList<bool> state = i_procHead ? i_procHead->getHeadunitState() : QList<bool>();
    // Without a rule, or for an index past the end of its list, value() gives false and the box is
    // unchecked. Setting the boxes quietly keeps this redraw from being taken as clicks.
    for (int i = 0; i < i_cbHeadunit_l.size(); ++i)
        _setCheck(i_cbHeadunit_l.at(i), state.value(i), true);
}

void AbPrintModePanel::_dispDotSize()
{
    if (!i_pnlDotSize || !i_prmPrint)
        return;
    const auto profile = _profile();
    // For a profile with this code the whole row is hidden. Any other result, including no profile
    // at all, shows it again, so the method must run after each change of profile.
    if (profile && profile->getInteger(QStringLiteral("DotTypeCode")) == 1) {
        i_pnlDotSize->hide();
        return;
    }
    i_pnlDotSize->show();
    // Unset becomes 0 here, which leaves both radio buttons unchecked.
    const int mode = i_prmPrint->getDotSizeMode().value_or(0);
    _selectRadio(i_oGroup_m.value(QStringLiteral("dotsize")),
                 mode == 2 ? _radio("rb604v018ds") : mode == 1 ? _radio("rb603v017ds") : nullptr,
                 true);
    const auto sizes = i_prmPrint->getDotSizeValue();
    QList<int> values;
    for (const auto &size : sizes.value_or(QList<std::optional<int>>()))
        values.append(size.value_or(0));
    // The list runs from small to large: index 0 is small, 1 medium and 2 large, so {10, 20, 30}
    // puts 30 into xf610c868. Missing entries show as 0, and the quiet calls prevent the redraw
    // from being stored as an edit.
    _setSpinner(_spinner("xf610c868"), values.value(2), true);
    _setSpinner(_spinner("xf611c869"), values.value(1), true);
    _setSpinner(_spinner("xf612c870"), values.value(0), true);
}

} // namespace kelp::printcondition
