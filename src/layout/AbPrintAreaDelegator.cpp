/*
 * Corrects size, offset and origin of a print area after one of them has changed, against a
 * minimum size and the max area. changePropValue takes the index of the changed value, lets the
 * variant's _crctClip correct size and offset, and then corrects the origins, which depend on the
 * size. All steps read and write the same property object by key, so each one sees what the step
 * before it stored. The variants differ in their rules: a freely placed area, an origin fixed at
 * the middle with optional centring per axis, and a detected area with its origin at zero.
 */
#include "layout/AbPrintAreaDelegator.h"

#include "layout/AreaPresetValues.h"
#include "layout/AbInfArea.h"

#include "printsettings/AbPropArea.h"

#include "foundation/values/DimDouble.h"

namespace kelp::layout {

using printsettings::AbPropArea;

namespace {

// The property keys of one axis, which let one routine serve both scan and feed.
struct AxisKeys {
    const char *size;
    const char *offset;
    const char *org;
    const char *fixOrg;
};

constexpr AxisKeys c_oScanKeys{AbPropArea::KEY_AREA_SCAN, AbPropArea::KEY_AREA_X,
                               AbPropArea::KEY_ORG_X, AbPropArea::KEY_FIX_ORG_SCAN};
constexpr AxisKeys c_oFeedKeys{AbPropArea::KEY_AREA_FEED, AbPropArea::KEY_AREA_Y,
                               AbPropArea::KEY_ORG_Y, AbPropArea::KEY_FIX_ORG_FEED};

// The flag means the same in all helpers below: true for scan (X, width), false for feed (Y,
// height).
const AxisKeys &axisKeys(bool scan)
{
    return scan ? c_oScanKeys : c_oFeedKeys;
}

} // namespace

AbPrintAreaDelegator::AbPrintAreaDelegator(const AbInfArea *area) : i_infArea(area) {}

AbPrintAreaDelegator::~AbPrintAreaDelegator() = default;

double AbPrintAreaDelegator::_get(const char *key) const
{
    return areapreset::get(i_propArea, key);
}

int AbPrintAreaDelegator::_getInt(const char *key) const
{
    return areapreset::getInt(i_propArea, key);
}

void AbPrintAreaDelegator::_set(const char *key, double value)
{
    areapreset::set(i_propArea, key, value);
}

// The limit is zero when there is no area information.
double AbPrintAreaDelegator::_maxScan() const
{
    return i_infArea ? i_infArea->getMaxArea().getWidth() : 0.0;
}

double AbPrintAreaDelegator::_maxFeed() const
{
    return i_infArea ? i_infArea->getMaxArea().getHeight() : 0.0;
}

// Like the other public entries, does nothing while no property object is set; the protected
// routines rely on that check and do not repeat it.
void AbPrintAreaDelegator::crctOrgScan()
{
    if (i_propArea)
        _crctOrgScan();
}

void AbPrintAreaDelegator::crctOrgFeed()
{
    if (i_propArea)
        _crctOrgFeed();
}

void AbPrintAreaDelegator::crctClipValue(int index)
{
    if (i_propArea)
        _crctClip(index);
}

void AbPrintAreaDelegator::changePropValue(int index)
{
    if (!i_propArea)
        return;
    switch (index) {
    case IDX_CLIP_SCAN:
    case IDX_CLIP_FEED:
    case IDX_CLIP_SCAN_OFFSET:
    case IDX_CLIP_FEED_OFFSET:
    case IDX_CLIP_OFFSET:
        // Clip first, then origins: the origin is limited by or computed from the size, so the
        // other order would work with the uncorrected size.
        _crctClip(index);
        _crctOrgScan();
        _crctOrgFeed();
        break;
    case IDX_CLIP_SIZE:
        // The variants correct size one axis at a time, so a change of both is passed on as two
        // single corrections before the origins follow.
        _crctClip(IDX_CLIP_SCAN);
        _crctClip(IDX_CLIP_FEED);
        _crctOrgScan();
        _crctOrgFeed();
        break;
    case IDX_ORG_SCAN:
    case IDX_ORG_FEED:
        _crctOrgScan();
        _crctOrgFeed();
        break;
    case IDX_FIX_ORG:
        // Of the variants here only the fixed-origin one reacts, and it moves an offset. The sizes
        // stay as they are, so the origins need no new correction.
        _crctClip(IDX_FIX_ORG);
        break;
    default:
        break;
    }
}

// Corrects a changed size and keeps the offset if it can. Max 1000 and offset 300: a size of 900
// is cut to 700. Minimum 100 and offset 950: a size of 50 is raised to 100, and the offset moves
// back to 900 to make room.
void AbPrintAreaDelegator::_plainSize(bool scan)
{
    const AxisKeys &k = axisKeys(scan);
    const double max = scan ? _maxScan() : _maxFeed();
    const double min = scan ? i_dMinAreaScan : i_dMinAreaFeed;
    double size = _get(k.size);
    const double offset = _get(k.offset);
    if (size < min) {
        size = min;
        _set(k.size, size);
        // Raised to the minimum, the area must still end inside the max area.
        if (size + offset > max)
            _set(k.offset, max - size);
    } else if (size + offset > max) {
        _set(k.size, max - offset);
    }
}

// Corrects a changed offset by moving the area and leaves its size alone: max 1000, size 400 and
// offset 700 give offset 600.
void AbPrintAreaDelegator::_plainOffset(bool scan)
{
    const AxisKeys &k = axisKeys(scan);
    const double max = scan ? _maxScan() : _maxFeed();
    const double offset = _get(k.offset);
    if (offset < 0.0)
        _set(k.offset, 0.0);
    else if (_get(k.size) + offset > max)
        _set(k.offset, max - _get(k.size));
}

// Keeps the origin between 0 and the size, both ends included: if the size has shrunk to 300, an
// origin of 350 becomes 300. The size must be final before this runs.
void AbPrintAreaDelegator::_plainOrg(bool scan)
{
    const AxisKeys &k = axisKeys(scan);
    const double org = _get(k.org);
    if (org < 0.0)
        _set(k.org, 0.0);
    else if (_get(k.size) < org)
        _set(k.org, _get(k.size));
}

// Free area and origin -----------------------------------------------------------------------

void PrintAreaDelegator::_crctClip(int index)
{
    switch (index) {
    case IDX_CLIP_SCAN:
        _plainSize(true);
        break;
    case IDX_CLIP_FEED:
        _plainSize(false);
        break;
    case IDX_CLIP_SCAN_OFFSET:
        _plainOffset(true);
        break;
    case IDX_CLIP_FEED_OFFSET:
        _plainOffset(false);
        break;
    case IDX_CLIP_OFFSET: {
        // Both offsets: a raised offset is still compared with the max area.
        for (bool scan : {true, false}) {
            const AxisKeys &k = axisKeys(scan);
            const double max = scan ? _maxScan() : _maxFeed();
            if (_get(k.offset) < 0.0)
                _set(k.offset, 0.0);
            if (_get(k.size) + _get(k.offset) > max)
                _set(k.offset, max - _get(k.size));
        }
        break;
    }
    default:
        break;
    }
}

// Fixed origin -------------------------------------------------------------------------------

void FixOrgPrintAreaDelegator::_crctOrgScan()
{
    // Overwrites the stored origin with the middle of the area, whatever its offset: size 600
    // gives 300. It has to run again after each change of size.
    _set(AbPropArea::KEY_ORG_X, _get(AbPropArea::KEY_AREA_SCAN) / 2.0);
}

void FixOrgPrintAreaDelegator::_crctOrgFeed()
{
    _set(AbPropArea::KEY_ORG_Y, _get(AbPropArea::KEY_AREA_FEED) / 2.0);
}

// The offset follows from the size here, so any entered offset is replaced. Max 1000 and minimum
// 100: size 600 gives offset 200, size 50 becomes 100 at offset 450, and size 1200 becomes 1000 at
// offset 0.
void FixOrgPrintAreaDelegator::_centredSize(bool scan)
{
    const AxisKeys &k = axisKeys(scan);
    const double max = scan ? _maxScan() : _maxFeed();
    const double min = scan ? i_dMinAreaScan : i_dMinAreaFeed;
    const double size = _get(k.size);
    if (size < min) {
        _set(k.size, min);
        _set(k.offset, (max - min) / 2.0);
    } else if (size > max) {
        _set(k.size, max);
        _set(k.offset, 0.0);
    } else {
        _set(k.offset, (max - size) / 2.0);
    }
}

void FixOrgPrintAreaDelegator::_fixedSize(bool scan)
{
    const AxisKeys &k = axisKeys(scan);
    const double max = scan ? _maxScan() : _maxFeed();
    const double min = scan ? i_dMinAreaScan : i_dMinAreaFeed;
    const double size = _get(k.size);
    const double offset = _get(k.offset);
    if (size < min) {
        _set(k.size, min);
        if (offset > max)
            _set(k.offset, max);
    } else if (size + offset > max) {
        // The offset is kept and the size gives way: max 1000, offset 300 and size 800 give size
        // 700.
        _set(k.size, max - offset);
    }
}

void FixOrgPrintAreaDelegator::_crctClip(int index)
{
    // Read for each axis separately, so one axis may be centred while the other keeps its entered
    // offset.
    const bool centredScan = _getInt(AbPropArea::KEY_FIX_ORG_SCAN) == AbPropArea::IDX_FIX_CENTER;
    const bool centredFeed = _getInt(AbPropArea::KEY_FIX_ORG_FEED) == AbPropArea::IDX_FIX_CENTER;
    switch (index) {
    case IDX_FIX_ORG:
        if (centredScan)
            _set(AbPropArea::KEY_AREA_X, (_maxScan() - _get(AbPropArea::KEY_AREA_SCAN)) / 2.0);
        else if (centredFeed)
            _set(AbPropArea::KEY_AREA_Y, (_maxFeed() - _get(AbPropArea::KEY_AREA_FEED)) / 2.0);
        break;
    case IDX_CLIP_SCAN:
        centredScan ? _centredSize(true) : _fixedSize(true);
        break;
    case IDX_CLIP_FEED:
        centredFeed ? _centredSize(false) : _fixedSize(false);
        break;
    case IDX_CLIP_SCAN_OFFSET:
    case IDX_CLIP_FEED_OFFSET: {
        const bool scan = index == IDX_CLIP_SCAN_OFFSET;
        if (scan ? centredScan : centredFeed) {
            // On a centred axis a negative offset is taken as the full max area. Offset 0 is also
            // the centred position for that size, so the two values agree.
            if (_get(axisKeys(scan).offset) < 0.0) {
                _set(axisKeys(scan).offset, 0.0);
                _set(axisKeys(scan).size, scan ? _maxScan() : _maxFeed());
            }
        } else {
            _plainOffset(scan);
        }
        break;
    }
    case IDX_CLIP_OFFSET:
        for (bool scan : {true, false}) {
            const AxisKeys &k = axisKeys(scan);
            const double max = scan ? _maxScan() : _maxFeed();
            if (scan ? centredScan : centredFeed) {
                // The entered offset is dropped for the centred one: max 1000 and size 600 give
                // 200.
                _set(k.offset, (max - _get(k.size)) / 2.0);
            } else {
                if (_get(k.offset) < 0.0)
                    _set(k.offset, 0.0);
                if (_get(k.size) + _get(k.offset) > max)
                    _set(k.offset, max - _get(k.size));
            }
        }
        break;
    default:
        break;
    }
}

// Detected area ------------------------------------------------------------------------------

void DetectPrintAreaDelegator::_crctOrgScan()
{
    // The origin is reset on every correction, so an entered value does not last.
    _set(AbPropArea::KEY_ORG_X, 0.0);
}

void DetectPrintAreaDelegator::_crctOrgFeed()
{
    _set(AbPropArea::KEY_ORG_Y, 0.0);
}

void DetectPrintAreaDelegator::_crctClip(int index)
{
    // Offset and fixed-origin changes are left alone here; the next size correction overwrites the
    // offset anyway.
    if (index != IDX_CLIP_SCAN && index != IDX_CLIP_FEED)
        return;
    const bool scan = index == IDX_CLIP_SCAN;
    const AxisKeys &k = axisKeys(scan);
    const double max = scan ? _maxScan() : _maxFeed();
    const double min = scan ? i_dMinAreaScan : i_dMinAreaFeed;
    double size = _get(k.size);
    if (size < min)
        size = min;
    // Tested after the minimum, so the max area wins if the two limits conflict.
    if (size > max)
        size = max;
    // The exact comparison is sound: size is either the value just read or one of the limits.
    if (size != _get(k.size))
        _set(k.size, size);
    // Scan is centred in the max area and feed starts at its edge: max 1000 and size 600 give
    // offset 200 in scan and 0 in feed.
    _set(k.offset, scan ? (max - size) / 2.0 : 0.0);
}

} // namespace kelp::layout
