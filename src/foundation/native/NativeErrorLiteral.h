// The fields of a 32-bit native error identifier (source, code kind, information kind, detail)
// and the short name of each source. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class NativeErrorLiteral {
public:
    // Sources (bits 20-31). ADO_ERR has the sign bit set, as the libraries report it.
    static constexpr std::int32_t DDK_ERR = 0x00800000;
    static constexpr std::int32_t ORB_ERR = 0x01000000;
    static constexpr std::int32_t DRV_ERR = 0x02000000;
    static constexpr std::int32_t NTL_ERR = 0x04000000;
    static constexpr std::int32_t VEX_ERR = 0x08000000;
    static constexpr std::int32_t CMN_ERR = 0x10000000;
    static constexpr std::int32_t ANS_ERR = 0x20000000;
    static constexpr std::int32_t W32_ERR = 0x40000000;
    static constexpr std::int32_t ADO_ERR = static_cast<std::int32_t>(0x80000000u);

    // Code kinds (bits 16-19).
    static constexpr std::int32_t CD_NONE = 0;
    static constexpr std::int32_t CD_DDK = 0x10000;
    static constexpr std::int32_t CD_ORG = 0x20000;
    // The code is a C errno number.
    static constexpr std::int32_t CD_ERRNO = 0x40000;
    // The code is an operating-system error code.
    static constexpr std::int32_t CD_W32 = 0x80000;

    // Information kinds (bits 12-15): no text, narrow text, wide text.
    static constexpr std::int32_t INF_NONE = 0;
    static constexpr std::int32_t INF_ASC = 0x4000;
    static constexpr std::int32_t INF_UNI = 0x8000;

    // Field masks: source, code kind, information kind, detail number.
    static constexpr std::int32_t MASK_DESC = static_cast<std::int32_t>(0xFFF00000u);
    static constexpr std::int32_t MASK_ERRNO = 0x000F0000;
    static constexpr std::int32_t MASK_ADD = 0x0000F000;
    static constexpr std::int32_t MASK_DTL = 0x00000FFF;

    static constexpr std::int32_t getSource(std::int32_t id) { return id & MASK_DESC; }
    static constexpr std::int32_t getCodeKind(std::int32_t id) { return id & MASK_ERRNO; }
    static constexpr std::int32_t getInfoKind(std::int32_t id) { return id & MASK_ADD; }
    static constexpr std::int32_t getDetail(std::int32_t id) { return id & MASK_DTL; }

    // "DDK", "ORB", "DRV", "NTL", "VEX", "CMN", "ANS", "W32" or "ADO" for the identifier's
    // source; the empty text for any other source value.
    static QString getSourceName(std::int32_t id);
};

} // namespace kelp::foundation
