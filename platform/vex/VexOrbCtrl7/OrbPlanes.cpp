/*
 * Turns a page's ink values into raster planes, either 8 bits a dot or as 1-bit halftones.
 * Finished contone planes go through orbHalftoned, which hands screens other than the 8 x 8 dither
 * to screened. Interleaved CMYK dots go through orbHalftonedProcess or, row by row, through
 * OrbRowHalftone. The whole-page functions share rows or diffusion blocks among bands that write
 * separate parts of one buffer and meet only in atomic ink sums. Thresholds depend on the row
 * within the page and diffusion starts afresh at fixed blocks, so the division into bands does not
 * change the dots.
 */
#include "OrbPlanes.h"

#include "OrbBands.h"
#include "OrbCmykImage.h"
#include "OrbDiffusion.h"
#include "OrbDotRows.h"
#include "OrbPageBuffers.h"
#include "OrbScreens.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <memory>
#include <vector>

namespace kelp::vex::orb {

namespace orbplanes {

// orbHalftoned by any screen but the 8 x 8 ordered dither.
VexRaster screened(const VexRaster &source, std::vector<qint64> *inkSums, const OrbScreen &screen)
{
    // The copy brings the size, resolutions, page and inks. Its data is replaced below, while
    // source's contone rows are still being read.
    VexRaster raster = source;
    raster.iBits = 1;
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    const int planes = source.planes();
    const int height = source.iHeight, width = source.iWidth;
    // Bands on different threads may work on the same plane, so the totals are atomic.
    std::vector<std::atomic<qint64>> sums(size_t(std::max(planes, 0)));
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        // Work items: a few blocks of rows of up to four planes, diffused side by side.
        constexpr int itemRows = ORB_DIFFUSION_ROWS * DIFFUSION_CHAINS;
        const int blocks = (height + itemRows - 1) / itemRows;
        const int groups = (planes + DIFFUSION_PLANES - 1) / DIFFUSION_PLANES;
        // Items run group by group. With six planes in groups of four there are two groups, and
        // the second covers only planes 4 and 5.
        orbForBands(groups * blocks, qint64(width) * itemRows * DIFFUSION_PLANES,
                    [&](int from, int to) {
            for (int item = from; item < to; ++item) {
                const int group = item / blocks, block = item % blocks;
                const int first = group * DIFFUSION_PLANES;
                const int count = std::min(DIFFUSION_PLANES, planes - first);
                // An item starts on a multiple of ORB_DIFFUSION_ROWS, where no error is carried
                // over, so items can run in any order.
                const int row = block * itemRows;
                // Collected locally and added once an item, which spares the threads an atomic
                // addition for each row.
                qint64 blockSums[DIFFUSION_PLANES] = {};
                diffuseRows(source, raster, first, count, row, std::min(height, row + itemRows),
                            screen.bSerpentine, blockSums);
                for (int p = 0; p < count; ++p)
                    sums[size_t(first + p)] += blockSums[p];
            }
        }, 1);
    } else {
        // Each plate's tile, worked out once.
        std::vector<std::shared_ptr<const ScreenTile>> tiles;
        // The tile depends on the plate's ink, since an AM screen takes its angle from it. All
        // tiles exist before the bands start, which then share them.
        for (int p = 0; p < planes; ++p)
            tiles.push_back(
                screenTile(screen, uchar(source.inks.at(p)), source.dScanDpi, source.dFeedDpi));
        orbForBands(planes * height, width, [&](int from, int to) {
            // Each band needs its own buffer, because rowLimits overwrites it for every row.
            std::vector<uchar> limits(size_t(width) + 16);
            for (int row = from; row < to; ++row) {
                // With a height of 100, row 250 of the run is row 50 of plane 2.
                const int p = row / height, y = row % height;
                tiles[size_t(p)]->rowLimits(y, width, limits.data());
                sums[size_t(p)] +=
                    halftoneRowLimits(source.row(p, y), width, limits.data(), raster.row(p, y));
            }
        });
    }
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

} // namespace orbplanes

VexRaster orbRasterFor(const OrbCmykImage &image, const QByteArray &inks, int page)
{
    // The data stays empty so that a caller can still change iBits before sizing the buffer, as
    // orbHalftonedProcess does.
    VexRaster raster;
    raster.iWidth = image.iWidth;
    raster.iHeight = image.iHeight;
    raster.iBits = 8;
    raster.dScanDpi = image.dScanDpi;
    raster.dFeedDpi = image.dFeedDpi;
    raster.iPage = page;
    raster.inks = inks;
    return raster;
}

VexRaster orbContone(const OrbCmykImage &image, int page)
{
    // The order of these codes must match the order in which splitRow fills planes 0 to 3.
    VexRaster raster = orbRasterFor(image, QByteArray("\x01\x02\x03\x04", 4), page);
    // Every byte is written below.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    orbForBands(image.iHeight, image.iWidth, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            orbplanes::splitRow(image.at(0, y), image.iWidth, raster.row(0, y), raster.row(1, y),
                                raster.row(2, y), raster.row(3, y));
    });
    return raster;
}

