/*
 * Runs the colour replacement tab: it lists the presets, opens, saves, adds and removes them, and
 * hands the open one to the group. The list panel first gets its job through forceSetTarget, and
 * forceDisp then selects the job's preset and starts reading it. File work goes through
 * ReplacePresetFile, whose signals bring results back later to _opened, _reopen, _removed and
 * _added. ReplacePanel stands between the list and the group and passes reports on. The editor's
 * services are looked up afresh through ReplaceSources::get() and not kept.
 */
#include "color/ui/ReplacePanel.h"

#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplacePresetFile.h"

#include "editor/EditorControler.h"

#include "printsettings/ColorReplaceControler.h"
#include "printsettings/PropColorReplace.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/ClProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/SpecialInksetItem.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/StoppableComboBox.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace kelp::color {

namespace {
namespace replacepanel {

// One function shared by the whole program, created at the first call and empty until setLookup
// installs something.
std::function<ReplaceSources()> &lookup()
{
    static std::function<ReplaceSources()> c_fnLookup;
    return c_fnLookup;
}

} // namespace replacepanel
} // namespace

void ReplaceSources::setLookup(std::function<ReplaceSources()> lookup)
{
    replacepanel::lookup() = std::move(lookup);
}

// An installed lookup supplies the whole set; nothing from the editor is mixed in. The registries
// are plain pointers the result does not own, so callers fetch them again for each operation.
ReplaceSources ReplaceSources::get()
{
    if (replacepanel::lookup())
        return replacepanel::lookup()();
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    ReplaceSources sources;
    sources.replace = editor.getColorReplaceControler().get();
    sources.profiles = editor.getClProfileControler().get();
    sources.method = editor.getMethod();
    // Asks the editor when it is called, not when the sources are made, so it reports the printer
    // status of that moment.
    sources.slotInks = []() -> std::optional<QList<int>> {
        settings::AbPrnStatControler *status =
            editor::EditorControler::getInstance().getPrnStatControler();
        const std::shared_ptr<const settings::AbPrnStat> current =
            status ? status->getStatus() : nullptr;
        // No status gives no value, which differs from an empty list, the answer for a printer
        // with zero slots.
        if (!current)
            return std::nullopt;
        QList<int> codes;
        for (int slot = 0; slot < current->getInkSlotCount(); ++slot)
            codes.append(current->getInkStat(slot).getInkColor());
        return codes;
    };
    sources.showAdvice = [](const QString &text) {
        editor::EditorControler::getInstance().showAdvice(text);
    };
    sources.showWarning = [](const QString &text) {
        editor::EditorControler::getInstance().showWarning(text);
    };
    sources.startProgress = [] { editor::EditorControler::getInstance().startProgress(); };
    sources.stopProgress = [] { editor::EditorControler::getInstance().stopProgress(); };
    sources.setEditorEnabled = [](bool enabled) {
        editor::EditorControler::getInstance().setEditorEnabled(enabled);
    };
    return sources;
}

// Ends in the reverse order of the start, so the editor is enabled again before the progress
// stops. Each function may be empty, as a test bench need not supply them all. No count is kept
// here: one call with false enables the editor even after two with true.
void ReplaceSources::setBusy(bool busy) const
{
    if (busy) {
        if (startProgress)
            startProgress();
        if (setEditorEnabled)
            setEditorEnabled(false);
    } else {
        if (setEditorEnabled)
            setEditorEnabled(true);
        if (stopProgress)
            stopProgress();
    }
}

// The tab ---------------------------------------------------------------------------------------

ReplacePanel::ReplacePanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

ReplacePanel::~ReplacePanel() = default;

void ReplacePanel::_createComponents()
{
    i_pnlList = new ReplaceListPanel(this, QLatin1String(PNL_LIST));
    i_pnlGrp = new ReplaceGroup(this, QLatin1String(PNL_GROUP));
    i_mprCmp.addComponent(i_pnlList);
    i_mprCmp.addComponent(i_pnlGrp);
}

