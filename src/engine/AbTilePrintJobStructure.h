// The base of the tiled jobs that print: after a successful end it applies the environment's
// job delete flags (the whole job, or its CMYK and binary data) before the job's folders are
// let go. Owned and locked as every tiled job (AbTileJobStructure).
#pragma once

#include "engine/AbTileJobStructure.h"

namespace kelp::engine {

class AbTilePrintJobStructure : public AbTileJobStructure {
public:
    // Bits of the environment's job delete flags.
    static constexpr int DELETE_JOB = 0x1;
    static constexpr int DELETE_CMYK = 0x4;
    static constexpr int DELETE_BINARY = 0x8;

    ~AbTilePrintJobStructure() override;

protected:
    using AbTileJobStructure::AbTileJobStructure;

    void _disposeJob() override;
};

} // namespace kelp::engine