void orbSplitLightInk(VexRaster &raster, int ink, int lightInk)
{
    const int dark = raster.planeOf(ink);
    // The raster stays as it is when it lacks the dark ink, already has the light one or has no
    // room for another plane.
    if (dark < 0 || raster.planeOf(lightInk) >= 0 || raster.planes() >= VEX_RASTER_MAX_PLANES)
        return;
    // One table for both planes: the dark value, then the light one.
    std::array<std::pair<uchar, uchar>, 256> split{};
    constexpr int t = ORB_LIGHT_INK_THRESHOLD;
    for (int v = 0; v < 256; ++v) {
        if (v < t) {
            // A value of 64 becomes light 128 and dark 0.
            split[size_t(v)] = {0, uchar(std::min(255, 2 * v))};
        } else {
            // Adding half the divisor rounds to nearest. 128 gives dark 0 and light 255, 192 gives
            // 129 and 126, and 255 gives 255 and 0, so the two add up to 255 throughout this
            // branch.
            const int rise = ((v - t) * 255 + (255 - t) / 2) / (255 - t);
            split[size_t(v)] = {uchar(rise), uchar(255 - rise)};
        }
    }
    // Taken before the ink is appended, so it is the index of the new last plane.
    const int light = raster.planes();
    raster.inks.append(char(lightInk));
    // The buffer must reach its final size before the bands take row pointers, as growing it may
    // move it.
    raster.data.append(QByteArray(raster.planeBytes(), '\0'));
    orbForBands(raster.iHeight, raster.iWidth, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            uchar *d = raster.row(dark, y);
            uchar *l = raster.row(light, y);
            for (int x = 0; x < raster.iWidth; ++x) {
                // Both values are fetched before d[x] is overwritten, as it is the index as well
                // as the target.
                const auto [darkValue, lightValue] = split[d[x]];
                d[x] = darkValue;
                l[x] = lightValue;
            }
        }
    });
}

double OrbScreen::angleOf(int ink) const
{
    switch (ink) {
    case 1: case 5: return aAngle[0];
    case 2: case 6: return aAngle[1];
    case 3: return aAngle[2];
    // Black, code 4, has no case of its own and ends up here too.
    default: return aAngle[3];
    }
}

