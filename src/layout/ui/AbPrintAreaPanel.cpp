/*
 * Builds the print-area tab of a flatbed printer, with the picture above and the area list and a
 * group of value tabs below, and chooses the tab class by the printer's model key. The tab is the
 * mediator: a selected area goes first to the coordinate converter and the delegator, then to the
 * colleagues, and the group passes it on to its value panels. Changes climb the other way, from
 * group to tab to delegator, and a changed value redisplays everything. Each model class calls
 * _initialize from its own constructor, because the build runs through hooks that only the model
 * class supplies.
 */
#include "layout/ui/AbPrintAreaPanel.h"

#include "layout/AbCoordinatesConverter.h"
#include "layout/AbInfArea.h"
#include "layout/AbPrintAreaDelegator.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/InfAreaFactory.h"
#include "layout/ui/AbAreaImagePanel.h"
#include "layout/ui/AbClipPanel.h"
#include "layout/ui/AreaListPanel.h"
#include "layout/ui/PrintAreaFactory.h"

#include "printsettings/AbPropArea.h"

#include "editor/EditorControler.h"

#include "settings/PropEditorWindow.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/TabbedPaneFactory.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace kelp::layout {

using printsettings::AbPropArea;

namespace {

// The text of a component key ("pl___p502" → the literal "p502").
QString keyLiteral(const QString &key)
{
    // Keys shorter than nine characters have no complete literal number and give an empty text.
    const QString text = key.size() >= 9 ? key.mid(5, 4) : QString();
    return text.isEmpty() ? QString() : foundation::LiteralLocalizer::getString(text);
}

QFrame *framed(QWidget *content)
{
    // The frame has no parent yet; the splitter it is handed to takes it over. Adding the content
    // to the layout makes the content a child of the frame.
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content, 0, 0);
    return frame;
}

} // namespace

// Group --------------------------------------------------------------------------------------

PrintAreaGroup::PrintAreaGroup(AbPrintAreaPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrArea(mediator)
{
    // Without the auto fill, a child widget would not paint the gray Window colour set below.
    setAutoFillBackground(true);
    QPalette pane = palette();
    pane.setColor(QPalette::Window, QColor(172, 172, 172));
    setPalette(pane);
    _buildPanel();
}

PrintAreaGroup::~PrintAreaGroup() = default;

void PrintAreaGroup::_createComponents()
{
    // Created without a parent; adding it to the grid in _layoutComponents makes it a child of the
    // group.
    i_tpArea = gui::TabbedPaneFactory::getInstance()->create(QString::fromLatin1(TAB_AREA), nullptr);
    i_btnUpdate = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_UPDATE), this);
    i_mprCmp.addComponent(i_tpArea);
    i_mprCmp.addComponent(i_btnUpdate);
}

void PrintAreaGroup::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_tpArea, 0, 0);
    grid->addWidget(i_btnUpdate, 1, 0, Qt::AlignRight);
    grid->setRowStretch(0, 1);
}

void PrintAreaGroup::update(QObject *source, const gui::ComponentEvent &)
{
    if (source == i_btnUpdate)
        i_mdtrArea->reportUpdatePressed();
}

// Panels are served in the order they are added here. The call does not put the component into the
// tab pane.
void PrintAreaGroup::forceAddColleague(QWidget *component, IfPrintAreaColleague *colleague)
{
    i_mprCmp.addComponent(component);
    i_clgThis_l.append(colleague);
}

// The area is only pointed to, not owned, and may be null, which disables the update button. It is
// stored first because _setEnabled reads it.
void PrintAreaGroup::forceSetTarget(printsettings::AbPropArea *area)
{
    i_propArea = area;
    for (IfPrintAreaColleague *colleague : i_clgThis_l)
        colleague->forceSetTarget(area);
    _setEnabled();
}

void PrintAreaGroup::forceDisp()
{
    for (IfPrintAreaColleague *colleague : i_clgThis_l)
        colleague->forceDisp();
    _setEnabled();
}

