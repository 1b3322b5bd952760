/*
 * Builds the three mode tabs and carries ink lists, presets and the selected colour between the
 * group, a tab's panels and its colour table. The group pushes state down through the force
 * methods, and a choice made inside a tab comes back through the report methods, which remember it
 * and pass it to the group. A tab has its widgets only after _buildPanel, which the concrete
 * constructors call. Ticking a mode box writes the mode into the shared preset and then tells the
 * group. Code that sets the box itself silences its listener first.
 */
#include "color/ui/ReplaceModePanels.h"

#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceSetupPanels.h"
#include "color/ui/ReplaceTablePanel.h"
#include "color/ui/ReplaceTableSeam.h"

#include "printsettings/PropColorReplace.h"

#include "settings/PropEditorWindow.h"
#include "settings/StoredBounds.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/WindowSizing.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::color {

using printsettings::PropColorReplace;

namespace {
namespace modepanels {

// The pane of the input and output panels: asks for its view's size as it is now (the toolkit's
// scroll pane keeps the size it measured first, before the ink rows were there), and, with the
// panels side by side, keeps at least the height they need, so the divider above the table
// (placed at a first open, or where the operator left it with fewer ink rows) never hides an
// output field or Set.
class SetupPane final : public QScrollArea {
public:
    // keepHeight: the panels' least height is the pane's (panels side by side, short enough).
    explicit SetupPane(bool keepHeight) : i_bKeepHeight(keepHeight) {}

    // Adds the frame on both sides and the width of a vertical scroll bar, so the bar can appear
    // without covering part of the panels. Without a view the plain scroll area answer is used.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() +
               QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        // The larger of the two heights wins. With a view that needs at least 180 pixels and a
        // frame of 1, the pane asks for 182, and a splitter that respects minimum sizes stops
        // there.
        if (i_bKeepHeight && widget())
            least.setHeight(std::max(least.height(), widget()->minimumSizeHint().height() +
                                                         2 * frameWidth()));
        return least;
    }

private:
    const bool i_bKeepHeight;
};

} // namespace modepanels
} // namespace

// Multi-colour and gradation tabs ---------------------------------------------------------------

AbMultiColorReplacePanel::AbMultiColorReplacePanel(QTabWidget *tabPane, const QString &key,
                                                   ReplaceGroup *group)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group)
{
}

AbMultiColorReplacePanel::~AbMultiColorReplacePanel() = default;

// Creates the children without placing them. createTable fills i_pnlTable and i_tbrRep, so nothing
// may use these two before it has run.
void AbMultiColorReplacePanel::_createComponents()
{
    i_cbMode = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_MODE), this);
    i_ppTable = gui::SplitPaneFactory::getInstance()->create(QLatin1String(SPL_TABLE), this);
    i_mprCmp.addComponent(i_ppTable);
    i_pnlInfo = new MultiColorInfoPanel(this, QLatin1String(PNL_INFO));
    // A virtual call: the concrete tab decides which setup panel it gets, so this must not run
    // from the base constructor.
    i_pnlSetup = _createSetupPanel();
    i_mprCmp.addComponent(i_pnlInfo);
    i_mprCmp.addComponent(i_pnlSetup);
    i_pnlTableArea = ReplaceTableSeam::createTable(this, _getTableTarget(), i_pnlTable, i_tbrRep);
    i_mprCmp.addComponent(i_pnlTableArea);
}