// The list and an empty widget share the top row 15 to 85, so of 1000 pixels the list gets about
// 150 unless it needs more. The group spans both columns and takes the spare height.
void ReplacePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_pnlList, 0, 0);
    grid->addWidget(new QWidget(this), 0, 1);
    grid->addWidget(i_pnlGrp, 1, 0, 1, 2);
    grid->setColumnStretch(0, 15);
    grid->setColumnStretch(1, 85);
    grid->setRowStretch(1, 1);
}

// Neither call passes a preset to the group; that follows from the list's forceDisp.
void ReplacePanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_pnlList->forceSetTarget(edit, print);
    i_pnlGrp->forceSetTarget(print);
}

void ReplacePanel::forceSpecialColorsetChanged()
{
    // The list goes first: it gives up the open preset and reports none, so the group handles the
    // change without a preset of the old ink set.
    i_pnlList->forceSpecialColorsetChanged();
    i_pnlGrp->forceSpecialColorsetChanged();
}

void ReplacePanel::forceDeviceProfileChanged()
{
    i_pnlList->forceDeviceProfileChanged();
    i_pnlGrp->forceDeviceProfileChanged();
}

void ReplacePanel::forceSetSelectedPage(int page)
{
    i_pnlGrp->forceSetSelectedPage(page);
}

void ReplacePanel::forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job)
{
    i_pnlGrp->forceSetEditJob(job);
}

bool ReplacePanel::forcePropertyUpdate()
{
    return i_pnlList->forcePropertyUpdate();
}

void ReplacePanel::forcePropertyDispose()
{
    i_pnlList->forcePropertyDispose();
    i_pnlGrp->forceReplaceDataClear();
}

void ReplacePanel::forceDisp()
{
    // The list goes first, because it hands the group the preset that is then drawn. If the preset
    // must be read first, the group is drawn again once it arrives.
    i_pnlList->forceDisp();
    i_pnlGrp->forceDisp();
}

bool ReplacePanel::isPresetOpening() const
{
    return i_pnlList->isOpening();
}

void ReplacePanel::reportUpdatePressed()
{
    // On a worker; a failed write asks the operator and the tab keeps the unsaved values.
    i_pnlList->storeProperty();
}

// The group always gets the preset, but is redrawn only on request. Callers pass false when the
// group is redrawn or updated by the step that follows.
void ReplacePanel::reportPropertySelectionChanged(bool redisplay, const ReplacePresetPtr &preset)
{
    i_pnlGrp->forceSetProperty(preset);
    if (redisplay)
        i_pnlGrp->forceDisp();
}

void ReplacePanel::reportNewPropertyCreated(const ReplacePresetPtr &preset)
{
    i_pnlGrp->forceReflectProperty(preset);
}

// The preset list -------------------------------------------------------------------------------

ReplaceListPanel::ReplaceListPanel(ReplacePanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRep(mediator),
      i_sStandard(foundation::LiteralLocalizer::getString(QStringLiteral("v005"))),
      i_oFile(new ReplacePresetFile(this))
{
    connect(i_oFile, &ReplacePresetFile::opened, this, &ReplaceListPanel::_opened);
    connect(i_oFile, &ReplacePresetFile::changedOnDisk, this, &ReplaceListPanel::_reopen);
    connect(i_oFile, &ReplacePresetFile::removed, this, &ReplaceListPanel::_removed);
    connect(i_oFile, &ReplacePresetFile::created, this, &ReplaceListPanel::_added);
    _buildPanel();
}

ReplaceListPanel::~ReplaceListPanel() = default;

void ReplaceListPanel::_createComponents()
{
    i_cbPreset = gui::ComboBoxFactory::getInstance()->create(QLatin1String(CMB_PRESET), this, 30);
    // The box can be edited so that a name for a new preset can be typed. NoInsert keeps typed
    // text out of the list, whose entries come from the registry alone.
    i_cbPreset->setEditable(true);
    i_cbPreset->setInsertPolicy(QComboBox::NoInsert);
    // Room for a usual preset name: the list's column is narrow beside the working area.
    i_cbPreset->setMinimumContentsLength(16);
    i_cbPreset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    i_mprCmp.addComponent(i_cbPreset);
    i_btAdd = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ADD), this);
    i_btRemove = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_REMOVE), this);
}

