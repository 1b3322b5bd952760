// A point in double precision: millimetres or fractional dots as the user of the record decides.
// A plain value, copied between threads.
#pragma once

namespace kelp::foundation {

class PtDouble {
public:
    PtDouble() = default;
    PtDouble(double x, double y) : i_dX(x), i_dY(y) {}

    double getX() const { return i_dX; }
    void setX(double x) { i_dX = x; }
    double getY() const { return i_dY; }
    void setY(double y) { i_dY = y; }

    // Exact field comparison; a record holding NaN equals only itself (the same object).
    bool equals(const PtDouble *other) const
    {
        return other == this || (other && *this == *other);
    }
    PtDouble clone() const { return *this; }

    bool operator==(const PtDouble &) const = default;

private:
    double i_dX = 0.0;
    double i_dY = 0.0;
};

} // namespace kelp::foundation
