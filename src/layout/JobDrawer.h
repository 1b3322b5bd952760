// The drawing toolbox of one job in a preview viewer: a whole page image or the part of a page
// that a trimmed job, panel or tile shows, the plain box of a further copy, and the cut line,
// overlap line, extension band and edge band. It draws in the mode the painter set: in
// exclusive-or mode against white it draws the images and colours pre-XORed with white, so the
// job shows in its own colours on white and a second paint restores what was below. Images are
// drawn as they are with the inverted-source exclusive-or operation, which gives the same
// pixels as drawing them pre-XORed with white without making that copy. Owned by the job's
// painter; GUI thread.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>
#include <optional>

class QPainter;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StrategicCanvas;
}

namespace kelp::layout {

class JobDrawer {
public:
    static QColor colorSimple() { return QColor(235, 255, 235); }
    static QColor colorSimpleBorder() { return QColor(185, 205, 185); }
    static QColor colorCutline() { return QColor(0, 0, 0); }
    static QColor colorOverlapLine() { return QColor(0, 0, 0); }
    static QColor colorAreaExtend() { return QColor(200, 255, 255); }
    static constexpr const char *EDGE_IMAGE = "EdgeImage.png";

    // The part of a page image a partial draw takes, and the size it is drawn at (pixels).
    struct Partial {
        QRect oSource;
        QSize oDestination;
        bool operator==(const Partial &) const = default;
    };

    // Takes the job's negative images when its reverse flag is set, else its previews.
    explicit JobDrawer(std::shared_ptr<editor::EditJobStructure> job);

    void drawJob(const gui::StrategicCanvas &viewer, QPainter &graphics) const
    {
        drawJob(viewer, graphics, 1);
    }
    void drawJob(const gui::StrategicCanvas &viewer, QPainter &graphics, int page) const;
    // rect: mm in the output frame; none draws the whole page.
    void drawPartial(const gui::StrategicCanvas &viewer, QPainter &graphics,
                     const std::optional<foundation::RectDouble> &rect) const
    {
        drawPartial(viewer, graphics, 1, rect);
    }
    void drawPartial(const gui::StrategicCanvas &viewer, QPainter &graphics, int page,
                     const std::optional<foundation::RectDouble> &rect) const;
    void drawSimplicity(const gui::StrategicCanvas &viewer, QPainter &graphics,
                        const QRectF &shape) const;
    void drawCutline(const gui::StrategicCanvas &viewer, QPainter &graphics,
                     const QRectF &shape) const;
    void drawOverlapLine(const gui::StrategicCanvas &viewer, QPainter &graphics,
                         const QLineF &line) const;
    void drawExtend(const gui::StrategicCanvas &viewer, QPainter &graphics, const QRectF &outer,
                    const QRectF &inner) const;
    void drawEdge(const gui::StrategicCanvas &viewer, QPainter &graphics, const QRectF &outer,
                  const QRectF &inner) const;

    void setAdditionalRotate(std::optional<int> rotate) { i_iAddRotate = rotate; }
    std::optional<int> getAdditionalRotate() const { return i_iAddRotate; }
    int getImageCount() const { return static_cast<int>(i_imgJob_a.size()); }

    // Source range and destination size of rect (mm, output frame) for an output of size
    // outputMm after rotation r and mirror, from a preview of previewPx pixels; the rotation is
    // the job's plus addRotate (whose quarter turns swap the output's sides first).
    static Partial partialRange(const foundation::DimDouble &outputMm, const QSize &previewPx,
                                int rotate, bool mirror, std::optional<int> addRotate,
                                const foundation::RectDouble &rect);

    // The colour c drawn in the current mode of graphics (pre-XORed with white in exclusive-or mode).
    static QColor modeColor(const QPainter &graphics, const QColor &c);
    static bool isXorMode(const QPainter &graphics);

private:
    const QImage *_image(const QPainter &graphics, int page) const;

    std::shared_ptr<editor::EditJobStructure> i_strctEditJob;
    // The job's previews, or their negatives when the job is reversed, as each page is first
    // drawn (i_bTaken_a says which are).
    bool i_bNegative = false;
    mutable QList<QImage> i_imgJob_a;
    // What exclusive-or mode draws of each image: the image itself, or its opaque RGB32 form
    // when it has an alpha channel (as pre-XORing it would take it).
    mutable QList<QImage> i_imgXor_a;
    mutable QList<bool> i_bTaken_a;
    std::optional<int> i_iAddRotate;
};

} // namespace kelp::layout
