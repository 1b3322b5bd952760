/*
 * Builds the pass, colour set, UV, clear and halftone rows of the colour print mode tab and keeps
 * them in step with the document's print settings. Data runs both ways: the _init methods fill the
 * widgets from i_prmPrint and the current profile, while update writes a choice back and reruns
 * the methods that depend on it. Several of them also correct the document when the profile does
 * not offer the stored value. Order matters: the pass list precedes fast print, which reads its
 * row, and the colour set precedes clear UV and smooth gradation, which read the stored set.
 */
#include "printcondition/ui/ClPrintModePanel.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPropModel.h"
#include "settings/DeviceProfile.h"
#include "settings/HalftoneGroup.h"
#include "settings/PropAppValue.h"
#include "settings/SpecialInksetItem.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::printcondition {

using settings::AbPropModel;

ClPrintModePanel::ClPrintModePanel(AbConditionsPanel *mediator, const QString &key,
                                   QTabWidget *tabPane)
    : AbPrintModePanel(mediator, key, tabPane)
{
    // Runs in this constructor's body because virtual calls from a base constructor would not
    // reach overrides such as _createComponents.
    _init();
}

// Contains each key this class passes to _row. The keys coloruv and clear stay listed even when
// the model has no UV irradiation and their rows are not built.
QStringList ClPrintModePanel::_rowOrder() const
{
    return {QStringLiteral("pass"),     QStringLiteral("colorset"), QStringLiteral("coloruv"),
            QStringLiteral("clear"),    QStringLiteral("halftone"), QStringLiteral("direction"),
            QStringLiteral("margins"),  QStringLiteral("layers"),   QStringLiteral("options"),
            QStringLiteral("fan"),      QStringLiteral("feed"),     QStringLiteral("standby"),
            QStringLiteral("off"),      QStringLiteral("headunit"), QStringLiteral("dotsize")};
}

void ClPrintModePanel::_createComponents()
{
    using W = ConditionWidgets;
    AbPrintModePanel::_createComponents();
    auto label = [this](const QString &key) { return W::label(i_mprCmp, key); };
    _row(QStringLiteral("pass"),
         {label(QStringLiteral("lb___p001")), W::combo(i_mprCmp, QStringLiteral("lt601____"), this, {})});
    _row(QStringLiteral("colorset"),
         {label(QStringLiteral("lb___p016")), W::combo(i_mprCmp, QStringLiteral("lt603____"), this, {})});
    // Without this flag the UV widgets do not exist and i_pnlClear is not set here, which is why
    // the two UV _init methods check before touching them.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_O_UV_IRRADIATION)) {
        // Row 0 is the fixed entry that stands for -1; the model's levels follow from row 1.
        // _illuminationIndex and _illuminationValue depend on this offset.
        QStringList levels{W::literal("v016")};
        const auto model = PrintConditionContext::model();
        for (const QString &value : model->getUvIlluminationString())
            levels << value + W::literal("u111");
        // The button group is built before the row because the row picks its buttons up by key
        // through _radio.
        i_oGroup_m.insert(QStringLiteral("coloruv"),
                          W::radios(i_mprCmp, {QStringLiteral("rb602v016uv"), QStringLiteral("rb608v041")}, this, this));
        _row(QStringLiteral("coloruv"),
             {label(QStringLiteral("lb___c184")), label(QStringLiteral("lb___p022")),
              _radio("rb602v016uv"), _radio("rb608v041"), label(QStringLiteral("lb___p023")),
              W::combo(i_mprCmp, QStringLiteral("mx602____"), this, levels)});
        i_oGroup_m.insert(QStringLiteral("clearuv"),
                          W::radios(i_mprCmp,
                                    {QStringLiteral("rb602v016cluv"), QStringLiteral("rb608v041cl"),
                                     QStringLiteral("rb609v042")},
                                    this, this));
        QList<QWidget *> clear{label(QStringLiteral("lb___p024")), label(QStringLiteral("lb___c407")),
                               W::spinner(i_mprCmp, QStringLiteral("xf609____"), this, 0, 2, 1, 9),
                               label(QStringLiteral("lb___p022cl")), _radio("rb602v016cluv"),
                               _radio("rb608v041cl"), _radio("rb609v042"),
                               W::spinner(i_mprCmp, QStringLiteral("xf608____"), this, 0, 2, 1, 2)};
        // One panel for each clear pass. The digit at the end of the combo's name is the pass
        // index that update reads back, while the label counts from 1, so pass 0 is shown as 1.
        // _initClearUvIrradiation uses the same limit of two.
        for (int pass = 0; pass < 2; ++pass) {
            auto *panel = new QWidget;
            panel->setObjectName(QStringLiteral("pl____ill") + QString::number(pass));
            auto *layout = new QHBoxLayout(panel);
            layout->setContentsMargins(0, 0, 0, 0);
            QLabel *passLabel = label(QStringLiteral("lb___p023cl") + QString::number(pass));
            passLabel->setText(passLabel->text() + QLatin1Char(' ') + QString::number(pass + 1));
            layout->addWidget(passLabel);
            layout->addWidget(
                W::combo(i_mprCmp, QStringLiteral("mx602____cl") + QString::number(pass), this, levels));
            i_pnlIll_l.append(panel);
            clear << panel;
        }
        i_pnlClear = _row(QStringLiteral("clear"), clear);
    }
    QList<QWidget *> halftone{label(QStringLiteral("lb___c210")),
                              W::combo(i_mprCmp, QStringLiteral("lt602____"), this, {})};
    // The smooth gradation box exists only when this application setting is on, so
    // _initSmoothGradation has to cope without it.
    if (settings::PropAppValue::getInstance().getBoolean(QStringLiteral("EnableGradationInterpolation")))
        halftone << W::check(i_mprCmp, QStringLiteral("cb605p018"), this);
    _row(QStringLiteral("halftone"), halftone);
}

