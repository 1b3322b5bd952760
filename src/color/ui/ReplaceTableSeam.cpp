#include "color/ui/ReplaceTableSeam.h"

#include <QtWidgets/QWidget>

namespace kelp::color {

QWidget *ReplaceTableSeam::createTable(AbMultiColorReplacePanel *tab, int,
                                       ReplaceTablePanel *&panel, ReplaceTabler *&tabler)
{
    panel = nullptr;
    tabler = nullptr;
    auto *area = new QWidget(tab);
    area->setObjectName(QLatin1String(AbMultiColorReplacePanel::PNL_TABLE));
    return area;
}

void ReplaceTableSeam::setInks(ReplaceTabler *, const QList<int> &) {}

void ReplaceTableSeam::setProperty(ReplaceTabler *, const ReplacePresetPtr &) {}

void ReplaceTableSeam::setReplaceInfo(ReplaceTabler *, const SpotNames &, const SpotColors &,
                                      const ColorSet &)
{
}

void ReplaceTableSeam::clear(ReplaceTabler *) {}

void ReplaceTableSeam::notifyJobChanged(ReplaceTabler *) {}

bool ReplaceTableSeam::containsKcmy(ReplaceTabler *, int)
{
    return false;
}

void ReplaceTableSeam::replaceDataUpdate(ReplaceTabler *, OptInt, OptInt) {}

void ReplaceTableSeam::setDisplayIndex(ReplaceTabler *, int) {}

void ReplaceTableSeam::select(ReplaceTablePanel *, OptInt, OptInt) {}

void ReplaceTableSeam::reselect(ReplaceTablePanel *) {}

} // namespace kelp::color
