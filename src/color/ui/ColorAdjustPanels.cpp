/*
 * Joins a list of named presets to the tabs that edit them and keeps the job's preset name in step
 * with the list. The frame passes job, print and profile changes to the list first and then to the
 * group. The list opens or releases presets through the adjust controller and reports each change
 * to the frame, which sets the group's target. Saving starts in the frame: the list writes the
 * open preset, and only then is the group told. The colour and separation variants differ in their
 * controllers, their group and the job field that holds the name.
 */
#include "color/ui/ColorAdjustPanels.h"

#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorWidgets.h"

#include "editor/EditorControler.h"

#include "printsettings/AbColorAdjustControler.h"
#include "printsettings/AbPropCurve.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/ClProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/PropEditorWindow.h"
#include "settings/SpProfileControler.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/IfColorAdjustControler.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

namespace {
namespace adjustpanels {

// One function object shared by setLookup and of(). It is created empty on first use, whichever of
// the two comes first.
std::function<ColorAdjustSources(bool)> &lookup()
{
    static std::function<ColorAdjustSources(bool)> c_fnLookup;
    return c_fnLookup;
}

} // namespace adjustpanels
} // namespace

void ColorAdjustSources::setLookup(std::function<ColorAdjustSources(bool separation)> lookup)
{
    // Setting an empty function brings back the editor's own controllers, since of() tests it
    // before calling.
    adjustpanels::lookup() = std::move(lookup);
}

// A registered lookup takes precedence and the editor is then not touched. The pointers handed out
// are borrowed, and adjust is null when the editor's controller is not an AbColorAdjustControler,
// so callers test it before use.
ColorAdjustSources ColorAdjustSources::of(bool separation)
{
    if (adjustpanels::lookup())
        return adjustpanels::lookup()(separation);
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    ColorAdjustSources sources;
    if (separation) {
        sources.adjust =
            dynamic_cast<printsettings::AbColorAdjustControler *>(editor.getSpColorAdjustControler());
        sources.profiles = editor.getSpProfileControler().get();
    } else {
        sources.adjust =
            dynamic_cast<printsettings::AbColorAdjustControler *>(editor.getClColorAdjustControler());
        sources.profiles = editor.getClProfileControler().get();
    }
    return sources;
}

// The tab -------------------------------------------------------------------------------------

AbColorAdjustPanel::AbColorAdjustPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
}

AbColorAdjustPanel::~AbColorAdjustPanel() = default;

void AbColorAdjustPanel::_createComponents()
{
    i_ppAdjust = gui::SplitPaneFactory::getInstance()->create(QLatin1String(SPL_ADJUST), this);
    i_mprCmp.addComponent(i_ppAdjust);
    // The two factory methods are virtual and decide whether the colour or the separation parts
    // are built.
    i_pnlList = _createList();
    i_pnlAdjs = _createGroup();
    i_mprCmp.addComponent(i_pnlList);
    i_mprCmp.addComponent(i_pnlAdjs);
    // Registration order is call order. On a new job the list therefore selects and reports its
    // preset, which sets the group's target, before the group itself receives the job and print
    // parameters.
    _addColleague(i_pnlList);
    _addColleague(i_pnlAdjs);
    _addDeviceProfileRelatedColleague(i_pnlList);
    _addDeviceProfileRelatedColleague(i_pnlAdjs);
}

void AbColorAdjustPanel::_layoutComponents()
{
    i_ppAdjust->setOrientation(Qt::Horizontal);
    i_ppAdjust->addWidget(i_pnlList);
    i_ppAdjust->addWidget(i_pnlAdjs);
    // Only the group stretches, so widening the window leaves the list at its width.
    i_ppAdjust->setStretchFactor(1, 1);
    i_ppAdjust->setSizes({200, 800});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_ppAdjust);
}

void AbColorAdjustPanel::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    if (settings.containsKey(QLatin1String(SPLIT_KEY))) {
        const int left = settings.getInteger(QLatin1String(SPLIT_KEY));
        // Asks for at least 400 for the group even if the splitter is still narrow. With left 250
        // and width 600 the total becomes 650 and the sizes 250 and 400; with width 1200 they are
        // 250 and 950.
        const int total = qMax(i_ppAdjust->width(), left + 400);
        i_ppAdjust->setSizes({left, total - left});
    }
    gui::AbTabablePanel::loadProperty();
}