VexRaster orbHalftoned(const VexRaster &source, std::vector<qint64> *inkSums,
                       const OrbScreen &screen)
{
    if (!screen.isPlain())
        return orbplanes::screened(source, inkSums, screen);
    VexRaster raster = source;
    raster.iBits = 1;
    // Every byte of every row is written below, its padding bits 0.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    const int planes = source.planes();
    const int height = source.iHeight;
    // Every plane's rows as one run of rows, so a few planes still spread over every core.
    std::vector<std::atomic<qint64>> sums(size_t(std::max(planes, 0)));
    orbForBands(planes * height, source.iWidth, [&](int from, int to) {
        qint64 sum = 0;
        // The check avoids dividing by zero on a raster without rows.
        int plane = height > 0 ? from / height : 0;
        for (int row = from; row < to; ++row) {
            const int p = row / height, y = row % height;
            // A band may cross planes. With a height of 100, rows 80 to 229 hand over plane 0's
            // sum at row 100, plane 1's at row 200 and plane 2's after the loop.
            if (p != plane) {
                sums[size_t(plane)] += sum;
                sum = 0;
                plane = p;
            }
            sum += orbplanes::halftoneRow(source.row(p, y), source.iWidth,
                                          orbplanes::LIMITS[size_t(y % 8)].data(), raster.row(p, y));
        }
        // An empty band at the very end of the run would have a plane index one past the last sum.
        if (from < to)
            sums[size_t(plane)] += sum;
    });
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

struct OrbRowHalftone::Private {
    OrbScreen oScreen;
    // Not owned. The raster must outlive this object, whose destructor may still write rows into
    // it.
    VexRaster *pInto = nullptr;
    int iWidth = 0;
    std::array<qint64, 4> aSums{};
    // The ordered 16 x 16 dither's and the AM screen's tiles, per plane.
    std::array<std::shared_ptr<const orbplanes::ScreenTile>, 4> aTile;
    // Error diffusion, as the rows come: without serpentine rows a block's rows side by side,
    // with them several blocks' rows.
    std::unique_ptr<orbplanes::RowsDiffusion> pDiffusion;
    std::vector<uchar> planes;  // a row of each plane
    std::vector<uchar> limits;  // a row of a plane's limits
};

OrbRowHalftone::OrbRowHalftone(const OrbScreen &screen, VexRaster &into) : d(new Private)
{
    d->oScreen = screen;
    d->pInto = &into;
    d->iWidth = std::max(into.iWidth, 0);
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        d->pDiffusion = screen.bSerpentine ? orbplanes::serpentineDiffusion(d->iWidth)
                                           : orbplanes::waveDiffusion(d->iWidth);
        // Diffusion takes the interleaved dots directly, so the row buffers and tiles below stay
        // empty.
        return;
    }
    // Four stretches of width + 16 bytes, one a plane; rows() must use the same spacing.
    d->planes.resize(size_t(d->iWidth + 16) * 4);
    // For the 8 x 8 dither the tiles stay null, which is how rows() knows to use the LIMITS table.
    if (screen.eKind != OrbScreen::Kind::Ordered8) {
        d->limits.resize(size_t(d->iWidth) + 16);
        for (int p = 0; p < 4; ++p)
            d->aTile[size_t(p)] = orbplanes::screenTile(screen, uchar(into.inks.at(p)),
                                                        into.dScanDpi, into.dFeedDpi);
    }
}

OrbRowHalftone::~OrbRowHalftone()
{
    // Writes the diffusion rows still held back, in case the caller never asked for finish() or
    // sums().
    finish();
}

void OrbRowHalftone::finish()
{
    // The other screens write each row at once and hold nothing. This can run several times, from
    // sums() and again from the destructor, so the diffusion's own finish has to bear repeated
    // calls.
    if (d->pDiffusion)
        d->pDiffusion->finish(*d->pInto, d->aSums.data());
}

