/*
 * Implements the panels that show and edit a print area: clip size and offset, a clip with a
 * centred axis, a clip read from the printer, the origin, and the policy. forceSetTarget gives the
 * panel and its AbCoordinatesConverter the same AbPropArea, then fills and enables the widgets. A
 * widget event enters update(), which picks the action by object name, drops input that changes
 * nothing, stores the converted value and then reports an index to the PrintAreaGroup. Widgets are
 * filled with their listeners stopped, so that a display is not taken for an edit. The printer is
 * read on a worker thread, and its result is applied on the GUI thread.
 */
#include "layout/ui/AbClipPanel.h"

#include "layout/AreaPresetValues.h"
#include "layout/AbCoordinatesConverter.h"
#include "layout/AbInfArea.h"
#include "layout/AbPrintAreaDelegator.h"
#include "layout/ui/AbPrintAreaPanel.h"

#include "printsettings/AbPropArea.h"

#include "editor/EditorControler.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/PortControler.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/InchSpinnerEx.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/SizeCalc.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <limits>

namespace kelp::layout {

using printsettings::AbPropArea;

namespace {

// Used with both signs as the spinner range, from -1,000,000 to 1,000,000, so negative offsets and
// origins can be typed as well.
constexpr double c_dNoLimit = 1.0e6;
const Qt::Alignment c_eWest = Qt::AlignLeft | Qt::AlignVCenter;

// A null source gives an empty name, so callers can compare names without a null check of their
// own.
QString nameOf(QObject *source)
{
    return source ? source->objectName() : QString();
}

// The cast is unchecked: every button of the group must be a StoppableRadioButton, which is why
// groups passed here come from RadioButtonGroupFactory.
void stopGroup(QButtonGroup *group, bool stop)
{
    for (QAbstractButton *button : group->buttons()) {
        auto *radio = static_cast<gui::StoppableRadioButton *>(button);
        stop ? radio->stopListener() : radio->startListener();
    }
}

} // namespace

// Shared -------------------------------------------------------------------------------------

AbPrintAreaValuePanel::AbPrintAreaValuePanel(PrintAreaGroup *group, const QString &key,
                                             QTabWidget *tab, AbCoordinatesConverter *converter)
    : gui::AbTabablePanel(key, tab), i_mdtrGroup(group), i_cvtCoordinates(converter)
{
}

// The converter must have the new area before _disp runs, because offsets, origins and policies
// are shown through it; with the old target the panel would mix two areas. A null area is passed
// on too: the panels' _disp then leaves the widgets as they are and _setEnabled turns them off.
void AbPrintAreaValuePanel::forceSetTarget(printsettings::AbPropArea *area)
{
    i_propArea = area;
    i_cvtCoordinates->setTarget(area);
    _disp();
    _setEnabled();
}

// Shows the current target again after its values changed elsewhere; the converter keeps the
// target it has.
void AbPrintAreaValuePanel::forceDisp()
{
    _disp();
    _setEnabled();
}

// False without a target, so the _setEnabled methods need no null check to switch a panel off.
bool AbPrintAreaValuePanel::_isRemovable() const
{
    return i_propArea && i_propArea->getBoolean(QString::fromLatin1(AbPropArea::KEY_REMOVABLE));
}

double AbPrintAreaValuePanel::_get(const char *key) const
{
    return areapreset::get(i_propArea, key);
}

int AbPrintAreaValuePanel::_getInt(const char *key) const
{
    return areapreset::getInt(i_propArea, key);
}

void AbPrintAreaValuePanel::_set(const char *key, double value)
{
    areapreset::set(i_propArea, key, value);
}

// Without a target the write is dropped silently.
void AbPrintAreaValuePanel::_setInt(const char *key, int value)
{
    if (i_propArea)
        i_propArea->set(QString::fromLatin1(key), value);
}

// The key is also the name by which update() recognises the spinner. The spinner is registered
// with i_mprCmp here, so callers must not add it again.
gui::AbLengthSpinnerExPanel *AbPrintAreaValuePanel::_createSpinner(const char *key)
{
    gui::AbLengthSpinnerExPanel *spinner =
        gui::LengthSpinnerExPanelFactory::getInstance()->create(QString::fromLatin1(key), this, 2, 8);
    // Changing a limit can change a spinner's value, so the listener stays stopped until both
    // limits are set; no event may reach a panel that is still being built.
    spinner->stopListener();
    spinner->setMinimum(-c_dNoLimit);
    spinner->setMaximum(c_dNoLimit);
    spinner->startListener();
    i_mprCmp.addComponent(spinner);
    return spinner;
}

// Fills a spinner from the model. With the listener running, the new value could come back through
// update() as if the user had typed it.
void AbPrintAreaValuePanel::_show(gui::AbLengthSpinnerExPanel *spinner, double mm)
{
    spinner->stopListener();
    spinner->setLength(mm);
    spinner->startListener();
}

// Tells whether the spinner still holds what mm looks like when rounded to its decimals. An event
// without a real edit must not replace the exact stored value by the rounded one: 100 mm shown in
// inches with two decimals is 3.94, and reading that back would give 100.076 mm. Here 3.94 equals
// 3.94, so the caller stores nothing.
bool AbPrintAreaValuePanel::_shows(gui::AbLengthSpinnerExPanel *spinner, double mm)
{
    spinner->getLength();
    const int decimals = spinner->getDecimal();
    // The type of the inner spinner decides the unit; the comparison is made in the unit on
    // display, since getNumber() is compared with the converted value.
    const bool inch = dynamic_cast<gui::InchSpinnerEx *>(spinner->getSpinner()) != nullptr;
    const double shown = inch ? foundation::SizeCalc::convMmToInchR(mm, decimals)
                              : foundation::SizeCalc::roundDecimal(mm, decimals);
    return foundation::SizeCalc::roundDecimal(spinner->getNumber(), decimals) == shown;
}

// Checks the button at index and silences the whole group meanwhile. An index outside the group,
// such as -1 or 3 with three buttons, leaves no button checked.
void AbPrintAreaValuePanel::_select(QButtonGroup *group, int index)
{
    stopGroup(group, true);
    const QList<QAbstractButton *> buttons = group->buttons();
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
    } else {
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted for the loop and restored afterwards.
        group->setExclusive(false);
        for (QAbstractButton *button : buttons)
            button->setChecked(false);
        group->setExclusive(true);
    }
    stopGroup(group, false);
}

