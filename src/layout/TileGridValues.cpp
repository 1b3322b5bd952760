/*
 * Copies a job's tile grid out of its edit document into plain lists, so later reads and sums no
 * longer touch the document. Without a work area there is no grid at all, whereas missing
 * positions merely leave an axis with no tiles.
 */
#include "layout/TileGridValues.h"

#include "jobmodel/XmlEdit.h"

#include <algorithm>

namespace kelp::layout {

namespace {

QList<double> tileGridLengths(const jobmodel::EditDoubles &values, std::optional<int> count)
{
    QList<double> lengths;
    if (!values)
        return lengths;
    // The smallest of count, array size and grid limit wins: a count of 5 with 3 values gives 3,
    // and an absent or negative count gives 0.
    const int n = std::clamp(
        count.value_or(0), 0,
        std::min<int>(jobmodel::XmlEdit::MAX_TILE_DIV, static_cast<int>(values->size())));
    for (int i = 0; i < n; ++i)
        lengths.append(values->at(i).value_or(0.0));
    return lengths;
}

double tileGridSum(const QList<double> &lengths, int count)
{
    double sum = 0.0;
    // A count past the end sums the whole list, and 0 or less gives 0.
    for (int i = 0; i < std::min<int>(count, static_cast<int>(lengths.size())); ++i)
        sum += lengths[i];
    return sum;
}

} // namespace

double TileGridValues::scanUpTo(int count) const
{
    return tileGridSum(oScan_l, count);
}

double TileGridValues::feedUpTo(int count) const
{
    return tileGridSum(oFeed_l, count);
}

std::optional<TileGridValues> TileGridValues::read(const jobmodel::XmlEdit *edit)
{
    if (!edit)
        return std::nullopt;
    const jobmodel::EditRect work = edit->getTileWorkSize();
    if (!work)
        return std::nullopt;
    TileGridValues values;
    values.oWork = *work;
    values.oScan_l = tileGridLengths(edit->getTileScanPositions(), edit->getTileScanDivision());
    values.oFeed_l = tileGridLengths(edit->getTileFeedPositions(), edit->getTileFeedDivision());
    return values;
}

} // namespace kelp::layout
