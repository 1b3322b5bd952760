// The blank media between two pages printed with a form feed after every page: the one rule the
// layout preview, the job sizes, the stacked tiles and the print library place form-fed pages by.
#pragma once

namespace kelp::vex {

// The model attribute saying the printer feeds the media on after printing, and the one holding
// the model's own blank length between form-fed pages in millimetres.
inline constexpr const char *VEX_ATTR_AFTER_FEED = "O_AfterFeed";
inline constexpr const char *VEX_ATTR_FF_MARGIN = "FF_Margin";

// The gap in millimetres: the after margin of the one page, the feed after printing (only on
// models that feed after printing), the model's form-feed margin and the before margin of the
// next page.
constexpr double vexFormFeedGapMm(double beforeMarginMm, double afterMarginMm, bool modelFeedsAfter,
                                  double afterFeedMm, double ffMarginMm)
{
    double mm = beforeMarginMm + afterMarginMm;
    if (modelFeedsAfter)
        mm += afterFeedMm;
    return mm + ffMarginMm;
}

} // namespace kelp::vex