// Call this after the value is stored, so that whoever reacts to the index reads the new value.
void AbPrintAreaValuePanel::_report(int index)
{
    i_mdtrGroup->reportChangePropValue(index);
}

// Clip ---------------------------------------------------------------------------------------

AbClipPanel::AbClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                         AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbPrintAreaValuePanel(group, key, tab, converter), i_infArea(area)
{
}

// The offset widgets are created even for panels that do not lay them out, because _disp and
// _setEnabled of this class use them without a null check.
void AbClipPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    i_btnDefault = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_DEFAULT), this);
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_lblScanOffset = labels->create(QString::fromLatin1(LBL_SCAN_OFFSET));
    i_lblFeedOffset = labels->create(QString::fromLatin1(LBL_FEED_OFFSET));
    for (QWidget *widget : std::initializer_list<QWidget *>{i_btnDefault, i_lblScan, i_lblFeed,
                                                            i_lblScanOffset, i_lblFeedOffset})
        i_mprCmp.addComponent(widget);
    // _createSpinner registers each spinner itself, hence their absence from the list above.
    i_spnScan = _createSpinner(SPI_SCAN);
    i_spnFeed = _createSpinner(SPI_FEED);
    i_spnScanOffset = _createSpinner(SPI_SCAN_OFFSET);
    i_spnFeedOffset = _createSpinner(SPI_FEED_OFFSET);
}

// Fills four rows from row on and lets the one after them take the spare height. ClipPanel starts
// at 1, using rows 1 to 4 with the stretch in 5; FixOrgClipPanel starts at 3, using rows 3 to 6
// with the stretch in 7.
void AbClipPanel::_layoutRows(QGridLayout *grid, int row, bool offsets)
{
    grid->addWidget(i_lblScan, row, 0, c_eWest);
    grid->addWidget(i_spnScan, row, 1, c_eWest);
    grid->addWidget(i_lblFeed, row + 1, 0, c_eWest);
    grid->addWidget(i_spnFeed, row + 1, 1, c_eWest);
    if (offsets) {
        grid->addWidget(i_lblScanOffset, row + 2, 0, c_eWest);
        grid->addWidget(i_spnScanOffset, row + 2, 1, c_eWest);
        grid->addWidget(i_lblFeedOffset, row + 3, 0, c_eWest);
        grid->addWidget(i_spnFeedOffset, row + 3, 1, c_eWest);
    } else {
        // A widget that is in no layout keeps its own position and could be drawn over the others,
        // so the unused ones are hidden.
        for (QWidget *w : std::initializer_list<QWidget *>{i_lblScanOffset, i_spnScanOffset,
                                                           i_lblFeedOffset, i_spnFeedOffset})
            w->hide();
    }
    grid->setRowStretch(row + 4, 1);
    grid->setColumnStretch(3, 1);
}

void AbClipPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_btnDefault, 0, 1);
    _layoutRows(grid, 1, true);
}

// The sizes are shown as stored, whereas the offsets come from the converter, because the
// displayed offset need not equal the stored X or Y.
void AbClipPanel::_disp()
{
    if (!i_propArea)
        return;
    _show(i_spnScan, _get(AbPropArea::KEY_AREA_SCAN));
    _show(i_spnFeed, _get(AbPropArea::KEY_AREA_FEED));
    _show(i_spnScanOffset, i_cvtCoordinates->CnvClipScanOffsetToDisp());
    _show(i_spnFeedOffset, i_cvtCoordinates->CnvClipFeedOffsetToDisp());
}

void AbClipPanel::_setEnabled()
{
    const bool on = _isRemovable();
    i_btnDefault->setEnabled(on);
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnScan, i_spnFeed, i_spnScanOffset, i_spnFeedOffset})
        spinner->setEnabled(on);
}

// Writes the four clip values of the current target into the given area, whether or not they were
// edited. A zero is passed as the integer 0 instead of a double, so -0.0, which also equals 0.0,
// loses its sign.
void AbClipPanel::forceReflectProperty(printsettings::AbPropArea &area)
{
    for (const char *key : {AbPropArea::KEY_AREA_SCAN, AbPropArea::KEY_AREA_FEED,
                            AbPropArea::KEY_AREA_X, AbPropArea::KEY_AREA_Y}) {
        const double value = _get(key);
        if (value == 0.0)
            area.set(QString::fromLatin1(key), 0);
        else
            area.set(QString::fromLatin1(key), value);
    }
}

