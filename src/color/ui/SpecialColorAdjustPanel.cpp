/*
 * Builds the special-colour tab pane and passes the frame's calls on to its inner tabs. Forwarding
 * walks the registered components and asks each by dynamic_cast whether it implements the
 * interface concerned, so a panel takes part by being registered in i_mprCmp and implementing that
 * interface. Calls meant for one tab go straight to its pointer, and the composition tab's reports
 * travel back up to the frame. A tab taken out of the pane stays alive and registered, so it still
 * receives targets and notices. SpecialColorSources gathers the printer facts that the tabs read.
 */
#include "color/ui/SpecialColorAdjustPanel.h"

#include "color/SpecialInkList.h"
#include "color/ui/ColorEditFrames.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/SpecialColorAdjustGroup.h"
#include "color/ui/SpecialInkPanels.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"

#include "printsettings/SpecialColorAdjustControler.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"

#include "jobmodel/XmlPrint.h"

#include "gui/ui/StoppableTabbedPane.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QTabWidget>

namespace kelp::color {

namespace {
namespace specialtab {

// Function-local static, so the holder is constructed on first use whatever the initialisation
// order of other statics. It stays empty until setLookup fills it.
std::function<SpecialColorSources()> &lookup()
{
    static std::function<SpecialColorSources()> c_fnLookup;
    return c_fnLookup;
}

} // namespace specialtab
} // namespace

void SpecialColorSources::setLookup(std::function<SpecialColorSources()> lookup)
{
    specialtab::lookup() = std::move(lookup);
}

// Gathers the values anew on each call and caches nothing, so callers see the state of that
// moment. A set lookup replaces the whole result and is not merged with the editor's values.
SpecialColorSources SpecialColorSources::of()
{
    if (specialtab::lookup())
        return specialtab::lookup()();
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    SpecialColorSources sources;
    // A raw pointer taken from the editor's holder: the returned struct keeps no preset registry
    // alive.
    sources.adjust = editor.getSpecialColorAdjustControler().get();
    if (settings::AbPrnStatControler *status = editor.getPrnStatControler())
        sources.printerInks = SpecialInkList::getPrinterInks(status->getStatus().get());
    // Without a model property both flags keep their default of false, which leaves the
    // composition tab out.
    if (const auto model = editor.getModelProperty()) {
        sources.autoComposition =
            model->getBoolean(QLatin1String(settings::AbPropModel::KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION));
        sources.layeredComposition = model->isLayeredCompositionable();
    }
    return sources;
}

SpecialColorAdjustPanel::SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane,
                                                 const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame), i_iEditMode(editMode)
{
    _buildPanel();
}

SpecialColorAdjustPanel::~SpecialColorAdjustPanel() = default;

void SpecialColorAdjustPanel::_createComponents()
{
    i_tpAdj = ColorWidgets::tabs(i_mprCmp, QLatin1String(TAB_ADJ), this);
    // Tabs entering or leaving a QTabWidget can emit currentChanged; the blocker keeps listeners
    // from reacting to a half-built pane.
    const QSignalBlocker quiet(i_tpAdj);
    i_pnlEmphasis = new SpecialInkEmphasisPanel(i_tpAdj, QLatin1String(PNL_EMPHASIS), this);
    i_pnlComposition =
        new SpecialColorCompositionPanel(i_tpAdj, QLatin1String(PNL_COMPOSITION), this);
    i_pnlLimit = new SpecialColorAdjustGroup(i_iEditMode, i_tpAdj, QLatin1String(PNL_LMT), this);
    // Registration is what lets the forwarding loops below find the three panels; an unregistered
    // one would get neither targets nor notices.
    i_mprCmp.addComponent(i_pnlEmphasis);
    i_mprCmp.addComponent(i_pnlComposition);
    i_mprCmp.addComponent(i_pnlLimit);
}

void SpecialColorAdjustPanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_tpAdj, 0, 0);
    ColorWidgets::titleTabs(i_tpAdj);
    // Decided once, while the panel is built. A later change of the model feature does not bring
    // the tab back or take it out.
    const bool composition = SpecialColorSources::of().autoComposition &&
                             i_iEditMode != editor::AbJobEditor::JOB_EDIT_MODE_COMPOSITE;
    if (!composition) {
        const QSignalBlocker quiet(i_tpAdj);
        // removeTab does not delete the page, so the direct calls through i_pnlComposition further
        // down stay valid.
        i_tpAdj->removeTab(i_tpAdj->indexOf(i_pnlComposition));
    }
}

void SpecialColorAdjustPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // Kept before the tab check at the end, which reads the ink set from it.
    i_prmPrint = print;
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *colleague = dynamic_cast<IfSpecialColorAdjustColleague *>(i_mprCmp.getComponent(key)))
            colleague->forceSetTarget(edit, print);
    }
    // Documents with another set may come without a set-change notice.
    _checkEmphasisTab();
}

void SpecialColorAdjustPanel::forceDisp()
{
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *colleague = dynamic_cast<IfSpecialColorAdjustColleague *>(i_mprCmp.getComponent(key)))
            colleague->forceDisp();
    }
}

void SpecialColorAdjustPanel::forceDeviceProfileChanged()
{
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *colleague =
                dynamic_cast<editor::IfDeviceProfileRelatedColleague *>(i_mprCmp.getComponent(key)))
            colleague->forceDeviceProfileChanged();
    }
}

bool SpecialColorAdjustPanel::forcePropertyUpdate()
{
    return i_pnlLimit->forcePropertyUpdate();
}

void SpecialColorAdjustPanel::forcePropertyDispose()
{
    i_pnlLimit->forcePropertyDispose();
}

// Without print parameters the answer is false, so the emphasis tab stays in.
bool SpecialColorAdjustPanel::_IsOnlyClear() const
{
    return i_prmPrint && SpecialInkList::isOnlyClear(SpecialInkList::getSetCodes(*i_prmPrint));
}

void SpecialColorAdjustPanel::forceSpecialColorsetChanged()
{
    for (const QString &key : i_mprCmp.getKeyIterator()) {
        if (auto *colleague =
                dynamic_cast<editor::IfSpecialColorsetRelatedColleague *>(i_mprCmp.getComponent(key)))
            colleague->forceSpecialColorsetChanged();
    }
    _checkEmphasisTab();
}

// Can be called repeatedly: it changes the pane only when the tab's presence differs from what the
// set asks for. Signals are blocked, so currentChanged is not emitted for the shift.
void SpecialColorAdjustPanel::_checkEmphasisTab()
{
    const QSignalBlocker quiet(i_tpAdj);
    const int present = i_tpAdj->indexOf(i_pnlEmphasis);
    if (_IsOnlyClear()) {
        if (present >= 0)
            i_tpAdj->removeTab(present);
        return;
    }
    if (present >= 0)
        return;
    // Back as the first tab; the operator stays on the tab shown.
    QWidget *selected = i_tpAdj->currentWidget();
    // The title has to be given again because removeTab discarded it along with the tab.
    i_tpAdj->insertTab(0, i_pnlEmphasis, ColorWidgets::tabTitle(i_pnlEmphasis->objectName()));
    if (selected)
        i_tpAdj->setCurrentWidget(selected);
}

void SpecialColorAdjustPanel::forceSetSpecialColorCompositionEnabled(bool flag)
{
    i_pnlComposition->forceSetSpecialColorCompositionEnabled(flag);
}

void SpecialColorAdjustPanel::forceSetSpecialColorOrderEnabled(bool flag)
{
    i_pnlComposition->forceSetSpecialColorOrderEnabled(flag);
}

bool SpecialColorAdjustPanel::isCompositionEnabled() const
{
    return i_pnlComposition->isCompositionEnabled();
}

bool SpecialColorAdjustPanel::isOrderEnabled() const
{
    return i_pnlComposition->isOrderEnabled();
}

// Called by the composition tab after an edit. A frame of a type other than AbClColorEditPanel is
// passed over silently.
void SpecialColorAdjustPanel::reportSpecialColorCompositionChanged()
{
    if (auto *frame = dynamic_cast<AbClColorEditPanel *>(i_mdtrColor))
        frame->reportSpecialColorCompositionChanged();
}

} // namespace kelp::color
