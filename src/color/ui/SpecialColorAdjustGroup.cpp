/*
 * Lets the operator choose, add, delete and save special colour presets, with the preset list on
 * the left and the limit curves on the right. The edit document's preset file name decides which
 * list row is selected; an empty name stands for the standard entry. A changed selection writes
 * that name, disposes of the open preset, opens the new one and reports it to the group, which
 * hands it to its content panels and redraws them. The targets must be set before the display is
 * asked for, because the list is filled from the print document. Both the group and the list hold
 * the open preset, so a change in the list has to be reported to the group.
 */
#include "color/ui/SpecialColorAdjustGroup.h"

#include "color/ui/ColorWidgets.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkLimitCurvePanel.h"

#include "editor/EditorControler.h"

#include "printsettings/PropSpecialColorAdjust.h"
#include "printsettings/SpecialColorAdjustControler.h"

#include "settings/PropEditorWindow.h"
#include "settings/SpecialInksetItem.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

namespace kelp::color {

namespace {
namespace specialgroup {

QString message(const char *key, const QStringList &arguments = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

} // namespace specialgroup
} // namespace

// The group ------------------------------------------------------------------------------------

SpecialColorAdjustGroup::SpecialColorAdjustGroup(int editMode, QTabWidget *tabPane,
                                                 const QString &key,
                                                 SpecialColorAdjustPanel *mediator)
    : gui::AbTabablePanel(key, tabPane), i_mdtrAdj(mediator), i_iEditMode(editMode)
{
    // Qt paints a child widget's palette background only with auto fill on; without it the pane
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, foundation::ColorLiteral::BACK_PANE);
    setPalette(palette);
    _buildPanel();
}

SpecialColorAdjustGroup::~SpecialColorAdjustGroup() = default;

void SpecialColorAdjustGroup::_createComponents()
{
    i_btUpdate = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UPDT), this);
    i_ppHori = gui::SplitPaneFactory::getInstance()->create(QLatin1String(SPL_HORI), this);
    // Registering the components is what lets _contents() and forceSpecialColorsetChanged() find
    // them; a panel left out of the map would get no targets and no display calls.
    i_mprCmp.addComponent(i_ppHori);
    i_pnlList = new SpecialColorAdjustListPanel(QLatin1String(PNL_LIST), this);
    i_pnlLimit = new SpecialInkLimitCurvePanel(QLatin1String(PNL_LMT), this);
    i_mprCmp.addComponent(i_pnlList);
    i_mprCmp.addComponent(i_pnlLimit);
}

void SpecialColorAdjustGroup::_layoutComponents()
{
    i_ppHori->setOrientation(Qt::Horizontal);
    i_ppHori->addWidget(i_pnlList);
    i_ppHori->addWidget(i_pnlLimit);
    // Only the limit pane takes up extra width, so the list keeps its size when the window grows.
    i_ppHori->setStretchFactor(1, 1);
    i_ppHori->setSizes({SPLIT_DEFAULT, 800});
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_ppHori, 0, 0);
    grid->addWidget(i_btUpdate, 1, 0, Qt::AlignRight);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

QList<IfSpecialColorAdjustContent *> SpecialColorAdjustGroup::_contents() const
{
    // Picks the registered components that implement the content interface by a cast; others, such
    // as the update button, are passed over. The order is that of the component map.
    QList<IfSpecialColorAdjustContent *> contents;
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *content = dynamic_cast<IfSpecialColorAdjustContent *>(i_mprCmp.getComponent(key)))
            contents.append(content);
    }
    return contents;
}

void SpecialColorAdjustGroup::update(QObject *source, const gui::ComponentEvent &event)
{
    Q_UNUSED(event);
    // A failed write has asked the operator already; the tab keeps the unsaved values.
    if (source && source->objectName() == QLatin1String(BTN_UPDT))
        (void)forcePropertyUpdate();
}

void SpecialColorAdjustGroup::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // The documents are not owned here. Only the panels' own state is refreshed by this call; the
    // selection follows with forceDisp().
    i_prmEdit = edit;
    i_prmPrint = print;
    for (IfSpecialColorAdjustContent *content : _contents())
        content->forceSetTarget(edit, print);
}

void SpecialColorAdjustGroup::forceSetTarget(const SpecialPresetPtr &preset)
{
    i_propAdj = preset;
    for (IfSpecialColorAdjustContent *content : _contents())
        content->forceSetTarget(preset);
}

void SpecialColorAdjustGroup::forceDisp()
{
    for (IfSpecialColorAdjustContent *content : _contents())
        content->forceDisp();
}

