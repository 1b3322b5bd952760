// An RGB colour value exchanged with the colour engine; components hold 0-255. A plain value,
// copied between threads.
#pragma once

#include <cstdint>

namespace kelp::foundation {

class Rgb {
public:
    Rgb() = default;
    Rgb(std::int16_t r, std::int16_t g, std::int16_t b) : i_iR(r), i_iG(g), i_iB(b) {}

    std::int16_t getR() const { return i_iR; }
    void setR(std::int16_t r) { i_iR = r; }
    std::int16_t getG() const { return i_iG; }
    void setG(std::int16_t g) { i_iG = g; }
    std::int16_t getB() const { return i_iB; }
    void setB(std::int16_t b) { i_iB = b; }

    bool equals(const Rgb *other) const { return other == this || (other && *this == *other); }
    Rgb clone() const { return *this; }

    bool operator==(const Rgb &) const = default;

private:
    std::int16_t i_iR = 0;
    std::int16_t i_iG = 0;
    std::int16_t i_iB = 0;
};

} // namespace kelp::foundation