// Colleagues that do not also implement IfPrintAreaGroupColleague are skipped by the cast.
void PrintAreaGroup::forceReflectProperty(printsettings::AbPropArea &area)
{
    for (IfPrintAreaColleague *colleague : i_clgThis_l)
        if (auto *panel = dynamic_cast<IfPrintAreaGroupColleague *>(colleague))
            panel->forceReflectProperty(area);
}

void PrintAreaGroup::_setEnabled()
{
    i_btnUpdate->setEnabled(i_propArea &&
                            i_propArea->getBoolean(QString::fromLatin1(AbPropArea::KEY_REMOVABLE)));
}

// The value panels know only this group, so their reports are relayed unchanged to the tab, which
// holds the delegator. The three correction reports below work the same way.
void PrintAreaGroup::reportChangePropValue(int index)
{
    i_mdtrArea->reportChangePropValue(index);
}

void PrintAreaGroup::reportCrctClipValue(int index)
{
    i_mdtrArea->reportCrctClipValue(index);
}

void PrintAreaGroup::reportCrctOrgScan()
{
    i_mdtrArea->reportCrctOrgScan();
}

void PrintAreaGroup::reportCrctOrgFeed()
{
    i_mdtrArea->reportCrctOrgFeed();
}

// Tab ----------------------------------------------------------------------------------------

AbPrintAreaPanel::AbPrintAreaPanel(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab)
    : gui::AbTabablePanel(key), i_mdtrRoot(editor)
{
    // With a null tab the panel is not entered anywhere and stands alone. This runs before the
    // model constructor's _initialize, so the page enters the tab pane while it is still empty.
    if (tab) {
        setParentTab(tab);
        tab->addTab(this, keyLiteral(key));
    }
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the child
// panels would outlive the converter and table data to which they hold raw pointers.
AbPrintAreaPanel::~AbPrintAreaPanel()
{
    // The panels use the geometry, the converter and the rules held here: they go first.
    delete i_splMain;
}

// Must be called from the constructor of the concrete model class: during the base constructor the
// virtual hooks for the picture, the value panels and the delegator would not yet reach the
// model's versions. The steps depend on each other: the panels take pointers to the table data and
// the converter, the limits need the picture and the delegator, and the dividers need the
// splitters.
void AbPrintAreaPanel::_initialize()
{
    i_infArea = InfAreaFactory::getInstance().create();
    // The exception leaves the model's constructor and is caught in PrintAreaFactory::create,
    // which then returns null.
    if (!i_infArea)
        throw std::runtime_error("no flatbed table for the printer");
    // With no current printer the RB converter is used.
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    if (printer && printer->isSupport(QStringLiteral("AreaDispOrgLT")))
        i_cvtCoordinates = std::make_unique<CoordinatesConverterLT>(i_infArea.get());
    else
        i_cvtCoordinates = std::make_unique<CoordinatesConverterRB>(i_infArea.get());
    _buildPanel();
    _setSettingValueLimit();
    loadProperty();
}

// The same object is passed twice, once as a widget for the component map and once as the
// interface for the dispatch list. The order of the calls is the order of dispatch: picture, list,
// group.
void AbPrintAreaPanel::_addColleague(QWidget *component, IfPrintAreaColleague *colleague)
{
    i_mprCmp.addComponent(component);
    i_clgThis_l.append(colleague);
}

void AbPrintAreaPanel::_createComponents()
{
    i_pnlAreaImage = _createImagePanel();
    _addColleague(i_pnlAreaImage, i_pnlAreaImage);
    i_pnlList = new AreaListPanel(this, QString::fromLatin1(PNL_AREA_LIST));
    _addColleague(i_pnlList, i_pnlList);
    i_pnlGroup = new PrintAreaGroup(this, QString::fromLatin1(PNL_AREA_GROUP));
    _addColleague(i_pnlGroup, i_pnlGroup);
    auto splits = gui::SplitPaneFactory::getInstance();
    i_splEdit = splits->create(QString::fromLatin1(SPL_HORI_EDIT), this, Qt::Horizontal,
                               framed(i_pnlList), framed(i_pnlGroup));
    i_splMain = splits->create(QString::fromLatin1(SPL_VERT_MAIN), this, Qt::Vertical,
                               framed(i_pnlAreaImage), i_splEdit);
    // Height the editing panes do not need goes to the picture, which fits itself to it.
    i_splMain->setStretchFactor(0, 1);
    i_splMain->setStretchFactor(1, 0);
    i_mprCmp.addComponent(i_splEdit);
    i_mprCmp.addComponent(i_splMain);
    // Needs the group to exist already, since the value panels report to it and are created with
    // its tab pane.
    _createValuePanels(i_pnlGroup->forceGetAreaTab());
    // The delegator is null up to here, and the report methods use it without a check, so no panel
    // may report a value or a selection while it is being built.
    i_delegatorPrintArea = _createDelegator();
}

// Value panels join the group's colleagues, not those of this tab. They are therefore reached only
// through the group, and adding them here as well would serve them twice.
void AbPrintAreaPanel::_addValuePanel(QWidget *panel, IfPrintAreaColleague *colleague)
{
    i_pnlGroup->forceAddColleague(panel, colleague);
    QTabWidget *tab = i_pnlGroup->forceGetAreaTab();
    const int index = tab->indexOf(panel);
    // The object name serves as the component key from which the tab title is looked up.
    if (index >= 0)
        tab->setTabText(index, keyLiteral(panel->objectName()));
}

void AbPrintAreaPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->addWidget(i_splMain, 1, 0);
}