// Puts the two panels into one view inside the scroll pane, which is the upper part of the
// vertical split with the table area below it. The mode box sits above the split, so it stays in
// sight when the panels scroll.
void AbMultiColorReplacePanel::_layoutComponents()
{
    auto *view = new QWidget;
    auto *viewGrid = new QGridLayout(view);
    viewGrid->setContentsMargins(2, 2, 2, 2);
    if (_isSetupBesideInfo()) {
        // The input panel beside the output fields with Set: the colour, what it becomes and
        // the button that stores it are in sight together above the table, without scrolling.
        viewGrid->addWidget(i_pnlInfo, 0, 0, Qt::AlignTop);
        viewGrid->addWidget(i_pnlSetup, 0, 1, Qt::AlignTop);
        // Spare width goes to the input panel, and spare height goes to the empty row 1, which
        // keeps both panels at the top.
        viewGrid->setColumnStretch(0, 1);
        viewGrid->setRowStretch(1, 1);
    } else {
        viewGrid->addWidget(i_pnlInfo, 0, 0);
        viewGrid->addWidget(i_pnlSetup, 1, 0);
        // Stacked, the information panel takes the spare height and the setup panel below it keeps
        // its own.
        viewGrid->setRowStretch(0, 1);
    }
    i_spSetup = new modepanels::SetupPane(_isSetupBesideInfo());
    // Lets the view grow and shrink with the pane. Otherwise it would keep its own size and the
    // stretches set above would have no effect when the window is resized.
    i_spSetup->setWidgetResizable(true);
    i_spSetup->setWidget(view);
    i_ppTable->setOrientation(Qt::Vertical);
    i_ppTable->addWidget(i_spSetup);
    i_ppTable->addWidget(i_pnlTableArea);
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_cbMode, 0, 0, Qt::AlignLeft);
    grid->addWidget(i_ppTable, 1, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

// Works only after the layout is built, since it reads the view inside the scroll pane. The wider
// of the two needs decides: 400 for the panels plus a frame of 2 and a bar of 16 gives 418, which
// wins over a table that needs 382.
int AbMultiColorReplacePanel::getWidthForContent() const
{
    // The input panel keeps the room of its colour values (getWidthForValues) in its minimum.
    const int panels = i_spSetup->widget()->minimumSizeHint().width() +
                       2 * i_spSetup->frameWidth() +
                       i_spSetup->verticalScrollBar()->sizeHint().width();
    // Every column title in sight ("Output (start)" and "Output (end)" of the gradation table).
    const QTableView *table = i_pnlTable->getTable();
    const QMargins around = i_pnlTable->contentsMargins();
    const int columns = table->horizontalHeader()->length() + 2 * table->frameWidth() +
                        table->verticalScrollBar()->sizeHint().width() + around.left() +
                        around.right() + 4;
    return std::max(panels, columns);
}

// Events are told apart by object name; one from another source is ignored here.
void AbMultiColorReplacePanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (source && source->objectName() == QLatin1String(CHK_MODE))
        _updateColorReplaceMode();
}

// Handles a click on the mode box in three cases. Without a preset the tick is taken back, in
// another mode the preset is switched, and in the multi-colour mode already the tick is put back.
// The gradation tab inherits this, so it compares with and writes the same mode value as the
// multi-colour tab.
void AbMultiColorReplacePanel::_updateColorReplaceMode()
{
    if (!i_propRep) {
        _disp();
        return;
    }
    if (i_propRep->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE)) !=
        PropColorReplace::IDX_COLOR_REPLACE_MULTI) {
        i_propRep->set(QLatin1String(PropColorReplace::KEY_REPLACE_MODE),
                       PropColorReplace::IDX_COLOR_REPLACE_MULTI);
        // The preset already holds the new mode when the group hears of it.
        i_mdtrGrp->reportChangeColorReplaceMode();
        return;
    }
    // The active mode cannot be unticked.
    const bool listening = i_cbMode->isListening();
    // Without the stop, setChecked could come back through update(). _disp is not used for this
    // case, because it would also drop the selected colour.
    i_cbMode->stopListener();
    i_cbMode->setChecked(true);
    if (listening)
        i_cbMode->startListener();
}

void AbMultiColorReplacePanel::forceSetInkNames(const QMap<int, QString> &names)
{
    i_pnlSetup->forceSetInkNames(names);
    ReplaceTableSeam::setInkNames(i_tbrRep, names);
}

