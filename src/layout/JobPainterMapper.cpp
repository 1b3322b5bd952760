/*
 * Keeps the job, selection and move painters of a preview in three maps that share their keys, and
 * passes settings and point searches on to them. Each method holds the one lock for its whole run,
 * including the calls it makes into painters; the mutex is recursive, so such a call may come back
 * here on the same thread. The getters hand out shared pointers, so a painter taken earlier
 * outlives its removal from the maps. Null painters may be stored, which is why the loops test
 * each entry.
 */
#include "layout/JobPainterMapper.h"

#include "layout/AbJobPainter.h"
#include "layout/AbSelectionPainter.h"
#include "layout/JobPainterTile.h"

namespace kelp::layout {

// All three entries are overwritten, also by a null pointer, so adding a key again never mixes old
// and new painters.
void JobPainterMapper::addPainter(const QString &key, std::shared_ptr<AbJobPainter> job,
                                  std::shared_ptr<AbSelectionPainter> selection,
                                  std::shared_ptr<AbMotionPainter> motion)
{
    std::scoped_lock lock(i_oLock);
    i_painterJob_m[key] = std::move(job);
    i_painterSelection_m[key] = std::move(selection);
    i_painterMotion_m[key] = std::move(motion);
}

// Null means either an unknown key or a null painter stored under it.
std::shared_ptr<AbJobPainter> JobPainterMapper::getJobPainter(const QString &key) const
{
    std::scoped_lock lock(i_oLock);
    const auto it = i_painterJob_m.find(key);
    return it == i_painterJob_m.end() ? nullptr : it->second;
}

std::shared_ptr<AbSelectionPainter> JobPainterMapper::getSelectionPainter(const QString &key) const
{
    std::scoped_lock lock(i_oLock);
    const auto it = i_painterSelection_m.find(key);
    return it == i_painterSelection_m.end() ? nullptr : it->second;
}

std::shared_ptr<AbMotionPainter> JobPainterMapper::getMotionPainter(const QString &key) const
{
    std::scoped_lock lock(i_oLock);
    const auto it = i_painterMotion_m.find(key);
    return it == i_painterMotion_m.end() ? nullptr : it->second;
}

// Keys with a null job painter are listed too, so a key from here may still give null in
// getJobPainter.
QStringList JobPainterMapper::getKeyIterator() const
{
    std::scoped_lock lock(i_oLock);
    QStringList keys;
    for (const auto &[key, painter] : i_painterJob_m)
        keys.append(key);
    return keys;
}

// The list is a snapshot: painting from it needs no lock, and a later clear() does not destroy
// painters it still holds. Move painters are not part of it.
QList<JobPainterMapper::PainterPtr> JobPainterMapper::getPainter() const
{
    std::scoped_lock lock(i_oLock);
    QList<PainterPtr> painters;
    for (const auto &[key, painter] : i_painterJob_m) {
        if (painter)
            painters.append(painter);
    }
    for (const auto &[key, painter] : i_painterSelection_m) {
        if (painter)
            painters.append(painter);
    }
    return painters;
}

// Empties the selection painters but leaves them registered, unlike clear(), which drops them.
void JobPainterMapper::clearSelection()
{
    std::scoped_lock lock(i_oLock);
    for (const auto &[key, painter] : i_painterSelection_m) {
        if (painter)
            painter->clear();
    }
}

void JobPainterMapper::clear()
{
    std::scoped_lock lock(i_oLock);
    i_painterJob_m.clear();
    i_painterSelection_m.clear();
}

// Reaches only the painters held now; one added later does not get this margin from here.
void JobPainterMapper::setRBMargin(const foundation::DimDouble &margin)
{
    std::scoped_lock lock(i_oLock);
    for (const auto &[key, painter] : i_painterJob_m) {
        if (painter)
            painter->setRBMargin(margin);
    }
}

void JobPainterMapper::setCenteringOffset(double offset)
{
    std::scoped_lock lock(i_oLock);
    for (const auto &[key, painter] : i_painterJob_m) {
        if (painter)
            painter->setCenteringOffset(offset);
    }
}

std::optional<SearchResult> JobPainterMapper::searchPoint(const gui::StrategicCanvas &viewer,
                                                          const QPointF &point,
                                                          const QStringList &preferred) const
{
    std::scoped_lock lock(i_oLock);
    QStringList order = preferred;
    for (const auto &[key, painter] : i_painterJob_m)
        order.append(key);
    // Preferred keys without a painter are skipped. One that misses is tried again in the second
    // part of the order.
    for (const QString &key : order) {
        const auto it = i_painterJob_m.find(key);
        if (it == i_painterJob_m.end() || !it->second)
            continue;
        const SearchResult result = it->second->searchPoint(viewer, point);
        if (result.bHit)
            return result;
    }
    return std::nullopt;
}

std::optional<SearchResult> JobPainterMapper::searchPoint(const gui::StrategicCanvas &viewer,
                                                          const QPointF &point,
                                                          const std::optional<QPoint> &tile) const
{
    std::scoped_lock lock(i_oLock);
    for (const auto &[key, painter] : i_painterJob_m) {
        // The cast gives null for other kinds of painter and for a null entry, so both are passed
        // over here.
        auto *tiles = dynamic_cast<JobPainterTile *>(painter.get());
        if (tiles == nullptr)
            continue;
        // Both tests run on one painter before the next one's turn, so a hit on any tile of an
        // earlier key wins over the given tile in a later one.
        if (tile) {
            const SearchResult first = tiles->searchPoint(*tile, point, viewer);
            if (first.bHit)
                return first;
        }
        const SearchResult result = tiles->searchPoint(viewer, point);
        if (result.bHit)
            return result;
    }
    return std::nullopt;
}

} // namespace kelp::layout
