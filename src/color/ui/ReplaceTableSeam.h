// How the multi-colour and gradation tabs reach their colour table (the table panel and its row
// builder): every call is a no-op while a tab has none. GUI thread.
#pragma once

#include "color/ui/ReplaceModePanels.h"

class QWidget;

namespace kelp::color {

class ReplaceTableSeam {
public:
    // Creates the table panel and its row builder for target (1 normal, 2 gradation) under the
    // tab and answers the widget that stands in the tab's lower half.
    static QWidget *createTable(AbMultiColorReplacePanel *tab, int target, ReplaceTablePanel *&panel,
                                ReplaceTabler *&tabler);
    static void setInks(ReplaceTabler *tabler, const QList<int> &inks);
    static void setInkNames(ReplaceTabler *tabler, const QMap<int, QString> &names);
    static void setProperty(ReplaceTabler *tabler, const ReplacePresetPtr &preset);
    static void setReplaceInfo(ReplaceTabler *tabler, const SpotNames &spotNames,
                               const SpotColors &spotColors, const ColorSet &colors);
    static void clear(ReplaceTabler *tabler);
    static void notifyJobChanged(ReplaceTabler *tabler);
    static bool containsKcmy(ReplaceTabler *tabler, int kcmy);
    static void replaceDataUpdate(ReplaceTabler *tabler, OptInt spot, OptInt kcmy);
    static void setDisplayIndex(ReplaceTabler *tabler, int index);
    // Selects the row of the colour (none: no row).
    static void select(ReplaceTablePanel *panel, OptInt spot, OptInt kcmy);
    // Selects the row of the panel's stored colour again.
    static void reselect(ReplaceTablePanel *panel);
    ReplaceTableSeam() = delete;
};

} // namespace kelp::color