// The picture and the delegator get the same smallest area in both directions; changing one alone
// would let them disagree about which areas are allowed.
void AbPrintAreaPanel::_setSettingValueLimit()
{
    i_pnlAreaImage->forceSetPrintAreaScanLimit(AbPrintAreaDelegator::MIN_AREA);
    i_pnlAreaImage->forceSetPrintAreaFeedLimit(AbPrintAreaDelegator::MIN_AREA);
    i_delegatorPrintArea->setPrintAreaScanLimit(AbPrintAreaDelegator::MIN_AREA);
    i_delegatorPrintArea->setPrintAreaFeedLimit(AbPrintAreaDelegator::MIN_AREA);
}

// Reads the dividers into pending values, because the splitters usually have no size yet when
// _initialize calls this. _applyDividers uses them once there is a size.
void AbPrintAreaPanel::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    // Only a stored divider is applied; a missing key leaves the split as laid out.
    const auto stored = [&settings](const char *key) -> std::optional<int> {
        const QString name = QString::fromLatin1(key);
        if (!settings.containsKey(name))
            return std::nullopt;
        return settings.getInteger(name);
    };
    i_iPendingMain = stored(KEY_SPLIT_MAIN);
    i_iPendingEdit = stored(KEY_SPLIT_EDIT);
    // The main divider of a first start (the settings file's default) is no operator's choice:
    // the picture takes the height the editing panes do not need.
    const std::unique_ptr<settings::AbTextProperty> defaults = settings.clone();
    // The defaults are filled into a clone, so the live settings stay untouched.
    defaults->clear();
    defaults->setDefaults();
    const QString mainKey = QString::fromLatin1(KEY_SPLIT_MAIN);
    // The values are compared as text. With a default of 300, a stored 300 counts as a first start
    // and is dropped, while a stored 420 is applied. An operator who chose exactly the default is
    // treated as a first start too.
    if (i_iPendingMain && defaults->containsKey(mainKey) &&
        settings.getString(mainKey) == defaults->getString(mainKey))
        i_iPendingMain.reset();
    // Also true when the key is missing altogether.
    i_bPendingFirstSplit = !i_iPendingMain;
    _applyDividers();
    gui::AbTabablePanel::loadProperty();
}

