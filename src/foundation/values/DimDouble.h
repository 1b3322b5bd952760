// A width and height in double precision: millimetres, dots or dots per inch as the user of the
// record decides. A plain value, copied between threads.
#pragma once

#include <utility>

namespace kelp::foundation {

class DimDouble {
public:
    DimDouble() = default;
    DimDouble(double width, double height) : i_dWidth(width), i_dHeight(height) {}

    double getWidth() const { return i_dWidth; }
    void setWidth(double width) { i_dWidth = width; }
    double getHeight() const { return i_dHeight; }
    void setHeight(double height) { i_dHeight = height; }

    // Unguarded: a zero divisor gives an infinite or NaN ratio; callers never ask an empty size.
    double getWhRatio() const { return i_dWidth / i_dHeight; }
    double getHwRatio() const { return i_dHeight / i_dWidth; }
    void exchange() { std::swap(i_dWidth, i_dHeight); }

    // Exact field comparison; a record holding NaN equals only itself (the same object).
    bool equals(const DimDouble *other) const
    {
        return other == this || (other && *this == *other);
    }
    DimDouble clone() const { return *this; }

    bool operator==(const DimDouble &) const = default;

private:
    double i_dWidth = 0.0;
    double i_dHeight = 0.0;
};

} // namespace kelp::foundation