void AbMultiColorReplacePanel::forceSetTarget(const QList<int> &inks)
{
    i_cdInk_a = inks;
    // Must come before updateGeometry, so that the pane measures the new ink rows and not the old
    // ones.
    i_pnlSetup->forceSetTarget(inks);
    // The pane's least height follows the number of ink rows.
    i_spSetup->updateGeometry();
    ReplaceTableSeam::setInks(i_tbrRep, inks);
    i_pnlInfo->forceDispSetupInfo(std::nullopt, std::nullopt);
    i_pnlSetup->forceDispSetupInfo(std::nullopt, std::nullopt);
}

// The preset may be null. Only the table selection is cleared here; the mode box follows at the
// next forceDisp.
void AbMultiColorReplacePanel::forceSetProperty(const ReplacePresetPtr &preset)
{
    i_propRep = preset;
    i_pnlSetup->forceSetProperty(preset);
    ReplaceTableSeam::setProperty(i_tbrRep, preset);
    ReplaceTableSeam::select(i_pnlTable, std::nullopt, std::nullopt);
}

void AbMultiColorReplacePanel::forceSetReplaceInfo(const SpotNames &spotNames,
                                                   const SpotColors &spotColors,
                                                   const ColorSet &colors)
{
    i_pnlInfo->forceSetReplaceInfo(spotNames);
    i_pnlSetup->forceSetReplaceInfo(spotNames, spotColors, colors);
    ReplaceTableSeam::setReplaceInfo(i_tbrRep, spotNames, spotColors, colors);
}

// Takes a selection from the group. An unchanged pair ends here, so a colour this tab has just
// reported does not run round again if the group sends it back. Two empty values count as equal.
void AbMultiColorReplacePanel::forceSetSelecteReplaceInfo(OptInt spot, OptInt kcmy)
{
    if (spot == i_idxSpot && kcmy == i_vlKcmy)
        return;
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    ReplaceTableSeam::select(i_pnlTable, spot, kcmy);
    // A row the table finds is selected without a report back: the panels show the colour here.
    i_pnlInfo->forceDispSetupInfo(spot, kcmy);
    i_pnlSetup->forceDispSetupInfo(spot, kcmy);
}

void AbMultiColorReplacePanel::forceReplaceDataClear()
{
    i_pnlInfo->forceReplaceDataClear();
    i_pnlSetup->forceReplaceDataClear();
    ReplaceTableSeam::clear(i_tbrRep);
}

void AbMultiColorReplacePanel::forceNotifyJobChanged()
{
    ReplaceTableSeam::notifyJobChanged(i_tbrRep);
}

void AbMultiColorReplacePanel::forceDispPixelInfo(bool vector, int colorSpace, int kcmy, int rgb,
                                                  int spot, const QString &name)
{
    i_pnlInfo->forceDispPixelInfo(vector, colorSpace, kcmy, rgb, spot, name);
    // A spot number of 0 or less means no spot for the setup panel: 5 is passed as 5, 0 as none.
    // The information panel gets the number as it is.
    i_pnlSetup->forceDispPixelInfo(spot > 0 ? OptInt(spot) : std::nullopt, kcmy);
}

void AbMultiColorReplacePanel::forceClearDisplay()
{
    i_pnlInfo->forceClearDisplay();
    i_pnlSetup->forceClearDisplay();
}

void AbMultiColorReplacePanel::forceDisp()
{
    _disp();
    _setEnabled();
}

// Sets the mode box from the preset and drops the selected colour, so each redisplay starts with
// nothing chosen.
void AbMultiColorReplacePanel::_disp()
{
    const bool listening = i_cbMode->isListening();
    i_cbMode->stopListener();
    i_cbMode->setChecked(i_propRep &&
                         i_propRep->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE)) ==
                             PropColorReplace::IDX_COLOR_REPLACE_MULTI);
    if (listening)
        i_cbMode->startListener();
    // Cleared directly and not through forceSetSelecteReplaceInfo, which would return early and
    // leave the panels untouched when nothing was selected before.
    i_idxSpot.reset();
    i_vlKcmy.reset();
    ReplaceTableSeam::select(i_pnlTable, std::nullopt, std::nullopt);
    i_pnlInfo->forceDispSetupInfo(std::nullopt, std::nullopt);
    i_pnlSetup->forceDispSetupInfo(std::nullopt, std::nullopt);
}

