// The error identifier a library passes to IfVexCallback::notifyError, in the layout the
// caller's error-text builder reads: bits 20-31 the source (VEX_ERR_SOURCE for every stand-in),
// bits 16-19 what the code argument is, bits 12-15 what the additional text is, bits 0-11 the
// detail number, which selects the message text "EN0_VEX_" + three lower-case hex digits.
// Detail numbers are unique across the libraries; each library keeps to its own block:
//   0x100-0x11f VexScmAccs7, 0x120-0x13f VexProc7, 0x140-0x15f VexFileIo7, 0x160-0x17f VexScuCtrl7,
//   0x180-0x19f VexPdbAccs7, 0x1c0-0x1df VexPortMgr7, 0x200-0x21f VexOrbCtrl7,
//   0x220-0x22f VexPsAnlz7, 0x230-0x23f VexBmfAccs7, 0x2c0-0x2df VexCmdPrn7,
//   0x2e0-0x2ef VexScnCtrl7.
#pragma once

#include <cerrno>

namespace kelp::vex {

inline constexpr int VEX_ERR_SOURCE = 0x08000000;
// The code argument carries nothing / an errno value (its C library text is shown).
inline constexpr int VEX_ERR_CODE_NONE = 0;
inline constexpr int VEX_ERR_CODE_ERRNO = 0x40000;
// The additional text argument is not shown / is shown.
inline constexpr int VEX_ERR_INFO_NONE = 0;
inline constexpr int VEX_ERR_INFO_TEXT = 0x4000;

constexpr int vexErrorId(int detail, int codeKind = VEX_ERR_CODE_ERRNO,
                         int infoKind = VEX_ERR_INFO_TEXT)
{
    return VEX_ERR_SOURCE | codeKind | infoKind | (detail & 0xfff);
}

} // namespace kelp::vex
