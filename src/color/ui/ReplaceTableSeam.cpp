/*
 * Builds the table panel and its row builder for a tab and passes the tab's calls on to them. The
 * tab holds both pointers itself and hands one in with each call, so nothing is stored here. Calls
 * about the data go to the row builder, and those about the selected row go to the panel.
 */
#include "color/ui/ReplaceTableSeam.h"

#include "color/ReplaceTabler.h"
#include "color/ui/ReplaceTablePanel.h"

namespace kelp::color {

QWidget *ReplaceTableSeam::createTable(AbMultiColorReplacePanel *tab, int target,
                                       ReplaceTablePanel *&panel, ReplaceTabler *&tabler)
{
    // The panel has to exist first because the row builder is given it as its table. The tab is
    // passed to both as their last argument.
    panel = new ReplaceTablePanel(tab, QLatin1String(AbMultiColorReplacePanel::PNL_TABLE), tab);
    tabler = new ReplaceTabler(panel, target, tab);
    // The listings use the same editor services as the colour readers.
    ReplaceTabler::EditorHooks hooks;
    hooks.setBusy = [](bool busy) { ReplaceSources::get().setBusy(busy); };
    hooks.showWarning = [](const QString &text) {
        // The sources are fetched at the time of the warning, not when the hooks are set, so a
        // function installed later is still used. With none installed the warning is dropped.
        const ReplaceSources sources = ReplaceSources::get();
        if (sources.showWarning)
            sources.showWarning(text);
    };
    tabler->setEditorHooks(hooks);
    return panel;
}

void ReplaceTableSeam::setInks(ReplaceTabler *tabler, const QList<int> &inks)
{
    if (tabler)
        tabler->forceSetInks(inks);
}

void ReplaceTableSeam::setInkNames(ReplaceTabler *tabler, const QMap<int, QString> &names)
{
    if (tabler)
        tabler->forceSetInkNames(names);
}

void ReplaceTableSeam::setProperty(ReplaceTabler *tabler, const ReplacePresetPtr &preset)
{
    if (tabler)
        tabler->forceSetProperty(preset);
}

void ReplaceTableSeam::setReplaceInfo(ReplaceTabler *tabler, const SpotNames &spotNames,
                                      const SpotColors &spotColors, const ColorSet &colors)
{
    if (tabler)
        tabler->forceSetReplaceInfo(spotNames, spotColors, colors);
}

void ReplaceTableSeam::clear(ReplaceTabler *tabler)
{
    if (tabler)
        tabler->forceReplaceDataClear();
}

void ReplaceTableSeam::notifyJobChanged(ReplaceTabler *tabler)
{
    if (tabler)
        tabler->forceNotifyJobChanged();
}

bool ReplaceTableSeam::containsKcmy(ReplaceTabler *tabler, int kcmy)
{
    // Without a row builder the answer is false, the same as for a colour that is not in the
    // table.
    return tabler && tabler->containsKcmy(kcmy);
}

void ReplaceTableSeam::replaceDataUpdate(ReplaceTabler *tabler, OptInt spot, OptInt kcmy)
{
    if (tabler)
        tabler->forceReplaceDataUpdate(spot, kcmy);
}

void ReplaceTableSeam::setDisplayIndex(ReplaceTabler *tabler, int index)
{
    if (tabler)
        tabler->forceSetDsplayIndex(index);
}

void ReplaceTableSeam::select(ReplaceTablePanel *panel, OptInt spot, OptInt kcmy)
{
    if (panel)
        panel->forceSetSelecteReplaceInfo(spot, kcmy);
}

void ReplaceTableSeam::reselect(ReplaceTablePanel *panel)
{
    if (panel)
        panel->forceDisp();
}

} // namespace kelp::color
