#include "jobmodel/XmlLayout.h"

#include "jobmodel/DocumentProperty.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"

#include "settings/DocumentBounds.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"

#include <algorithm>
#include <limits>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanPtr;
using settings::BeanType;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

bool xmlLayoutSound(const std::optional<foundation::PtDouble> &offset)
{
    return !offset
           || (DocumentBounds::lengthFits(offset->getX()) && DocumentBounds::lengthFits(offset->getY()));
}

// Whether a stored list of job places can stand: no more entries than a document keeps (a layout
// composes far fewer jobs), each naming its job folder with a name a folder may have, at offsets
// within the document bounds, with no more placed tiles than a job has tiles.
bool xmlLayoutSound(const QVariant &positions)
{
    const QVariantList list = positions.toList();
    if (!DocumentBounds::listFits(list.size()))
        return false;
    constexpr qsizetype MOST_TILES = qsizetype(XmlEdit::MAX_TILE_DIV) * XmlEdit::MAX_TILE_DIV;
    return std::all_of(list.cbegin(), list.cend(), [](const QVariant &entry) {
        const auto job = std::dynamic_pointer_cast<PositionJob>(entry.value<BeanPtr>());
        if (!job)
            return true; // left out by the list itself
        if (!DocumentBounds::textFits(job->getSubDir()) || !xmlLayoutSound(job->getOffset()))
            return false;
        const auto tiles = job->getPositions();
        return !tiles
               || (DocumentBounds::listFits(tiles->size(), MOST_TILES)
                   && std::all_of(tiles->cbegin(), tiles->cend(),
                                  [](const std::shared_ptr<PositionTile> &tile) {
                                      return !tile || xmlLayoutSound(tile->getOffset());
                                  }));
    });
}
} // namespace

namespace {
// The largest file a sound layout is written as, from its bounds: as many placed jobs as a list
// holds (255), each with every tile of the finest division (30 x 30). A placed tile is written in
// at most about 1,070 bytes (its offset of two lengths of the most digits and its tile number
// with the point's name, indented as deep as the encoder puts it), a placed job without its tiles
// in well under 1 KiB (a folder name of up to 255 characters, its offset and order). The largest
// layout so comes to about 245 MB; a quarter more is room to spare: about 316 MB.
constexpr qint64 MOST_LAYOUT_TILE_BYTES = 1100;
constexpr qint64 MOST_LAYOUT_JOB_BYTES = 1024;
constexpr qint64 MOST_LAYOUT_BYTES =
    qint64(DocumentBounds::MAX_LIST_LENGTH)
    * (MOST_LAYOUT_JOB_BYTES + qint64(XmlEdit::MAX_TILE_DIV) * XmlEdit::MAX_TILE_DIV * MOST_LAYOUT_TILE_BYTES)
    * 5 / 4;
} // namespace

XmlLayout::XmlLayout()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

XmlLayout::XmlLayout(const XmlLayout &other) : AbXmlProperty(other)
{
    Guard guard(other.i_oLock);
    i_iGroupKind = other.i_iGroupKind;
    i_bClipAccepted = other.i_bClipAccepted;
    if (other.i_posJob_l) {
        i_posJob_l.emplace();
        for (const auto &job : *other.i_posJob_l)
            i_posJob_l->append(job->clone());
    }
}

XmlLayout::~XmlLayout() = default;

// The job places; a list past what a sound document holds is damage, left out (logged).
settings::BeanProperty XmlLayout::positionsProperty()
{
    settings::BeanProperty positions = DocumentProperty::beanList(
        "positions", PositionJob::JAVA_NAME, &XmlLayout::getPositions, &XmlLayout::setPositions);
    positions.type = positions.type.withMost(DocumentBounds::MAX_LIST_LENGTH);
    positions.set = [set = positions.set](Bean &b, const QVariant &v) {
        if (!DocumentProperty::isAbsent(v) && !xmlLayoutSound(v)) {
            DocumentBounds::logRefused("layout document", "positions",
                                       QStringLiteral("= ") + DocumentBounds::describe(v));
            static_cast<XmlLayout &>(b)._noteRefusedValue();
            return;
        }
        set(b, v);
    };
    return positions;
}

