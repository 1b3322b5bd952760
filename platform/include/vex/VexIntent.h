// The rendering intents of a job's colour matching (the edit document's illustIntent and
// imageIntent): the one table of codes the editors store and show and the RIP engine reads.
#pragma once

namespace kelp::vex {

// 1 to 4 are the intents the editors offer; 5 is what the intent queries answer when the part's
// matching method is the gray-balance one (the editors never store it).
enum class VexIntent : int {
    Perceptual = 1,
    Relative = 2,
    Saturation = 3,
    Absolute = 4,
    GrayBalance = 5,
};

struct VexIntentEntry {
    VexIntent eIntent;
    // How the engine names it in its log.
    const char *pName;
    // The literal key of its caption in the editors and information panels; nullptr when it is
    // not offered there.
    const char *pCaptionKey;
};

inline constexpr VexIntentEntry VEX_INTENTS[] = {
    {VexIntent::Perceptual, "perceptual", "p121"},
    {VexIntent::Relative, "relative colorimetric", "p122"},
    {VexIntent::Saturation, "saturation", "p123"},
    {VexIntent::Absolute, "absolute colorimetric", "p124"},
    {VexIntent::GrayBalance, "gray balance", nullptr},
};

// The entry of a code; nullptr for a code that is not an intent.
constexpr const VexIntentEntry *vexIntentOf(int code)
{
    for (const VexIntentEntry &entry : VEX_INTENTS)
        if (int(entry.eIntent) == code)
            return &entry;
    return nullptr;
}

} // namespace kelp::vex
