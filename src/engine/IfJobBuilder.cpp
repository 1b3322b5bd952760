/*
 * Answers each build call with a null structure: the bodies read no argument, keep no state and
 * have no side effect, so the calls need no order. Null means that no structure was made, and a
 * caller has to test for it before using the result. The signatures follow the form of the job:
 * RipOnly takes job and layout, RIPnPrint adds an int, and RIP_Print and PrintOnly take a layout
 * and an int.
 */
#include "engine/IfJobBuilder.h"

#include "engine/AbJobStructure.h"

namespace kelp::engine {

// The int comes first here, unlike in the other builders that have one, where it stands just
// before the key.
IfJobBuilder::Structure IfJobBuilder::buildSpool(int, const Job &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildWhiteGenerateRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildWhiteGenerateRIPnPrint(const Job &, const Layout &, int, JobKey)
{
    return nullptr;
}

// No job is passed in this form, so a structure could be built only from the layout, the int and
// the key.
IfJobBuilder::Structure IfJobBuilder::buildWhiteGenerateRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTileRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTileRIPnPrint(const Job &, const Layout &, int, JobKey)
{
    return nullptr;
}

// Has the same parameters as buildTileRIPnPrint, so calling the wrong one of the two still
// compiles.
IfJobBuilder::Structure IfJobBuilder::buildTileRIPnPrintOptimize(const Job &, const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTileRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTileAnywhereRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTilePrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildTileAnywherePrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

// The name is spelled "Specia", and callers have to use it exactly so.
IfJobBuilder::Structure IfJobBuilder::buildSpeciaLayerPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildSpecialGenerateRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildSpecialGenerateRIPnPrint(const Job &, const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildSpecialGenerateRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildRipRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildRipPagesRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildRipPagesPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildPanelRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildPanelRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildPanelPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildPageLayerPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

// Takes a job but no layout, unlike the other print forms.
IfJobBuilder::Structure IfJobBuilder::buildVqxPrint(const Job &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildJobLayerRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildJobLayerPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildColorRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildColorRIPnPrint(const Job &, const Layout &, int, JobKey)
{
    return nullptr;
}

// The Pages forms, like this one, take no job, while buildColorRipOnly and buildColorRIPnPrint
// need one.
IfJobBuilder::Structure IfJobBuilder::buildColorPagesRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildColorPagesPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildAppRipOnly(const Job &, const Layout &, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildAppPagesRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildAppPagesPrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

IfJobBuilder::Structure IfJobBuilder::buildAnywhereRIP_Print(const Layout &, int, JobKey)
{
    return nullptr;
}

// Differs from buildAnywhereRIP_Print in name only, so the compiler cannot catch a mix-up.
IfJobBuilder::Structure IfJobBuilder::buildAnywherePrintOnly(const Layout &, int, JobKey)
{
    return nullptr;
}

} // namespace kelp::engine