void ReplaceListPanel::_layoutComponents()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(i_cbPreset, 1);
    row->addWidget(i_btAdd);
    row->addWidget(i_btRemove);
}

// Of the preset box only a selected item counts, so other events from it do not open anything.
void ReplaceListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(CMB_PRESET)) {
        if (event.eType == gui::ComponentEvent::Type::ItemSelected)
            _processSelectionChanged();
    } else if (name == QLatin1String(BTN_REMOVE)) {
        _processRemoveActionPerformed();
    } else if (name == QLatin1String(BTN_ADD)) {
        _processAddActionPerformed();
    }
}

QString ReplaceListPanel::_profileName() const
{
    return i_prmPrint ? i_prmPrint->getDeviceProfileName() : QString();
}

// Returns a copy of the profile, or nothing when the registry, the print settings or the profile
// itself is missing.
std::optional<settings::DeviceProfile> ReplaceListPanel::_profile() const
{
    settings::AbDeviceProfileControler *profiles = ReplaceSources::get().profiles;
    const auto profile = profiles && i_prmPrint ? profiles->getProfileInfo(_profileName()) : nullptr;
    return profile ? std::optional<settings::DeviceProfile>(*profile) : std::nullopt;
}

bool ReplaceListPanel::_isProfileInstalled() const
{
    settings::AbDeviceProfileControler *profiles = ReplaceSources::get().profiles;
    return profiles && i_prmPrint && profiles->isProfileInstalled(_profileName());
}

void ReplaceListPanel::_setReplaceName(const QString &name)
{
    if (i_prmEdit)
        i_prmEdit->setColorReplaceFile(name);
}

QString ReplaceListPanel::_getReplaceName() const
{
    return i_prmEdit ? i_prmEdit->getColorReplaceFile() : QString();
}

// Gives the open preset back to the registry while the pointer is still held, then lets go of it.
// The cancel runs even with no preset open, since a read may still be under way.
void ReplaceListPanel::_dispose()
{
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (i_propRep && replace)
        replace->disposeProperty(i_propRep.get());
    i_propRep.reset();
    i_oFile->cancel();
}

bool ReplaceListPanel::isOpening() const
{
    return i_oFile->isOpening();
}

bool ReplaceListPanel::isStoring() const
{
    return i_oFile->isStoring();
}

bool ReplaceListPanel::isAdding() const
{
    return i_oFile->isCreating();
}

bool ReplaceListPanel::isRemoving() const
{
    return i_oFile->isRemoving();
}

// Starts reading a preset; the result arrives in _opened. Both callers come here with no preset
// open, so the early report tells the group that there is none.
void ReplaceListPanel::_open(const QString &name)
{
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (!replace || !i_prmPrint) {
        i_mdtrRep->reportPropertySelectionChanged(true, i_propRep);
        return;
    }
    i_oFile->open(replace, _profileName(), i_prmPrint->_getSpecialInksetItem(), name);
}

void ReplaceListPanel::_opened(const ReplacePresetPtr &preset)
{
    i_propRep = preset;
    i_mdtrRep->reportPropertySelectionChanged(true, preset);
    // Comes after i_propRep is set, because the remove button depends on it.
    _setEnabled();
}

