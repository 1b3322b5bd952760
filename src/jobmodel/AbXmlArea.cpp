#include "jobmodel/AbXmlArea.h"

#include "settings/AbPropModel.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/values/SizeCalc.h"

namespace kelp::jobmodel {

using foundation::PtDouble;
using foundation::RectDouble;
using settings::AbXmlProperty;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}

AbXmlArea::AbXmlArea()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

AbXmlArea::AbXmlArea(const AbXmlArea &other) : AbPrnDependXmlProperty(other)
{
    Guard guard(other.i_oLock);
    i_rctPrintAreaMm = other.i_rctPrintAreaMm;
    i_ptOrgMm = other.i_ptOrgMm;
    i_idxPlacePolicyScan = other.i_idxPlacePolicyScan;
    i_idxPlacePolicyFeed = other.i_idxPlacePolicyFeed;
}

AbXmlArea::~AbXmlArea() = default;

QString AbXmlArea::getClassName(const settings::AbPropModel *model)
{
    return QString::fromLatin1(model && model->isFlat() ? CLASS_FLAT : CLASS_ROLL);
}

QString AbXmlArea::getFileName()
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(FILE_NAME_PATTERN),
                                                 QVariantList{QString::fromLatin1(FILE_EXTENSION)});
}

bool AbXmlArea::equals(const AbXmlProperty *other) const
{
    return AbXmlProperty::equals(other);
}

void AbXmlArea::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *area = static_cast<AbXmlArea *>(target);
    std::optional<RectDouble> rect;
    std::optional<PtDouble> origin;
    std::optional<int> scan;
    std::optional<int> feed;
    {
        Guard guard(i_oLock);
        rect = i_rctPrintAreaMm;
        origin = i_ptOrgMm;
        scan = i_idxPlacePolicyScan;
        feed = i_idxPlacePolicyFeed;
    }
    // One lock at a time, so two documents copied into each other cannot deadlock.
    Guard guard(area->i_oLock);
    area->i_rctPrintAreaMm = rect;
    area->i_ptOrgMm = origin;
    area->i_idxPlacePolicyScan = scan;
    area->i_idxPlacePolicyFeed = feed;
}

void AbXmlArea::setPrintArea(const std::optional<RectDouble> &area)
{
    Guard guard(i_oLock);
    i_rctPrintAreaMm = area;
}

void AbXmlArea::setPlacePolicyScan(std::optional<int> policy)
{
    Guard guard(i_oLock);
    i_idxPlacePolicyScan = policy;
}

void AbXmlArea::setPlacePolicyFeed(std::optional<int> policy)
{
    Guard guard(i_oLock);
    i_idxPlacePolicyFeed = policy;
}

void AbXmlArea::setOrgPosition(const std::optional<PtDouble> &origin)
{
    Guard guard(i_oLock);
    i_ptOrgMm = origin;
}

std::optional<RectDouble> AbXmlArea::queryPrintArea() const
{
    return getPrintArea();
}

int AbXmlArea::queryPlacePolicyScan() const
{
    return getPlacePolicyScan().value_or(POLICY_START);
}

int AbXmlArea::queryPlacePolicyFeed() const
{
    return getPlacePolicyFeed().value_or(POLICY_START);
}

int AbXmlArea::queryOrgY(int dpi) const
{
    const std::optional<PtDouble> origin = getOrgPosition();
    return origin ? _dotsOrNone(origin->getY(), dpi) : -1;
}

int AbXmlArea::queryOrgX(int dpi) const
{
    const std::optional<PtDouble> origin = getOrgPosition();
    return origin ? _dotsOrNone(origin->getX(), dpi) : -1;
}

int AbXmlArea::queryAreaY(int dpi) const
{
    const std::optional<RectDouble> area = queryPrintArea();
    return area ? foundation::SizeCalc::dot(area->getY(), double(dpi)) : 0;
}

int AbXmlArea::queryAreaX(int dpi) const
{
    const std::optional<RectDouble> area = queryPrintArea();
    return area ? foundation::SizeCalc::dot(area->getX(), double(dpi)) : 0;
}

int AbXmlArea::queryAreaScan(int dpi) const
{
    const std::optional<RectDouble> area = queryPrintArea();
    return area ? foundation::SizeCalc::dot(area->getWidth(), double(dpi)) : 0;
}

int AbXmlArea::queryAreaFeed(int dpi) const
{
    const std::optional<RectDouble> area = queryPrintArea();
    return area ? _dotsOrNone(area->getHeight(), dpi) : 0;
}

std::optional<RectDouble> AbXmlArea::getPrintArea() const
{
    Guard guard(i_oLock);
    return i_rctPrintAreaMm;
}

std::optional<int> AbXmlArea::getPlacePolicyScan() const
{
    Guard guard(i_oLock);
    return i_idxPlacePolicyScan;
}

std::optional<int> AbXmlArea::getPlacePolicyFeed() const
{
    Guard guard(i_oLock);
    return i_idxPlacePolicyFeed;
}

std::optional<PtDouble> AbXmlArea::getOrgPosition() const
{
    Guard guard(i_oLock);
    return i_ptOrgMm;
}

void AbXmlArea::_setDefaults()
{
    Guard guard(i_oLock);
    i_sFileVersion = i_sPropVersion;
}

void AbXmlArea::fillRefusedValues()
{
    const QString stored = get_VERSION();
    _setDefaults();
    set_VERSION(stored);
}

int AbXmlArea::_dotsOrNone(double mm, int dpi)
{
    return mm == NONE_MM ? -1 : foundation::SizeCalc::dot(mm, double(dpi));
}

} // namespace kelp::jobmodel