void OrbRowHalftone::rows(const uchar *dots, int firstRow, int rows)
{
    const int width = d->iWidth;
    if (width <= 0 || rows <= 0)
        return;
    // The dots lie four bytes each, with no padding between rows.
    const size_t rowBytes = size_t(width) * 4;
    if (d->pDiffusion) {
        d->pDiffusion->rows(dots, firstRow, rows, *d->pInto, d->aSums.data());
        return;
    }
    VexRaster &into = *d->pInto;
    for (int row = 0; row < rows; ++row) {
        // dots begins at the first row handed in, but output and thresholds go by the page row, so
        // the pattern continues across calls.
        const int y = firstRow + row;
        const uchar *rowDots = dots + size_t(row) * rowBytes;
        uchar *out[4] = {into.row(0, y), into.row(1, y), into.row(2, y), into.row(3, y)};
        uchar *plane[4];
        for (int p = 0; p < 4; ++p)
            plane[p] = d->planes.data() + size_t(p) * size_t(width + 16);
        orbplanes::splitRow(rowDots, width, plane[0], plane[1], plane[2], plane[3]);
        for (int p = 0; p < 4; ++p) {
            if (!d->aTile[size_t(p)]) {
                d->aSums[size_t(p)] += orbplanes::halftoneRow(
                    plane[p], width, orbplanes::LIMITS[size_t(y % 8)].data(), out[p]);
                continue;
            }
            d->aTile[size_t(p)]->rowLimits(y, width, d->limits.data());
            d->aSums[size_t(p)] +=
                orbplanes::halftoneRowLimits(plane[p], width, d->limits.data(), out[p]);
        }
    }
}

const std::array<qint64, 4> &OrbRowHalftone::sums()
{
    finish();
    return d->aSums;
}

VexRaster orbHalftonedProcess(const OrbCmykImage &image, int page, std::vector<qint64> *inkSums,
                              const OrbScreen &screen)
{
    VexRaster raster = orbRasterFor(image, QByteArray("\x01\x02\x03\x04", 4), page);
    raster.iBits = 1;
    // Every byte of every row is written below, its padding bits 0.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    std::array<std::atomic<qint64>, 4> sums{};
    // Each band gets its own OrbRowHalftone, with its own buffers and sums, writing only its own
    // rows of the shared raster. Error diffusion does not come this way, as a band could start in
    // the middle of a block.
    const auto halftone = [&](int from, int to) {
        OrbRowHalftone rows(screen, raster);
        rows.rows(image.at(0, from), from, to - from);
        for (size_t p = 0; p < 4; ++p)
            sums[p] += rows.sums()[p];
    };
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        // Error diffusion goes block by block, each block from its first row, a few blocks side
        // by side.
        constexpr int chains = orbplanes::DIFFUSION_CHAINS;
        // Rounded up: 150 rows make three blocks, of 64, 64 and 22 rows.
        const int blocks = (image.iHeight + ORB_DIFFUSION_ROWS - 1) / ORB_DIFFUSION_ROWS;
        orbForBands((blocks + chains - 1) / chains,
                    qint64(image.iWidth) * ORB_DIFFUSION_ROWS * chains * 4,
                    [&](int from, int to) {
            for (int group = from; group < to; ++group) {
                orbplanes::DotsBlock dots[chains];
                for (int c = 0; c < chains; ++c) {
                    dots[c].iFirst = (group * chains + c) * ORB_DIFFUSION_ROWS;
                    // The last group may reach past the page. At 150 rows, a block starting at 128
                    // gets 22 rows and one at 192 gets 0 instead of -42.
                    dots[c].iRows =
                        std::clamp(image.iHeight - dots[c].iFirst, 0, ORB_DIFFUSION_ROWS);
                    // An empty block gets no pointer, so the image is not asked for a row below
                    // its end.
                    dots[c].pDots = dots[c].iRows > 0 ? image.at(0, dots[c].iFirst) : nullptr;
                }
                std::array<qint64, 4> groupSums{};
                // The full array of chains is passed even when its last blocks are empty.
                orbplanes::diffuseBlocks(dots, chains, screen.bSerpentine, raster,
                                         groupSums.data());
                for (size_t p = 0; p < 4; ++p)
                    sums[p] += groupSums[p];
            }
        }, 1);
    } else {
        orbForBands(image.iHeight, image.iWidth, halftone);
    }
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

} // namespace kelp::vex::orb