// Without a preset there is nowhere to store a mode.
void AbMultiColorReplacePanel::_setEnabled()
{
    i_cbMode->setEnabled(i_propRep != nullptr);
}

// Passes a colour chosen inside the tab to the group and then shows it in both panels. The values
// are stored first, so the same pair coming back from the group is recognised as known.
void AbMultiColorReplacePanel::reportSelecteReplaceInfoChanged(OptInt spot, OptInt kcmy, bool own)
{
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    // The group gets this tab's name when the choice is the tab's own or the table holds the KCMY
    // value, otherwise an empty name. A spot without a KCMY value is not looked up, so with own
    // false it goes out unnamed.
    const bool named = own || (kcmy && ReplaceTableSeam::containsKcmy(i_tbrRep, *kcmy));
    i_mdtrGrp->reportSelecteReplaceInfoChanged(spot, kcmy, named ? objectName() : QString());
    i_pnlInfo->forceDispSetupInfo(spot, kcmy);
    i_pnlSetup->forceDispSetupInfo(spot, kcmy);
}

void AbMultiColorReplacePanel::reportSelecteReplaceInfo()
{
    i_mdtrGrp->reportSelecteReplaceInfo();
}

void AbMultiColorReplacePanel::reportReplaceDataUpdate(OptInt spot, OptInt kcmy)
{
    // The entries change first, so the reselection that follows works on the updated table.
    ReplaceTableSeam::replaceDataUpdate(i_tbrRep, spot, kcmy);
    ReplaceTableSeam::reselect(i_pnlTable);
}

void AbMultiColorReplacePanel::reportChangeDisplayMode(int index)
{
    ReplaceTableSeam::setDisplayIndex(i_tbrRep, index);
}

void AbMultiColorReplacePanel::reportCancelSetup(const std::optional<QPoint> &point)
{
    i_mdtrGrp->reportCancelSetup(point);
}

MultiColorReplacePanel::MultiColorReplacePanel(QTabWidget *tabPane, const QString &key,
                                               ReplaceGroup *group)
    : AbMultiColorReplacePanel(tabPane, key, group)
{
    // Called here and not in the base constructor, where the overrides for the setup panel, the
    // table target and the side by side layout would not yet be in force.
    _buildPanel();
}

AbMultiColorSetupPanel *MultiColorReplacePanel::_createSetupPanel()
{
    return new MultiColorSetupPanel(this, QLatin1String(PNL_SETUP));
}

MultiColorSetupPanel *MultiColorReplacePanel::getMultiSetupPanel() const
{
    // The cast holds because this final class creates i_pnlSetup itself, as a
    // MultiColorSetupPanel. Before the panel is built the result is null.
    return static_cast<MultiColorSetupPanel *>(i_pnlSetup);
}

void MultiColorReplacePanel::forceSetCmyk(int c, int m, int y, int k)
{
    getMultiSetupPanel()->forceSetCmyk(c, m, y, k);
}

void MultiColorReplacePanel::loadProperty()
{
    // The input and output fields with Set keep the height they ask for (or the operator left
    // them); the entry table takes the rest, at least its three rows.
    gui::WindowSizing::placeDivider(
        *i_ppTable,
        settings::StoredBounds::dividerOf(settings::PropEditorWindow::getInstance(),
                                          QLatin1String(SPLIT_KEY)),
        0, true);
    AbMultiColorReplacePanel::loadProperty();
}

