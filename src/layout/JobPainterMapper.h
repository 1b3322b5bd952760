// The painters of every job of one layout preview, by job folder name (key order): the job
// painters, their selection frames and their move frames. clear() drops the job and selection
// painters but keeps the move frames, which a drag under way may still use; a job added again
// under the same key replaces its move frame. Owned by its preview; the maps are guarded, the
// painting runs on the GUI thread.
#pragma once

#include "layout/SearchResult.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::gui {
class AbStrategicViewerPainter;
class StrategicCanvas;
} // namespace kelp::gui

namespace kelp::layout {

class AbJobPainter;
class AbMotionPainter;
class AbSelectionPainter;

class JobPainterMapper {
public:
    using PainterPtr = std::shared_ptr<gui::AbStrategicViewerPainter>;

    void addPainter(const QString &key, std::shared_ptr<AbJobPainter> job,
                    std::shared_ptr<AbSelectionPainter> selection,
                    std::shared_ptr<AbMotionPainter> motion);
    std::shared_ptr<AbJobPainter> getJobPainter(const QString &key) const;
    std::shared_ptr<AbSelectionPainter> getSelectionPainter(const QString &key) const;
    std::shared_ptr<AbMotionPainter> getMotionPainter(const QString &key) const;
    // The job-painter keys in key order.
    QStringList getKeyIterator() const;
    // Job painters, then selection painters, each in key order: the viewer's painting order.
    QList<PainterPtr> getPainter() const;
    void clearSelection();
    void clear();
    void setRBMargin(const foundation::DimDouble &margin);
    void setCenteringOffset(double offset);
    // The first hit: the painters of the preferred keys in their order, then all in key order;
    // none when nothing is hit. point: component pixels of the viewer.
    std::optional<SearchResult> searchPoint(const gui::StrategicCanvas &viewer,
                                            const QPointF &point,
                                            const QStringList &preferred) const;
    // Tile layouts: with a tile given, each tile painter tests that tile alone first.
    std::optional<SearchResult> searchPoint(const gui::StrategicCanvas &viewer,
                                            const QPointF &point,
                                            const std::optional<QPoint> &tile) const;

private:
    mutable std::recursive_mutex i_oLock;
    std::map<QString, std::shared_ptr<AbJobPainter>> i_painterJob_m;
    std::map<QString, std::shared_ptr<AbSelectionPainter>> i_painterSelection_m;
    std::map<QString, std::shared_ptr<AbMotionPainter>> i_painterMotion_m;
};

} // namespace kelp::layout