void ReplaceListPanel::_reopen()
{
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (!i_propRep || !replace || !i_prmPrint)
        return;
    // Given back, the registry reads the file again; the tab shows the preset until then.
    replace->disposeProperty(i_propRep.get());
    // The panel's own pointer keeps the preset alive after it was given back, so its name can
    // still be read. _dispose would have cleared that pointer.
    i_oFile->open(replace, _profileName(), i_prmPrint->_getSpecialInksetItem(),
                  i_propRep->getName());
}

// The open preset survives a call with the same job; only a different one closes it.
void ReplaceListPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    if (edit != i_prmEdit) {
        i_prmEdit = edit;
        // Another job's preset is not kept open: the next display opens this job's.
        _dispose();
    }
    // Taken over even for the same job, as the list depends on the device profile and the special
    // ink set named there.
    i_prmPrint = print;
    _initList();
}

// Opens the job's preset if none is open, otherwise passes on the one it has. Index 0 is the
// standard entry, so only a higher index is a real preset: a name found at index 1 is opened,
// while an unknown name falls back to 0 and is not.
void ReplaceListPanel::forceDisp()
{
    _selectList();
    // A name the list lacks leaves the standard entry shown and no preset open. The preset
    // reaches the group once it has been read.
    if (!i_propRep && i_prmEdit && i_prmPrint && !_getReplaceName().isEmpty() &&
        i_cbPreset->currentIndex() > 0 && ReplaceSources::get().replace) {
        _open(_getReplaceName());
    } else {
        i_mdtrRep->reportPropertySelectionChanged(false, i_propRep);
    }
    _setEnabled();
}

// The list is read by device profile and ink set, so the job's choice no longer applies and is set
// to none. The name must be emptied before _selectList, which reads it to find the entry.
void ReplaceListPanel::forceSpecialColorsetChanged()
{
    _dispose();
    _setReplaceName(QString(QLatin1String("")));
    _initList();
    _selectList();
    _setEnabled();
    i_mdtrRep->reportPropertySelectionChanged(false, nullptr);
}

void ReplaceListPanel::forceDeviceProfileChanged()
{
    forceSpecialColorsetChanged();
}

// Also true when no preset is open, as there is nothing to save then.
bool ReplaceListPanel::forcePropertyUpdate()
{
    return !i_propRep || i_oFile->storeNow(i_propRep);
}

void ReplaceListPanel::storeProperty()
{
    i_oFile->store(i_propRep);
}

void ReplaceListPanel::forcePropertyDispose()
{
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (i_propRep && replace)
        replace->disposeProperty(i_propRep.get());
    i_oFile->cancel();
}

// Refills the list with the standard entry at index 0, which forceDisp and _selectList rely on.
// The listener is silent meanwhile, because clearing and filling move the current index and would
// look like a choice by the operator.
void ReplaceListPanel::_initList()
{
    const bool listening = i_cbPreset->isListening();
    i_cbPreset->stopListener();
    i_cbPreset->clear();
    i_cbPreset->addItem(i_sStandard);
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (replace && i_prmPrint)
        i_cbPreset->addItems(
            replace->getPropertyIterator(_profileName(), i_prmPrint->_getSpecialInksetItem()));
    if (listening)
        i_cbPreset->startListener();
}

// Shows the entry for the job's preset name and closes the open preset when that entry cannot be a
// preset. The search ignores case, so "draft" finds "Draft". The job's name itself is not changed
// here.
void ReplaceListPanel::_selectList()
{
    const bool listening = i_cbPreset->isListening();
    i_cbPreset->stopListener();
    const QString wanted = _getReplaceName();
    int index;
    if (wanted.isEmpty()) {
        index = i_cbPreset->findText(i_sStandard, Qt::MatchFixedString);
        _dispose();
    } else {
        index = i_cbPreset->findText(wanted, Qt::MatchFixedString);
    }
    // Overrides the result above: without an installed profile the standard entry is shown even if
    // the list has the name.
    if (!_isProfileInstalled()) {
        index = i_cbPreset->findText(i_sStandard, Qt::MatchFixedString);
        _dispose();
    }
    if (index != -1) {
        i_cbPreset->setCurrentIndex(index);
    } else {
        // A name the list lacks shows the standard entry; the job keeps its name until the
        // operator chooses.
        i_cbPreset->setCurrentIndex(0);
        _dispose();
    }
    if (listening)
        i_cbPreset->startListener();
}

