/*
 * Passes a start request on to the engine's job controller and decides which starter object
 * callers talk to. getInstance hands out the installed starter, or a built-in forwarder while none
 * is installed; the forwarder's calls go straight to the controller singleton. The forwarder keeps
 * no data, so the one state shared here is the atomic pointer that setInstance swaps and
 * getInstance reads. The switches in start and getName run over the same kinds, so a new kind
 * needs a case in both.
 */
#include "shell/command/IfJobStarter.h"

#include "engine/JobControler.h"

#include <atomic>

namespace kelp::shell {

namespace {

// Borrowed pointer: nothing here deletes it, so whoever installs a starter must keep it alive
// until it has been swapped out and no thread still uses a reference from getInstance. Null
// selects the forwarder.
std::atomic<IfJobStarter *> c_oInstalledJobStarter{nullptr};

} // namespace

// Picks the controller call by kind and passes just the arguments that call takes. For example,
// PanelPrintOnly with cycles 3 becomes startPanelPrintOnly(layout, 3), and job is never looked at.
bool ControlerJobStarter::start(Start kind, const Job &job, const Layout &layout, int cycles)
{
    {
        engine::JobControler &c = engine::JobControler::getInstance();
        // There is no default case, so a compiler that checks enum switches can report a kind that
        // was added without a case.
        switch (kind) {
        case Start::ColorRipOnly:
            return c.startColorRipOnly(job, layout);
        case Start::PanelRipOnly:
            return c.startPanelRipOnly(job, layout);
        case Start::TileRipOnly:
            return c.startTileRipOnly(job, layout);
        case Start::SpecialGenerateRipOnly:
            return c.startSpecialGenerateRipOnly(job, layout);
        case Start::WhiteGenerateRipOnly:
            return c.startWhiteGenerateRipOnly(job, layout);
        case Start::AppRipOnly:
            return c.startAppRipOnly(job, layout);
        case Start::RipRipOnly:
            return c.startRipRipOnly(job, layout);
        case Start::ColorRIPnPrint:
            return c.startColorRIPnPrint(job, layout, cycles);
        case Start::TileRIPnPrint:
            return c.startTileRIPnPrint(job, layout, cycles);
        case Start::SpecialGenerateRIPnPrint:
            return c.startSpecialGenerateRIPnPrint(job, layout, cycles);
        case Start::WhiteGenerateRIPnPrint:
            return c.startWhiteGenerateRIPnPrint(job, layout, cycles);
        case Start::AnywhereRIP_Print:
            return c.startAnywhereRIP_Print(layout, cycles);
        case Start::ColorPagesRIP_Print:
            return c.startColorPagesRIP_Print(layout, cycles);
        case Start::PanelRIP_Print:
            return c.startPanelRIP_Print(layout, cycles);
        case Start::TileRIP_Print:
            return c.startTileRIP_Print(layout, cycles);
        case Start::JobLayerRIP_Print:
            return c.startJobLayerRIP_Print(layout, cycles);
        case Start::SpecialGenerateRIP_Print:
            return c.startSpecialGenerateRIP_Print(layout, cycles);
        case Start::WhiteGenerateRIP_Print:
            return c.startWhiteGenerateRIP_Print(layout, cycles);
        case Start::AppPagesRIP_Print:
            return c.startAppPagesRIP_Print(layout, cycles);
        case Start::RipPagesRIP_Print:
            return c.startRipPagesRIP_Print(layout, cycles);
        case Start::AnywherePrintOnly:
            return c.startAnywherePrintOnly(layout, cycles);
        case Start::ColorPagesPrintOnly:
            return c.startColorPagesPrintOnly(layout, cycles);
        case Start::PanelPrintOnly:
            return c.startPanelPrintOnly(layout, cycles);
        case Start::TilePrintOnly:
            return c.startTilePrintOnly(layout, cycles);
        case Start::SpecialLayerPrintOnly:
            return c.startSpecialLayerPrintOnly(layout, cycles);
        case Start::JobLayerPrintOnly:
            return c.startJobLayerPrintOnly(layout, cycles);
        case Start::PageLayerPrintOnly:
            return c.startPageLayerPrintOnly(layout, cycles);
        case Start::AppPagesPrintOnly:
            return c.startAppPagesPrintOnly(layout, cycles);
        case Start::RipPagesPrintOnly:
            return c.startRipPagesPrintOnly(layout, cycles);
        // The one kind that takes copies but no layout, so a null layout does no harm here.
        case Start::VqxPrint:
            return c.startVqxPrint(job, cycles);
        }
        // Reached just for a value outside the enumerators, such as a cast integer; nothing has
        // been started then.
        return false;
    }
}

// Gives no result, so the caller cannot tell from this call whether the key matched a job.
void ControlerJobStarter::cancelJob(std::int64_t key)
{
    engine::JobControler::getInstance().cancelJob(key);
}

int ControlerJobStarter::getExecutingJobCount()
{
    return engine::JobControler::getInstance().getExecutingJobCount();
}

bool ControlerJobStarter::startSpool(int printerNo, const QString &inputPath, int method,
                                     const QString &conditionName, bool forceCopy)
{
    return engine::JobControler::getInstance().startSpool(printerNo, inputPath, method,
                                                          conditionName, forceCopy);
}

// Each name is the enumerator with "start" in front, which is also the controller method that
// start calls. The strings are literals, so they stay valid for the whole run and must not be
// freed.
const char *IfJobStarter::getName(Start kind)
{
    switch (kind) {
    case Start::ColorRipOnly:
        return "startColorRipOnly";
    case Start::PanelRipOnly:
        return "startPanelRipOnly";
    case Start::TileRipOnly:
        return "startTileRipOnly";
    case Start::SpecialGenerateRipOnly:
        return "startSpecialGenerateRipOnly";
    case Start::WhiteGenerateRipOnly:
        return "startWhiteGenerateRipOnly";
    case Start::AppRipOnly:
        return "startAppRipOnly";
    case Start::RipRipOnly:
        return "startRipRipOnly";
    case Start::ColorRIPnPrint:
        return "startColorRIPnPrint";
    case Start::TileRIPnPrint:
        return "startTileRIPnPrint";
    case Start::SpecialGenerateRIPnPrint:
        return "startSpecialGenerateRIPnPrint";
    case Start::WhiteGenerateRIPnPrint:
        return "startWhiteGenerateRIPnPrint";
    case Start::AnywhereRIP_Print:
        return "startAnywhereRIP_Print";
    case Start::ColorPagesRIP_Print:
        return "startColorPagesRIP_Print";
    case Start::PanelRIP_Print:
        return "startPanelRIP_Print";
    case Start::TileRIP_Print:
        return "startTileRIP_Print";
    case Start::JobLayerRIP_Print:
        return "startJobLayerRIP_Print";
    case Start::SpecialGenerateRIP_Print:
        return "startSpecialGenerateRIP_Print";
    case Start::WhiteGenerateRIP_Print:
        return "startWhiteGenerateRIP_Print";
    case Start::AppPagesRIP_Print:
        return "startAppPagesRIP_Print";
    case Start::RipPagesRIP_Print:
        return "startRipPagesRIP_Print";
    case Start::AnywherePrintOnly:
        return "startAnywherePrintOnly";
    case Start::ColorPagesPrintOnly:
        return "startColorPagesPrintOnly";
    case Start::PanelPrintOnly:
        return "startPanelPrintOnly";
    case Start::TilePrintOnly:
        return "startTilePrintOnly";
    case Start::SpecialLayerPrintOnly:
        return "startSpecialLayerPrintOnly";
    case Start::JobLayerPrintOnly:
        return "startJobLayerPrintOnly";
    case Start::PageLayerPrintOnly:
        return "startPageLayerPrintOnly";
    case Start::AppPagesPrintOnly:
        return "startAppPagesPrintOnly";
    case Start::RipPagesPrintOnly:
        return "startRipPagesPrintOnly";
    case Start::VqxPrint:
        return "startVqxPrint";
    }
    // An unknown value gives an empty string rather than null, so callers can print or compare the
    // result without a null check.
    return "";
}

IfJobStarter &IfJobStarter::getInstance()
{
    // Built on the first call, even if a starter is installed by then; the language makes this
    // initialization thread-safe.
    static ControlerJobStarter c_oForwarder;
    // The acquire pairs with the release in setInstance, so a thread that sees the pointer also
    // sees the object behind it fully built. It is loaded once into a local because a second load
    // could return null after the test had passed.
    IfJobStarter *installed = c_oInstalledJobStarter.load(std::memory_order_acquire);
    return installed ? *installed : c_oForwarder;
}

// Swaps in one atomic step, so two threads installing at once each get back a different
// predecessor and none is lost. Keep the result and pass it back later to restore the earlier
// state; if it was null, that brings the forwarder back.
IfJobStarter *IfJobStarter::setInstance(IfJobStarter *starter)
{
    return c_oInstalledJobStarter.exchange(starter, std::memory_order_acq_rel);
}

} // namespace kelp::shell
