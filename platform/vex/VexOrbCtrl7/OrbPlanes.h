// Inside the RIP engine stand-in: a page's ink values laid out as the raster file's planes, and
// their halftone, band by band on every core. Pure functions of their input.
#pragma once

#include "vex/VexRaster.h"

#include <array>
#include <memory>
#include <vector>

namespace kelp::vex::orb {

struct OrbCmykImage;

// A contone raster of the image's size and resolution with the planes of inks, its planes not
// yet allocated.
VexRaster orbRasterFor(const OrbCmykImage &image, const QByteArray &inks, int page);

// The process planes C, M, Y, K of the image, 8 bits a dot (ink codes 1 to 4).
VexRaster orbContone(const OrbCmykImage &image, int page);

// Below this ink value a tone prints with the light ink alone.
constexpr int ORB_LIGHT_INK_THRESHOLD = 128;

// Splits the plane of ink into itself and a new plane of the light ink (appended, when the
// raster has room): a value v below the threshold prints as the light ink at 2v (the light ink
// is half as dense) and no dark ink; from the threshold up the dark ink rises from 0 to full at
// 255 while the light ink falls from full to 0.
void orbSplitLightInk(VexRaster &raster, int ink, int lightInk);

// The dot shapes of the AM screen are 0..AM_SHAPE_MAX.
constexpr int AM_SHAPE_MAX = 9;

// How ink values become dots. Every screen lays no dot for 0 and every dot for 255.
struct OrbScreen {
    enum class Kind {
        Ordered8,        // 8 x 8 ordered dither (Bayer)
        Ordered16,       // 16 x 16 ordered dither (Bayer): 257 tone steps instead of 65
        ErrorDiffusion,  // Floyd-Steinberg, threshold 128, in blocks of 64 rows
        Am               // clustered dots on a screen of dLpi lines per inch at each plate's angle
    };
    Kind eKind = Kind::Ordered8;
    // Error diffusion: every other row right to left.
    bool bSerpentine = false;
    double dLpi = 45;
    // The AM dot's shape, as the screen tab lists them: 0 round, 1 ellipse, 2 square, 3 line,
    // 4 diamond, 5 Euclidean, 6 cross, 7 rhomboid, 8 double dot, 9 inverted round.
    int iShape = 0;
    // The angles of C, M, Y, K in degrees; the light inks take their dark ink's angle, every
    // other plate K's.
    std::array<double, 4> aAngle{15, 75, 0, 45};

    bool isPlain() const { return eKind == Kind::Ordered8; }
    double angleOf(int ink) const;
};

// The rows of fixed error-diffusion blocks (the error does not cross from one to the next, so
// blocks are halftoned on every core and give the same dots whichever core does them).
constexpr int ORB_DIFFUSION_ROWS = 64;

// Every plane of a contone raster halftoned by the screen, the padding bits at the end of each
// row 0. inkSums, when given, gets each plane's ink values added up, in plane order.
VexRaster orbHalftoned(const VexRaster &source, std::vector<qint64> *inkSums = nullptr,
                       const OrbScreen &screen = OrbScreen());

// The same halftone and sums as orbHalftoned(orbContone(image, page), inkSums, screen), made
// from the image's dots as they lie, without laying out the contone planes first.
VexRaster orbHalftonedProcess(const OrbCmykImage &image, int page,
                              std::vector<qint64> *inkSums = nullptr,
                              const OrbScreen &screen = OrbScreen());

// The halftone of a page's rows as they come (C, M, Y, K a dot, whole rows of the raster's
// width, top row first) into the 4 planes of into (ink codes 1 to 4, its data allocated), the
// same bytes as orbHalftonedProcess gives them. Rows come in order from a first row (error
// diffusion: a block's first row). The work is done on the calling thread as the rows come.
// Error diffusion works on eight rows side by side: without serpentine rows eight rows of a
// block, each a few dots behind the one above (holding no more than those rows); with them the
// rows of eight blocks, each block eight rows further on than the next (holding each row from
// its coming to its turn, about three and a half blocks' rows). The planes' rows are all
// written once finish() (or sums(), or the destructor) has returned.
class OrbRowHalftone {
public:
    OrbRowHalftone(const OrbScreen &screen, VexRaster &into);
    ~OrbRowHalftone();
    OrbRowHalftone(const OrbRowHalftone &) = delete;
    OrbRowHalftone &operator=(const OrbRowHalftone &) = delete;

    void rows(const uchar *dots, int firstRow, int rows);
    // The rows held halftoned.
    void finish();
    // Each plane's ink values of the rows so far, added up (after finish()).
    const std::array<qint64, 4> &sums();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kelp::vex::orb