// May run any number of times: what cannot be applied yet stays pending, and what has been applied
// is not applied again.
void AbPrintAreaPanel::_applyDividers()
{
    // A split not laid out yet has no size to divide: it takes the divider when it is shown.
    const auto apply = [](QSplitter *split, std::optional<int> &at) {
        if (!split || !at)
            return;
        int total = 0;
        for (int size : split->sizes())
            total += size;
        if (total <= 0)
            return;
        // With a total of 700, a divider at 300 gives 300 and 400. A divider at 900 gives 900 and
        // 1, which QSplitter fits to the real size; the minimum of 1 matters because a size of 0
        // would collapse the second pane.
        split->setSizes({*at, std::max(total - *at, 1)});
        // Forgetting the value keeps the next showing from undoing a divider the operator has
        // moved since, and lets updateProperty store the split again.
        at.reset();
    };
    apply(i_splMain, i_iPendingMain);
    apply(i_splEdit, i_iPendingEdit);
    if (i_bPendingFirstSplit && i_splMain && i_splEdit && isVisible()) {
        int total = 0;
        for (int size : i_splMain->sizes())
            total += size;
        if (total <= 0)
            return;
        // The editing panes get their preferred height and the picture the rest, but at least one
        // pixel. With a total of 700, a hint of 260 gives 440 and 260, and a hint of 900 gives 1
        // and 699.
        const int editing = std::min(i_splEdit->sizeHint().height(), total - 1);
        i_splMain->setSizes({total - editing, editing});
        i_bPendingFirstSplit = false;
    }
}

void AbPrintAreaPanel::showEvent(QShowEvent *event)
{
    gui::AbTabablePanel::showEvent(event);
    // The zero timer puts the work off until control returns to the event loop, when the layout
    // has had a chance to give the splitters their sizes. With this as context object, the call is
    // dropped if the tab is destroyed first.
    if (i_iPendingMain || i_iPendingEdit || i_bPendingFirstSplit)
        QTimer::singleShot(0, this, [this] { _applyDividers(); });
}

// Once the first split has been worked out, its result is stored like a divider the operator
// moved. The next start then applies it as it is, unless it happens to equal the default.
void AbPrintAreaPanel::updateProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    // A split never laid out (the tab not shown) keeps what the settings hold.
    if (i_splMain && !i_splMain->sizes().isEmpty() && !i_iPendingMain && !i_bPendingFirstSplit)
        settings.set(QString::fromLatin1(KEY_SPLIT_MAIN), i_splMain->sizes().first());
    if (i_splEdit && !i_splEdit->sizes().isEmpty() && !i_iPendingEdit)
        settings.set(QString::fromLatin1(KEY_SPLIT_EDIT), i_splEdit->sizes().first());
    gui::AbTabablePanel::updateProperty();
}

// Only the list receives the area document. The other panels get their target through
// reportPropertySelectionChanged.
void AbPrintAreaPanel::forceSetTarget(jobmodel::XmlAreaF *area)
{
    i_prmArea = area;
    i_pnlList->setArea(area);
}

void AbPrintAreaPanel::forceDisp()
{
    _dispAll();
}

// The group is one of these colleagues and passes the call on to its value panels.
void AbPrintAreaPanel::_dispAll()
{
    for (IfPrintAreaColleague *colleague : i_clgThis_l)
        colleague->forceDisp();
}

bool AbPrintAreaPanel::forcePropertyUpdate()
{
    return i_pnlList->forcePropertyUpdate();
}

void AbPrintAreaPanel::forcePropertyDispose()
{
    i_pnlList->forcePropertyDispose();
}

void AbPrintAreaPanel::reportUpdatePressed()
{
    // A failed write has asked the operator already; the tab keeps the unsaved values.
    (void)i_pnlList->forcePropertyUpdate();
}

