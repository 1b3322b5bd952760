// Inside the RIP engine stand-in: the print and edit settings a RIP reads, checked before it
// renders anything. A code this engine does not know ends the RIP with an error naming the
// setting and its value; a number outside what the engine can lay is clamped, and the clamp is
// logged. The rules are the README's "Settings checked before a RIP". On the calling thread.
#pragma once

#include "OrbEngine.h"

namespace kelp::vex::orb {

// The screen rulings the engine lays, in lines per inch (those the screen tab offers).
constexpr int ORB_LPI_MIN = 16;
constexpr int ORB_LPI_MAX = 150;

// VEX_SUCCESS, or VEX_FAILED after notifyError (detail ORB_ERR_SETTING) naming the first
// setting this kind of RIP reads whose code it does not know or whose angle is no finite number.
int orbCheckSettings(IfVexCallback *cb, OrbRipKind kind, const IfVexPrint &print,
                     const IfVexEdit &edit);

// The ruling the screen is laid at: lpi within ORB_LPI_MIN..ORB_LPI_MAX.
double orbScreenLpi(int lpi);

// The automatic discharge plate the RIP lays (0 none, 1 the whole image, 2 the valid area): the
// edit document's, on a model that offers automatic discharge; none on any other model.
int orbDischargeArea(const IfVexPrint &print, const IfVexEdit &edit);

} // namespace kelp::vex::orb
