// What a search of the layout preview found at a point: the job (its folder name), whether a
// unit of it was hit, which unit, and whether the hit asks for the whole job to be selected.
// A value; GUI thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <optional>

namespace kelp::layout {

struct SearchResult {
    // The painter kind that answered: plain job, copies, pages, panels, tiles.
    enum class Kind { Job, Duplicate, Pages, Panel, Tile };

    Kind eKind = Kind::Job;
    QString sSubDir;
    bool bHit = false;
    bool bWhole = false;
    // The unit hit: copy (iFirst), page index and copy (iFirst, iSecond), panel (scan, feed).
    int iFirst = 0;
    int iSecond = 0;
    std::optional<QPoint> oTile;

    bool operator==(const SearchResult &) const = default;
};

} // namespace kelp::layout