// Removing needs a preset that has been read, so the button stays off while one is still opening.
// Adding and choosing need only an installed profile.
void ReplaceListPanel::_setEnabled()
{
    const bool installed = _isProfileInstalled();
    i_btRemove->setEnabled(i_propRep != nullptr);
    i_btAdd->setEnabled(installed);
    i_cbPreset->setEnabled(installed);
}

void ReplaceListPanel::_processSelectionChanged()
{
    const int index = i_cbPreset->currentIndex();
    // In an editable box the index can stay on the last entry while the text changes. "Dra" typed
    // over "Draft" is therefore no selection, and the job keeps its preset.
    if (index == -1 || i_cbPreset->currentText() != i_cbPreset->itemText(index)) {
        _setEnabled();
        return;
    }
    QString name = i_cbPreset->itemText(index);
    // The standard entry is stored as an empty name, so the translated label never gets into the
    // job.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0)
        name = QString(QLatin1String(""));
    _setReplaceName(name);
    // The old preset goes back before the new one is opened, so _open starts with none held.
    _dispose();
    if (name.isEmpty())
        i_mdtrRep->reportPropertySelectionChanged(true, nullptr);
    else
        _open(name);
    _setEnabled();
}

void ReplaceListPanel::_processRemoveActionPerformed()
{
    const int index = i_cbPreset->currentIndex();
    // A typed name that is no list entry only puts the list back.
    if (index == -1 || i_cbPreset->currentText() != i_cbPreset->itemText(index)) {
        _selectList();
        return;
    }
    printsettings::ColorReplaceControler *replace = ReplaceSources::get().replace;
    if (!replace || !i_prmPrint)
        return;
    const QString name = i_cbPreset->itemText(index);
    // The standard entry stands for no preset, so there is nothing to remove.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0)
        return;
    // On a worker; the list follows when the files are gone.
    const bool isOpen = i_propRep && i_propRep->getName().compare(name, Qt::CaseInsensitive) == 0;
    i_oFile->remove(replace, _profileName(), i_prmPrint->_getSpecialInksetItem(), name, isOpen);
}

// After a failure the open preset and the job's name stay as they were. After a success the name
// is emptied before the list is selected again, so the removed preset is not searched for.
void ReplaceListPanel::_removed(bool ok)
{
    if (!ok) {
        _setEnabled();
        return;
    }
    _setReplaceName(QString(QLatin1String("")));
    i_propRep.reset();
    i_oFile->cancel();
    i_mdtrRep->reportPropertySelectionChanged(true, nullptr);
    _initList();
    _selectList();
    _setEnabled();
}

