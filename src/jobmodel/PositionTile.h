// Where one placed tile of a job lies in its layout: its tile number and its offset in mm.
// A value object stored inside a job position; any thread, each accessor under the tile's lock.
#pragma once

#include "settings/Bean.h"

#include "foundation/values/PtDouble.h"

#include <QtCore/QPoint>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class PositionTile : public settings::Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.PositionTile";

    // For the bean-XML decoder: both values absent.
    PositionTile();
    // Offset (0, 0).
    explicit PositionTile(const QPoint &tileNumber);
    PositionTile(const QPoint &tileNumber, const foundation::PtDouble &offset);
    PositionTile(const PositionTile &other);
    PositionTile &operator=(const PositionTile &) = delete;
    ~PositionTile() override;

    static const settings::BeanClass &positionTileClass();
    const settings::BeanClass &beanClass() const override { return positionTileClass(); }

    // x = column across, y = row along, as the edit parameters number tiles.
    std::optional<QPoint> getTileNumber() const;
    void setTileNumber(const std::optional<QPoint> &tileNumber);
    std::optional<foundation::PtDouble> getOffset() const;
    void setOffset(const std::optional<foundation::PtDouble> &offset);

    // Same object, or equal tile number and offset (absent equals absent).
    bool equals(const PositionTile *other) const;
    std::shared_ptr<PositionTile> clone() const;

private:
    mutable std::recursive_mutex i_oLock;
    std::optional<QPoint> i_ptTileNumber;
    std::optional<foundation::PtDouble> i_ptOffset;
};

} // namespace kelp::jobmodel