void MultiColorReplacePanel::updateProperty()
{
    // When no divider position can be read, the stored one stays as it was.
    if (const std::optional<int> at = gui::WindowSizing::queryDivider(*i_ppTable))
        settings::PropEditorWindow::getInstance().set(QLatin1String(SPLIT_KEY), *at);
    AbMultiColorReplacePanel::updateProperty();
}

GradationReplacePanel::GradationReplacePanel(QTabWidget *tabPane, const QString &key,
                                             ReplaceGroup *group)
    : AbMultiColorReplacePanel(tabPane, key, group)
{
    // This tab keeps the base layout with the setup panel below the information panel, and it does
    // not store a divider position of its own.
    _buildPanel();
}

AbMultiColorSetupPanel *GradationReplacePanel::_createSetupPanel()
{
    return new GradationSetupPanel(this, QLatin1String(PNL_SETUP));
}

// Mono-colour tab -------------------------------------------------------------------------------

MonoColorReplacePanel::MonoColorReplacePanel(QTabWidget *tabPane, const QString &key,
                                             ReplaceGroup *group)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group)
{
    _buildPanel();
}

MonoColorReplacePanel::~MonoColorReplacePanel() = default;

void MonoColorReplacePanel::_createComponents()
{
    i_cbMode = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_MODE), this);
    i_pnlSetup = new MonoColorSetupPanel(this, QLatin1String(PNL_SETUP));
    i_mprCmp.addComponent(i_pnlSetup);
}

void MonoColorReplacePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_cbMode, 0, 0, Qt::AlignLeft);
    grid->addWidget(i_pnlSetup, 1, 0);
    // An empty widget in the stretched row takes the spare height, so the setup panel stays
    // directly under the mode box.
    grid->addWidget(new QWidget(this), 2, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
}

void MonoColorReplacePanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (source && source->objectName() == QLatin1String(CHK_MODE))
        _updateColorReplaceMode();
}

// Switches the preset to mono-colour when it has another mode. The other two cases both end in
// _disp: without a preset the tick goes away, and in mono-colour mode already it comes back. No
// selection is kept in this tab, so a full redisplay loses nothing.
void MonoColorReplacePanel::_updateColorReplaceMode()
{
    if (i_propRep && i_propRep->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE)) !=
                         PropColorReplace::IDX_COLOR_REPLACE_MONO) {
        i_propRep->set(QLatin1String(PropColorReplace::KEY_REPLACE_MODE),
                       PropColorReplace::IDX_COLOR_REPLACE_MONO);
        i_mdtrGrp->reportChangeColorReplaceMode();
        return;
    }
    _disp();
}

void MonoColorReplacePanel::forceSetTarget(const QList<int> &inks)
{
    i_pnlSetup->forceSetTarget(inks);
}

// The box and its enabled state still show the old preset after this call; forceDisp brings them
// up to date.
void MonoColorReplacePanel::forceSetProperty(const ReplacePresetPtr &preset)
{
    i_propRep = preset;
    i_pnlSetup->forceSetProperty(preset);
}

void MonoColorReplacePanel::forceSetInkName(const QList<int> &inks,
                                            const QMap<int, QString> &names)
{
    i_pnlSetup->forceSetInkName(inks, names);
}

void MonoColorReplacePanel::forceDisp()
{
    _disp();
    _setEnabled();
}

// The listener is silent while the box is set, so a redisplay is not taken for a click that
// changes the mode. It is started again only if it was running before.
void MonoColorReplacePanel::_disp()
{
    const bool listening = i_cbMode->isListening();
    i_cbMode->stopListener();
    i_cbMode->setChecked(i_propRep &&
                         i_propRep->getInteger(QLatin1String(PropColorReplace::KEY_REPLACE_MODE)) ==
                             PropColorReplace::IDX_COLOR_REPLACE_MONO);
    if (listening)
        i_cbMode->startListener();
    i_pnlSetup->forceDisp();
}

void MonoColorReplacePanel::_setEnabled()
{
    i_cbMode->setEnabled(i_propRep != nullptr);
}

} // namespace kelp::color
