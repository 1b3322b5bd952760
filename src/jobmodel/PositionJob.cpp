/*
 * Holds where one job is placed: its folder, offset, stacking order and list of tiles, with a bean
 * description for reading and writing them as properties. Offset, order and list are optional, and
 * unset is kept distinct from zero or empty through copying, comparing and the properties; the
 * query methods flatten unset to 0. Public methods lock i_oLock, directly or through the method
 * they call, while _tileIndex() relies on its caller's lock. Tiles are held by shared pointer, so
 * list copies share them, and only clone() or the copy constructor duplicates them.
 */
#include "jobmodel/PositionJob.h"

#include "jobmodel/DocumentProperty.h"
#include "jobmodel/PositionTile.h"

#include "settings/BeanClass.h"
#include "settings/BeanType.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::jobmodel {

using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanPtr;
using settings::BeanType;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}

PositionJob::PositionJob() = default;

PositionJob::PositionJob(const QString &subDir)
    : PositionJob(subDir, foundation::PtDouble(0.0, 0.0), 0)
{
}

// Starts with an empty tile list, not an unset one; equals() treats the two as different.
PositionJob::PositionJob(const QString &subDir, const foundation::PtDouble &offset, int zOrder)
    : i_sSubDir(subDir), i_ptOffset(offset), i_iZOrder(zOrder), i_posTile_l(TileList())
{
}

PositionJob::PositionJob(const PositionJob &other) : Bean()
{
    // Only the source is locked, as no other thread can know the new object yet. The lock itself
    // is not copied, so members are assigned by hand and a new one must be added here.
    Guard guard(other.i_oLock);
    i_sSubDir = other.i_sSubDir;
    i_ptOffset = other.i_ptOffset;
    i_iZOrder = other.i_iZOrder;
    if (other.i_posTile_l) {
        i_posTile_l.emplace();
        // Each tile is cloned, so later changes to a tile of the copy do not reach the source.
        for (const auto &tile : *other.i_posTile_l)
            i_posTile_l->append(tile->clone());
    }
}

PositionJob::~PositionJob() = default;

const BeanClass &PositionJob::positionJobClass()
{
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<PositionJob>(); },
        {{QStringLiteral("ZOrder"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) -> QVariant {
              const auto z = static_cast<const PositionJob &>(b).getZOrder();
              // An unset order travels as an invalid QVariant and the setter turns that back into
              // nullopt, so it does not become 0 on the way.
              return z ? QVariant(*z) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<PositionJob &>(b).setZOrder(
                  v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt);
          }},
         {QStringLiteral("offset"), BeanType::of(BeanKind::PtDouble),
          [](const Bean &b) -> QVariant {
              const auto offset = static_cast<const PositionJob &>(b).getOffset();
              return offset ? QVariant::fromValue(*offset) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<PositionJob &>(b).setOffset(
                  v.isValid() && !v.isNull()
                      ? std::optional<foundation::PtDouble>(v.value<foundation::PtDouble>())
                      : std::nullopt);
          }},
         DocumentProperty::beanList("positions", PositionTile::JAVA_NAME, &PositionJob::getPositions,
                                    &PositionJob::setPositions),
         {QStringLiteral("subDir"), BeanType::of(BeanKind::String),
          [](const Bean &b) -> QVariant {
              const QString s = static_cast<const PositionJob &>(b).getSubDir();
              // Only a null text counts as no value; an empty but non-null one is passed on as a
              // value.
              return s.isNull() ? QVariant() : QVariant(s);
          },
          [](Bean &b, const QVariant &v) {
              static_cast<PositionJob &>(b).setSubDir(v.isValid() && !v.isNull() ? v.toString()
                                                                                 : QString());
          }}});
    return c;
}

QString PositionJob::getSubDir() const
{
    Guard guard(i_oLock);
    return i_sSubDir;
}

void PositionJob::setSubDir(const QString &subDir)
{
    Guard guard(i_oLock);
    i_sSubDir = subDir;
}

std::optional<foundation::PtDouble> PositionJob::getOffset() const
{
    Guard guard(i_oLock);
    return i_ptOffset;
}

void PositionJob::setOffset(const std::optional<foundation::PtDouble> &offset)
{
    Guard guard(i_oLock);
    i_ptOffset = offset;
}

std::optional<int> PositionJob::getZOrder() const
{
    Guard guard(i_oLock);
    return i_iZOrder;
}

void PositionJob::setZOrder(std::optional<int> zOrder)
{
    Guard guard(i_oLock);
    i_iZOrder = zOrder;
}

int PositionJob::queryZOrder() const
{
    Guard guard(i_oLock);
    return i_iZOrder.value_or(0);
}

std::optional<PositionJob::TileList> PositionJob::getPositions() const
{
    Guard guard(i_oLock);
    // The list is a copy but its tiles are shared: appending to the result changes nothing here,
    // while altering a tile does.
    return i_posTile_l;
}