// Entry point of all widget events. A derived panel sees the name first through _update and
// returns true once it has dealt with it; only then are the common controls skipped. Exceptions
// end here, as they must not travel on into Qt's event handling.
void AbClipPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!i_propArea)
        return;
    try {
        const QString name = nameOf(source);
        if (_update(name))
            return;
        if (name == QLatin1String(BTN_DEFAULT))
            _pressDefault();
        else if (name == QLatin1String(SPI_SCAN))
            _updateAreaScanSize();
        else if (name == QLatin1String(SPI_FEED))
            _updateAreaFeedSize();
        else if (name == QLatin1String(SPI_SCAN_OFFSET))
            _updateAreaScanOffset();
        else if (name == QLatin1String(SPI_FEED_OFFSET))
            _updateAreaFeedOffset();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// The panel sets no key itself: it hands the largest valid area to the converter, which has had
// the same target since forceSetTarget. IDX_NONE is reported because no single field was edited.
void AbClipPanel::_pressDefault()
{
    i_cvtCoordinates->CnvDefaultToValue(i_infArea->getValidMaxArea());
    _report(AbPrintAreaDelegator::IDX_NONE);
}

// The old size is read before the write because the converter takes both the old and the new one.
// A spinner that still shows the old size ends the method, so rounding alone never changes the
// stored value.
void AbClipPanel::_updateAreaScanSize()
{
    const double old = _get(AbPropArea::KEY_AREA_SCAN);
    if (_shows(i_spnScan, old))
        return;
    _set(AbPropArea::KEY_AREA_SCAN, i_cvtCoordinates->CnvClipScanToValue(old, i_spnScan->getLength()));
    _report(AbPrintAreaDelegator::IDX_CLIP_SCAN);
}

void AbClipPanel::_updateAreaFeedSize()
{
    const double old = _get(AbPropArea::KEY_AREA_FEED);
    if (_shows(i_spnFeed, old))
        return;
    _set(AbPropArea::KEY_AREA_FEED, i_cvtCoordinates->CnvClipFeedToValue(old, i_spnFeed->getLength()));
    _report(AbPrintAreaDelegator::IDX_CLIP_FEED);
}

// The comparison uses the converter's display value and not KEY_AREA_X, since the spinner holds
// the displayed form. The typed length goes the opposite way through the converter before it is
// stored as X.
void AbClipPanel::_updateAreaScanOffset()
{
    if (_shows(i_spnScanOffset, i_cvtCoordinates->CnvClipScanOffsetToDisp()))
        return;
    _set(AbPropArea::KEY_AREA_X, i_cvtCoordinates->CnvClipScanOffsetToValue(i_spnScanOffset->getLength()));
    _report(AbPrintAreaDelegator::IDX_CLIP_SCAN_OFFSET);
}

// Mirrors the scan offset, with Y as the stored key.
void AbClipPanel::_updateAreaFeedOffset()
{
    if (_shows(i_spnFeedOffset, i_cvtCoordinates->CnvClipFeedOffsetToDisp()))
        return;
    _set(AbPropArea::KEY_AREA_Y, i_cvtCoordinates->CnvClipFeedOffsetToValue(i_spnFeedOffset->getLength()));
    _report(AbPrintAreaDelegator::IDX_CLIP_FEED_OFFSET);
}

ClipPanel::ClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                     AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbClipPanel(group, key, tab, converter, area)
{
    // Called in the concrete class and not in AbClipPanel: during a base constructor virtual calls
    // do not reach the overrides of a derived class, so its own widgets and layout would be left
    // out.
    _buildPanel();
}

// Fixed origin -------------------------------------------------------------------------------

FixOrgClipPanel::FixOrgClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                                 AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbClipPanel(group, key, tab, converter, area)
{
    _buildPanel();
}

void FixOrgClipPanel::_createComponents()
{
    AbClipPanel::_createComponents();
    i_lblFixOrg = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_FIX_ORG));
    // The order fixes the indexes used later: button 0 is scan and button 1 is feed, for both
    // _layoutComponents and _disp.
    i_grpFixOrg = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDO_FIX_ORG_SCAN), QString::fromLatin1(RDO_FIX_ORG_FEED)}, this);
    // A QButtonGroup is no widget and is not owned through the layout; the parent ties its
    // lifetime to the panel.
    i_grpFixOrg->setParent(this);
    i_mprCmp.addComponent(i_lblFixOrg);
    for (QAbstractButton *button : i_grpFixOrg->buttons())
        i_mprCmp.addComponent(button);
}

void FixOrgClipPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    const QList<QAbstractButton *> radios = i_grpFixOrg->buttons();
    grid->addWidget(i_lblFixOrg, 0, 0, c_eWest);
    grid->addWidget(radios[0], 0, 1, c_eWest);
    grid->addWidget(radios[1], 1, 1, c_eWest);
    grid->addWidget(i_btnDefault, 2, 1);
    _layoutRows(grid, 3, true);
}

// The null check is repeated because the one in AbClipPanel::_disp returns only from that method.
void FixOrgClipPanel::_disp()
{
    if (!i_propArea)
        return;
    AbClipPanel::_disp();
    // Only the scan key is read, and feed is taken as its opposite: a converted value other than 0
    // checks button 0 (scan), and 0 checks button 1 (feed).
    _select(i_grpFixOrg,
            i_cvtCoordinates->CnvFixOrgToValue(_getInt(AbPropArea::KEY_FIX_ORG_SCAN)) != 0 ? 0 : 1);
}

// The base call must come first: it enables both offset spinners with the rest, and the last two
// lines then narrow that down.
void FixOrgClipPanel::_setEnabled()
{
    AbClipPanel::_setEnabled();
    const bool on = _isRemovable();
    for (QAbstractButton *button : i_grpFixOrg->buttons())
        button->setEnabled(on);
    // The offset along the centred axis cannot be edited. With scan centred only the feed offset
    // is open; otherwise only the scan offset is.
    const bool centredScan = _getInt(AbPropArea::KEY_FIX_ORG_SCAN) == AbPropArea::IDX_FIX_CENTER;
    i_spnScanOffset->setEnabled(on && !centredScan);
    i_spnFeedOffset->setEnabled(on && centredScan);
}

