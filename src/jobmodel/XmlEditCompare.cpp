// Comparison, copy and the partial apply operations of the edit parameters, and the rules that
// decide which stored results of a job an edit makes stale.
#include "jobmodel/XmlEdit.h"

#include <algorithm>
#include <cmath>

namespace kelp::jobmodel {

using settings::AbXmlProperty;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Preset and profile names compare ignoring case. The bean writer leaves an empty text out of
// the file, so an empty text and an absent one must compare equal or a saved document would
// never read back equal to itself.
bool xmlEditCompareSame(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Fallback for the field types without an overload of their own, compared exactly. A plain
// function beats a template on an equal match, so the texts and the number types listed here never
// reach it.
template <typename T> bool xmlEditCompareSame(const T &a, const T &b)
{
    return a == b;
}

// A number that is no number still reads back as itself: the value held is the reference, so a
// save of it is not refused for ever.
bool xmlEditCompareNumber(double a, double b)
{
    // A NaN is unequal even to itself under ==, hence the second test. One NaN against a number
    // still differs.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool xmlEditCompareSame(const EditDouble &a, const EditDouble &b)
{
    // Once both sides agree on has_value, an empty a means that b is empty too, so the values are
    // read only when both exist. The size and rectangle overloads below rely on the same order of
    // tests.
    return a.has_value() == b.has_value() && (!a || xmlEditCompareNumber(*a, *b));
}

bool xmlEditCompareSame(const EditDim &a, const EditDim &b)
{
    return a.has_value() == b.has_value() &&
           (!a || (xmlEditCompareNumber(a->getWidth(), b->getWidth()) &&
                   xmlEditCompareNumber(a->getHeight(), b->getHeight())));
}

bool xmlEditCompareSame(const EditRect &a, const EditRect &b)
{
    return a.has_value() == b.has_value() &&
           (!a || (xmlEditCompareNumber(a->getX(), b->getX()) &&
                   xmlEditCompareNumber(a->getY(), b->getY()) &&
                   xmlEditCompareNumber(a->getWidth(), b->getWidth()) &&
                   xmlEditCompareNumber(a->getHeight(), b->getHeight())));
}

bool xmlEditCompareSame(const EditDoubles &a, const EditDoubles &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    // The form of std::equal with both ends given also compares the lengths: {1, absent} against
    // {1} is unequal, and no element past the shorter list is read. An absent element equals only
    // another absent one.
    return std::equal(a->cbegin(), a->cend(), b->cbegin(), b->cend(),
                      [](const std::optional<double> &x, const std::optional<double> &y) {
                          return xmlEditCompareSame(x, y);
                      });
}

template <typename T> T orZero(const std::optional<T> &v)
{
    return v.value_or(T{});
}

} // namespace

bool XmlEdit::equals(const AbXmlProperty *other) const
{
    // The static_cast further down checks nothing at run time, so a null or an object of another
    // class has to be turned away by this base comparison first.
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    // Each side is read under its own lock only, so two documents comparing each other from two
    // threads cannot deadlock.
    const Values a = _values();
    // Not const, because the two profile codes are overwritten next. This is a copy, so the other
    // document keeps its codes.
    Values b = static_cast<const XmlEdit *>(other)->_values();
    // The name is the lasting key of an input profile; the code follows the profile database.
    b.i_mchCdRgbProfile = a.i_mchCdRgbProfile;
    // With the code of a put into b, the comparison below cannot fail on a code: codes 3 and 7
    // under equal profile names still count as equal.
    b.i_mchCdCmykProfile = a.i_mchCdCmykProfile;
// Expanded for the entries of the property list, so a property added there is compared without a
// change here. The type of the field picks the overload; the other macro arguments are not used.
#define KELP_XML_EDIT_SAME(Type, prop, Name, field)                                                \
    if (!xmlEditCompareSame(a.field, b.field))                                                                   \
        return false;
    KELP_XML_EDIT_PROPERTIES(KELP_XML_EDIT_SAME)
#undef KELP_XML_EDIT_SAME
    return true;
}

namespace {

// The input profile by name when the edited document names it, else by code.
bool sameProfile(const QString &name, const EditInt &code, const QString &storedName,
                 const EditInt &storedCode)
{
    // The first pair decides how to compare, so the edited document has to be passed first. With a
    // null name and code 3, a stored code 3 is the same profile whatever its stored name. An empty
    // name that is not null still compares by name.
    return name.isNull() ? code == storedCode : xmlEditCompareSame(name, storedName);
}

bool sameColorMatching(const XmlEdit::Values &a, const XmlEdit::Values &b)
{
    // These are the same fields that applyColorMatching copies. A field added to one belongs in
    // the other, or applied settings would not be noticed as a change.
    return a.i_bMatching == b.i_bMatching && a.i_mchModeIll == b.i_mchModeIll &&
           a.i_mchModeImg == b.i_mchModeImg && a.i_mchIdxIntentIll == b.i_mchIdxIntentIll &&
           a.i_mchIdxIntentImg == b.i_mchIdxIntentImg && a.i_bMchRgb == b.i_bMchRgb &&
           a.i_bMchCmyk == b.i_bMchCmyk &&
           sameProfile(a.i_sMchRgbProfile, a.i_mchCdRgbProfile, b.i_sMchRgbProfile,
                       b.i_mchCdRgbProfile) &&
           sameProfile(a.i_sMchCmykProfile, a.i_mchCdCmykProfile, b.i_sMchCmykProfile,
                       b.i_mchCdCmykProfile) &&
           a.i_mchSaveIll == b.i_mchSaveIll && a.i_mchSaveImg == b.i_mchSaveImg;
}

bool samePresets(const XmlEdit::Values &a, const XmlEdit::Values &b)
{
    // Goes through the text overload, so a preset name that differs only in case, or changes from
    // absent to empty, does not make results stale.
    return xmlEditCompareSame(a.i_sColorAdjustFile, b.i_sColorAdjustFile) &&
           xmlEditCompareSame(a.i_sSeparationAdjustFile, b.i_sSeparationAdjustFile) &&
           xmlEditCompareSame(a.i_sColorReplaceFile, b.i_sColorReplaceFile) &&
           xmlEditCompareSame(a.i_sSpecialColorAdjustFile, b.i_sSpecialColorAdjustFile);
}

bool sameTransform(const XmlEdit::Values &a, const XmlEdit::Values &b)
{
    // The optional fields compare as they are: an absent rotation against a stored 0 counts as a
    // change, although the geometry code reads both as 0. The cost is a result made again, not a
    // stale one kept.
    return a.i_dgRotate == b.i_dgRotate && a.i_bMirror == b.i_bMirror &&
           a.i_bScaling == b.i_bScaling && a.i_bSclFixedRatio == b.i_bSclFixedRatio &&
           a.i_dmScaleMm == b.i_dmScaleMm && a.i_dmScalePcnt == b.i_dmScalePcnt;
}

} // namespace

// This object is the edited state and stored the one the result belongs to; the order matters for
// the profile comparison. The answer is true at the first group that differs. The tile layout is
// not looked at, so an edit of tiles alone leaves the ripped file in place.
bool XmlEdit::shouldRemoveRippedFile(const XmlEdit &stored) const
{
    const Values a = _values();
    const Values b = stored._values();
    const bool sameBasics =
        sameTransform(a, b) && a.i_bReverse == b.i_bReverse && a.i_trmTopMm == b.i_trmTopMm &&
        a.i_trmLeftMm == b.i_trmLeftMm && a.i_trmBottomMm == b.i_trmBottomMm &&
        a.i_trmRightMm == b.i_trmRightMm && a.i_edgTopMm == b.i_edgTopMm &&
        a.i_edgLeftMm == b.i_edgLeftMm && a.i_edgBottomMm == b.i_edgBottomMm &&
        a.i_edgRightMm == b.i_edgRightMm && a.i_bPrintCutline == b.i_bPrintCutline;
    if (!sameBasics)
        return true;
    // Only switching paneling on or off changes the raster; one paneling kind for another
    // is applied at print time.
    const int panel = orZero(a.i_pnlIdxType);
    const int storedPanel = orZero(b.i_pnlIdxType);
    if (panel != storedPanel && (panel == IDX_PANEL_OFF || storedPanel == IDX_PANEL_OFF))
        return true;
    if (!samePresets(a, b) || !sameColorMatching(a, b))
        return true;
    // The ink compositions count only for the ripped file; shouldRemoveTileFiles does not read
    // them.
    return !(a.i_autoWhiteComposition == b.i_autoWhiteComposition &&
             a.i_autoWhiteCompositionOrder == b.i_autoWhiteCompositionOrder &&
             a.i_autoDischargeComposition == b.i_autoDischargeComposition &&
             a.i_bSpecialInkEmphasis == b.i_bSpecialInkEmphasis &&
             a.i_sieMaxDensity_a == b.i_sieMaxDensity_a && a.i_sieCmykPoint == b.i_sieCmykPoint &&
             a.i_sieRgbPoint == b.i_sieRgbPoint &&
             a.i_bSpecialColorComposition == b.i_bSpecialColorComposition &&
             a.i_sccArea == b.i_sccArea && a.i_bClearComposition == b.i_bClearComposition &&
             a.i_ccArea == b.i_ccArea && a.i_sccDensity_a == b.i_sccDensity_a);
}

// Answers for the tile files alone. A changed trim, edge extension or negative does not show here
// but in shouldRemoveRippedFile, so a caller that holds both kinds of result has to ask both.
bool XmlEdit::shouldRemoveTileFiles(const XmlEdit &stored) const
{
    const Values a = _values();
    const Values b = stored._values();
    // Switching tiling off drops the tile files whatever else is equal. Switching it on does not
    // by itself; then the comparison below decides. An absent flag counts as off.
    if (!orZero(a.i_bTiling) && orZero(b.i_bTiling))
        return true;
    // The list of tiles chosen for printing, i_tilPtPrint_v, is not among these, so choosing other
    // tiles keeps the files.
    const bool sameTiles =
        sameTransform(a, b) && a.i_bPrintCutline == b.i_bPrintCutline &&
        a.i_tilCntScanDiv == b.i_tilCntScanDiv && a.i_tilCntFeedDiv == b.i_tilCntFeedDiv &&
        a.i_tilScanPosMm_a == b.i_tilScanPosMm_a && a.i_tilFeedPosMm_a == b.i_tilFeedPosMm_a &&
        a.i_tilRectWorkMm == b.i_tilRectWorkMm && a.i_tilbPrintNumber == b.i_tilbPrintNumber &&
        a.i_tilbPrintOverlapLine == b.i_tilbPrintOverlapLine && a.i_tilOverMm == b.i_tilOverMm &&
        a.i_tilbOverTop == b.i_tilbOverTop && a.i_tilbOverLeft == b.i_tilbOverLeft &&
        a.i_tilbOverBottom == b.i_tilbOverBottom && a.i_tilbOverRight == b.i_tilbOverRight &&
        a.i_tilCornerFeedOutMm == b.i_tilCornerFeedOutMm &&
        a.i_tilCornerScanOutMm == b.i_tilCornerScanOutMm &&
        a.i_tilCornerFeedInMm == b.i_tilCornerFeedInMm &&
        a.i_tilCornerScanInMm == b.i_tilCornerScanInMm && a.i_tilEdgeTopMm == b.i_tilEdgeTopMm &&
        a.i_tilEdgeLeftMm == b.i_tilEdgeLeftMm && a.i_tilEdgeBottomMm == b.i_tilEdgeBottomMm &&
        a.i_tilEdgeRightMm == b.i_tilEdgeRightMm && a.i_tilRotate_aa == b.i_tilRotate_aa &&
        a.i_tilReverseEvenColumn == b.i_tilReverseEvenColumn;
    return !(sameTiles && samePresets(a, b) && sameColorMatching(a, b));
}

void XmlEdit::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *edit = static_cast<XmlEdit *>(target);
    // The values are taken before the lock of the target, so this method does not hold both locks
    // at once. Two objects copied onto each other from two threads would otherwise be able to
    // deadlock.
    const Values values = _values();
    Guard guard(edit->i_oLock);
    edit->i_oValues = values;
}

void XmlEdit::copyForPrinterChange(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *edit = static_cast<XmlEdit *>(target);
    Values values = _values();
    // Held from reading the target's own transform until the merged values are written back; a
    // change made by another thread in between would be lost.
    Guard guard(edit->i_oLock);
    // The job keeps its own basic transform: rotation, mirror, scaling, size, ratio, negative,
    // trims, edge extensions and cut line.
    const Values &own = edit->i_oValues;
    values.i_dgRotate = own.i_dgRotate;
    values.i_bMirror = own.i_bMirror;
    values.i_bScaling = own.i_bScaling;
    values.i_bSclFixedRatio = own.i_bSclFixedRatio;
    values.i_dmScaleMm = own.i_dmScaleMm;
    values.i_dmScalePcnt = own.i_dmScalePcnt;
    values.i_bReverse = own.i_bReverse;
    values.i_trmTopMm = own.i_trmTopMm;
    values.i_trmLeftMm = own.i_trmLeftMm;
    values.i_trmBottomMm = own.i_trmBottomMm;
    values.i_trmRightMm = own.i_trmRightMm;
    values.i_edgTopMm = own.i_edgTopMm;
    values.i_edgLeftMm = own.i_edgLeftMm;
    values.i_edgBottomMm = own.i_edgBottomMm;
    values.i_edgRightMm = own.i_edgRightMm;
    values.i_bPrintCutline = own.i_bPrintCutline;
    // Written as one whole after the merge. The reference own points at this same object, so the
    // fields have to be saved from it before this line.
    edit->i_oValues = values;
}

// Carries the scaling as a percentage only: the size in mm, the trims and the edge extensions of
// the target stay as they are. A value absent here becomes absent in the target too.
void XmlEdit::applyBasics(XmlEdit &target) const
{
    const Values v = _values();
    Guard guard(target.i_oLock);
    Values &t = target.i_oValues;
    t.i_bScaling = v.i_bScaling;
    t.i_bSclFixedRatio = v.i_bSclFixedRatio;
    t.i_dmScalePcnt = v.i_dmScalePcnt;
    t.i_dgRotate = v.i_dgRotate;
    t.i_bMirror = v.i_bMirror;
    t.i_bReverse = v.i_bReverse;
    t.i_bPrintCutline = v.i_bPrintCutline;
}

void XmlEdit::applyColorMatching(XmlEdit &target) const
{
    const Values v = _values();
    Guard guard(target.i_oLock);
    Values &t = target.i_oValues;
    t.i_bMatching = v.i_bMatching;
    t.i_mchModeIll = v.i_mchModeIll;
    t.i_mchModeImg = v.i_mchModeImg;
    t.i_mchIdxIntentIll = v.i_mchIdxIntentIll;
    t.i_mchIdxIntentImg = v.i_mchIdxIntentImg;
    t.i_bMchRgb = v.i_bMchRgb;
    t.i_bMchCmyk = v.i_bMchCmyk;
    // Code and name of a profile travel together. sameProfile uses the code only when the name is
    // null, so copying just one could leave a pair that points at two different profiles.
    t.i_mchCdRgbProfile = v.i_mchCdRgbProfile;
    t.i_mchCdCmykProfile = v.i_mchCdCmykProfile;
    t.i_mchSaveIll = v.i_mchSaveIll;
    t.i_mchSaveImg = v.i_mchSaveImg;
    t.i_sMchRgbProfile = v.i_sMchRgbProfile;
    t.i_sMchCmykProfile = v.i_sMchCmykProfile;
}

// The copied fields are all among those shouldRemoveRippedFile compares, so a real change here
// makes the ripped file of the target stale but not its tile files. The automatic white and
// discharge settings are not carried over.
void XmlEdit::applySpecialColorAdjust(XmlEdit &target) const
{
    const Values v = _values();
    Guard guard(target.i_oLock);
    Values &t = target.i_oValues;
    t.i_bSpecialInkEmphasis = v.i_bSpecialInkEmphasis;
    t.i_sieMaxDensity_a = v.i_sieMaxDensity_a;
    t.i_sieCmykPoint = v.i_sieCmykPoint;
    t.i_sieRgbPoint = v.i_sieRgbPoint;
    t.i_bSpecialColorComposition = v.i_bSpecialColorComposition;
    t.i_sccArea = v.i_sccArea;
    t.i_bClearComposition = v.i_bClearComposition;
    t.i_ccArea = v.i_ccArea;
    t.i_sccDensity_a = v.i_sccDensity_a;
}

} // namespace kelp::jobmodel
