// A CMYK colour value exchanged with the colour engine and read from preview pixels; components
// hold 0-255. A plain value, copied between threads.
#pragma once

#include <cstdint>

namespace kelp::foundation {

class Cmyk {
public:
    Cmyk() = default;
    Cmyk(std::int16_t c, std::int16_t m, std::int16_t y, std::int16_t k)
        : i_iC(c), i_iM(m), i_iY(y), i_iK(k) {}

    // A packed preview pixel: K in bits 24-31, C 16-23, M 8-15, Y 0-7.
    static Cmyk fromKcmy(std::uint32_t kcmy)
    {
        return Cmyk(component(kcmy, 16), component(kcmy, 8), component(kcmy, 0),
                    component(kcmy, 24));
    }

    std::int16_t getC() const { return i_iC; }
    void setC(std::int16_t c) { i_iC = c; }
    std::int16_t getM() const { return i_iM; }
    void setM(std::int16_t m) { i_iM = m; }
    std::int16_t getY() const { return i_iY; }
    void setY(std::int16_t y) { i_iY = y; }
    std::int16_t getK() const { return i_iK; }
    void setK(std::int16_t k) { i_iK = k; }

    bool equals(const Cmyk *other) const { return other == this || (other && *this == *other); }
    Cmyk clone() const { return *this; }

    bool operator==(const Cmyk &) const = default;

private:
    static std::int16_t component(std::uint32_t kcmy, int shift)
    {
        return static_cast<std::int16_t>((kcmy >> shift) & 0xFFu);
    }

    std::int16_t i_iC = 0;
    std::int16_t i_iM = 0;
    std::int16_t i_iY = 0;
    std::int16_t i_iK = 0;
};

} // namespace kelp::foundation
