/*
 * Keeps one tile's number and offset, either of which may be absent, and describes both to the
 * bean-XML code through a table of getters and setters. The accessors, the copy and the comparison
 * all go through the tile's own lock, so a tile can be edited on one thread while another reads
 * it.
 */
#include "jobmodel/PositionTile.h"

#include "jobmodel/AwtBeans.h"

#include "settings/BeanClass.h"
#include "settings/BeanType.h"

namespace kelp::jobmodel {

using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanType;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}

PositionTile::PositionTile() = default;

PositionTile::PositionTile(const QPoint &tileNumber)
    : PositionTile(tileNumber, foundation::PtDouble(0.0, 0.0))
{
}

PositionTile::PositionTile(const QPoint &tileNumber, const foundation::PtDouble &offset)
    : i_ptTileNumber(tileNumber), i_ptOffset(offset)
{
}

PositionTile::PositionTile(const PositionTile &other) : Bean()
{
    // The values are assigned in the body, not in the initializer list, because other's lock must
    // be held before either is read. The copy gets a fresh mutex of its own.
    Guard guard(other.i_oLock);
    i_ptTileNumber = other.i_ptTileNumber;
    i_ptOffset = other.i_ptOffset;
}

PositionTile::~PositionTile() = default;

const BeanClass &PositionTile::positionTileClass()
{
    // Built once on first use; C++ makes that initialization thread-safe. The accessors cast
    // without a check, so they may only be given a PositionTile.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<PositionTile>(); },
        {{QStringLiteral("offset"), BeanType::of(BeanKind::PtDouble),
          [](const Bean &b) -> QVariant {
              // An absent offset leaves as an invalid QVariant, which the setter below turns back
              // into an absent one, so it never becomes (0, 0).
              const auto offset = static_cast<const PositionTile &>(b).getOffset();
              return offset ? QVariant::fromValue(*offset) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<PositionTile &>(b).setOffset(
                  v.isValid() && !v.isNull()
                      ? std::optional<foundation::PtDouble>(v.value<foundation::PtDouble>())
                      : std::nullopt);
          }},
         {QStringLiteral("tileNumber"), AwtBeans::pointType(),
          [](const Bean &b) -> QVariant {
              return AwtBeans::fromPoint(static_cast<const PositionTile &>(b).getTileNumber());
          },
          [](Bean &b, const QVariant &v) {
              static_cast<PositionTile &>(b).setTileNumber(AwtBeans::toPoint(v));
          }}});
    return c;
}

std::optional<QPoint> PositionTile::getTileNumber() const
{
    Guard guard(i_oLock);
    return i_ptTileNumber;
}

void PositionTile::setTileNumber(const std::optional<QPoint> &tileNumber)
{
    Guard guard(i_oLock);
    i_ptTileNumber = tileNumber;
}

std::optional<foundation::PtDouble> PositionTile::getOffset() const
{
    Guard guard(i_oLock);
    return i_ptOffset;
}

void PositionTile::setOffset(const std::optional<foundation::PtDouble> &offset)
{
    Guard guard(i_oLock);
    i_ptOffset = offset;
}

bool PositionTile::equals(const PositionTile *other) const
{
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    // Each side under its own lock only: two tiles comparing each other cannot deadlock.
    return getTileNumber() == other->getTileNumber() && getOffset() == other->getOffset();
}

std::shared_ptr<PositionTile> PositionTile::clone() const
{
    return std::make_shared<PositionTile>(*this);
}

} // namespace kelp::jobmodel
