// Turns a job's edit parameters into lengths on the media (mm): the trimmed image, the image
// with edge extension and cut line, grids of copies, stacks of pages, paneled areas and their
// panels, and tiles with overlaps and extensions. Stateless: every call reads the parameters
// again, once, under the edit document's lock, and returns a new value. A missing job (or tile)
// gives an empty result, and no divisor of 0 (a scan count, a panel mother, a job size) reaches
// a result: it gives 0 panels or an empty size instead. GUI thread, like the documents' editors.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <optional>

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::editor {

class EditJobStructure;

class JobSizeCalc {
public:
    using Job = const EditJobStructure *;
    // Column (scan) and row (feed) number, both from 1.
    using Tile = std::optional<QPoint>;

    // Allowance of a printed cut line on each dimension.
    static constexpr double CUTLINE_MM = 0.4;

    static foundation::DimDouble getDrawImageJobSize(Job job);
    static foundation::RectDouble getDrawImageJobRect(Job job);
    static foundation::DimDouble getJobEdgeSize(Job job);
    static foundation::DimDouble getJobCutlineSize(Job job);
    static foundation::DimDouble getJobSize(Job job);
    // The area the job occupies: its pages, its copies, its paneling or its single image.
    static foundation::DimDouble getJobOutputSize(const jobmodel::XmlPrint *print, Job job);
    static foundation::DimDouble _getPagesJobSize(const jobmodel::XmlPrint *print, Job job);
    static foundation::DimDouble _getDuplicateSize(Job job);
    static foundation::DimDouble _getPanelJobSize(Job job);

    static int getScanPanelNm(Job job);
    static int getFeedPanelNm(Job job);
    static double getPanelScanOffset(Job job);
    static double getPanelFeedOffset(Job job);
    // Panel (scan number, feed number), both from 1.
    static foundation::DimDouble getPanelSize(Job job, int scanNo, int feedNo);
    static foundation::DimDouble getPanelEdgeSize(Job job, int scanNo, int feedNo)
    {
        return getPanelSize(job, scanNo, feedNo);
    }
    static foundation::DimDouble getDrawImagePanelSize(Job job, int scanNo, int feedNo);
    static foundation::RectDouble getDrawImagePanelRect(Job job, int scanNo, int feedNo);

    static double getTileOverRight(Job job, Tile tile);
    static double getTileOverBottom(Job job, Tile tile);
    static double getTileOverLeft(Job job, Tile tile);
    static double getTileOverTop(Job job, Tile tile);
    static foundation::RectDouble getDrawImageTileRect(Job job, Tile tile);
    static foundation::DimDouble getDrawImageTileSize(Job job, Tile tile);
    static foundation::DimDouble getTileOverlapSize(Job job, Tile tile)
    {
        return getDrawImageTileSize(job, tile);
    }
    static foundation::DimDouble getTileCutlineSize(Job job, Tile tile);
    static double getTileExtendRight(Job job, Tile tile);
    static double getTileExtendBottom(Job job, Tile tile);
    static double getTileExtendLeft(Job job, Tile tile);
    static double getTileExtendTop(Job job, Tile tile);
    static foundation::DimDouble getTileExtendSize(Job job, Tile tile);
    static foundation::DimDouble getTileSize(Job job, Tile tile)
    {
        return getTileExtendSize(job, tile);
    }
    // getTileSize of each tile, in order, from one reading of the parameters.
    static QList<foundation::DimDouble> getTileSizes(Job job, const QList<QPoint> &tiles);

    // Java's (int) of a double: truncation toward zero, saturating, NaN as 0.
    static int javaInt(double value);
    // n / cols, plus 1 on a remainder; 0 for cols <= 0.
    static int ceilDiv(int n, int cols);
};

} // namespace kelp::editor
