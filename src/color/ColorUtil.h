// The colour rules of colour replacement: which preview pixels may be given a replacement, the
// gradation keys under which near-pure raster tones of one process ink are replaced, the packed
// KCMY channels, the complementary colour of the highlighted preview and the ink lists the
// replacement tabs work with. Static and pure, any thread.
//
// Packed KCMY: K bits 24-31, C 16-23, M 8-15, Y 0-7, each 0 to 255 (K read unsigned, so a K of
// 128 or more makes the integer negative).
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kelp::settings {
class AbPrnStat;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::color {

class ColorUtil {
public:
    // Gradation keys; each is itself a packed KCMY value and keys the preset's gradation table.
    static constexpr std::int32_t GRADATION_NONE = -1;
    static constexpr std::int32_t GRADATION_K = std::int32_t(0xFF030303u);
    static constexpr std::int32_t GRADATION_C = 0x03FF0303;
    static constexpr std::int32_t GRADATION_M = 0x0303FF03;
    static constexpr std::int32_t GRADATION_Y = 0x030303FF;

    // Colour space codes of a preview pixel.
    static constexpr int CS_GRAY = 1;
    static constexpr int CS_RGB = 3;
    static constexpr int CS_CMYK = 4;
    static constexpr int CS_NONE = 15;

    // The tone of one process ink at 250 to 255 with the three others at 2 or 3 each has that
    // ink's key; every other value GRADATION_NONE.
    static std::int32_t getGradationKcmy(std::int32_t kcmy);
    // Gray and CMYK pixels only: a vector pixel always (spot or not); a raster pixel of a spot
    // colour never; another raster pixel when it is a gradation tone.
    static bool isReplaceable(bool vector, int colorSpace, std::int32_t kcmy, int spotIndex);

    static constexpr std::int32_t toKcmy(int k, int c, int m, int y)
    {
        return std::int32_t((std::uint32_t(k & 0xFF) << 24) | (std::uint32_t(c & 0xFF) << 16) |
                            (std::uint32_t(m & 0xFF) << 8) | std::uint32_t(y & 0xFF));
    }
    static constexpr int getK(std::int32_t kcmy) { return int((std::uint32_t(kcmy) >> 24) & 0xFF); }
    static constexpr int getC(std::int32_t kcmy) { return int((std::uint32_t(kcmy) >> 16) & 0xFF); }
    static constexpr int getM(std::int32_t kcmy) { return int((std::uint32_t(kcmy) >> 8) & 0xFF); }
    static constexpr int getY(std::int32_t kcmy) { return int(std::uint32_t(kcmy) & 0xFF); }

    // The colour a highlighted pixel is painted in: the display RGB of the value with every
    // channel inverted, taken back to KCMY (cyan 100 % becomes M 100 % + Y 100 %).
    static std::int32_t getComplementaryKcmy(std::int32_t kcmy);

    // Ink codes of the special ink set that stand for the printer's installed special inks.
    static bool isSpecialPlaceholder(int code);

    // The ink list of a device profile and the job's special ink set: the profile's process
    // inks in profile order (inks whose attribute has bit 0 set only with includeMarked), then
    // the set's inks in set order (clear inks only with includeClear). With resolve and an
    // installed list, the set's placeholders take the installed special inks in turn: the j-th
    // kept set ink, when it is a placeholder and j is inside the installed list, becomes the
    // j-th installed ink. No profile gives an empty list; an unknown set gives no special inks.
    static QList<int> getInks(const settings::DeviceProfile *profile,
                              std::optional<int> specialColorset,
                              const std::optional<QList<int>> &installed, bool includeMarked,
                              bool resolve, bool includeClear);
    // The names of the inks of a device profile and the job's special ink set, by ink code: the
    // profile's own names first, then those of the set's inks the profile does not carry
    // ("White" for the placeholder 131 of a white set). Empty without a profile.
    static QMap<int, QString> getInkNames(const settings::DeviceProfile *profile,
                                          std::optional<int> specialColorset);
    // The special inks installed in the printer, in slot order: the slot ink codes 9 to 128.
    // None without a status.
    static std::optional<QList<int>> getInstalledSpecialInks(const settings::AbPrnStat *status);
    // The same from the ink codes of the slots in slot order.
    static QList<int> getInstalledSpecialInks(const QList<int> &slotInks);

    // Puts these rules behind the preview reader's seam (program start, GUI thread).
    static void install();

    ColorUtil() = delete;
};

} // namespace kelp::color
