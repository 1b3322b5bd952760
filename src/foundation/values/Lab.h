// A CIE Lab colour value, the input of the colour engine's Lab-to-CMYK conversion. A plain value,
// copied between threads.
#pragma once

namespace kelp::foundation {

class Lab {
public:
    Lab() = default;
    Lab(double l, double a, double b) : i_dL(l), i_dA(a), i_dB(b) {}

    double getL() const { return i_dL; }
    void setL(double l) { i_dL = l; }
    double getA() const { return i_dA; }
    void setA(double a) { i_dA = a; }
    double getB() const { return i_dB; }
    void setB(double b) { i_dB = b; }

    // Exact field comparison; a record holding NaN equals only itself (the same object).
    bool equals(const Lab *other) const { return other == this || (other && *this == *other); }
    Lab clone() const { return *this; }

    bool operator==(const Lab &) const = default;

private:
    double i_dL = 0.0;
    double i_dA = 0.0;
    double i_dB = 0.0;
};

} // namespace kelp::foundation