// Creates a preset under the name in the box. All checks come before newProperty, so a refused
// name or a missing profile leaves the registry without a new preset.
void ReplaceListPanel::_processAddActionPerformed()
{
    const ReplaceSources sources = ReplaceSources::get();
    printsettings::ColorReplaceControler *replace = sources.replace;
    if (!replace || !i_prmPrint)
        return;
    // Holds the sources by reference, which is enough because it is called only within this
    // method.
    const auto advise = [&sources](const QString &text) {
        if (sources.showAdvice)
            sources.showAdvice(text);
    };
    if (!replace->checkPropertyCount()) {
        advise(foundation::MsgLocalizer::getFormatString(QStringLiteral("AJ0_PRP005_MAX_OVER"), {}));
        return;
    }
    // The text as typed, which need not be a list entry.
    const QString name = i_cbPreset->currentText();
    const QString profileName = _profileName();
    const auto inkset = i_prmPrint->_getSpecialInksetItem();
    const bool existed = replace->isExistProperty(profileName, inkset, name);
    if (existed) {
        const QString question =
            foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"), {name}) +
            QLatin1Char('\n') +
            foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ0_FLE005_OVERWRITE"), {});
        if (foundation::MsgIssue::infoYesNo(window(), question) !=
            foundation::MsgIssue::YES_OPTION) {
            // Declining the overwrite does not return to the preset that was open: it is closed,
            // and the job falls back to the standard entry.
            _setReplaceName(QString(QLatin1String("")));
            _dispose();
            i_mdtrRep->reportPropertySelectionChanged(true, nullptr);
            _initList();
            _selectList();
            _setEnabled();
            return;
        }
    }
    foundation::STRING message;
    // The check puts its reason into message, and that text is shown to the operator.
    if (!replace->checkPropertyName(message, name)) {
        advise(message.getString());
        return;
    }
    // A preset with this name could not be told from the standard entry, since the names are
    // compared without regard to case.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0) {
        advise(foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ0_PRP003_CANT_USE"), {}));
        return;
    }
    const std::optional<settings::DeviceProfile> profile = _profile();
    if (!profile)
        return;
    const ReplacePresetPtr preset = replace->newProperty(name, *profile, inkset);
    if (!preset)
        return;
    // The group gets the preset before it is saved, so whatever it puts in is part of the file.
    i_mdtrRep->reportNewPropertyCreated(preset);
    // Saved on a worker; the list follows in _added.
    i_oFile->create(replace, preset, profileName, inkset);
}

// Ends an add in one of three ways: the result is out of date and only the list is refreshed, the
// save failed and the choice stays, or the new preset becomes the open one.
void ReplaceListPanel::_added(const ReplacePresetPtr &preset, bool ok, bool existed,
                              bool current)
{
    const ReplaceSources sources = ReplaceSources::get();
    printsettings::ColorReplaceControler *replace = sources.replace;
    const QString name = preset->getName();
    if (!current) {
        // Another preset was opened, or the tab given up, while the save ran: the new preset
        // goes back to the registry and only the list shows it.
        if (ok && replace && preset != i_propRep)
            replace->disposeProperty(preset.get());
        _initList();
        _selectList();
        _setEnabled();
        return;
    }
    // True when the new preset has the name of the open one. With "Draft" open, adding "draft"
    // counts as replacing it.
    const bool replacesOpen =
        i_propRep && i_propRep->getName().compare(name, Qt::CaseInsensitive) == 0;
    if (!ok) {
        // The worker gave the preset back. An overwritten preset keeps its last good copy (the
        // save restores it from its backup when the write broke it); the open one is read
        // again. Otherwise the open preset stays as it is, with its edits.
        if (existed && replacesOpen && replace && i_prmPrint) {
            // Dropped before the read starts, so the remove button is off until the last good copy
            // arrives in _opened.
            i_propRep.reset();
            i_oFile->open(replace, _profileName(), i_prmPrint->_getSpecialInksetItem(), name);
        }
        _setEnabled();
        return;
    }
    if (i_propRep && !replacesOpen && replace)
        replace->disposeProperty(i_propRep.get());
    i_propRep = preset;
    // Ends earlier work before the new preset is watched. In the other order the cancel could end
    // the new watch as well.
    i_oFile->cancel();
    i_oFile->watch(preset);
    i_mdtrRep->reportPropertySelectionChanged(true, preset);
    // The name and the refilled list must be in place before _selectList. With an empty name, or
    // one the list lacks, it would close the preset that has just been taken over.
    _setReplaceName(name);
    _initList();
    _selectList();
    _setEnabled();
    if (sources.showAdvice)
        sources.showAdvice(editor::EditorControler::presetAddedText(name));
}

} // namespace kelp::color