void AbColorAdjustPanel::updateProperty()
{
    const QList<int> sizes = i_ppAdjust->sizes();
    // The first size is the list's width, the value loadProperty reads back as left.
    if (!sizes.isEmpty())
        settings::PropEditorWindow::getInstance().set(QLatin1String(SPLIT_KEY), sizes.first());
    gui::AbTabablePanel::updateProperty();
}

void AbColorAdjustPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // Iterates over a copy, so colleagues may be added or removed during the calls.
    for (IfColorAdjustColleague *colleague : QList(i_clgThis_l))
        colleague->forceSetTarget(edit, print);
}

void AbColorAdjustPanel::forceDisp()
{
    for (IfColorAdjustColleague *colleague : QList(i_clgThis_l))
        colleague->forceDisp();
}

void AbColorAdjustPanel::forceDeviceProfileChanged()
{
    for (editor::IfDeviceProfileRelatedColleague *colleague : QList(i_clgProfRel_l))
        colleague->forceDeviceProfileChanged();
}

// Returns false only when an open preset could not be saved. With the standard entry selected
// there is nothing to write, the list returns true and the group is still told.
bool AbColorAdjustPanel::forcePropertyUpdate()
{
    // The Undo snapshot follows the file: none when the preset could not be written.
    if (!i_pnlList->forcePropertyUpdate())
        return false;
    i_pnlAdjs->forcePropertyUpdate();
    return true;
}

void AbColorAdjustPanel::forcePropertyDispose()
{
    i_pnlList->forcePropertyDispose();
}

void AbColorAdjustPanel::reportUpdatePressed()
{
    // A failed write has asked the operator already; the tab keeps the unsaved values.
    (void)forcePropertyUpdate();
}

void AbColorAdjustPanel::reportPropertySelectionChanged(const PresetPtr &preset)
{
    // The standard entry opens no preset. Its tabs still show the profile's inks and the curves
    // a job without preset starts from, read-only: edits need a preset of their own (Add).
    const PresetPtr shown = preset ? preset : i_pnlList->getStandardView();
    // The target is set before the read-only state, which then settles the tabs and the Update
    // button. A preset of its own gives editable tabs. The standard view gives disabled ones. If
    // there is no view either, read-only is false, but Update stays off because the group's preset
    // is null.
    i_pnlAdjs->forceSetTarget(shown);
    i_pnlAdjs->forceDisp();
    i_pnlAdjs->forceReadOnly(!preset && shown);
}

void AbColorAdjustPanel::reportNewPropertyCreated(const PresetPtr &preset)
{
    // Called by Add between creating a preset and its first save, so what the tabs put into it is
    // part of what gets written. The group's target does not change yet.
    i_pnlAdjs->forceReflectProperty(preset);
}

void AbColorAdjustPanel::_addColleague(IfColorAdjustColleague *colleague)
{
    i_clgThis_l.append(colleague);
}

void AbColorAdjustPanel::_removeColleague(IfColorAdjustColleague *colleague)
{
    i_clgThis_l.removeAll(colleague);
}

void AbColorAdjustPanel::_addDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    i_clgProfRel_l.append(colleague);
}

void AbColorAdjustPanel::_removeDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    i_clgProfRel_l.removeAll(colleague);
}

ClColorAdjustPanel::ClColorAdjustPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : AbColorAdjustPanel(tabPane, key, frame)
{
    // Must run in this constructor: _createList and _createGroup would not resolve to this class
    // from the base constructor.
    _buildPanel();
}

ColorAdjustSources ClColorAdjustPanel::getSources() const
{
    // Looked up afresh on each call, so a lookup registered after construction still takes effect.
    return ColorAdjustSources::of(false);
}

AbColorAdjustListPanel *ClColorAdjustPanel::_createList()
{
    return new ClColorAdjustListPanel(this, QLatin1String(PNL_LIST));
}

AbColorAdjustGroup *ClColorAdjustPanel::_createGroup()
{
    return new ClColorAdjustGroup(this, QLatin1String(PNL_GROUP));
}

SpColorAdjustPanel::SpColorAdjustPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : AbColorAdjustPanel(tabPane, key, frame)
{
    _buildPanel();
}

ColorAdjustSources SpColorAdjustPanel::getSources() const
{
    return ColorAdjustSources::of(true);
}

AbColorAdjustListPanel *SpColorAdjustPanel::_createList()
{
    return new SpColorAdjustListPanel(this, QLatin1String(PNL_LIST));
}

AbColorAdjustGroup *SpColorAdjustPanel::_createGroup()
{
    return new SpColorAdjustGroup(this, QLatin1String(PNL_GROUP));
}