void SpecialColorAdjustGroup::forceSpecialColorsetChanged()
{
    // Asks for a different interface than _contents() does, so a component takes part here only if
    // it implements the colour set one.
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *colleague =
                dynamic_cast<editor::IfSpecialColorsetRelatedColleague *>(i_mprCmp.getComponent(key)))
            colleague->forceSpecialColorsetChanged();
    }
}

bool SpecialColorAdjustGroup::forcePropertyUpdate()
{
    // The open preset is written first. If that fails the contents are not updated, and the caller
    // learns it from the false; with no preset open the save counts as done.
    if (!i_pnlList->saveOpenProperty())
        return false;
    for (IfSpecialColorAdjustContent *content : _contents())
        content->forcePropertyUpdate();
    return true;
}

void SpecialColorAdjustGroup::forcePropertyDispose()
{
    i_pnlList->forcePropertyDispose();
}

void SpecialColorAdjustGroup::reportPropertySelectionChanged(const SpecialPresetPtr &preset)
{
    i_propAdj = preset;
    // The standard entry opens no preset; the limit tab still shows the set's inks and their
    // standard curves, greyed: edits need a preset of their own (Add).
    const SpecialPresetPtr shown = preset ? preset : i_pnlList->getStandardView();
    // Only the limit panel is given the standard view. Other contents get the null preset, so
    // nothing there takes the view for an open preset.
    for (IfSpecialColorAdjustContent *content : _contents()) {
        content->forceSetTarget(content == i_pnlLimit ? shown : preset);
        content->forceDisp();
    }
    // The standard view can be looked at but not changed or saved, so the curves and the update
    // button are both off while it is shown.
    const bool readOnly = !preset && shown;
    i_pnlLimit->setEnabled(!readOnly);
    i_btUpdate->setEnabled(!readOnly);
}

void SpecialColorAdjustGroup::reportNewPropertyCreated(const SpecialPresetPtr &newPreset)
{
    i_pnlLimit->forceReflectProperty(newPreset);
}

void SpecialColorAdjustGroup::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    // On the first run no width is stored and the default is used.
    const int left = settings.containsKey(QLatin1String(SPLIT_KEY))
                         ? settings.getInteger(QLatin1String(SPLIT_KEY))
                         : SPLIT_DEFAULT;
    // The splitter may not have its final width yet, so the right pane is given at least 400
    // pixels. A stored width of 300 in a splitter 100 wide gives 300 and 400; in one 1000 wide it
    // gives 300 and 700.
    const int total = qMax(i_ppHori->width(), left + 400);
    i_ppHori->setSizes({left, total - left});
    gui::AbTabablePanel::loadProperty();
}

void SpecialColorAdjustGroup::updateProperty()
{
    const QList<int> sizes = i_ppHori->sizes();
    // Only the left width is stored; loadProperty() works the right one out from the space it
    // finds.
    if (!sizes.isEmpty())
        settings::PropEditorWindow::getInstance().set(QLatin1String(SPLIT_KEY), sizes.first());
    gui::AbTabablePanel::updateProperty();
}

// The preset list ------------------------------------------------------------------------------

SpecialColorAdjustListPanel::SpecialColorAdjustListPanel(const QString &key,
                                                         SpecialColorAdjustGroup *group)
    : gui::AbMappablePanel(key), i_mdtrGrp(group),
      i_sStandard(foundation::LiteralLocalizer::getString(QStringLiteral("v006")))
{
    // i_sStandard is set in the initialiser list, ahead of the list being filled. This localised
    // text is both the row's label and the mark by which the code knows the standard entry, so no
    // preset may carry it.
    _buildPanel();
    _setEnabled();
}

SpecialColorAdjustListPanel::~SpecialColorAdjustListPanel() = default;

void SpecialColorAdjustListPanel::_createComponents()
{
    i_ltAdj = ColorWidgets::list(i_mprCmp, QLatin1String(LST_ADJ), this, 6);
    i_btDel = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_DEL), this);
    // Made without a parent; the grid in _layoutComponents() makes this panel its owner.
    i_xfFile = gui::TextFieldFactory::getInstance()->create(QLatin1String(TXT_FILE));
    i_xfFile->setMinimumWidth(90);
    i_mprCmp.addComponent(i_xfFile);
    i_btAdd = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ADD), this);
}

void SpecialColorAdjustListPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_ltAdj, 0, 0, 1, 2);
    grid->addWidget(i_btDel, 1, 1);
    grid->addWidget(i_xfFile, 2, 0);
    grid->addWidget(i_btAdd, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

gui::StoppableList *SpecialColorAdjustListPanel::getList() const
{
    return i_ltAdj->getList();
}

void SpecialColorAdjustListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_ADJ)) {
        // Events from a selection still in motion, and those with no row, are passed over, so
        // presets are not opened and closed for rows the operator only passes.
        if (!event.bAdjusting && event.iIndex >= 0)
            _processSelectionChanged();
    } else if (name == QLatin1String(BTN_DEL)) {
        _processRemoveActionPerformed();
    } else if (name == QLatin1String(BTN_ADD)) {
        _processAddActionPerformed();
    }
}

void SpecialColorAdjustListPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
    // Fills the list only. No row is chosen until forceDisp() runs _selectList().
    _initList();
}

void SpecialColorAdjustListPanel::forceDisp()
{
    _selectList();
    _setEnabled();
}

void SpecialColorAdjustListPanel::forceSpecialColorsetChanged()
{
    // The list is rebuilt first, since _selectList() can only find names already in it.
    _initList();
    _selectList();
    _setEnabled();
}

SpecialPresetPtr SpecialColorAdjustListPanel::getStandardView() const
{
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    // Null without a controler, a print document or a special ink set; the group then has no
    // standard curves to show.
    if (!adjust || !i_prmPrint || !i_prmPrint->_getSpecialInksetItem())
        return nullptr;
    return adjust->newStandardView(*i_prmPrint, i_sStandard);
}

bool SpecialColorAdjustListPanel::saveOpenProperty()
{
    // No open preset means nothing to write, which counts as success.
    return !i_propAdj || i_propAdj->saveProperty();
}

void SpecialColorAdjustListPanel::forcePropertyDispose()
{
    // Only the controler is told; the panel keeps its pointer, unlike in _dispose().
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    if (i_propAdj && adjust)
        adjust->disposeProperty(i_propAdj.get());
}

void SpecialColorAdjustListPanel::_dispose()
{
    // The controler needs the raw pointer, so it is told before the reference is dropped. Without
    // a controler only the reference goes.
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    if (i_propAdj && adjust)
        adjust->disposeProperty(i_propAdj.get());
    i_propAdj.reset();
}

void SpecialColorAdjustListPanel::_initList()
{
    // The standard entry is always the first row, and the only one when the controler or the print
    // document is not there.
    QStringList names{i_sStandard};
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    if (adjust && i_prmPrint)
        names += adjust->getPropertyIterator(*i_prmPrint);
    ColorWidgets::setListItems(getList(), names);
    // Started here so that the row chosen next by _selectList() reaches update() and opens its
    // preset.
    getList()->startListener();
}

