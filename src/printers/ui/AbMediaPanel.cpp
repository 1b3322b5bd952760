/*
 * Shows and edits the media width in use and the two margins, keeping the values in the printer's
 * set-up table and not in the fields. Operator input enters through update, is brought into range
 * and stored, and _report then saves it and passes it on; status events enter through
 * mediaStatusChanged, which corrects the margins before it redraws. Both paths share i_dMediaScan,
 * the width from which _crctMargin measures a narrowing and which _disp sets anew. Step sizes take
 * a separate way, between the spinners and the status window's properties.
 */
#include "printers/ui/AbMediaPanel.h"

#include "printers/IfStatusPanelParent.h"
#include "printers/ui/MediaImagePanel.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PropPrnStatWindow.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/native/PrnStatLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace kelp::printers {

namespace {

using Setup = settings::AbPropPrnSetup;

// Ties a spinner to the property that holds its step size; loadProperty and updateProperty walk
// the same table, so a size is read back under the name it was stored with.
struct StepKey {
    const char *sSpinner;
    const char *sSetting;
};

const StepKey c_mediaSteps[] = {
    {AbMediaPanel::SPN_WIDTH, "MediaIncWidth"},
    {AbMediaPanel::SPN_RIGHT, "MediaIncRightMargin"},
    {AbMediaPanel::SPN_LEFT, "MediaIncLeftMargin"},
};

} // namespace

AbMediaPanel::AbMediaPanel(const StatusTabArgs &args, Kind kind) : AbStatusPanel(args), i_eKind(kind)
{
    // Called from this body, after the member initialisers: i_eKind is set by then, and the null
    // default of i_pnlImage can no longer overwrite the picture made during the build.
    _buildPanel();
}

gui::AbLengthSpinnerExPanel *AbMediaPanel::getSpinner(const char *key) const
{
    return i_mprCmp.getComponentAs<gui::AbLengthSpinnerExPanel>(QString::fromLatin1(key));
}

void AbMediaPanel::_createComponents()
{
    const auto label = [this](const char *key) {
        i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(key)));
    };
    const auto spinner = [this](const char *key) {
        gui::AbLengthSpinnerExPanel *made =
            gui::LengthSpinnerExPanelFactory::getInstance()->create(QString::fromLatin1(key), this, 1, 6);
        // The range is deliberately wide; the limits that depend on the model and on the other
        // margin are applied in update and _marginChanged.
        made->setMinimum(0);
        made->setMaximum(1.0e6);
        // Room for a width such as "2,500.0" however narrow the panel's place is.
        if (QLineEdit *field = made->getTextField())
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00,000.0")) + 12);
        i_mprCmp.addComponent(made);
    };
    label(LBL_CAPTION);
    label(LBL_WIDTH);
    if (i_eKind != Kind::EnteredOnly) {
        QButtonGroup *group = gui::RadioButtonGroupFactory::getInstance()->create(
            {QString::fromLatin1(RDB_AUTO), QString::fromLatin1(RDB_USER)}, this);
        group->setParent(this);
        for (QAbstractButton *button : group->buttons())
            i_mprCmp.addComponent(button);
        label(LBL_LENGTH);
        QLineEdit *length = gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(FLD_LENGTH), 4);
        length->setReadOnly(true);
        i_mprCmp.addComponent(length);
    }
    spinner(SPN_WIDTH);
    label(LBL_RIGHT);
    spinner(SPN_RIGHT);
    label(LBL_LEFT);
    spinner(SPN_LEFT);
    i_pnlImage = new MediaImagePanel(QString::fromLatin1(PNL_IMAGE), i_statPrn, i_propModel);
    i_pnlImage->setMinimumWidth(140);
    i_mprCmp.addComponent(i_pnlImage);
    if (i_eKind == Kind::WithThickness) {
        _createRow(LBL_THICK, FLD_THICK, 4);
        _createRow(LBL_RESIDUAL, FLD_RESIDUAL);
    }
}