// Turns a stored level into a combo row. With model values 50 and 100, -1 gives row 0, 100 gives
// row 2, and an unlisted 70 gives -1, which is no row.
int ClPrintModePanel::_illuminationIndex(int value) const
{
    if (value == -1)
        return 0;
    const auto model = PrintConditionContext::model();
    const QList<int> values = model ? model->getUvIlluminationValue() : QList<int>();
    const int k = int(values.indexOf(value));
    return k < 0 ? -1 : k + 1;
}

// Inverse of _illuminationIndex. With model values 50 and 100, row 2 gives 100; row 0, no
// selection, a row past the end or a missing model all give -1.
int ClPrintModePanel::_illuminationValue(int index) const
{
    if (index <= 0)
        return -1;
    const auto model = PrintConditionContext::model();
    return model ? model->getUvIlluminationValue().value(index - 1, -1) : -1;
}

// Dispatches on the widget's object name, compared in full, so mx602____ does not catch the
// mx602____cl names of the clear passes. Names not handled here go to the base class. Nothing is
// written while no print settings are set.
void ClPrintModePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || !i_prmPrint)
        return;
    const QString name = source->objectName();
    auto is = [&name](const char *key) { return name == QLatin1String(key); };
    jobmodel::XmlPrint &print = *i_prmPrint;
    if (is("lt601____")) {
        // The row, not its value: a profile may list one pass twice, once always fast.
        const QVariant pass = _combo("lt601____")->currentData();
        if (pass.isValid())
            print.setPass(pass.toInt());
        // Must follow the new pass, since fast print is decided by the row now shown together with
        // the stored pass.
        _initFastPrint(false);
    } else if (is("lt603____")) {
        const int index = _combo("lt603____")->currentIndex();
        // Stays 0 for the first row, for a missing profile and for a set without a code.
        int code = 0;
        if (index > 0)
            if (const auto profile = _profile())
                for (const settings::SpecialInksetItem &set : profile->getSpecialInksets())
                    if (set.getName() == _combo("lt603____")->currentText())
                        code = set.getCode().value_or(0);
        // Choosing the same set again must change nothing: _initClearUvIrradiation(true)
        // overwrites the stored clear UV passes and levels when the set has no clear ink.
        if (code != print.getSpecialColorset().value_or(0)) {
            print.setSpecialColorset(code);
            _initClearUvIrradiation(true);
            _initSmoothGradation();
            i_mdtrCnd->reportSpecialColorsetChanged();
        }
    } else if (is("rb602v016uv")) {
        print.setColorUvIrradiation(-1);
        print.setColorUvIllumination(100);
        _initColorUvIrradiation();
    } else if (is("rb608v041")) {
        print.setColorUvIrradiation(0);
        _initColorUvIrradiation();
    } else if (is("mx602____")) {
        print.setColorUvIllumination(_illuminationValue(_combo("mx602____")->currentIndex()));
    } else if (is("xf609____")) {
        print.setClearPrintTimes(int(_spinner("xf609____")->getNumber()));
    } else if (is("rb602v016cluv") || is("rb608v041cl")) {
        print.setClearUvIrradiation(is("rb602v016cluv") ? -1 : 0);
        // These two choices go back to a single pass at level 100, whereas rb609v042 below keeps
        // the stored passes and levels.
        print.setClearUvTimes(1);
        print.setClearUvIllumination(QList<std::optional<int>>{100});
        _initClearUvIrradiation(true);
    } else if (is("rb609v042")) {
        print.setClearUvIrradiation(1);
        _initClearUvIrradiation(true);
    } else if (is("xf608____")) {
        const int times = int(_spinner("xf608____")->getNumber());
        print.setClearUvTimes(times);
        QList<std::optional<int>> levels = print.getClearUvIllumination().value_or(QList<std::optional<int>>());
        // Keeps the list as long as the number of passes. Going from one pass to two turns 50 into
        // 50, 100; going back to one drops the second level.
        levels.resize(times);
        for (std::optional<int> &level : levels)
            if (!level)
                level = 100;
        print.setClearUvIllumination(levels);
        _initClearUvIrradiation(true);
    } else if (name.startsWith(QLatin1String("mx602____cl"))) {
        // The prefix mx602____cl is 11 characters long, so mx602____cl1 gives pass 1.
        const int pass = name.mid(11).toInt();
        QList<std::optional<int>> levels = print.getClearUvIllumination().value_or(QList<std::optional<int>>());
        // Fills the gap up to this pass with 100, so that the assignment below stays inside the
        // list.
        while (levels.size() <= pass)
            levels.append(100);
        levels[pass] = _illuminationValue(qobject_cast<gui::StoppableComboBox *>(source)->currentIndex());
        print.setClearUvIllumination(levels);
    } else if (is("lt602____")) {
        const auto profile = _profile();
        if (profile && i_ctlrProf) {
            // The combo lists the names of this same group in order, so its row can serve directly
            // as the index of the halftone code.
            const auto group = i_ctlrProf->getHalftoneGroup(profile->getInteger(QStringLiteral("HalfToneGroupCode")));
            const int index = _combo("lt602____")->currentIndex();
            if (group && index >= 0)
                print.setHalftone(group->getHalftoneCode(index));
        }
    } else if (is("cb605p018")) {
        print.setSmoothGradation(_check("cb605p018")->isChecked());
    } else if (is("cb602p007")) {
        print.setFastPrint(_check("cb602p007")->isChecked());
    } else {
        AbPrintModePanel::update(source, event);
    }
}

