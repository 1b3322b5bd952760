/*
 * Fills rows in two passes that apply the same rule: measure() gives the size of the whole block,
 * which callers need for its start offset, and place() then gives the corner of each item. The row
 * break test must stay identical in both, or the measured block would not match the placed one.
 */
#include "editor/RowNesting.h"

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

DimDouble RowNesting::measure(const QList<DimDouble> &sizes, const DimDouble &margin,
                              double areaWidth)
{
    double widest = 0.0, height = 0.0;
    double x = 0.0, rowH = 0.0;
    bool first = true;
    auto closeRow = [&] {
        widest = std::max(widest, x);
        if (height != 0.0)
            height += margin.getHeight();
        height += rowH;
    };
    for (const DimDouble &size : sizes) {
        if (first) {
            x = size.getWidth();
            rowH = size.getHeight();
            first = false;
            continue;
        }
        // With widths 40, 50 and 30, a margin of 10 and an area of 120, the second item makes 100
        // and stays, while the third would make 140 and opens a new row. A row's first item is not
        // tested, so one wider than the area still gets a row.
        const double t = size.getWidth() + x + margin.getWidth();
        if (t < areaWidth) {
            x = t;
            rowH = std::max(rowH, size.getHeight());
        } else {
            closeRow();
            x = size.getWidth();
            rowH = size.getHeight();
        }
    }
    // An empty list leaves x at zero, so no row is closed and the block is 0 by 0.
    if (x != 0.0)
        closeRow();
    return DimDouble(widest, height);
}

QList<PtDouble> RowNesting::place(const QList<DimDouble> &sizes, const DimDouble &margin,
                                  double areaWidth, double startFeed)
{
    QList<PtDouble> corners;
    corners.reserve(sizes.size());
    double x = 0.0, rowH = 0.0, y = startFeed;
    bool first = true;
    for (const DimDouble &size : sizes) {
        if (first) {
            x = size.getWidth();
            rowH = size.getHeight();
            first = false;
        } else {
            const double t = size.getWidth() + x + margin.getWidth();
            if (t < areaWidth) {
                x = t;
                rowH = std::max(rowH, size.getHeight());
            } else {
                y += rowH + margin.getHeight();
                x = size.getWidth();
                rowH = size.getHeight();
            }
        }
        // x is the right end of the row so far, so the item's own width is taken off again; the
        // result keeps the order of sizes.
        corners.append(PtDouble(x - size.getWidth(), y));
    }
    return corners;
}

} // namespace kelp::editor