void AbMediaPanel::_layoutComponents()
{
    // Finds a component by key, so _createComponents must have run first. The tests on i_eKind
    // here have to match those there, or a key would be looked up that was not created for this
    // kind.
    const auto widget = [this](const char *key) {
        return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key));
    };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 5, 3, 1);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(2);
    // The last widget placed in a row advances i_nRow, so a row can be put in or left out without
    // renumbering those below it.
    grid->addWidget(widget(LBL_CAPTION), i_nRow++, 0, 1, 2);
    auto *width = widget(LBL_WIDTH);
    width->setContentsMargins(15, 0, 0, 0);
    if (i_eKind != Kind::EnteredOnly) {
        grid->addWidget(width, i_nRow, 0);
        grid->addWidget(widget(RDB_AUTO), i_nRow, 1);
        grid->addWidget(i_pnlImage, i_nRow++, 2);
        grid->addWidget(widget(RDB_USER), i_nRow, 1);
        grid->addWidget(widget(SPN_WIDTH), i_nRow++, 2);
        grid->addWidget(widget(LBL_LENGTH), i_nRow, 0, 1, 2);
        grid->addWidget(widget(FLD_LENGTH), i_nRow++, 2);
    } else {
        grid->addWidget(i_pnlImage, i_nRow++, 2);
        grid->addWidget(width, i_nRow, 0, 1, 2);
        grid->addWidget(widget(SPN_WIDTH), i_nRow++, 2);
    }
    grid->addWidget(widget(LBL_RIGHT), i_nRow, 0, 1, 2);
    grid->addWidget(widget(SPN_RIGHT), i_nRow++, 2);
    grid->addWidget(widget(LBL_LEFT), i_nRow, 0, 1, 2);
    grid->addWidget(widget(SPN_LEFT), i_nRow++, 2);
    if (i_eKind == Kind::WithThickness) {
        grid->addWidget(widget(LBL_THICK), i_nRow, 0, 1, 2);
        grid->addWidget(widget(FLD_THICK), i_nRow++, 2);
        grid->addWidget(widget(LBL_RESIDUAL), i_nRow, 0, 1, 2);
        grid->addWidget(widget(FLD_RESIDUAL), i_nRow++, 2);
    }
    grid->setColumnStretch(2, 1);
    // Row 99 lies far below the rows in use and takes the spare height, which keeps the others
    // together at the top.
    grid->setRowStretch(99, 1);
}

bool AbMediaPanel::_isAuto() const
{
    return i_propSetup && i_propSetup->getBoolean(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH));
}

double AbMediaPanel::_setupDouble(const char *key) const
{
    return i_propSetup ? i_propSetup->getDouble(QString::fromLatin1(key)) : 0.0;
}

void AbMediaPanel::_store(const char *key, double value)
{
    if (i_propSetup)
        i_propSetup->set(QString::fromLatin1(key), value);
}

void AbMediaPanel::_storeAuto(bool automatic)
{
    if (i_propSetup)
        i_propSetup->set(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH), automatic);
}

double AbMediaPanel::_getMediaScan() const
{
    // With automatic width but no status object the width is 0. The flag is read on each call, so
    // a change of mode must be stored before this is asked.
    if (_isAuto())
        return i_statPrn ? double(i_statPrn->getScan()) : 0.0;
    return _setupDouble(Setup::KEY_USER_MEDIA_WIDTH);
}

void AbMediaPanel::_crctMargin()
{
    if (!i_propSetup)
        return;
    const double width = _getMediaScan();
    // An equal or wider width leaves the margins alone; the reference follows a widening in _disp.
    if (width >= i_dMediaScan)
        return;
    // Narrowing from 1000 to 900 takes 100 off the left margin: 150 becomes 50, and 60 becomes 0
    // instead of -40.
    const double left = std::max(0.0, _setupDouble(Setup::KEY_MARGIN_LEFT) - (i_dMediaScan - width));
    if (left != _setupDouble(Setup::KEY_MARGIN_LEFT))
        _store(Setup::KEY_MARGIN_LEFT, left);
    if (_setupDouble(Setup::KEY_MARGIN_RIGHT) > width)
        _store(Setup::KEY_MARGIN_RIGHT, width);
    // One narrowing is applied once: later events measure from the new width.
    i_dMediaScan = width;
}

