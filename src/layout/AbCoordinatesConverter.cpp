/*
 * Converts the size, offsets and origin of an area between the values stored in the settings and
 * the values shown to the operator. The RB converter shows offsets and origin as stored, while the
 * LT converter mirrors them: offsets against the maximum area, the origin against the current area
 * size. Most LT conversions read the stored size, so the order of storing and converting matters.
 * For a resize the two "before" snapshots are taken first, then the new values are stored, then
 * CnvOrgAreaImageToValue corrects the origin.
 */
#include "layout/AbCoordinatesConverter.h"

#include "layout/AreaPresetValues.h"
#include "layout/AbInfArea.h"

#include "printsettings/AbPropArea.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

namespace kelp::layout {

using printsettings::AbPropArea;

AbCoordinatesConverter::AbCoordinatesConverter(const AbInfArea *area) : i_infArea(area) {}

AbCoordinatesConverter::~AbCoordinatesConverter() = default;

double AbCoordinatesConverter::_get(const char *key) const
{
    return areapreset::get(i_propArea, key);
}

void AbCoordinatesConverter::_set(const char *key, double value)
{
    areapreset::set(i_propArea, key, value);
}

// Without an area the maximum counts as 0, and mirrored offsets then come out as 0 or negative for
// sizes and offsets that are not negative.
double AbCoordinatesConverter::_maxScan() const
{
    return i_infArea ? i_infArea->getMaxArea().getWidth() : 0.0;
}

double AbCoordinatesConverter::_maxFeed() const
{
    return i_infArea ? i_infArea->getMaxArea().getHeight() : 0.0;
}

void AbCoordinatesConverter::_setDefaultOrg()
{
    const foundation::DimDouble org = i_infArea ? i_infArea->getDefauleOrg() : foundation::DimDouble();
    _set(AbPropArea::KEY_ORG_X, org.getWidth());
    _set(AbPropArea::KEY_ORG_Y, org.getHeight());
}

// Remembers the distance from the origin to the far end of the area on both axes: size 300 and
// origin 100 give 200. _orgAfterResize starts from it, so it must be taken before size or origin
// change.
void AbCoordinatesConverter::setOrgBeforeValue()
{
    i_mmOrgBeforeScan = _get(AbPropArea::KEY_AREA_SCAN) - _get(AbPropArea::KEY_ORG_X);
    i_mmOrgBeforeFeed = _get(AbPropArea::KEY_AREA_FEED) - _get(AbPropArea::KEY_ORG_Y);
}

// Records size and offsets before a resize, so that _orgAfterResize can tell shrinking from
// growing and see whether the offset moved.
void AbCoordinatesConverter::setClipBeforeValue()
{
    i_mmClipBeforeWidth = _get(AbPropArea::KEY_AREA_SCAN);
    i_mmClipBeforeHeight = _get(AbPropArea::KEY_AREA_FEED);
    i_mmClipBeforeX = _get(AbPropArea::KEY_AREA_X);
    i_mmClipBeforeY = _get(AbPropArea::KEY_AREA_Y);
}

double AbCoordinatesConverter::getOrgScanCenterrValue() const
{
    return _get(AbPropArea::KEY_AREA_SCAN) / 2.0;
}

double AbCoordinatesConverter::getOrgFeedCenterrValue() const
{
    return _get(AbPropArea::KEY_AREA_FEED) / 2.0;
}

// Right and bottom ---------------------------------------------------------------------------

double CoordinatesConverterRB::CnvOrgSacnToDisp() const
{
    return _get(AbPropArea::KEY_ORG_X);
}

double CoordinatesConverterRB::CnvOrgFeedToDisp() const
{
    return _get(AbPropArea::KEY_ORG_Y);
}

double CoordinatesConverterRB::CnvClipScanOffsetToDisp() const
{
    return _get(AbPropArea::KEY_AREA_X);
}

double CoordinatesConverterRB::CnvClipFeedOffsetToDisp() const
{
    return _get(AbPropArea::KEY_AREA_Y);
}

void CoordinatesConverterRB::CnvDefaultToValue(const foundation::RectDouble &shown)
{
    _set(AbPropArea::KEY_AREA_SCAN, shown.getWidth());
    _set(AbPropArea::KEY_AREA_FEED, shown.getHeight());
    _set(AbPropArea::KEY_AREA_X, shown.getX());
    _set(AbPropArea::KEY_AREA_Y, shown.getY());
    _setDefaultOrg();
}

// Left and top -------------------------------------------------------------------------------

double CoordinatesConverterLT::getOrgScanCornerValue() const
{
    // The mirror image of a shown origin of 0: size minus 0 is the full size.
    return _get(AbPropArea::KEY_AREA_SCAN);
}

double CoordinatesConverterLT::getOrgFeedCornerValue() const
{
    return _get(AbPropArea::KEY_AREA_FEED);
}

// Mirrors the choice around its middle: 0 becomes 2, 1 stays 1 and 2 becomes 0. Other numbers give
// 0.
int CoordinatesConverterLT::CnvPolicyToValue(int policy) const
{
    return policy >= 0 && policy <= 2 ? 2 - policy : 0;
}

// Swaps 1 and 3 and keeps 2; 0 and numbers outside 1 to 3 give 0.
int CoordinatesConverterLT::CnvFixOrgToValue(int fixOrg) const
{
    return fixOrg >= 1 && fixOrg <= 3 ? 4 - fixOrg : 0;
}

// With size 300 a shown 80 is stored as 220. CnvOrgSacnToDisp does the same subtraction back, so
// both need the same stored size.
double CoordinatesConverterLT::CnvOrgScanToValue(double shown) const
{
    return _get(AbPropArea::KEY_AREA_SCAN) - shown;
}

double CoordinatesConverterLT::CnvOrgFeedToValue(double shown) const
{
    return _get(AbPropArea::KEY_AREA_FEED) - shown;
}

double CoordinatesConverterLT::CnvOrgSacnToDisp() const
{
    return _get(AbPropArea::KEY_AREA_SCAN) - _get(AbPropArea::KEY_ORG_X);
}

double CoordinatesConverterLT::CnvOrgFeedToDisp() const
{
    return _get(AbPropArea::KEY_AREA_FEED) - _get(AbPropArea::KEY_ORG_Y);
}

// With maximum 1000, size 300 and shown offset 100 the stored offset is 600. The size must already
// be the one the offset belongs to.
double CoordinatesConverterLT::CnvClipScanOffsetToValue(double shown) const
{
    return _maxScan() - (_get(AbPropArea::KEY_AREA_SCAN) + shown);
}

double CoordinatesConverterLT::CnvClipFeedOffsetToValue(double shown) const
{
    return _maxFeed() - (_get(AbPropArea::KEY_AREA_FEED) + shown);
}

double CoordinatesConverterLT::CnvClipScanOffsetToDisp() const
{
    return _maxScan() - (_get(AbPropArea::KEY_AREA_X) + _get(AbPropArea::KEY_AREA_SCAN));
}

double CoordinatesConverterLT::CnvClipFeedOffsetToDisp() const
{
    return _maxFeed() - (_get(AbPropArea::KEY_AREA_Y) + _get(AbPropArea::KEY_AREA_FEED));
}

// Works out offset and origin for a new size while the shown offset stays put. It stores those two
// but only returns the size, perhaps reduced; it reads the old size from the settings, so the
// caller stores the new one afterwards.
double CoordinatesConverterLT::_sizeToValue(bool scan, double oldSize, double newSize)
{
    const double max = scan ? _maxScan() : _maxFeed();
    const char *offsetKey = scan ? AbPropArea::KEY_AREA_X : AbPropArea::KEY_AREA_Y;
    const char *sizeKey = scan ? AbPropArea::KEY_AREA_SCAN : AbPropArea::KEY_AREA_FEED;
    const char *orgKey = scan ? AbPropArea::KEY_ORG_X : AbPropArea::KEY_ORG_Y;
    // This is the shown offset: maximum 1000, stored offset 600 and size 300 give 100.
    const double off = max - (_get(offsetKey) + _get(sizeKey));
    double offset = newSize < 0.0 ? max - off : max - (off + newSize);
    // The area would pass the maximum, so the size is cut to what is left: with off 100, a wanted
    // 950 gives -50, and the size becomes 900 at offset 0.
    if (offset < 0.0) {
        newSize = max - off;
        offset = 0.0;
    }
    // The origin moves by the change in size, which keeps its shown value. Origin 220 at size 300
    // becomes 320 at size 400, shown as 80 both times. A negative size sets it to 0.
    const double org = newSize < 0.0 ? 0.0 : _get(orgKey) - (oldSize - newSize);
    _set(offsetKey, offset);
    _set(orgKey, org);
    return newSize;
}

double CoordinatesConverterLT::CnvClipScanToValue(double oldWidth, double newWidth)
{
    return _sizeToValue(true, oldWidth, newWidth);
}

double CoordinatesConverterLT::CnvClipFeedToValue(double oldLength, double newLength)
{
    return _sizeToValue(false, oldLength, newLength);
}

void CoordinatesConverterLT::CnvDefaultToValue(const foundation::RectDouble &shown)
{
    _set(AbPropArea::KEY_AREA_SCAN, shown.getWidth());
    _set(AbPropArea::KEY_AREA_FEED, shown.getHeight());
    // Uses the shown size instead of the stored one: maximum 1000, x 50 and width 300 give 650.
    _set(AbPropArea::KEY_AREA_X, _maxScan() - (shown.getX() + shown.getWidth()));
    _set(AbPropArea::KEY_AREA_Y, _maxFeed() - (shown.getY() + shown.getHeight()));
    _setDefaultOrg();
}

// Recomputes one axis of the origin from the new size and the remembered distance. Normally the
// distance is kept: size 300 with origin 100 remembers 200, so shrinking to 250 gives origin 50.
// The branches below adjust it for an origin of exactly 0.
void CoordinatesConverterLT::_orgAfterResize(bool scan)
{
    const double size = _get(scan ? AbPropArea::KEY_AREA_SCAN : AbPropArea::KEY_AREA_FEED);
    const double offset = _get(scan ? AbPropArea::KEY_AREA_X : AbPropArea::KEY_AREA_Y);
    const char *orgKey = scan ? AbPropArea::KEY_ORG_X : AbPropArea::KEY_ORG_Y;
    const double org = _get(orgKey);
    const double before = scan ? i_mmClipBeforeWidth : i_mmClipBeforeHeight;
    const double beforeOffset = scan ? i_mmClipBeforeX : i_mmClipBeforeY;
    double &remembered = scan ? i_mmOrgBeforeScan : i_mmOrgBeforeFeed;
    if (size < before) {
        // An origin of 0 stays 0 when the area shrinks and its offset moves: from 300 to 200 the
        // distance drops from 300 to 200. The snapshot itself is changed, so a new one is needed
        // before the next resize.
        if (org == 0.0 && offset != beforeOffset)
            remembered -= before - size;
    } else if (org == 0.0) {
        // Without shrinking, a zero origin takes the old size as its distance: growing from 300 to
        // 400 gives origin 100.
        remembered = before;
    }
    _set(orgKey, size - remembered);
}

// The axes are independent, so their order does not matter. Both snapshots must be from before the
// resize, and the new size and offsets must already be stored.
void CoordinatesConverterLT::CnvOrgAreaImageToValue()
{
    _orgAfterResize(true);
    _orgAfterResize(false);
}

} // namespace kelp::layout