// The preset list -----------------------------------------------------------------------------

AbColorAdjustListPanel::AbColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrAdj(mediator),
      i_sStandard(foundation::LiteralLocalizer::getString(QStringLiteral("v006")))
{
}

AbColorAdjustListPanel::~AbColorAdjustListPanel() = default;

void AbColorAdjustListPanel::_createComponents()
{
    i_ltPreset = ColorWidgets::list(i_mprCmp, QLatin1String(LST_PRESET), this, 8);
    i_btRemove = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_REMOVE), this);
    i_xfName = gui::TextFieldFactory::getInstance()->create(QLatin1String(TXT_NAME));
    i_xfName->setMinimumWidth(90);
    i_mprCmp.addComponent(i_xfName);
    i_btAdd = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ADD), this);
}

void AbColorAdjustListPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_ltPreset, 0, 0, 1, 2);
    grid->addWidget(i_btRemove, 1, 1);
    grid->addWidget(i_xfName, 2, 0);
    grid->addWidget(i_btAdd, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

gui::StoppableList *AbColorAdjustListPanel::getList() const
{
    return i_ltPreset->getList();
}

void AbColorAdjustListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_PRESET)) {
        // Events from a selection still in motion and those without a row are dropped; only a
        // settled choice may change the job.
        if (!event.bAdjusting && event.iIndex >= 0)
            _processSelectionChanged();
    } else if (name == QLatin1String(BTN_REMOVE)) {
        _processRemoveActionPerformed();
    } else if (name == QLatin1String(BTN_ADD)) {
        _processAddActionPerformed();
    }
}

QString AbColorAdjustListPanel::_profileName() const
{
    return i_prmPrint ? i_prmPrint->getDeviceProfileName() : QString();
}

std::shared_ptr<const settings::DeviceProfile> AbColorAdjustListPanel::_profile() const
{
    // Null without a controller or print parameters. Callers pass the result on to the controller
    // as it is.
    settings::AbDeviceProfileControler *profiles = i_mdtrAdj->getSources().profiles;
    return profiles && i_prmPrint ? profiles->getProfileInfo(_profileName()) : nullptr;
}

void AbColorAdjustListPanel::_reportSelection(const PresetPtr &preset)
{
    // i_sStandardShown tells what the tabs show: null means a preset, non-null names the profile
    // whose standard view is on display. _open uses it to avoid rebuilding that view.
    i_sStandardShown = preset ? QString() : _profileName();
    // A null profile name would read as "a preset is shown", so it is replaced by a string that is
    // not null.
    if (i_sStandardShown.isNull() && !preset)
        i_sStandardShown = QLatin1String("");
    i_mdtrAdj->reportPropertySelectionChanged(preset);
}

PresetPtr AbColorAdjustListPanel::getStandardView() const
{
    // Null when there is no controller or the job's profile is not installed; the frame then sets
    // the group's target to null.
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (!adjust || !_isProfileInstalled())
        return nullptr;
    return adjust->newStandardView(i_sStandard, _profile());
}

bool AbColorAdjustListPanel::_isProfileInstalled() const
{
    settings::AbDeviceProfileControler *profiles = i_mdtrAdj->getSources().profiles;
    return profiles && i_prmPrint && profiles->isProfileInstalled(_profileName());
}

void AbColorAdjustListPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // The order counts: the list is filled for the new profile, then the job's name is looked up
    // in it, and the buttons follow from what was opened.
    i_prmEdit = edit;
    i_prmPrint = print;
    _initList();
    _selectList();
    _setEnabled();
}

void AbColorAdjustListPanel::forceDisp()
{
    _selectList();
    _setEnabled();
}

void AbColorAdjustListPanel::forceDeviceProfileChanged()
{
    // Presets are listed per profile, so the open one and the job's name for it are dropped. With
    // no name wanted, _selectList lands on the standard entry, and _open reports it unless this
    // profile's standard view is already shown.
    i_propAdj.reset();
    i_sLastProp.clear();
    if (i_prmEdit)
        _setAdjustName(QString(QLatin1String("")));
    _initList();
    _selectList();
    _setEnabled();
}

void AbColorAdjustListPanel::_initList()
{
    // The standard entry is put at row 0, and the rest of the class relies on that: row 0 means no
    // preset. Without controller or print parameters it is the only entry.
    QStringList names{i_sStandard};
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (adjust && i_prmPrint)
        names += adjust->getPropertyIterator(_profileName());
    ColorWidgets::setListItems(getList(), names);
}