bool FixOrgClipPanel::_update(const QString &name)
{
    if (name == QLatin1String(RDO_FIX_ORG_SCAN)) {
        _updateFixOrg(true);
        return true;
    }
    if (name == QLatin1String(RDO_FIX_ORG_FEED)) {
        _updateFixOrg(false);
        return true;
    }
    return false;
}

// Keeps one axis centred and the other not. Both keys are tested before skipping, so an
// inconsistent pair is put right: if both hold IDX_FIX_CENTER and scan is pressed, feed is still
// set to IDX_FIX_NONE and the change is reported.
void FixOrgClipPanel::_updateFixOrg(bool scan)
{
    const char *on = scan ? AbPropArea::KEY_FIX_ORG_SCAN : AbPropArea::KEY_FIX_ORG_FEED;
    const char *off = scan ? AbPropArea::KEY_FIX_ORG_FEED : AbPropArea::KEY_FIX_ORG_SCAN;
    if (_getInt(on) == AbPropArea::IDX_FIX_CENTER && _getInt(off) == AbPropArea::IDX_FIX_NONE)
        return;
    _setInt(on, AbPropArea::IDX_FIX_CENTER);
    _setInt(off, AbPropArea::IDX_FIX_NONE);
    _report(AbPrintAreaDelegator::IDX_FIX_ORG);
}

// Detected area ------------------------------------------------------------------------------

DetectClipPanel::DetectClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                                 AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbClipPanel(group, key, tab, converter, area)
{
    _buildPanel();
}

void DetectClipPanel::_createComponents()
{
    AbClipPanel::_createComponents();
    i_btnGetArea = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_GET_AREA), this);
    i_mprCmp.addComponent(i_btnGetArea);
}

// Lays out its own grid instead of using _layoutRows, since the spinners span columns 1 and 2
// beneath the two buttons. The offset widgets are hidden but still exist, because the inherited
// _disp fills them.
void DetectClipPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_btnDefault, 0, 1);
    grid->addWidget(i_btnGetArea, 0, 2);
    grid->addWidget(i_lblScan, 1, 0, c_eWest);
    grid->addWidget(i_spnScan, 1, 1, 1, 2, c_eWest);
    grid->addWidget(i_lblFeed, 2, 0, c_eWest);
    grid->addWidget(i_spnFeed, 2, 1, 1, 2, c_eWest);
    for (QWidget *w : std::initializer_list<QWidget *>{i_lblScanOffset, i_spnScanOffset,
                                                       i_lblFeedOffset, i_spnFeedOffset})
        w->hide();
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
}

// Replaces the base version instead of extending it: the offsets stay disabled whatever the area,
// and all controls are locked while a reading runs. The read button also needs a port with active
// status.
void DetectClipPanel::_setEnabled()
{
    const bool on = _isRemovable() && !i_bGettingArea;
    i_btnDefault->setEnabled(on);
    i_spnScan->setEnabled(on);
    i_spnFeed->setEnabled(on);
    i_spnScanOffset->setEnabled(false);
    i_spnFeedOffset->setEnabled(false);
    const auto port = editor::EditorControler::getInstance().getPortControler();
    i_btnGetArea->setEnabled(on && port && port->isStatusActive());
}

bool DetectClipPanel::_update(const QString &name)
{
    if (name != QLatin1String(BTN_GET_AREA))
        return false;
    _pressGetArea();
    return true;
}

