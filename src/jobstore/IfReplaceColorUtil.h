// What the preview page reader needs of the colour editing's colour utilities: which pixels the
// colour-replacement editor may replace, and the code under which raster colours are replaced.
// Colour editing installs its utilities here; until then a built-in default lets gray and CMYK
// pixels qualify and gives raster colours no code. Any thread.
#pragma once

#include <cstdint>

namespace kelp::jobstore {

class IfReplaceColorUtil {
public:
    virtual ~IfReplaceColorUtil() = default;

    // vector: the pixel belongs to a vector object; colorSpace: BmfUtil's code; kcmy: packed.
    virtual bool isReplaceablePixel(bool vector, int colorSpace, std::int32_t kcmy,
                                    int spotIndex) const = 0;
    // The code raster pixels of that colour are replaced under; -1 when none.
    virtual int getRasterColorCode(std::int32_t kcmy) const = 0;

    static IfReplaceColorUtil &getInstance();
    // Installs (or, with nullptr, removes) the utilities; the caller keeps them alive meanwhile.
    static void setInstance(IfReplaceColorUtil *utilities);
};

} // namespace kelp::jobstore
