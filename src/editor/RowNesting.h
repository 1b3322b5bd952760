// The row rule shared by job and tile nesting: items in order fill a row while the row stays
// narrower than the print area (margins between them); each row starts below the previous one.
// Measures a block and places it. A value helper; GUI thread.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"

#include <QtCore/QList>

namespace kelp::editor {

class RowNesting {
public:
    // The block's width (widest row) and height (rows plus the margins between them).
    static foundation::DimDouble measure(const QList<foundation::DimDouble> &sizes,
                                         const foundation::DimDouble &margin, double areaWidth);
    // Top-left corner (scan, feed) of each item, rows starting at scan 0 and feed startFeed.
    static QList<foundation::PtDouble> place(const QList<foundation::DimDouble> &sizes,
                                             const foundation::DimDouble &margin, double areaWidth,
                                             double startFeed);
};

} // namespace kelp::editor
