/*
 * Shows the properties of the first selected job in a tabbed dialog and keeps the dialog's bounds
 * for the next time. _concreteInitialize turns the selected row into the job directory, layout
 * directory and printer model, and _createContents picks the tabs and panels from these. The
 * panels are registered in i_mprContents while they are built; _dispProperty later walks that
 * registry and hands each panel the records it accepts, so a panel that is not registered gets no
 * data from it. _buildDialog fills the panels before it sizes the window, because the width
 * depends on the texts shown.
 */
#include "jobinfo/ui/JobPropertyDialog.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "conditions/ui/ClColorAdjustInfoPanel.h"
#include "conditions/ui/ColorReplaceInfoPanel.h"
#include "conditions/ui/DeviceAdjustInfoPanel.h"
#include "conditions/ui/DeviceProfileInfoPanel.h"
#include "conditions/ui/IfPropAreaPanel.h"
#include "conditions/ui/IfPropDirPanel.h"
#include "conditions/ui/IfPropEditPanel.h"
#include "conditions/ui/IfPropLayoutPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"
#include "conditions/ui/IfPropRipPanel.h"
#include "conditions/ui/IfPropSpoolPanel.h"
#include "conditions/ui/IfPropVqxPanel.h"
#include "conditions/ui/InfoPanelClasses.h"
#include "conditions/ui/MatchingInfoPanel.h"
#include "conditions/ui/PrintAreaInfoPanel.h"
#include "conditions/ui/RipResultPanel.h"
#include "conditions/ui/RpSeparationSetupInfoPanel.h"
#include "conditions/ui/SpColorAdjustInfoPanel.h"
#include "conditions/ui/SpecialColorAdjustInfoPanel.h"
#include "conditions/ui/TileResultPanel.h"
#include "conditions/ui/VqxInfoPanel.h"

#include "gui/ui/EmptyTabPanel.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/TabbedPaneFactory.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/PropPropertyDialog.h"

#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ui/WindowSizing.h"
#include "settings/StoredBounds.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtGui/QScreen>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kelp::jobinfo {

namespace {

using foundation::MethodLiteral;

// Space between a tile's result and the separator strip, above and below it.
constexpr int TILE_SEPARATOR_INSET = 5;
constexpr int TILE_SEPARATOR_HEIGHT = 5;

} // namespace

JobPropertyDialog::JobPropertyDialog(QWidget *owner)
    : gui::AbOkDialog(owner, foundation::LiteralLocalizer::getString(QStringLiteral("w001")))
{
    // Called from this constructor because virtual calls reach this class's overrides only once
    // the base constructors are done. Overrides in a class derived from this one would not be
    // reached from here. The empty argument is ignored by _concreteInitialize.
    _openDialog({});
}

JobPropertyDialog::~JobPropertyDialog() = default;

QString JobPropertyDialog::_getTileDesc(const QPoint &tile)
{
    // The pattern pads each number to at least two digits: tile (3, 12) gives "pl_t03_12". The
    // text is the name of the tile's panel, and distinct tiles get distinct names.
    return foundation::JavaMessageFormat::format(
        QStringLiteral("pl_t{0,number,##00}_{1,number,##00}"), {tile.x(), tile.y()});
}

bool JobPropertyDialog::_concreteInitialize(const std::any &)
{
    const shell::CommandSelection selection = shell::CommandSupport::readSelection();
    // With several jobs selected, just the first one is shown; with none, false stops the dialog
    // from opening.
    if (selection.oJob_l.isEmpty())
        return false;
    const shell::JobInfo &row = selection.oJob_l.first();
    i_idxMethod = row.getMethod();
    // The method decides which controller looks the job up. A method without a controller ends in
    // the same null job as a job that is gone.
    i_ctlrDir = jobstore::AbDirControler::forMethod(i_idxMethod);
    i_dirJob = i_ctlrDir ? i_ctlrDir->getJobDir(row.getSubDir()) : nullptr;
    // The job went between the selection and the command: nothing to show.
    if (!i_dirJob)
        return false;
    i_nmPrn = i_dirJob->getPrinterNo();
    // Only an editable controller has layout directories. For others i_dirLay stays unset, which
    // is why later code tests it before reading print, area or layout records.
    if (auto *editable = dynamic_cast<jobstore::AbEditableDirControler *>(i_ctlrDir))
        i_dirLay = editable->getLayoutDir(i_dirJob->getLayoutDir());
    // The model comes from the printer number stored with the job. It stays unset without a model
    // controller, and the panels that depend on a model feature are then left out.
    if (const settings::AbModelControler *models = settings::Controlers::getModelControler())
        i_propModel = models->getModelProperty(i_nmPrn);
    return true;
}