// Shows the document's own values, hence the false arguments. Clear UV values are reset only if
// _initSpColorset had to replace the stored set, so merely showing a document with an unchanged
// set leaves them alone.
void ClPrintModePanel::forceDisp()
{
    AbPrintModePanel::forceDisp();
    _initPass(false);
    const bool colorsetChanged = _initSpColorset();
    _initColorUvIrradiation();
    _initClearUvIrradiation(colorsetChanged);
    _initHalftone(false);
    _initSmoothGradation();
    _initFastPrint(false);
}

// Takes pass, halftone and fast print from the new profile's defaults. Colour UV is not refreshed
// because its levels come from the model and its state from the document, not from the profile.
// Unlike in forceDisp, the base class runs last.
void ClPrintModePanel::forceDeviceProfileChanged()
{
    _initPass(true);
    _initSpColorset();
    _initClearUvIrradiation(true);
    _initHalftone(true);
    _initSmoothGradation();
    _initFastPrint(true);
    AbPrintModePanel::forceDeviceProfileChanged();
}

// Rebuilds the pass list from the profile, selects a row and stores the pass of that row. If the
// document holds 6, the profile offers 4 and 8 and the earlier text is not found, row 0 is
// selected and 4 is stored.
void ClPrintModePanel::_initPass(bool useDefault)
{
    if (!i_prmPrint)
        return;
    try {
        const auto profile = _profile();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no device profile"));
        gui::StoppableComboBox *combo = _combo("lt601____");
        const QString before = combo->count() > 1 ? combo->currentText() : QString();
        combo->stopListener();
        combo->clear();
        const QList<int> passes = profile->getPasses();
        const QList<int> speeds = profile->getHighSpeeds();
        for (int i = 0; i < passes.size(); ++i) {
            // An always-fast row says so: a profile lists such a pass next to its normal row.
            const QString text = speeds.value(i) == kAlwaysFast
                                     ? QStringLiteral("%1 (%2)").arg(passes.at(i)).arg(
                                           ConditionWidgets::literal("p007"))
                                     : QString::number(passes.at(i));
            // The pass number travels as item data, because the text of an always-fast row is more
            // than a number.
            combo->addItem(text, passes.at(i));
        }
        const int wanted = useDefault ? profile->getDefaultPass() : i_prmPrint->getPass().value_or(-1);
        const bool fast = useDefault ? profile->getDefaultHighSpeed() == 1
                                     : i_prmPrint->getFastPrint().value_or(false);
        int index = _passRow(passes, speeds, wanted, fast);
        // The wanted pass is not offered: keep the text shown before if the new list still has it,
        // otherwise fall back to the first row.
        if (index < 0 && !before.isEmpty())
            index = combo->findText(before);
        if (index < 0 && combo->count() > 0)
            index = 0;
        // Clearing the selection while the listener is stopped makes the next setCurrentIndex a
        // real change, even to row 0, which Qt selects by itself when items are added to an empty
        // combo.
        combo->setCurrentIndex(-1);
        combo->startListener();
        combo->setCurrentIndex(index);
        const QVariant pass = combo->currentData();
        if (pass.isValid())
            i_prmPrint->setPass(pass.toInt());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Finds the row for a pass, preferring one that allows the wanted speed. If pass 4 has a
// never-fast row 0 and an always-fast row 1, fast gives 1 and not fast gives 0. If no row of the
// pass fits the speed, its first row is returned; an unlisted pass gives -1.
int ClPrintModePanel::_passRow(const QList<int> &passes, const QList<int> &speeds, int pass, bool fast)
{
    int first = -1;
    for (int i = 0; i < passes.size(); ++i) {
        if (passes.at(i) != pass)
            continue;
        if (first < 0)
            first = i;
        const int speed = speeds.value(i);
        if (speed == kSelectable || (speed == kAlwaysFast) == fast)
            return i;
    }
    return first;
}

// Sets the fast print box by what the current pass row allows. Does nothing if the box or the
// print settings are missing, or if the profile does not list the document's pass.
void ClPrintModePanel::_initFastPrint(bool useDefault)
{
    gui::StoppableCheckBox *box = _check("cb602p007");
    if (!box || !i_prmPrint)
        return;
    try {
        const auto profile = _profile();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no device profile"));
        // The row the pass list shows when it holds the document's pass, else the first row of it.
        const int pass = i_prmPrint->getPass().value_or(-1);
        const gui::StoppableComboBox *combo = _combo("lt601____");
        int index = combo->currentIndex();
        if (index < 0 || combo->currentData() != QVariant(pass))
            index = int(profile->getPasses().indexOf(pass));
        if (index < 0)
            return;
        // A speed list shorter than the pass list yields 0 here, so such a row counts as never
        // fast. Both fixed cases also store their value in the document and lock the box.
        switch (profile->getHighSpeeds().value(index)) {
        case 0:
            i_prmPrint->setFastPrint(false);
            box->setEnabled(false);
            break;
        case kAlwaysFast:
            i_prmPrint->setFastPrint(true);
            box->setEnabled(false);
            break;
        default:
            box->setEnabled(true);
            break;
        }
        // A profile default of -1 means there is none to apply, so the document's value is shown
        // even after a profile change.
        const int fallback = profile->getDefaultHighSpeed();
        _setCheck(box,
                  useDefault && fallback != -1 ? fallback == 1
                                               : i_prmPrint->getFastPrint().value_or(false),
                  false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Refills the list from the profile's halftone group and selects the default or the stored code. A
// code outside the group falls back to the first row; without a group the list stays empty and
// nothing is selected.
void ClPrintModePanel::_initHalftone(bool useDefault)
{
    if (!i_prmPrint || !i_ctlrProf)
        return;
    try {
        const auto profile = _profile();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no device profile"));
        const auto group =
            i_ctlrProf->getHalftoneGroup(profile->getInteger(QStringLiteral("HalfToneGroupCode")));
        gui::StoppableComboBox *combo = _combo("lt602____");
        combo->stopListener();
        combo->clear();
        if (group)
            combo->addItems(group->getHalftoneNames());
        // As in _initPass, starting from no selection lets the later choice of row 0 count as a
        // change.
        combo->setCurrentIndex(-1);
        combo->startListener();
        const int wanted =
            useDefault ? profile->getDefaultHalftoneCode() : i_prmPrint->getHalftone().value_or(-1);
        int index = group ? int(group->getHalftoneCodes().indexOf(wanted)) : -1;
        if (index < 0 && combo->count() > 0)
            index = 0;
        combo->setCurrentIndex(index);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Refills the colour set list and returns true only if the stored code had to be replaced, which
// forceDisp uses to decide on the clear UV reset. With sets coded 3 and 7, a stored 7 selects row
// 2 and returns false.
bool ClPrintModePanel::_initSpColorset()
{
    if (!i_prmPrint)
        return false;
    const auto profile = _profile();
    gui::StoppableComboBox *combo = _combo("lt603____");
    const int before = combo->currentIndex();
    combo->stopListener();
    combo->clear();
    combo->addItem(ConditionWidgets::literal("v038"));
    const QList<settings::SpecialInksetItem> sets =
        profile ? profile->getSpecialInksets() : QList<settings::SpecialInksetItem>();
    const int stored = i_prmPrint->getSpecialColorset().value_or(0);
    int index = stored == 0 ? 0 : -1;
    for (int i = 0; i < sets.size(); ++i) {
        combo->addItem(sets.at(i).getName());
        if (stored != 0 && sets.at(i).getCode().value_or(0) == stored)
            index = i + 1;
    }
    // The stored set is not in this profile: stay on the row shown before if it still exists,
    // otherwise go to row 0. With a single set left, an earlier row 1 is kept and its code
    // replaces the stored one, while an earlier row 2 becomes row 0.
    if (index < 0)
        index = before >= 0 && before < combo->count() ? before : 0;
    combo->setCurrentIndex(index);
    combo->startListener();
    // Row 0 is not part of the set list, so row 1 maps to element 0.
    const int code = index <= 0 ? 0 : sets.at(index - 1).getCode().value_or(0);
    if (code == stored)
        return false;
    i_prmPrint->setSpecialColorset(code);
    i_mdtrCnd->reportSpecialColorsetChanged();
    return true;
}

void ClPrintModePanel::_initSmoothGradation()
{
    gui::StoppableCheckBox *box = _check("cb605p018");
    if (!box || !i_prmPrint)
        return;
    try {
        const auto profile = _profile();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no device profile"));
        // Smooth gradation can be chosen only with no special colour set and a profile of major
        // version 2 or lower. Otherwise the box is locked and the document's value is cleared too,
        // so a hidden choice cannot remain.
        if (i_prmPrint->getSpecialColorset().value_or(0) == 0 && profile->getMajorVersion() <= 2) {
            box->setEnabled(true);
            _setCheck(box, i_prmPrint->getSmoothGradation().value_or(false), true);
        } else {
            box->setEnabled(false);
            _setCheck(box, false, false);
            i_prmPrint->setSmoothGradation(false);
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Levels can be chosen only when irradiation is 0. A missing value counts as -1, and a value other
// than 0 or -1 selects neither button.
void ClPrintModePanel::_initColorUvIrradiation()
{
    if (!i_prmPrint || !PrintConditionContext::modelFlag(AbPropModel::KEY_O_UV_IRRADIATION))
        return;
    const int irradiation = i_prmPrint->getColorUvIrradiation().value_or(-1);
    _combo("mx602____")->setEnabled(irradiation == 0);
    _selectRadio(i_oGroup_m.value(QStringLiteral("coloruv")),
                 irradiation == 0 ? _radio("rb608v041")
                 : irradiation == -1 ? _radio("rb602v016uv")
                                     : nullptr,
                 true);
    _setComboIndex(_combo("mx602____"),
                   _illuminationIndex(i_prmPrint->getColorUvIllumination().value_or(-1)), true);
}

// Shows the clear row only while the stored colour set contains a clear ink. With storeReset, a
// set without one also puts the document back to a single pass at level 100, so the colour set
// must be stored before this runs.
void ClPrintModePanel::_initClearUvIrradiation(bool storeReset)
{
    if (!i_prmPrint || !i_pnlClear)
        return;
    jobmodel::XmlPrint &print = *i_prmPrint;
    const int irradiation = print.getClearUvIrradiation().value_or(-1);
    // The number of passes can be set only for irradiation 1, while the level combos are open for
    // any value except -1.
    _spinner("xf608____")->setEnabled(irradiation == 1);
    for (int pass = 0; pass < 2; ++pass)
        _combo(QByteArray("mx602____cl").append(QByteArray::number(pass)).constData())
            ->setEnabled(irradiation != -1);
    if (_IsContainClear()) {
        i_pnlClear->show();
        const int times = print.getClearUvTimes().value_or(1);
        for (int pass = 0; pass < i_pnlIll_l.size(); ++pass)
            i_pnlIll_l.at(pass)->setVisible(pass < times);
    } else {
        i_pnlClear->hide();
        if (storeReset) {
            print.setClearUvTimes(1);
            print.setClearUvIllumination(QList<std::optional<int>>{100});
        }
    }
    _setSpinner(_spinner("xf609____"), print.getClearPrintTimes().value_or(1), true);
    _selectRadio(i_oGroup_m.value(QStringLiteral("clearuv")),
                 irradiation == 1    ? _radio("rb609v042")
                 : irradiation == 0  ? _radio("rb608v041cl")
                 : irradiation == -1 ? _radio("rb602v016cluv")
                                     : nullptr,
                 true);
    // Read again because the reset above may have changed it.
    const int times = print.getClearUvTimes().value_or(1);
    _setSpinner(_spinner("xf608____"), times, true);
    const QList<std::optional<int>> levels =
        print.getClearUvIllumination().value_or(QList<std::optional<int>>());
    // Limited to two because there are only two level combos. A pass without a stored level is
    // shown as -1, which is row 0.
    for (int pass = 0; pass < times && pass < 2; ++pass)
        _setComboIndex(_combo(QByteArray("mx602____cl").append(QByteArray::number(pass)).constData()),
                       _illuminationIndex(levels.value(pass).value_or(-1)), true);
}

// Looks up the stored colour set in the current profile and stops at the first clear ink. A
// missing profile, missing print settings or a set unknown to the profile count as no clear ink,
// which hides the clear row.
bool ClPrintModePanel::_IsContainClear() const
{
    const auto profile = _profile();
    if (!profile || !i_prmPrint)
        return false;
    const std::optional<settings::SpecialInksetItem> set =
        profile->getSpecialInksetItem(i_prmPrint->getSpecialColorset().value_or(0));
    if (!set)
        return false;
    for (const settings::InkItem &ink : set->getInks()) {
        if (foundation::InkLiteral::isClearInk(ink.getCode().value_or(0)))
            return true;
    }
    return false;
}

} // namespace kelp::printcondition