const BeanClass &XmlLayout::xmlLayoutClass()
{
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlLayout>(); },
        {AbXmlProperty::versionProperty(),
         {QStringLiteral("groupKind"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) -> QVariant {
              const auto kind = static_cast<const XmlLayout &>(b).getGroupKind();
              return kind ? QVariant(*kind) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlLayout &>(b).setGroupKind(
                  v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt);
          }},
         positionsProperty(),
         {QStringLiteral("clipAccepted"), BeanType::of(BeanKind::Boolean),
          [](const Bean &b) -> QVariant {
              const auto accepted = static_cast<const XmlLayout &>(b).getClipAccepted();
              return accepted ? QVariant(*accepted) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlLayout &>(b).setClipAccepted(
                  v.isValid() && !v.isNull() ? std::optional<bool>(v.toBool()) : std::nullopt);
          }}},
        MOST_LAYOUT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlLayout::clone() const
{
    return std::unique_ptr<AbXmlProperty>(new XmlLayout(*this));
}

bool XmlLayout::equals(const AbXmlProperty *other) const
{
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    // Each document is read under its own lock only, so two documents comparing each other
    // from two threads cannot deadlock.
    const auto *layout = static_cast<const XmlLayout *>(other);
    if (getGroupKind() != layout->getGroupKind() ||
        getClipAccepted() != layout->getClipAccepted())
        return false;
    const auto mine = getPositions();
    const auto theirs = layout->getPositions();
    if (mine.has_value() != theirs.has_value())
        return false;
    if (!mine)
        return true;
    if (mine->size() != theirs->size())
        return false;
    for (qsizetype i = 0; i < mine->size(); ++i) {
        if (!mine->at(i)->equals(theirs->at(i).get()))
            return false;
    }
    return true;
}

void XmlLayout::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *layout = static_cast<XmlLayout *>(target);
    const auto kind = getGroupKind();
    const auto accepted = getClipAccepted();
    const auto jobs = getPositions();
    Guard guard(layout->i_oLock);
    layout->i_iGroupKind = kind;
    layout->i_bClipAccepted = accepted;
    layout->i_posJob_l = jobs;
}

std::optional<int> XmlLayout::getGroupKind() const
{
    Guard guard(i_oLock);
    return i_iGroupKind;
}

void XmlLayout::setGroupKind(std::optional<int> kind)
{
    Guard guard(i_oLock);
    i_iGroupKind = kind;
}

int XmlLayout::queryGroupKind() const
{
    Guard guard(i_oLock);
    return i_iGroupKind.value_or(GROUP_KIND_SINGLE);
}

std::optional<bool> XmlLayout::getClipAccepted() const
{
    Guard guard(i_oLock);
    return i_bClipAccepted;
}

void XmlLayout::setClipAccepted(std::optional<bool> accepted)
{
    Guard guard(i_oLock);
    i_bClipAccepted = accepted;
}

bool XmlLayout::queryClipAccepted() const
{
    Guard guard(i_oLock);
    return i_bClipAccepted.value_or(false);
}

std::optional<XmlLayout::JobList> XmlLayout::getPositions() const
{
    Guard guard(i_oLock);
    return i_posJob_l;
}

void XmlLayout::setPositions(const std::optional<JobList> &positions)
{
    Guard guard(i_oLock);
    i_posJob_l = positions;
    if (i_posJob_l)
        i_posJob_l->removeAll(nullptr);
}

XmlLayout::JobList XmlLayout::queryJobIterator() const
{
    Guard guard(i_oLock);
    return i_posJob_l.value_or(JobList());
}