// Builds one tab as page, scroll pane, view and vertical stack, and returns the stack for
// _addPanel to fill. The three names become the object names of these levels. i_cmpTabs must
// already be set, as the page is created inside it.
QVBoxLayout *JobPropertyDialog::_createTab(const char *tab, const char *scroll, const char *panel)
{
    auto *pane = qobject_cast<QTabWidget *>(i_cmpTabs);
    auto *page = new gui::EmptyTabPanel(QString::fromLatin1(tab), pane);
    i_mprContents.addComponent(page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scrollPane = gui::ScrollPaneFactory::getInstance()->createShowingAll(
        QString::fromLatin1(scroll), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scrollPane->setFrameShape(QFrame::NoFrame);
    // Lets the view grow with the scroll pane, so the panels use the full width; otherwise it
    // would keep its own size.
    scrollPane->setWidgetResizable(true);
    pageLayout->addWidget(scrollPane);
    i_mprContents.addComponent(scrollPane);
    auto *view = new QWidget;
    view->setObjectName(QString::fromLatin1(panel));
    auto *stack = new QVBoxLayout(view);
    stack->setContentsMargins(1, 0, 1, 0);
    stack->setSpacing(1);
    // The view needs its layout before this call, or Qt would not show it. The scroll area also
    // takes ownership of the view, which was created without a parent.
    scrollPane->setWidget(view);
    i_mprContents.addComponent(view);
    return stack;
}

// Adds a panel to the stack and registers it for _dispProperty. A null panel is skipped, so the
// result of _createNamed can be passed straight in.
void JobPropertyDialog::_addPanel(QVBoxLayout *tab, conditions::AbPropertyInfoPanel *panel, int top)
{
    if (!panel)
        return;
    i_mprContents.addComponent(panel);
    // The stack already puts 1 pixel between two panels, so only the rest is added: a top of 5
    // gives a spacer of 4 and a gap of 5. For the first panel of a tab there is no panel before
    // it, and the gap is 4.
    if (top > 1)
        tab->addSpacing(top - 1);
    tab->addWidget(panel);
}

conditions::AbPropertyInfoPanel *JobPropertyDialog::_createNamed(const char *pattern,
                                                                 const QString &prefix,
                                                                 const char *key,
                                                                 bool withPrinter)
{
    try {
        // The class is chosen at run time: the pattern and the prefix of the print method together
        // give its name. withPrinter selects the form of create that also takes the printer
        // number.
        const QString name = conditions::InfoPanelClasses::getClassName(pattern, prefix);
        std::unique_ptr<conditions::AbPropertyInfoPanel> panel =
            withPrinter ? conditions::InfoPanelClasses::create(name, QString::fromLatin1(key),
                                                               i_nmPrn, i_propModel)
                        : conditions::InfoPanelClasses::create(name, QString::fromLatin1(key),
                                                               i_propModel);
        // The caller takes over the raw pointer; ownership passes to the widget tree once
        // _addPanel has put the panel in a tab.
        return panel.release();
    } catch (...) {
        // A panel class missing is an installation fault, not the operator's.
        foundation::SimpleExceptionHandler::handleCurrent();
        foundation::IfEpilogue::getInstance().exit(false);
    }
    // Comes into play only if exit returns; _addPanel then skips the null and the tab is built
    // without this panel.
    return nullptr;
}

// Answers false in a single case: the job's device profile is found and its ink type counts as a
// discharge ink. No layout, no print record, an empty profile name or an unreadable ink type all
// leave the answer at true.
bool JobPropertyDialog::_isColorAdjustable() const
{
    const jobmodel::XmlPrint *print = i_dirLay ? i_dirLay->getPrintParam() : nullptr;
    const std::shared_ptr<const settings::DeviceProfile> profile =
        print && !print->getDeviceProfileName().isEmpty()
        ? jobmodel::IfPrintProfiles::getInstance().getProfileByName(i_nmPrn,
                                                                    print->getDeviceProfileName())
        : nullptr;
    // A profile gone since the job was made leaves the panel in: the job keeps its preset.
    if (!profile)
        return true;
    try {
        const int inkType = profile->getInteger(QStringLiteral("InkTypeCode"));
        return !foundation::InkLiteral::isDischargeInkType(inkType);
    } catch (...) {
        // A record without an ink type says nothing against the panel.
        return true;
    }
}

void JobPropertyDialog::_createContents()
{
    gui::StoppableTabbedPane *tabs =
        gui::TabbedPaneFactory::getInstance()->create(QStringLiteral("tp_______"), this);
    // Set before the first tab is made, since _createTab reads the tab pane from this member.
    i_cmpTabs = tabs;
    // The tab titles scroll rather than widen the dialog past the size it was given.
    tabs->setUsesScrollButtons(true);
    i_mprContents.addComponent(tabs);
    // Must follow the last panel of a tab: the stretch takes the spare height, so the panels stay
    // packed at the top instead of spreading out.
    const auto stretch = [](QVBoxLayout *stack) { stack->addStretch(1); };
    // A job of a controller that cannot be edited gets this one tab and nothing else. The code
    // after the return can therefore use i_ctlrDir without a null test.
    if (!dynamic_cast<jobstore::AbEditableDirControler *>(i_ctlrDir)) {
        QVBoxLayout *vqx = _createTab("pl___c414", "sp____vqx", "pl____vqx");
        _addPanel(vqx, new conditions::VqxInfoPanel(QStringLiteral("pl____ivq"), i_propModel));
        stretch(vqx);
        return;
    }
    const bool color = i_idxMethod == MethodLiteral::IDX_COLOR;

    QVBoxLayout *file = _createTab("pl___t800", "sp____fil", "pl____fil");
    // The class prefix comes from getKindPrefix here, while the image and print mode panels take
    // theirs from getMethodPrefix.
    _addPanel(file, _createNamed(conditions::InfoPanelClasses::PTN_FILE_INFO,
                                 MethodLiteral::getKindPrefix(i_idxMethod), "pl____ifl", false));
    stretch(file);

    // Both conditions are needed, and without them the tab is left out rather than shown blank.
    if (i_ctlrDir->isJobStandby(i_dirJob->getSubDir()) && i_dirJob->isExistRipInfo()) {
        QVBoxLayout *rip = _createTab("pl___t801", "sp____rsl", "pl____rsl");
        const jobmodel::XmlEdit *edit = i_dirJob->getEditParam();
        // A tiled job gets one result panel per tile, another job a single panel for the whole.
        // _dispProperty makes the same distinction when it chooses between getTileInfo and
        // getRipInfo.
        if (edit && edit->queryTiling())
            _createTileResults(rip);
        else
            _addPanel(rip, new conditions::RipResultPanel(QStringLiteral("pl____rip"),
                                                          i_propModel, i_idxMethod));
        stretch(rip);
    }

    QVBoxLayout *image = _createTab("pl___t200", "sp____ied", "pl____ied");
    _addPanel(image, _createNamed(conditions::InfoPanelClasses::PTN_ALL_IMAGE_EDIT,
                                  MethodLiteral::getMethodPrefix(i_idxMethod), "pl____img", false));
    stretch(image);

    QVBoxLayout *colour = _createTab("pl___t201", "sp____ced", "pl____ced");
    // The two branches exclude each other, so the name "pl____cad" is used for one panel only.
    // With the colour method, an unknown profile and a model without colour replacement, the tab
    // holds the matching and colour adjustment panels.
    if (color) {
        _addPanel(colour, new conditions::MatchingInfoPanel(QStringLiteral("pl____mch"), i_propModel));
        if (_isColorAdjustable())
            _addPanel(colour, new conditions::ClColorAdjustInfoPanel(QStringLiteral("pl____cad"),
                                                                     i_propModel),
                      5);
        if (i_propModel && i_propModel->isColorReplaceable()) {
            _addPanel(colour, new conditions::ColorReplaceInfoPanel(QStringLiteral("pl____rep"),
                                                                    i_propModel),
                      5);
            // The special colour panel needs both a model that can replace colours and a print
            // record with a non-zero colour set; either one alone does not bring it in.
            const jobmodel::XmlPrint *print = i_dirLay ? i_dirLay->getPrintParam() : nullptr;
            if (print && print->querySpecialColorset() != 0)
                _addPanel(colour, new conditions::SpecialColorAdjustInfoPanel(
                                      QStringLiteral("pl____sad"), i_nmPrn, i_propModel),
                          5);
        }
    } else {
        _addPanel(colour, new conditions::SpColorAdjustInfoPanel(QStringLiteral("pl____cad"),
                                                                 i_propModel),
                  5);
    }
    stretch(colour);

    QVBoxLayout *condition = _createTab("pl___t202", "sp____cnd", "pl____cnd");
    _addPanel(condition, new conditions::DeviceProfileInfoPanel(QStringLiteral("pl____prf"),
                                                                i_nmPrn, i_propModel, i_idxMethod));
    _addPanel(condition, _createNamed(conditions::InfoPanelClasses::PTN_PRINT_MODE,
                                      MethodLiteral::getMethodPrefix(i_idxMethod), "pl____mod",
                                      true));
    if (i_idxMethod == MethodLiteral::IDX_RIP_SEP)
        _addPanel(condition, new conditions::RpSeparationSetupInfoPanel(
                                 QStringLiteral("pl____sps"), i_propModel));
    if (i_propModel && i_propModel->isDeviceAdjustable())
        _addPanel(condition, new conditions::DeviceAdjustInfoPanel(QStringLiteral("pl____dad"),
                                                                   i_propModel));
    stretch(condition);

    // The area tab exists for flat models only; an unset model counts as not flat.
    if (i_propModel && i_propModel->isFlat()) {
        QVBoxLayout *area = _createTab("pl___p500", "sp____ara", "pl____ara");
        _addPanel(area, new conditions::PrintAreaInfoPanel(QStringLiteral("pl____adf"), i_propModel));
        stretch(area);
    }
}

// Lays the tile results out in columns, side by side, from the first position of the layout.
// Without a layout or position it adds nothing.
void JobPropertyDialog::_createTileResults(QVBoxLayout *tab)
{
    jobmodel::XmlLayout *layout = i_dirLay ? i_dirLay->getLayoutParam() : nullptr;
    const std::shared_ptr<jobmodel::PositionJob> position =
        layout ? layout->getPosition(0) : nullptr;
    if (!position)
        return;
    auto *columns = new QWidget;
    auto *side = new QHBoxLayout(columns);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(1);
    QGridLayout *column = nullptr;
    // Starts past the limit so that the first tile opens the first column; column is null until
    // then.
    int row = MAX_GRIDS + 1;
    const int tiles = position->queryTileCounts();
    for (int i = 0; i < tiles; ++i) {
        const std::optional<QPoint> tile = position->getTileNumber(i);
        // A tile without a number takes no row, so the tiles after it move up.
        if (!tile)
            continue;
        // A column holds grid rows 0 to MAX_GRIDS; the next tile starts a new column to the
        // right of the others.
        if (row > MAX_GRIDS) {
            auto *panel = new QWidget(columns);
            column = new QGridLayout(panel);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            // Equal stretch gives the columns equal shares of the width, and the top alignment
            // keeps a shorter last column from being centred.
            side->addWidget(panel, 1, Qt::AlignTop);
            row = 0;
        }
        // The panel keeps its tile number, by which _dispProperty later fetches that tile's own
        // result.
        auto *result = new conditions::TileResultPanel(_getTileDesc(*tile), i_propModel, *tile);
        i_mprContents.addComponent(result);
        column->addWidget(result, row++, 0);
        if (i + 1 < tiles) {
            auto *separator = new QFrame;
            separator->setFrameShape(QFrame::HLine);
            // The frame is 5 + 2 * 5 = 15 pixels high and draws its line in the middle. The space
            // around the line has to come from here, as the grid's own spacing is 0.
            separator->setFixedHeight(TILE_SEPARATOR_HEIGHT + 2 * TILE_SEPARATOR_INSET);
            column->addWidget(separator, row++, 0);
        }
    }
    tab->addWidget(columns);
}

void JobPropertyDialog::_layoutContents()
{
    // The tab pane itself is the dialog's content, with no panel around it.
    i_cmpContents = i_cmpTabs;
}

// The order matters: the limits are lifted, the panels filled, the value columns aligned, and only
// then is the window measured. Sizing earlier would measure empty fields.
void JobPropertyDialog::_buildDialog()
{
    gui::AbOkDialog::_buildDialog();
    // Unlike the other OK dialogs this one keeps the size the operator gave it last time.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // A layout with a fixed size constraint writes its size into the widget's own minimum and
    // maximum, and changing the constraint does not take them back. Both are reset here so that
    // the operator can resize the dialog.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    _dispProperty();
    for (QScrollArea *pane : i_cmpTabs->findChildren<QScrollArea *>())
        if (pane->widget())
            conditions::AbPropertyInfoPanel::alignValueColumns(*pane->widget());
    const bool stored =
        settings::StoredBounds::isStored(settings::PropPropertyDialog::getInstance());
    // Stored bounds are raised at most to the content's minimum, while default bounds grow to the
    // content's full size. The widening below is for the second case only.
    gui::WindowSizing::apply(*this, i_rctBounds, stored);
    if (stored)
        return;
    // Without a size of the operator's, each tab opens showing its fields whole, scrolling
    // down but never sideways: the tab pane is as wide as its widest pane asks for.
    // (The room the panes were given, then what their views need, which lays them out anew.)
    const QList<QScrollArea *> panes = i_cmpTabs->findChildren<QScrollArea *>();
    int given = 0;
    // A separate pass over the panes, because viewWidth redoes their layouts and could change the
    // hints read here.
    for (const QScrollArea *pane : panes)
        given = std::max(given, pane->sizeHint().width());
    int needed = 0;
    for (QScrollArea *pane : panes)
        needed = std::max(needed, gui::WindowSizing::viewWidth(*pane));
    if (needed > given) {
        QRect bounds = geometry();
        // Only the width grows. With 500 given and 560 needed, a dialog 640 wide becomes 700, or
        // 680 on a screen of that width. A dialog already wider than the screen keeps its width,
        // since the cap is never below the current one.
        bounds.setWidth(bounds.width() + needed - given);
        if (const QScreen *shown = screen())
            bounds.setWidth(std::min(bounds.width(),
                                     std::max(shown->availableGeometry().width(), width())));
        setGeometry(bounds);
    }
}

void JobPropertyDialog::_loadProperty()
{
    const settings::PropPropertyDialog &prop = settings::PropPropertyDialog::getInstance();
    // Read whether or not the operator has stored bounds; _buildDialog asks isStored to decide how
    // they are to be treated.
    i_rctBounds = QRect(prop.getInteger(QStringLiteral("X")), prop.getInteger(QStringLiteral("Y")),
                        prop.getInteger(QStringLiteral("Width")),
                        prop.getInteger(QStringLiteral("Height")));
    gui::AbOkDialog::_loadProperty();
}

void JobPropertyDialog::_addListeners()
{
    gui::AbOkDialog::_addListeners();
    // Closing the window by its frame counts as OK, so the bounds are saved on that way out too.
    _addWindowClosingListener([this] { _processOk(); });
}

bool JobPropertyDialog::updateProperty()
{
    settings::PropPropertyDialog &prop = settings::PropPropertyDialog::getInstance();
    // geometry() leaves out the window frame, just as the setGeometry call that restores these
    // values does, so the dialog does not creep by the height of its title bar from one opening to
    // the next.
    const QRect bounds = geometry();
    prop.set(QStringLiteral("X"), bounds.x());
    prop.set(QStringLiteral("Y"), bounds.y());
    prop.set(QStringLiteral("Width"), bounds.width());
    prop.set(QStringLiteral("Height"), bounds.height());
    gui::AbOkDialog::updateProperty();
    return prop.saveProperty();
}

void JobPropertyDialog::_processOk()
{
    // The result is not looked at: the dialog closes even when the bounds could not be saved.
    updateProperty();
    accept();
}

// Hands the job's records to the registered panels and then lets each one display them. Print,
// area and layout are null when the job has no layout directory and are passed on as they are, so
// the panels' forceSetProperty has to accept null.
void JobPropertyDialog::_dispProperty()
{
    jobmodel::XmlPrint *print = i_dirLay ? i_dirLay->getPrintParam() : nullptr;
    // Needs no null test, as _concreteInitialize refuses to open the dialog without a job
    // directory.
    jobmodel::XmlEdit *edit = i_dirJob->getEditParam();
    jobmodel::AbXmlArea *area = i_dirLay ? i_dirLay->getAreaParam() : nullptr;
    jobmodel::XmlLayout *layout = i_dirLay ? i_dirLay->getLayoutParam() : nullptr;
    for (const QString &key : i_mprContents.getKeyIterator()) {
        QObject *component = i_mprContents.getComponent(key);
        // These are separate tests and not an else chain, because one panel may implement several
        // of the interfaces and then needs each record. A plain container such as a tab's view
        // matches none of them and is passed over.
        if (auto *panel = dynamic_cast<conditions::IfPropPrintPanel *>(component))
            panel->forceSetProperty(print);
        if (auto *panel = dynamic_cast<conditions::IfPropEditPanel *>(component))
            panel->forceSetProperty(edit);
        if (auto *panel = dynamic_cast<conditions::IfPropAreaPanel *>(component))
            panel->forceSetProperty(area);
        if (auto *panel = dynamic_cast<conditions::IfPropLayoutPanel *>(component))
            panel->forceSetProperty(layout);
        if (auto *panel = dynamic_cast<conditions::IfPropSpoolPanel *>(component))
            panel->forceSetProperty(i_dirJob->getSpoolInfo());
        if (auto *panel = dynamic_cast<conditions::IfPropRipPanel *>(component)) {
            // A tile panel is also a result panel, so the narrower type is tested first; otherwise
            // each tile would show the result of the whole job.
            if (auto *tile = dynamic_cast<conditions::TileResultPanel *>(component))
                panel->forceSetProperty(i_dirJob->getTileInfo(tile->getTileScan(),
                                                              tile->getTileFeed()));
            else
                panel->forceSetProperty(i_dirJob->getRipInfo());
        }
        if (auto *panel = dynamic_cast<conditions::IfPropVqxPanel *>(component))
            panel->forceSetProperty(i_dirJob->getVqxInfo());
        // Both directories are lent as plain pointers; the dialog keeps ownership, and the layout
        // directory may be null.
        if (auto *panel = dynamic_cast<conditions::IfPropDirPanel *>(component))
            panel->forceSetProperty(i_dirJob.get(), i_dirLay.get());
        // Comes last, since displaying relies on the records set above. The try block encloses a
        // single panel, so one that fails is reported and the loop goes on to the next.
        if (auto *panel = dynamic_cast<conditions::AbPropertyInfoPanel *>(component)) {
            // A damaged record shows as a report, never as a dialog that does not open.
            try {
                panel->forceDisp();
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
        }
    }
}

} // namespace kelp::jobinfo