// The converter and the delegator must have the new area before the colleagues are told, or a
// panel that converts while taking its target would still work with the previous one. The list is
// a colleague too and also receives the area. Nothing is redisplayed here.
void AbPrintAreaPanel::reportPropertySelectionChanged(printsettings::AbPropArea *area)
{
    i_cvtCoordinates->setTarget(area);
    i_delegatorPrintArea->setTarget(area);
    for (IfPrintAreaColleague *colleague : i_clgThis_l)
        colleague->forceSetTarget(area);
}

// Hands a newly created area to the value panels by way of the group; the picture and the list are
// not involved.
void AbPrintAreaPanel::reportNewPropertyCreated(printsettings::AbPropArea &area)
{
    i_pnlGroup->forceReflectProperty(area);
}

// The delegator works on the change before the display, so the panels show the values as it left
// them.
void AbPrintAreaPanel::reportChangePropValue(int index)
{
    i_delegatorPrintArea->changePropValue(index);
    _dispAll();
}

// Unlike reportChangePropValue, this and the two origin corrections below do not redisplay, so a
// caller that needs the result on screen has to see to it.
void AbPrintAreaPanel::reportCrctClipValue(int index)
{
    i_delegatorPrintArea->crctClipValue(index);
}

void AbPrintAreaPanel::reportCrctOrgScan()
{
    i_delegatorPrintArea->crctOrgScan();
}

void AbPrintAreaPanel::reportCrctOrgFeed()
{
    i_delegatorPrintArea->crctOrgFeed();
}

// Models -------------------------------------------------------------------------------------

PrintArea060101::PrintArea060101(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab)
    : AbPrintAreaPanel(editor, key, tab)
{
    _initialize();
}

AbAreaImagePanel *PrintArea060101::_createImagePanel()
{
    return new AreaImagePanel(this, QString::fromLatin1(PNL_AREA_IMAGE), i_cvtCoordinates.get(),
                              i_infArea.get());
}

// The order of creation is also the order in which the group serves the panels: clip, origin,
// policy.
void PrintArea060101::_createValuePanels(QTabWidget *tab)
{
    auto *clip = new ClipPanel(i_pnlGroup, QString::fromLatin1(PNL_CLIP), tab,
                               i_cvtCoordinates.get(), i_infArea.get());
    _addValuePanel(clip, clip);
    auto *org = new OrgPanel(i_pnlGroup, QString::fromLatin1(PNL_ORG), tab, i_cvtCoordinates.get());
    _addValuePanel(org, org);
    auto *policy =
        new PolicyPanel(i_pnlGroup, QString::fromLatin1(PNL_POLICY), tab, i_cvtCoordinates.get());
    _addValuePanel(policy, policy);
}

std::unique_ptr<AbPrintAreaDelegator> PrintArea060101::_createDelegator()
{
    return std::make_unique<PrintAreaDelegator>(i_infArea.get());
}

PrintArea040201::PrintArea040201(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab)
    : AbPrintAreaPanel(editor, key, tab)
{
    _initialize();
}

AbAreaImagePanel *PrintArea040201::_createImagePanel()
{
    return new FixOrgAreaImagePanel(this, QString::fromLatin1(PNL_AREA_IMAGE),
                                    i_cvtCoordinates.get(), i_infArea.get());
}

// This model has a clip panel only, with no origin or policy panel. Picture, clip panel and
// delegator all come from the FixOrg family and should be changed together.
void PrintArea040201::_createValuePanels(QTabWidget *tab)
{
    auto *clip = new FixOrgClipPanel(i_pnlGroup, QString::fromLatin1(PNL_CLIP), tab,
                                     i_cvtCoordinates.get(), i_infArea.get());
    _addValuePanel(clip, clip);
}

std::unique_ptr<AbPrintAreaDelegator> PrintArea040201::_createDelegator()
{
    return std::make_unique<FixOrgPrintAreaDelegator>(i_infArea.get());
}

PrintArea060102::PrintArea060102(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab)
    : AbPrintAreaPanel(editor, key, tab)
{
    _initialize();
}