void AbMediaPanel::_disp()
{
    if (!i_propSetup || !i_statPrn)
        return;
    // Cleared before the width is read below, because _getMediaScan chooses its source by this
    // flag.
    if (i_eKind == Kind::EnteredOnly)
        _storeAuto(false);
    i_dMediaScan = _getMediaScan();
    gui::AbLengthSpinnerExPanel *spinWidth = getSpinner(SPN_WIDTH);
    gui::AbLengthSpinnerExPanel *spinRight = getSpinner(SPN_RIGHT);
    gui::AbLengthSpinnerExPanel *spinLeft = getSpinner(SPN_LEFT);
    // The setLength calls below must not come back to update as operator entries; the listeners
    // start again at the end.
    for (auto *spinner : {spinWidth, spinRight, spinLeft})
        spinner->stopListener();
    const bool active = _isStatusActive();
    if (i_eKind != Kind::EnteredOnly) {
        const auto select = [this](const char *key) {
            if (auto *button = i_mprCmp.getComponentAs<QAbstractButton>(QString::fromLatin1(key)))
                button->setChecked(true);
        };
        if (_isAuto() && active) {
            select(RDB_AUTO);
        } else if (_isAuto()) {
            // A port that reads no status reports no width: the entered one is used.
            _storeAuto(false);
            // Saved at once, so the set-up on file agrees with the mode shown. The flag is also
            // cleared before select, so an event from the button finds its mode already stored and
            // update drops it.
            if (i_ctlrStat)
                i_ctlrStat->saveSetupProperty();
            // The reference taken above came from the reported width and has to be read again now
            // that the entered one applies.
            i_dMediaScan = _getMediaScan();
            select(RDB_USER);
        } else {
            select(RDB_USER);
        }
        if (auto *automatic = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(RDB_AUTO)))
            automatic->setEnabled(active);
    }
    spinWidth->setLength(_setupDouble(Setup::KEY_USER_MEDIA_WIDTH));
    // The margins are locked only when a twin-roll model uses the detected width and reports more
    // than one media.
    const bool twin = i_propModel && i_propModel->getBoolean(QStringLiteral("A_TwinRoll"))
        && _isAuto() && i_statPrn->getMediaCount() > 1;
    spinRight->setEnabled(!twin);
    spinLeft->setEnabled(!twin);
    if (i_eKind != Kind::EnteredOnly) {
        const double feed = i_ctlrStat ? i_ctlrStat->getValidFeed() : -1.0;
        _setField(FLD_LENGTH, feed == foundation::PrnStatLiteral::LENGTH_NOT_REPORTED
                                  ? foundation::LiteralLocalizer::getString(QStringLiteral("c326"))
                                  : foundation::PrnStatLiteral::getMediaHeightString(feed));
    }
    spinRight->setLength(_setupDouble(Setup::KEY_MARGIN_RIGHT));
    spinLeft->setLength(_setupDouble(Setup::KEY_MARGIN_LEFT));
    // Until the status is ready both fields keep the text they had.
    if (i_eKind == Kind::WithThickness && i_statPrn->isStatusReady()) {
        _setField(FLD_THICK, i_statPrn->getThicknessString());
        _setField(FLD_RESIDUAL, i_statPrn->getResidualString());
    }
    i_pnlImage->forceDisp();
    for (auto *spinner : {spinWidth, spinRight, spinLeft})
        spinner->startListener();
}