void PositionJob::setPositions(const std::optional<TileList> &tiles)
{
    Guard guard(i_oLock);
    // Null entries are dropped because the search, copy and compare loops dereference tiles
    // unchecked. Given {a, null, b}, the list holds two tiles and b has index 1.
    i_posTile_l = tiles;
    if (i_posTile_l)
        i_posTile_l->removeAll(nullptr);
}

int PositionJob::queryTileCounts() const
{
    Guard guard(i_oLock);
    return i_posTile_l ? static_cast<int>(i_posTile_l->size()) : 0;
}

int PositionJob::queryOffsetScan(int dpi) const
{
    Guard guard(i_oLock);
    // X is the scan direction and Y, in queryOffsetFeed(), the feed direction; an unset offset
    // counts as 0 dots.
    return i_ptOffset ? foundation::SizeCalc::dot(i_ptOffset->getX(), dpi) : 0;
}

int PositionJob::queryOffsetFeed(int dpi) const
{
    Guard guard(i_oLock);
    return i_ptOffset ? foundation::SizeCalc::dot(i_ptOffset->getY(), dpi) : 0;
}

void PositionJob::addTile(const QPoint &tileNumber, const foundation::PtDouble &offset)
{
    Guard guard(i_oLock);
    if (!i_posTile_l)
        i_posTile_l.emplace();
    // Duplicates are not checked. If (1,2) is added twice, both stay, lookups by number find the
    // first, and removeTile() takes out only that one.
    i_posTile_l->append(std::make_shared<PositionTile>(tileNumber, offset));
}

void PositionJob::addTile(const QPoint &tileNumber)
{
    addTile(tileNumber, foundation::PtDouble(0.0, 0.0));
}

void PositionJob::removeTile(const QPoint &tileNumber)
{
    Guard guard(i_oLock);
    // Search and removal share one lock, since another thread could otherwise shift the index in
    // between. An index of 0 or more also proves that the list is set.
    const int index = _tileIndex(tileNumber);
    if (index >= 0)
        i_posTile_l->removeAt(index);
}

// Leaves an empty list, not an unset one; an unset list stays unset.
void PositionJob::clearTile()
{
    Guard guard(i_oLock);
    if (i_posTile_l)
        i_posTile_l->clear();
}

// The caller must hold i_oLock. Returns the first match in list order, or -1 for no match or no
// list.
int PositionJob::_tileIndex(const QPoint &tileNumber) const
{
    if (!i_posTile_l)
        return -1;
    for (qsizetype i = 0; i < i_posTile_l->size(); ++i) {
        // The tile's number is optional, and an unset one equals no point, so such a tile is
        // reachable only by index.
        if (i_posTile_l->at(i)->getTileNumber() == tileNumber)
            return static_cast<int>(i);
    }
    return -1;
}

int PositionJob::getTileIndex(const QPoint &tileNumber) const
{
    Guard guard(i_oLock);
    return _tileIndex(tileNumber);
}

int PositionJob::getTileIndex(int column, int row) const
{
    return getTileIndex(QPoint(column, row));
}

std::optional<QPoint> PositionJob::getTileNumber(int index) const
{
    // The lock is already released when the tile is read; the shared pointer keeps it alive even
    // if it is removed from the list meanwhile.
    const std::shared_ptr<PositionTile> tile = getPosition(index);
    return tile ? tile->getTileNumber() : std::nullopt;
}

std::shared_ptr<PositionTile> PositionJob::getPosition(const QPoint &tileNumber) const
{
    Guard guard(i_oLock);
    const int index = _tileIndex(tileNumber);
    return index >= 0 ? i_posTile_l->at(index) : nullptr;
}

std::shared_ptr<PositionTile> PositionJob::getPosition(int index) const
{
    Guard guard(i_oLock);
    // An unset list or an index out of range gives nullptr, which getTileNumber() turns into no
    // number.
    if (!i_posTile_l || index < 0 || index >= i_posTile_l->size())
        return nullptr;
    return i_posTile_l->at(index);
}

bool PositionJob::equals(const PositionJob *other) const
{
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    // Each side is read under its own lock only, so two entries comparing each other from two
    // threads cannot deadlock.
    const auto mine = getPositions();
    const auto theirs = other->getPositions();
    if (getSubDir() != other->getSubDir() || getOffset() != other->getOffset() ||
        getZOrder() != other->getZOrder() || mine.has_value() != theirs.has_value())
        return false;
    if (!mine)
        return true;
    if (mine->size() != theirs->size())
        return false;
    // Tiles are compared pairwise by content, so order matters: {a, b} differs from {b, a}.
    for (qsizetype i = 0; i < mine->size(); ++i) {
        if (!mine->at(i)->equals(theirs->at(i).get()))
            return false;
    }
    return true;
}

std::shared_ptr<PositionJob> PositionJob::clone() const
{
    // Runs the copy constructor, so the result has its own tiles and its own lock.
    return std::make_shared<PositionJob>(*this);
}

} // namespace kelp::jobmodel
