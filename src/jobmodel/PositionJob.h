// Where one job lies in its layout: the job folder name, the offset in mm, the stacking order
// and, for a job placed tile by tile, its placed tiles. A value object stored inside the layout
// document; any thread, each accessor under the entry's own lock. Its tiles are shared objects
// that lock themselves; the tile list itself is never handed out live.
#pragma once

#include "settings/Bean.h"

#include "foundation/values/PtDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class PositionTile;

class PositionJob : public settings::Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.PositionJob";

    using TileList = QList<std::shared_ptr<PositionTile>>;

    // For the bean-XML decoder: every value absent.
    PositionJob();
    // Offset (0, 0), z-order 0, no tiles.
    explicit PositionJob(const QString &subDir);
    PositionJob(const QString &subDir, const foundation::PtDouble &offset, int zOrder);
    PositionJob &operator=(const PositionJob &) = delete;
    ~PositionJob() override;

    static const settings::BeanClass &positionJobClass();
    const settings::BeanClass &beanClass() const override { return positionJobClass(); }

    QString getSubDir() const;
    void setSubDir(const QString &subDir);
    std::optional<foundation::PtDouble> getOffset() const;
    void setOffset(const std::optional<foundation::PtDouble> &offset);
    std::optional<int> getZOrder() const;
    void setZOrder(std::optional<int> zOrder);
    // An absent z-order counts as 0.
    int queryZOrder() const;
    // A new list holding the entry's tile objects; none when the entry has no list.
    std::optional<TileList> getPositions() const;
    void setPositions(const std::optional<TileList> &tiles);

    int queryTileCounts() const;
    // The offset in whole dots at dpi (mm * dpi / 25.4 cut toward zero); 0 without an offset.
    int queryOffsetScan(int dpi) const;
    int queryOffsetFeed(int dpi) const;

    void addTile(const QPoint &tileNumber, const foundation::PtDouble &offset);
    void addTile(const QPoint &tileNumber);
    // Removes the first tile with that number; nothing when none has it.
    void removeTile(const QPoint &tileNumber);
    void clearTile();
    // List index of the first tile with that number, -1 when none.
    int getTileIndex(const QPoint &tileNumber) const;
    int getTileIndex(int column, int row) const;
    // The number of the tile at index; none when the index is outside the list.
    std::optional<QPoint> getTileNumber(int index) const;
    // The placed tile itself (shared, so the tile editor's changes reach the layout); null when
    // there is none.
    std::shared_ptr<PositionTile> getPosition(const QPoint &tileNumber) const;
    std::shared_ptr<PositionTile> getPosition(int index) const;

    // Same object, or equal name, offset, z-order and tile list (absent equals absent).
    bool equals(const PositionJob *other) const;
    // Its own offset and a new list of cloned tiles.
    std::shared_ptr<PositionJob> clone() const;

    PositionJob(const PositionJob &other);

private:
    int _tileIndex(const QPoint &tileNumber) const;

    mutable std::recursive_mutex i_oLock;
    QString i_sSubDir;
    std::optional<foundation::PtDouble> i_ptOffset;
    std::optional<int> i_iZOrder;
    std::optional<TileList> i_posTile_l;
};

} // namespace kelp::jobmodel