// Starts a reading of the printer's area and returns at once. i_bGettingArea bars a second start
// until _applyArea, or the failure branch below, clears it. The worker only fetches the numbers;
// everything that touches widgets is queued to the GUI thread.
void DetectClipPanel::_pressGetArea()
{
    editor::EditorControler &controler = editor::EditorControler::getInstance();
    settings::AbPrnStatControler *status = controler.getPrnStatControler();
    const auto port = controler.getPortControler();
    // A port that reads no status would answer with an empty record.
    if (!status || i_bGettingArea || !port || !port->isStatusActive())
        return;
    // The reading may take the printer's time-out: off the GUI thread, the editor held still.
    i_bGettingArea = true;
    controler.setEditorEnabled(false);
    controler.startProgress();
    QObject *guidance = controler.getGuidance();
    // Becomes null if the panel is destroyed during the reading. The worker merely carries it; it
    // is tested and used on the GUI thread, where the panel lives.
    QPointer<DetectClipPanel> self(this);
    // Owned by the thread owner, which joins it at shut-down: the reading never outlives the
    // status controller it reads through.
    const bool started = foundation::ThreadOwner::getInstance().start([status, guidance,
                                                                        self](std::stop_token) {
        std::shared_ptr<const settings::AbPrnStat> read;
        try {
            read = status->getRefreshStatus(guidance);
        } catch (...) {
            // After an exception read stays null and the code goes on, so the queued call below is
            // still posted and the editor is released.
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        const bool ok = read != nullptr;
        const qint64 width = ok ? read->getScan() : 0;
        const qint64 length = ok ? read->getFeed() : 0;
        // The context object is qApp and not the panel: Qt drops a queued call whose context has
        // been destroyed, and the editor would then stay disabled. Progress and editor are
        // therefore restored first, and only _applyArea depends on the panel.
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, width, length] {
                editor::EditorControler &c = editor::EditorControler::getInstance();
                c.stopProgress();
                c.setEditorEnabled(true);
                if (self)
                    self->_applyArea(ok, width, length);
            },
            Qt::QueuedConnection);
    });
    // The queued call will never come in this case, so the flag, the progress display and the
    // editor lock are undone here.
    if (!started) {  // no thread to be had: nothing was read
        i_bGettingArea = false;
        controler.stopProgress();
        controler.setEditorEnabled(true);
    }
}

// Runs on the GUI thread with the result of _pressGetArea. The flag is cleared before anything
// else because _setEnabled reads it and would otherwise keep the controls locked. The numbers are
// used as they come, without unit conversion.
void DetectClipPanel::_applyArea(bool read, qint64 width, qint64 length)
{
    i_bGettingArea = false;
    try {
        // The target is tested again, as it may have been taken away while the reading ran.
        if (!read || !i_propArea) {
            _setEnabled();
            return;
        }
        editor::EditorControler &controler = editor::EditorControler::getInstance();
        // A length of -1 is a valid answer, handled below, while a width has no such special
        // value. So width 0 with length -1 passes, but width -1 or length -2 gives the error and
        // leaves the area unchanged.
        if (width < 0 || length < -1) {
            controler.showError(
                foundation::MsgLocalizer::getString(QStringLiteral("EJ0_EDT300_PRINT_AREA_WRONG")));
            _setEnabled();
            return;
        }
        controler.showQuietInfo(
            foundation::MsgLocalizer::getString(QStringLiteral("IJ0_EDT301_PRINT_AREA_GOTTEN")));
        // Both sizes are stored before one common report, so nobody reacts to a new width paired
        // with the old length.
        bool changed = false;
        const double oldWidth = _get(AbPropArea::KEY_AREA_SCAN);
        if (static_cast<double>(width) != oldWidth) {
            _set(AbPropArea::KEY_AREA_SCAN,
                 i_cvtCoordinates->CnvClipScanToValue(oldWidth, static_cast<double>(width)));
            changed = true;
        }
        // A length of -1 stands for the full height of the maximum area: with a maximum height of
        // 1200, -1 is treated as 1200, and 500 stays 500.
        const double newLength =
            length == -1 ? i_infArea->getMaxArea().getHeight() : static_cast<double>(length);
        const double oldLength = _get(AbPropArea::KEY_AREA_FEED);
        if (newLength != oldLength) {
            _set(AbPropArea::KEY_AREA_FEED, i_cvtCoordinates->CnvClipFeedToValue(oldLength, newLength));
            changed = true;
        }
        // With both sizes unchanged nothing is reported, and _setEnabled is called directly to
        // bring the controls in line with the cleared flag.
        if (changed)
            _report(AbPrintAreaDelegator::IDX_CLIP_SIZE);
        else
            _setEnabled();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Origin -------------------------------------------------------------------------------------

OrgPanel::OrgPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                   AbCoordinatesConverter *converter)
    : AbPrintAreaValuePanel(group, key, tab, converter)
{
    _buildPanel();
}

void OrgPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto buttons = gui::ButtonFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_btnScanCorner = buttons->create(QString::fromLatin1(BTN_SCAN_CORNER), this);
    i_btnScanCenter = buttons->create(QString::fromLatin1(BTN_SCAN_CENTER), this);
    i_btnFeedCorner = buttons->create(QString::fromLatin1(BTN_FEED_CORNER), this);
    i_btnFeedCenter = buttons->create(QString::fromLatin1(BTN_FEED_CENTER), this);
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblScan, i_lblFeed, i_btnScanCorner,
                                                            i_btnScanCenter, i_btnFeedCorner,
                                                            i_btnFeedCenter})
        i_mprCmp.addComponent(widget);
    i_spnScan = _createSpinner(SPI_SCAN);
    i_spnFeed = _createSpinner(SPI_FEED);
}

