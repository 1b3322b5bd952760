// Inside the RIP engine stand-in: Floyd-Steinberg error diffusion (threshold 128) of a page's
// planes in fixed blocks of rows, the error starting afresh at each block, so blocks may be done
// apart or together and give the same dots: whole blocks side by side (a page in memory), or a
// page's rows as they come, with or without serpentine rows.
#pragma once

#include "OrbPlanes.h"

#include <memory>

namespace kelp::vex::orb::orbplanes {

// Rows of error diffusion worked on at once, each of another block, all at the same place in
// their blocks (so all run the same way): each dot waits on the one before it in its row, and
// rows side by side keep the core busy meanwhile.
constexpr int DIFFUSION_CHAINS = 4;

// The planes a diffusion works on side by side.
constexpr int DIFFUSION_PLANES = 4;

// Error diffusion of the blocks of rows from .. to (from a block's first row, up to
// DIFFUSION_CHAINS blocks) of planes first .. first + count (at most four) side by side; sums
// gets each plane's values added up.
void diffuseRows(const VexRaster &source, VexRaster &into, int first, int count, int from, int to,
                 bool serpentine, qint64 *sums);

// A block of error diffusion's rows given dot by dot (C, M, Y, K a dot, the rows one after
// another).
struct DotsBlock {
    int iFirst = 0;  // its first row, a block's first row
    int iRows = 0;
    const uchar *pDots = nullptr;
};

// The blocks (up to DIFFUSION_CHAINS) of the 4 planes of into diffused, their rows side by
// side; sums gets each plane's values added up.
void diffuseBlocks(const DotsBlock *blocks, int count, bool serpentine, VexRaster &into,
                   qint64 *sums);

// Error diffusion of a page's rows as they come, top to bottom.
class RowsDiffusion {
public:
    virtual ~RowsDiffusion() = default;
    // Rows of the page (C, M, Y, K a dot, whole rows) in order, into the 4 planes of into;
    // sums[0..3] gets each plane's values.
    virtual void rows(const uchar *dots, int firstRow, int count, VexRaster &into,
                      qint64 *sums) = 0;
    // The rows held diffused.
    virtual void finish(VexRaster &into, qint64 *sums) = 0;
};

// Without serpentine rows: a block's rows in groups side by side, holding no more than a group.
std::unique_ptr<RowsDiffusion> waveDiffusion(int width);

// How many forms of the group's rows side by side this processor runs, the plainest (dot by
// dot) 0 and the one waveDiffusion(width) takes last; each lays the same dots.
int waveForms();

// The same diffusion with the rows side by side in form form of those.
std::unique_ptr<RowsDiffusion> waveDiffusion(int width, int form);

// With serpentine rows: the rows of several blocks side by side.
std::unique_ptr<RowsDiffusion> serpentineDiffusion(int width);

} // namespace kelp::vex::orb::orbplanes