void AbColorAdjustListPanel::_selectList()
{
    gui::StoppableList *list = getList();
    const QStringList items = ColorWidgets::listItems(list);
    int row = 0;
    const QString wanted = i_prmEdit ? _getAdjustName() : QString();
    if (!wanted.isEmpty() && _isProfileInstalled()) {
        // Starts at 1 to pass over the standard entry and ignores case. If the rows after it are
        // Matte and Gloss and the job says gloss, row becomes 2.
        for (int i = 1; i < items.size(); ++i) {
            if (items.at(i).compare(wanted, Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
        }
    }
    // A name the list lacks shows the standard entry; the job keeps its name until the
    // operator chooses.
    const bool listening = list->isListening();
    // Selecting a row from code must not come back through update(): _processSelectionChanged
    // would overwrite the job's name with that of the row.
    list->stopListener();
    ColorWidgets::selectListRow(list, row);
    // Listening resumes only if it was on before, so a caller that had stopped it finds it still
    // stopped.
    if (listening)
        list->startListener();
    _open(row == 0 ? QString() : items.value(row));
}

void AbColorAdjustListPanel::_open(const QString &name)
{
    // The standard entry is shown again only when its view is of another profile.
    const bool same = (name.isEmpty() && !i_propAdj && i_sLastProp.isEmpty() &&
                       !i_sStandardShown.isNull() && i_sStandardShown == _profileName()) ||
                      (!name.isEmpty() && i_propAdj &&
                       i_sLastProp.compare(name, Qt::CaseInsensitive) == 0);
    // Keeps the open preset object, and with it edits not yet saved, when the display is merely
    // refreshed. With Matte open, a call for matte returns here.
    if (same)
        return;
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (i_propAdj && adjust)
        adjust->disposeProperty(i_propAdj.get());
    i_propAdj.reset();
    // The name is kept even if getProperty returns null. Neither half of the test above then
    // matches, so the next call tries to open the preset again.
    i_sLastProp = name;
    if (!name.isEmpty() && adjust)
        i_propAdj = adjust->getProperty(_profile(), name);
    _reportSelection(i_propAdj);
}

void AbColorAdjustListPanel::_setEnabled()
{
    const bool installed = _isProfileInstalled();
    // Remove needs an open preset, while Add needs only an installed profile, so a first preset
    // can be made from the standard entry.
    i_btRemove->setEnabled(i_propAdj != nullptr);
    i_btAdd->setEnabled(installed);
    i_ltPreset->setEnabled(installed);
}

void AbColorAdjustListPanel::_processSelectionChanged()
{
    gui::StoppableList *list = getList();
    const int row = list->getSelectedIndex();
    if (row < 0 || !i_prmEdit)
        return;
    QString name = ColorWidgets::listItems(list).value(row);
    // Row 0, or a name equal to the standard entry's, is stored in the job as no preset name.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0 || row == 0)
        name = QString(QLatin1String(""));
    // Here the operator has chosen, so the job's name is replaced, unlike in _selectList, which
    // leaves a name it cannot find.
    _setAdjustName(name);
    // Another entry always re-opens: the previous preset goes back to the registry.
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (i_propAdj && adjust)
        adjust->disposeProperty(i_propAdj.get());
    i_propAdj.reset();
    i_sLastProp = name;
    if (!name.isEmpty() && adjust)
        i_propAdj = adjust->getProperty(_profile(), name);
    _reportSelection(i_propAdj);
    _setEnabled();
}

void AbColorAdjustListPanel::_processRemoveActionPerformed()
{
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    gui::StoppableList *list = getList();
    const int row = list->getSelectedIndex();
    // Row 0 is the standard entry and cannot be removed; a row of -1 means nothing is selected.
    if (!adjust || !i_prmEdit || row <= 0)
        return;
    const QString name = ColorWidgets::listItems(list).value(row);
    i_propAdj.reset();
    if (!adjust->removeProperty(_profileName(), name))
        return;
    _setAdjustName(QString(QLatin1String("")));
    i_sLastProp.clear();
    // Moves the tabs to the standard view and records the profile in i_sStandardShown. The _open
    // call inside _selectList below then finds that view already shown and does nothing more.
    _reportSelection(nullptr);
    _initList();
    _selectList();
    _setEnabled();
}

void AbColorAdjustListPanel::_processAddActionPerformed()
{
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (!adjust || !i_prmEdit || !i_prmPrint)
        return;
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    // The count is checked before the operator is asked anything.
    if (!adjust->checkPropertyCount()) {
        editor.showAdvice(
            foundation::MsgLocalizer::getFormatString(QStringLiteral("AJ0_PRP005_MAX_OVER"), {}));
        return;
    }
    const QString name = i_xfName->text();
    const QString profileName = _profileName();
    const bool existed = adjust->isExistProperty(profileName, name);
    if (existed) {
        const QString question =
            foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"), {name}) +
            QLatin1Char('\n') +
            foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ0_FLE005_OVERWRITE"), {});
        // Any answer but yes leaves everything as it was; no preset has been created at this
        // point.
        if (foundation::MsgIssue::infoYesNo(window(), question) != foundation::MsgIssue::YES_OPTION)
            return;
    }
    foundation::STRING message;
    // On a refused name the controller fills message with the text to show.
    if (!adjust->checkPropertyName(message, name)) {
        editor.showAdvice(message.getString());
        return;
    }
    // The standard entry's name is reserved, because choosing an entry of that name is taken as
    // choosing no preset.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0) {
        editor.showAdvice(
            foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ0_PRP003_CANT_USE"), {}));
        return;
    }
    // Worked out before anything is created, and without regard to case: adding matte while Matte
    // is open counts as replacing it. Both the failure path and the clean-up after success depend
    // on it.
    const bool replacesOpen = i_propAdj && i_sLastProp.compare(name, Qt::CaseInsensitive) == 0;
    const PresetPtr preset = adjust->newProperty(name, _profile());
    if (!preset)
        return;
    // Has to come before the save, so that the file receives the values the tabs hold.
    i_mdtrAdj->reportNewPropertyCreated(preset);
    if (!preset->saveProperty()) {
        if (existed) {
            // The file keeps its last good copy (restored from its backup when the write broke
            // it); the edited copy is dropped and the preset read again.
            adjust->disposeProperty(preset.get());
            (void)adjust->isExistProperty(profileName, name);
            // The tabs need a new target only if they were showing the replaced preset. Another
            // open preset stays as it is. When the name was new, the failed preset is removed
            // again.
            if (replacesOpen) {
                i_propAdj = adjust->getProperty(_profile(), name);
                _reportSelection(i_propAdj);
            }
        } else {
            (void)adjust->removeProperty(profileName, name);
        }
        _setEnabled();
        return;
    }
    // The previously open preset is released only if it is a different one; when it was replaced
    // under the same name, no release is made here.
    if (i_propAdj && !replacesOpen)
        adjust->disposeProperty(i_propAdj.get());
    // Name and preset are recorded before _selectList runs. It finds the new name in the refilled
    // list through the job, and _open sees the same name with a preset open and returns, so the
    // preset is not read a second time.
    i_sLastProp = name;
    i_propAdj = preset;
    _reportSelection(preset);
    _setAdjustName(name);
    _initList();
    _selectList();
    _setEnabled();
    editor.showPresetAdded(name);
}

bool AbColorAdjustListPanel::forcePropertyUpdate()
{
    // Nothing open counts as success, so the frame goes on to the group.
    return !i_propAdj || i_propAdj->saveProperty();
}

void AbColorAdjustListPanel::forcePropertyDispose()
{
    printsettings::AbColorAdjustControler *adjust = i_mdtrAdj->getSources().adjust;
    if (i_propAdj && adjust)
        adjust->disposeProperty(i_propAdj.get());
}

ClColorAdjustListPanel::ClColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key)
    : AbColorAdjustListPanel(mediator, key)
{
    _buildPanel();
}

void ClColorAdjustListPanel::_setAdjustName(const QString &name)
{
    // The colour list keeps its choice in the job's colour-adjust field. An empty name stands for
    // the standard entry.
    if (i_prmEdit)
        i_prmEdit->setColorAdjustFile(name);
}

QString ClColorAdjustListPanel::_getAdjustName() const
{
    return i_prmEdit ? i_prmEdit->getColorAdjustFile() : QString();
}

SpColorAdjustListPanel::SpColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key)
    : AbColorAdjustListPanel(mediator, key)
{
    _buildPanel();
}

void SpColorAdjustListPanel::_setAdjustName(const QString &name)
{
    // Uses a job field separate from the colour list's, so one job can name a colour preset and a
    // separation preset independently.
    if (i_prmEdit)
        i_prmEdit->setSeparationAdjustFile(name);
}

QString SpColorAdjustListPanel::_getAdjustName() const
{
    return i_prmEdit ? i_prmEdit->getSeparationAdjustFile() : QString();
}

} // namespace kelp::color