// Scan takes rows 0 to 2 and feed rows 3 to 5, each with its spinner above its two buttons; row 6
// absorbs the spare height.
void OrgPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_lblScan, 0, 0, c_eWest);
    grid->addWidget(i_spnScan, 0, 1, c_eWest);
    grid->addWidget(i_btnScanCorner, 1, 1);
    grid->addWidget(i_btnScanCenter, 2, 1);
    grid->addWidget(i_lblFeed, 3, 0, c_eWest);
    grid->addWidget(i_spnFeed, 3, 1, c_eWest);
    grid->addWidget(i_btnFeedCorner, 4, 1);
    grid->addWidget(i_btnFeedCenter, 5, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
}

void OrgPanel::_disp()
{
    if (!i_propArea)
        return;
    _show(i_spnScan, i_cvtCoordinates->CnvOrgSacnToDisp());
    _show(i_spnFeed, i_cvtCoordinates->CnvOrgFeedToDisp());
}

void OrgPanel::_setEnabled()
{
    const bool on = _isRemovable();
    i_spnScan->setEnabled(on);
    i_spnFeed->setEnabled(on);
    for (QPushButton *button : {i_btnScanCorner, i_btnScanCenter, i_btnFeedCorner, i_btnFeedCenter})
        button->setEnabled(on);
}

// Copies both origin values to the given area; zero is again passed as an integer, as in
// AbClipPanel.
void OrgPanel::forceReflectProperty(printsettings::AbPropArea &area)
{
    for (const char *key : {AbPropArea::KEY_ORG_X, AbPropArea::KEY_ORG_Y}) {
        const double value = _get(key);
        if (value == 0.0)
            area.set(QString::fromLatin1(key), 0);
        else
            area.set(QString::fromLatin1(key), value);
    }
}

// Expects a value already converted to its stored form. An equal value ends the method, so
// pressing the same corner button twice stores and reports once.
void OrgPanel::_setOrg(bool scan, double stored)
{
    const char *key = scan ? AbPropArea::KEY_ORG_X : AbPropArea::KEY_ORG_Y;
    if (stored == _get(key))
        return;
    _set(key, stored);
    _report(scan ? AbPrintAreaDelegator::IDX_ORG_SCAN : AbPrintAreaDelegator::IDX_ORG_FEED);
}

// Typed values are checked with _shows, so that rounding is not taken for an edit, and then
// converted. The buttons take values from the converter that are ready to store and go straight to
// _setOrg.
void OrgPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!i_propArea)
        return;
    try {
        const QString name = nameOf(source);
        if (name == QLatin1String(SPI_SCAN)) {
            if (!_shows(i_spnScan, i_cvtCoordinates->CnvOrgSacnToDisp()))
                _setOrg(true, i_cvtCoordinates->CnvOrgScanToValue(i_spnScan->getLength()));
        } else if (name == QLatin1String(SPI_FEED)) {
            if (!_shows(i_spnFeed, i_cvtCoordinates->CnvOrgFeedToDisp()))
                _setOrg(false, i_cvtCoordinates->CnvOrgFeedToValue(i_spnFeed->getLength()));
        } else if (name == QLatin1String(BTN_SCAN_CORNER)) {
            _setOrg(true, i_cvtCoordinates->getOrgScanCornerValue());
        } else if (name == QLatin1String(BTN_SCAN_CENTER)) {
            _setOrg(true, i_cvtCoordinates->getOrgScanCenterrValue());
        } else if (name == QLatin1String(BTN_FEED_CORNER)) {
            _setOrg(false, i_cvtCoordinates->getOrgFeedCornerValue());
        } else if (name == QLatin1String(BTN_FEED_CENTER)) {
            _setOrg(false, i_cvtCoordinates->getOrgFeedCenterrValue());
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Policy -------------------------------------------------------------------------------------

PolicyPanel::PolicyPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                         AbCoordinatesConverter *converter)
    : AbPrintAreaValuePanel(group, key, tab, converter)
{
    _buildPanel();
}

void PolicyPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto radios = gui::RadioButtonGroupFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    // Front, center, back is the order the rest of the class relies on: the positions 0, 1, 2 are
    // the policy numbers update() passes on and the indexes _disp selects.
    i_grpScan = radios->create({QString::fromLatin1(RDO_SCAN_FRONT), QString::fromLatin1(RDO_SCAN_CENTER),
                                QString::fromLatin1(RDO_SCAN_BACK)},
                               this);
    i_grpFeed = radios->create({QString::fromLatin1(RDO_FEED_FRONT), QString::fromLatin1(RDO_FEED_CENTER),
                                QString::fromLatin1(RDO_FEED_BACK)},
                               this);
    i_grpScan->setParent(this);
    i_grpFeed->setParent(this);
    i_mprCmp.addComponent(i_lblScan);
    i_mprCmp.addComponent(i_lblFeed);
    for (QButtonGroup *group : {i_grpScan, i_grpFeed})
        for (QAbstractButton *button : group->buttons())
            i_mprCmp.addComponent(button);
}

void PolicyPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_lblScan, 0, 0, c_eWest);
    grid->addWidget(i_lblFeed, 3, 0, c_eWest);
    // One pass places a button of each group: i = 2 puts the last scan button in row 2 and the
    // last feed button in row 5.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(i_grpScan->buttons()[i], i, 1, c_eWest);
        grid->addWidget(i_grpFeed->buttons()[i], 3 + i, 1, c_eWest);
    }
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
}

// CnvPolicyToValue turns the stored policy into a button index here, and _updatePolicy uses the
// same call from index to stored value. The mapping must therefore be its own inverse, or a click
// would select a different button on the next display. An index outside 0 to 2 leaves the group
// unchecked.
void PolicyPanel::_disp()
{
    if (!i_propArea)
        return;
    _select(i_grpScan, i_cvtCoordinates->CnvPolicyToValue(_getInt(AbPropArea::KEY_PLCY_SCAN)));
    _select(i_grpFeed, i_cvtCoordinates->CnvPolicyToValue(_getInt(AbPropArea::KEY_PLCY_FEED)));
}

void PolicyPanel::_setEnabled()
{
    const bool on = _isRemovable();
    for (QButtonGroup *group : {i_grpScan, i_grpFeed})
        for (QAbstractButton *button : group->buttons())
            button->setEnabled(on);
}

void PolicyPanel::forceReflectProperty(printsettings::AbPropArea &area)
{
    area.set(QString::fromLatin1(AbPropArea::KEY_PLCY_SCAN), _getInt(AbPropArea::KEY_PLCY_SCAN));
    area.set(QString::fromLatin1(AbPropArea::KEY_PLCY_FEED), _getInt(AbPropArea::KEY_PLCY_FEED));
}

// Compares in the stored form, after conversion, so a click on the policy already in force neither
// writes nor reports.
void PolicyPanel::_updatePolicy(bool scan, int policy)
{
    const char *key = scan ? AbPropArea::KEY_PLCY_SCAN : AbPropArea::KEY_PLCY_FEED;
    const int stored = i_cvtCoordinates->CnvPolicyToValue(policy);
    if (stored == _getInt(key))
        return;
    _setInt(key, stored);
    _report(scan ? AbPrintAreaDelegator::IDX_PLCY_SCAN : AbPrintAreaDelegator::IDX_PLCY_FEED);
}

void PolicyPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!i_propArea)
        return;
    const QString name = nameOf(source);
    const char *scanKeys[] = {RDO_SCAN_FRONT, RDO_SCAN_CENTER, RDO_SCAN_BACK};
    const char *feedKeys[] = {RDO_FEED_FRONT, RDO_FEED_CENTER, RDO_FEED_BACK};
    // The position in the key arrays is the policy number: RDO_FEED_CENTER matches at i = 1 and
    // becomes _updatePolicy(false, 1). Other names match nothing and are ignored.
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(scanKeys[i]))
            _updatePolicy(true, i);
        else if (name == QLatin1String(feedKeys[i]))
            _updatePolicy(false, i);
    }
}

} // namespace kelp::layout
