// The arithmetic of the layout previews: fit magnification and zoom steps, the view size at a
// magnification, scroll positions that keep the origin anchor in place, the displayed range
// round the media (or table) and the jobs, and the movement steps of the arrow keys. Pure
// functions; any thread.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::layout {

class PreviewGeometry {
public:
    static constexpr double BASE_DPI = 72.0;
    static constexpr double ZOOM_MAGNIFICATION = 1.25;
    static constexpr int ZOOM_LEVEL = 10;

    // The factor between the fit magnification and either zoom bound (1.25^10).
    static double zoomRange();
    // The magnification at which widthMm fills extentDots; none for a width of 0 or less.
    static std::optional<double> fitMagnification(int extentDots, double widthMm);
    static double zoomIn(double magnification, double max);
    static double zoomOut(double magnification, double min);
    // The view size in dots for range at magnification (-1: 72 dpi), at least the extent.
    static QSize viewSize(double magnification, const foundation::DimDouble &rangeMm,
                          const QSize &extent);
    // The scroll value that keeps the anchor fraction of the visible part in place when the
    // scrollable length changes from oldMax to newLength.
    static int keepAnchor(int value, double anchor, int extent, int oldMax, int newLength);
    // An anchor fraction kept within [0, 1]; 1 when the length is 0 or less.
    static double anchorFraction(double originMm, double lengthMm);

    // The displayed range and the right-bottom margin.
    struct Range {
        foundation::DimDouble oSize;
        foundation::DimDouble oRBMargin;
        bool operator==(const Range &) const = default;
    };
    // Move limits of a job in the preview (mm).
    struct Limits {
        double dScanMin = -5000.0;
        double dScanMax = 5000.0;
        double dFeedMin = -50000.0;
        double dFeedMax = 100000.0;
    };
    // jobs: the bounding rectangle of the jobs; media: the media or table rectangle in the
    // same frame. Jobs beyond the limits are shown only within them.
    static Range displayRange(foundation::RectDouble jobs, const foundation::RectDouble &media,
                              const Limits &limits);
    // Roll media rectangle: the print area P, origin O (x -1: scan centring) and media width;
    // jobs is shifted by the centring offset when centring.
    static foundation::RectDouble rollMedia(const foundation::RectDouble &area,
                                            const foundation::PtDouble &origin,
                                            double mediaWidth, foundation::RectDouble &jobs);

    // Movement steps by length unit (0 mm, 1 inch): the texts shown and the step lengths (mm).
    static QStringList movementItems(int unit);
    static QList<double> movementSteps(int unit);
    static constexpr int MOVEMENT_INITIAL_INDEX = 2;
};

} // namespace kelp::layout