int XmlLayout::queryJobCounts() const
{
    Guard guard(i_oLock);
    return i_posJob_l ? static_cast<int>(i_posJob_l->size()) : 0;
}

void XmlLayout::addJob(const QString &subDir, const foundation::PtDouble &offset, int zOrder)
{
    // Append and group kind under one lock, so no reader sees two jobs in a single layout.
    Guard guard(i_oLock);
    if (!i_posJob_l)
        i_posJob_l.emplace();
    i_posJob_l->append(std::make_shared<PositionJob>(subDir, offset, zOrder));
    if (i_posJob_l->size() > 1)
        i_iGroupKind = GROUP_KIND_GROUP;
}

void XmlLayout::addJob(const QString &subDir, const foundation::PtDouble &offset)
{
    Guard guard(i_oLock);
    addJob(subDir, offset, _maxZOrder() + 1);
}

void XmlLayout::addJob(const QString &subDir)
{
    addJob(subDir, foundation::PtDouble(0.0, 0.0));
}

void XmlLayout::removeJob(const QString &subDir)
{
    Guard guard(i_oLock);
    const int index = _indexOf(subDir);
    if (index < 0)
        return;
    i_posJob_l->removeAt(index);
    if (i_posJob_l->size() <= 1)
        i_iGroupKind = GROUP_KIND_SINGLE;
}

std::shared_ptr<PositionJob> XmlLayout::getPosition(const QString &subDir) const
{
    Guard guard(i_oLock);
    const int index = _indexOf(subDir);
    return index >= 0 ? i_posJob_l->at(index) : nullptr;
}

std::shared_ptr<PositionJob> XmlLayout::getPosition(int index) const
{
    Guard guard(i_oLock);
    if (!i_posJob_l || index < 0 || index >= i_posJob_l->size())
        return nullptr;
    return i_posJob_l->at(index);
}

QString XmlLayout::getJobDir(int index) const
{
    const std::shared_ptr<PositionJob> job = getPosition(index);
    return job ? job->getSubDir() : QString();
}

QString XmlLayout::getFirstJobDir() const
{
    return getJobDir(0);
}

void XmlLayout::clearJobs()
{
    Guard guard(i_oLock);
    if (i_posJob_l)
        i_posJob_l->clear();
    else
        i_posJob_l.emplace();
    i_iGroupKind = GROUP_KIND_SINGLE;
}

int XmlLayout::_indexOf(const QString &subDir) const
{
    if (!i_posJob_l)
        return -1;
    for (qsizetype i = 0; i < i_posJob_l->size(); ++i) {
        if (i_posJob_l->at(i)->getSubDir() == subDir)
            return static_cast<int>(i);
    }
    return -1;
}

int XmlLayout::_maxZOrder() const
{
    // Only an empty list counts as 0: a list of jobs below 0 stacks the next one just above
    // its highest, not at 1.
    if (!i_posJob_l || i_posJob_l->isEmpty())
        return 0;
    int largest = std::numeric_limits<int>::min();
    for (const auto &job : *i_posJob_l)
        largest = std::max(largest, job->queryZOrder());
    return largest;
}

void XmlLayout::_setDefaults()
{
    Guard guard(i_oLock);
    i_sFileVersion = i_sPropVersion;
    if (!i_iGroupKind)
        i_iGroupKind = GROUP_KIND_SINGLE;
    if (!i_posJob_l)
        i_posJob_l.emplace();
}

bool XmlLayout::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Layouts before 1.02 did not store the kind: a layout holding several jobs was a group.
    if (_isVersionBelow(storedVersion, 1.02f)) {
        Guard guard(i_oLock);
        i_iGroupKind = queryJobCounts() > 1 ? GROUP_KIND_GROUP : GROUP_KIND_SINGLE;
    }
    return AbXmlProperty::_versionChange(storedVersion, classVersion);
}

} // namespace kelp::jobmodel