void SpecialColorAdjustListPanel::_selectList()
{
    gui::StoppableList *list = getList();
    const QStringList items = ColorWidgets::listItems(list);
    // The edit document is the source of the selection, not the list's current row, so whoever
    // changes the preset must write its name there before calling this.
    const QString wanted = i_prmEdit ? i_prmEdit->getSpecialColorAdjustFile() : QString();
    const QString target = wanted.isEmpty() ? i_sStandard : wanted;
    int row = -1;
    for (int i = 0; i < items.size(); ++i) {
        // Case does not matter: a stored "Gold" finds a row "gold".
        if (items.at(i).compare(target, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    if (wanted.isEmpty() || row < 0) {
        // No preset, or one that no longer exists: the standard entry, nothing open.
        _dispose();
        // Runs only when a stored name was not found; for an empty name the search above has
        // already looked for the standard entry.
        for (int i = 0; row < 0 && i < items.size(); ++i) {
            if (items.at(i).compare(i_sStandard, Qt::CaseInsensitive) == 0)
                row = i;
        }
    }
    // With the listener on, so a changed selection runs the selection step.
    ColorWidgets::selectListRow(list, row);
}

void SpecialColorAdjustListPanel::_setEnabled()
{
    // Delete needs an open preset, so it is off on the standard entry.
    i_btDel->setEnabled(i_propAdj != nullptr);
}

void SpecialColorAdjustListPanel::_processSelectionChanged()
{
    gui::StoppableList *list = getList();
    const int row = list->getSelectedIndex();
    if (row < 0)
        return;
    // The standard entry's label is turned into the empty name, which _selectList() reads back as
    // the standard entry. The localised label itself is never stored, so the choice does not
    // depend on the language.
    QString name = ColorWidgets::listItems(list).value(row);
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0)
        name = QString(QLatin1String(""));
    // Written before the report below: the redraw it causes may reach _selectList(), which reads
    // this name and must find the new row, not the previous one.
    if (i_prmEdit)
        i_prmEdit->setSpecialColorAdjustFile(name);
    // The old preset is closed before the next is opened, so the panel holds at most one.
    // i_sLastProp remembers its name for the add step.
    _dispose();
    i_sLastProp = name;
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    if (!name.isEmpty() && adjust && i_prmPrint)
        i_propAdj = adjust->getProperty(*i_prmPrint, name);
    i_mdtrGrp->reportPropertySelectionChanged(i_propAdj);
    _setEnabled();
}

void SpecialColorAdjustListPanel::_processRemoveActionPerformed()
{
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    gui::StoppableList *list = getList();
    const int row = list->getSelectedIndex();
    if (!adjust || !i_prmPrint || row < 0)
        return;
    const QString name = ColorWidgets::listItems(list).value(row);
    // The panel's own reference is dropped before the controler removes the preset.
    i_propAdj.reset();
    if (!adjust->removeProperty(*i_prmPrint, name))
        return;
    // The removed name must leave the edit document before _selectList() runs, as that takes its
    // row from there.
    if (i_prmEdit)
        i_prmEdit->setSpecialColorAdjustFile(adjust->getDefaultPropertyName());
    i_propAdj.reset();
    i_sLastProp.clear();
    // Null makes the group show the standard curves, greyed, before the list is built anew.
    i_mdtrGrp->reportPropertySelectionChanged(nullptr);
    _initList();
    _selectList();
    _setEnabled();
}

void SpecialColorAdjustListPanel::_processAddActionPerformed()
{
    printsettings::SpecialColorAdjustControler *adjust = SpecialColorSources::of().adjust;
    if (!adjust || !i_prmPrint)
        return;
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    // Each check below returns before newProperty(), so a refused name or a "no" to overwriting
    // leaves the presets and the selection as they were.
    if (!adjust->checkPropertyCount()) {
        editor.showAdvice(specialgroup::message("AJ0_PRP005_MAX_OVER"));
        return;
    }
    const QString name = i_xfFile->text();
    // Remembered from before the preset is made, because a failed save must tell the cases apart:
    // a file that was there is kept, a new one is removed.
    const bool existed = adjust->isExistProperty(*i_prmPrint, name);
    if (existed) {
        const QString question =
            foundation::MsgIssue::concat(specialgroup::message("CJ0_FLE005_OVERWRITE"),
                                         specialgroup::message("IJ1_FLE004_EXIST", {name}));
        if (foundation::MsgIssue::infoYesNo(window(), question) != foundation::MsgIssue::YES_OPTION)
            return;
    }
    foundation::STRING advice;
    if (!adjust->checkPropertyName(advice, name)) {
        editor.showAdvice(advice.getString());
        return;
    }
    // A preset with the standard entry's label could not be told from it in the list, where names
    // are compared without regard to case.
    if (name.compare(i_sStandard, Qt::CaseInsensitive) == 0) {
        editor.showAdvice(specialgroup::message("EJ0_PRP003_CANT_USE"));
        return;
    }
    // True when the name typed is that of the open preset, whatever its case: with "Gold" open,
    // "gold" replaces it.
    const bool replacesOpen = i_propAdj && i_sLastProp.compare(name, Qt::CaseInsensitive) == 0;
    const SpecialPresetPtr preset = adjust->newProperty(*i_prmPrint, name);
    if (!preset)
        return;
    // Comes before the save, so that what the limit panel puts into the new preset is written with
    // it.
    i_mdtrGrp->reportNewPropertyCreated(preset);
    if (!preset->saveProperty()) {
        if (existed) {
            // The file keeps its last good copy (its backup is put back when the write broke
            // it); the edited copy is dropped, and an open preset of that name read again.
            adjust->disposeProperty(preset.get());
            (void)adjust->isExistProperty(*i_prmPrint, name);
            if (replacesOpen) {
                i_propAdj = adjust->getProperty(*i_prmPrint, name);
                i_mdtrGrp->reportPropertySelectionChanged(i_propAdj);
            }
        } else {
            (void)adjust->removeProperty(*i_prmPrint, name);
        }
        // After a failed save the edit document and i_sLastProp are left alone, so the earlier
        // choice stays in force.
        _setEnabled();
        return;
    }
    // The preset open until now is closed by its name. When it is the one being replaced, that
    // name belongs to the preset just saved, which must stay.
    if (!i_sLastProp.isEmpty() && !replacesOpen)
        adjust->disposeProperty(i_sLastProp);
    i_sLastProp = name;
    // The name is stored, then the list rebuilt, then the row chosen: _selectList() needs both the
    // stored name and its row, and a changed selection opens the preset through
    // _processSelectionChanged().
    if (i_prmEdit)
        i_prmEdit->setSpecialColorAdjustFile(name);
    _initList();
    _selectList();
    _setEnabled();
    editor.showPresetAdded(name);
}

} // namespace kelp::color
