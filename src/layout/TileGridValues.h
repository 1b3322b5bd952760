// The tile grid of a job as the tile preview's painters and panel read it: the work area, the
// column and row counts clamped to the arrays and to the grid limit, and the widths and heights
// (an absent entry counts 0). A copy taken at one moment; GUI thread.
#pragma once

#include "foundation/values/RectDouble.h"

#include <QtCore/QList>

#include <optional>

namespace kelp::jobmodel {
class XmlEdit;
}

namespace kelp::layout {

struct TileGridValues {
    foundation::RectDouble oWork;
    QList<double> oScan_l; // one width per column, oScan_l.size() columns
    QList<double> oFeed_l; // one height per row

    int columns() const { return static_cast<int>(oScan_l.size()); }
    int rows() const { return static_cast<int>(oFeed_l.size()); }
    // Sum of the first count widths (heights).
    double scanUpTo(int count) const;
    double feedUpTo(int count) const;

    // None without an edit document or a work area.
    static std::optional<TileGridValues> read(const jobmodel::XmlEdit *edit);
};

} // namespace kelp::layout