void AbMediaPanel::mediaStatusChanged(const settings::PrnStatEvent &)
{
    try {
        // Must come before _disp, which sets the reference to the current width and would make the
        // lost width 0. It also runs while the panel is not current, so the stored margins follow
        // the media even when nothing is redrawn.
        _crctMargin();
        if (_isCurrent())
            _disp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbMediaPanel::_report()
{
    // Saving comes first, so the set-up has been handed over for saving before others are told of
    // the change.
    if (i_ctlrStat)
        i_ctlrStat->saveSetupProperty();
    if (i_mdtrRoot)
        i_mdtrRoot->reportMediaSetupChanged();
}

void AbMediaPanel::_marginChanged(const char *spinKey, const char *key, const char *otherKey)
{
    // The two margins together may not exceed the width: with width 1000 and the other margin 300,
    // an entry of 800 becomes 700. The lower bound of 0 also keeps the range valid for std::clamp
    // when the other margin is wider than the media.
    const double limit = std::max(0.0, _getMediaScan() - _setupDouble(otherKey));
    const double entered = getSpinner(spinKey)->getLength();
    const double value = std::clamp(entered, 0.0, limit);
    const bool corrected = value != entered;
    if (value != _setupDouble(key)) {
        _store(key, value);
        _report();
    }
    // Needed even when nothing was stored: if 700 was already set and 800 is typed, the value is
    // unchanged, but the field still shows 800 until it is redrawn.
    if (corrected)
        _disp();
}

void AbMediaPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        if (!source || !i_propSetup)
            return;
        const QString key = source->objectName();
        // The name alone is not enough: the event must come from the inner spinner of the panel
        // registered under that key.
        const auto isSpinner = [&](const char *spinKey) {
            gui::AbLengthSpinnerExPanel *spinner = getSpinner(spinKey);
            return key == QLatin1String(spinKey) && spinner
                && source == static_cast<QObject *>(spinner->getSpinner());
        };
        if (key == QLatin1String(RDB_AUTO) || key == QLatin1String(RDB_USER)) {
            if (event.eType != gui::ComponentEvent::Type::ItemSelected)
                return;
            const bool automatic = key == QLatin1String(RDB_AUTO);
            // A repeated selection of the stored mode ends here, without another save or report.
            if (_isAuto() == automatic)
                return;
            _storeAuto(automatic);
            // Runs after the flag is stored, so it compares the new mode's width with the
            // reference, and before _report, so that corrected margins go into the same save.
            _crctMargin();
            _report();
        } else if (isSpinner(SPN_WIDTH)) {
            double value = getSpinner(SPN_WIDTH)->getLength();
            // Without a model the limit is the entry itself, and a maximum of 0 or less counts as
            // no limit. With a maximum of 1600, an entry of 2000 is stored as 1600 and the redraw
            // below puts that into the field.
            const double maximum = i_propModel
                ? i_propModel->getDouble(QStringLiteral("MAX_MediaScanSize"))
                : value;
            bool corrected = false;
            if (value < 0) {
                value = 0;
                corrected = true;
            } else if (maximum > 0 && value > maximum) {
                value = maximum;
                corrected = true;
            }
            if (value != _setupDouble(Setup::KEY_USER_MEDIA_WIDTH)) {
                _store(Setup::KEY_USER_MEDIA_WIDTH, value);
                if (!_isAuto()) {
                    _crctMargin();
                    _report();
                } else {
                    // In automatic mode the entered width is not in use: it is kept for later, but
                    // neither the margins nor the listeners are affected.
                    if (i_ctlrStat)
                        i_ctlrStat->saveSetupProperty();
                }
            }
            if (corrected)
                _disp();
        } else if (isSpinner(SPN_RIGHT)) {
            _marginChanged(SPN_RIGHT, Setup::KEY_MARGIN_RIGHT, Setup::KEY_MARGIN_LEFT);
        } else if (isSpinner(SPN_LEFT)) {
            _marginChanged(SPN_LEFT, Setup::KEY_MARGIN_LEFT, Setup::KEY_MARGIN_RIGHT);
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbMediaPanel::loadProperty()
{
    settings::PropPrnStatWindow &window = settings::PropPrnStatWindow::getInstance();
    for (const StepKey &step : c_mediaSteps) {
        const double size = window.getDouble(QString::fromLatin1(step.sSetting));
        // A size of 0 or less falls back to 10.
        if (auto *spinner = getSpinner(step.sSpinner))
            spinner->setStepSize(size > 0 ? size : 10.0);
    }
    AbStatusPanel::loadProperty();
}

void AbMediaPanel::updateProperty()
{
    settings::PropPrnStatWindow &window = settings::PropPrnStatWindow::getInstance();
    for (const StepKey &step : c_mediaSteps)
        if (auto *spinner = getSpinner(step.sSpinner))
            window.set(QString::fromLatin1(step.sSetting), spinner->getStepSize());
    AbStatusPanel::updateProperty();
}

} // namespace kelp::printers
