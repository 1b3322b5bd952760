// A rectangle (origin and size) in double precision: millimetres or fractional dots as the user
// of the record decides. A plain value, copied between threads.
#pragma once

namespace kelp::foundation {

class RectDouble {
public:
    RectDouble() = default;
    RectDouble(double x, double y, double width, double height)
        : i_dX(x), i_dY(y), i_dWidth(width), i_dHeight(height) {}

    double getX() const { return i_dX; }
    void setX(double x) { i_dX = x; }
    double getY() const { return i_dY; }
    void setY(double y) { i_dY = y; }
    double getWidth() const { return i_dWidth; }
    void setWidth(double width) { i_dWidth = width; }
    double getHeight() const { return i_dHeight; }
    void setHeight(double height) { i_dHeight = height; }

    // Exact field comparison; a record holding NaN equals only itself (the same object).
    bool equals(const RectDouble *other) const
    {
        return other == this || (other && *this == *other);
    }
    RectDouble clone() const { return *this; }

    bool operator==(const RectDouble &) const = default;

private:
    double i_dX = 0.0;
    double i_dY = 0.0;
    double i_dWidth = 0.0;
    double i_dHeight = 0.0;
};

} // namespace kelp::foundation