AbAreaImagePanel *PrintArea060102::_createImagePanel()
{
    return new DetectAreaImagePanel(this, QString::fromLatin1(PNL_AREA_IMAGE),
                                    i_cvtCoordinates.get(), i_infArea.get());
}

// As with the FixOrg model, there is only a clip panel. Its Detect variant goes with the Detect
// picture and delegator.
void PrintArea060102::_createValuePanels(QTabWidget *tab)
{
    auto *clip = new DetectClipPanel(i_pnlGroup, QString::fromLatin1(PNL_CLIP), tab,
                                     i_cvtCoordinates.get(), i_infArea.get());
    _addValuePanel(clip, clip);
}

std::unique_ptr<AbPrintAreaDelegator> PrintArea060102::_createDelegator()
{
    return std::make_unique<DetectPrintAreaDelegator>(i_infArea.get());
}

// Factory ------------------------------------------------------------------------------------

namespace {

using TabMaker = std::function<AbPrintAreaPanel *(editor::AbJobEditor *, const QString &, QTabWidget *)>;

// Wraps a constructor call in a function, so the table can hold classes as values. Tab must derive
// from AbPrintAreaPanel and take these three arguments.
template <class Tab>
TabMaker tabMaker()
{
    return [](editor::AbJobEditor *editor, const QString &key, QTabWidget *tab) -> AbPrintAreaPanel * {
        return new Tab(editor, key, tab);
    };
}

// Model key to the tab class that model uses (models without code of their own share one).
const QHash<QString, TabMaker> &printAreaTabs()
{
    // Built on the first call and kept from then on. A new model needs an entry here, or create
    // returns null for it.
    static const QHash<QString, TabMaker> c_oTab_m = [] {
        QHash<QString, TabMaker> tabs;
        for (const char *model : {"030201", "030202", "030203", "030204", "040202", "060101",
                                  "060103", "060104", "060105", "060106", "060201"})
            tabs.insert(QString::fromLatin1(model), tabMaker<PrintArea060101>());
        for (const char *model : {"040201", "040203"})
            tabs.insert(QString::fromLatin1(model), tabMaker<PrintArea040201>());
        tabs.insert(QStringLiteral("060102"), tabMaker<PrintArea060102>());
        return tabs;
    }();
    return c_oTab_m;
}

} // namespace

PrintAreaFactory &PrintAreaFactory::getInstance()
{
    static PrintAreaFactory c_snglThis;
    return c_snglThis;
}

QStringList PrintAreaFactory::getClassNames()
{
    QStringList names;
    for (auto it = printAreaTabs().cbegin(); it != printAreaTabs().cend(); ++it)
        names << QLatin1String(AbPrintAreaPanel::CLASS_PREFIX) + it.key();
    // QHash iterates in no defined order, so sorting is what makes the result repeatable.
    names.sort();
    return names;
}

AbPrintAreaPanel *PrintAreaFactory::create(editor::AbJobEditor *editor, const QString &key,
                                           QTabWidget *tab) const
{
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    // With no current printer the model key is empty; it is not in the table, so the result is
    // null.
    return create(printer ? printer->getModelKey() : QString(), editor, key, tab);
}

AbPrintAreaPanel *PrintAreaFactory::create(const QString &modelKey, editor::AbJobEditor *editor,
                                           const QString &key, QTabWidget *tab)
{
    // Covers both an unknown model and an exception from the tab's constructor, such as a missing
    // flatbed table. Either is passed to the exception handler and the caller gets null, which it
    // must check for.
    try {
        const auto it = printAreaTabs().constFind(modelKey);
        if (it == printAreaTabs().cend())
            throw std::runtime_error(
                (QStringLiteral("no class ") + QLatin1String(AbPrintAreaPanel::CLASS_PREFIX) + modelKey)
                    .toStdString());
        return (*it)(editor, key, tab);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return nullptr;
}

} // namespace kelp::layout
