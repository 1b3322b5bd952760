/*
 * Runs RIP requests through an engine library shared by the whole process and answers the engine's
 * progress callbacks. The RIP operations pass this object twice, as the general callback and as
 * the progress receiver, and return the library's result unchanged. While one runs,
 * notifyRipProgress() passes on phase, page and percentages, may pause, and tells the engine
 * whether to stop. An object used for a second run needs startProgress() first, or a read percent
 * left from the last run counts as already reported.
 */
#include "foundation/native/OrbRip.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/values/Cmyk.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/native/IfOutPortProperty.h"
#include "foundation/native/IfProgressObserver.h"
#include "foundation/values/Lab.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace kelp::foundation {

namespace {
namespace orbripwrapper {

NativeLibrary &library()
{
    // The engine core's libraries, loaded in order; the "Orb" core has one.
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexOrbCtrl7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexOrbCtrl7 *vex()
{
    return library().getInterface<kelp::vex::IfVexOrbCtrl7>();
}

} // namespace orbripwrapper
} // namespace

// Sets no paths, logger or target and leaves the notify pause at 0; initialize() needs no more
// than this.
OrbRip::OrbRip() = default;

OrbRip::OrbRip(const QString &sourcePath, const QString &jobDir, const QString &jobWorkDir,
               Logger *logger, int targetPrinter)
{
    // These fields are inherited, so they are assigned in the body: an initialiser list cannot
    // name members of a base class.
    i_sSrcPath = sourcePath;
    i_sJobDir = jobDir;
    i_sJobWorkDir = jobWorkDir;
    i_oLogger = logger;
    i_iTargetPrinter = targetPrinter;
    // Without an environment the pause stays 0, and the tests for a value above 0 then skip the
    // sleep.
    if (const IfAppEnv *env = IfAppEnv::get())
        i_tmNotifySleep = env->queryRipNotifySleep_();
}

OrbRip::~OrbRip() = default;

void OrbRip::initialize()
{
    // This caller exists until the function returns, so it serves the library for the set-up call
    // alone.
    OrbRip caller;
    if (auto *library = orbripwrapper::vex())
        library->initialize(&caller);
}

void OrbRip::cleaning()
{
    if (auto *library = orbripwrapper::vex())
        library->cleaning();
}

int OrbRip::whiteGenerateRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit,
                                  Pages &pages, IfOutPortProperty &port)
{
    auto *library = orbripwrapper::vex();
    return library ? library->whiteGenerateRipPrint(this, this, env, spool, print, edit, pages,
                                                    port)
                   : NATIVE_FAILED;
}

int OrbRip::tileRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit, Tiles &tiles,
                         IfOutPortProperty &port, int column, int row)
{
    auto *library = orbripwrapper::vex();
    return library ? library->tileRipPrint(this, this, env, spool, print, edit, tiles, port,
                                           column, row)
                   : NATIVE_FAILED;
}

int OrbRip::colorRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit, Pages &pages,
                          IfOutPortProperty &port)
{
    auto *library = orbripwrapper::vex();
    return library ? library->colorRipPrint(this, this, env, spool, print, edit, pages, port)
                   : NATIVE_FAILED;
}

int OrbRip::whiteGenerateRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit)
{
    auto *library = orbripwrapper::vex();
    return library ? library->whiteGenerateRip(this, this, env, spool, rip, print, edit)
                   : NATIVE_FAILED;
}

// The engine can ask queryTilesFollow() during the call, so setTilesFollow() has to come before
// it. With three tiles run in order, the flag is true for the first two and false for the third.
int OrbRip::tileRip(const Env &env, Spool &spool, Rip &tile, Print &print, Edit &edit,
                    int column, int row)
{
    auto *library = orbripwrapper::vex();
    return library ? library->tileRip(this, this, env, spool, tile, print, edit, column, row)
                   : NATIVE_FAILED;
}

int OrbRip::ripRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit)
{
    auto *library = orbripwrapper::vex();
    return library ? library->ripRip(this, this, env, spool, rip, print, edit) : NATIVE_FAILED;
}

int OrbRip::preRip(const Env &env, Spool &spool)
{
    auto *library = orbripwrapper::vex();
    return library ? library->preRip(this, this, env, spool) : NATIVE_FAILED;
}

int OrbRip::convLabToCmyk(const Env &env, Print &print, Edit &edit, const Lab &lab, Cmyk &cmyk,
                          BOOLEAN &inGamut)
{
    auto *library = orbripwrapper::vex();
    if (!library)
        return NATIVE_FAILED;
    // The library writes plain int and bool values, so they are collected here and converted to
    // the caller's types afterwards.
    int c = 0, m = 0, y = 0, k = 0;
    bool gamut = false;
    const int result = library->convLabToCmyk(this, env, print, edit, lab.getL(), lab.getA(),
                                              lab.getB(), c, m, y, k, gamut);
    // On any other result cmyk and inGamut keep what the caller had in them, so the result must be
    // checked before they are read.
    if (result == NATIVE_SUCCESS) {
        // The casts narrow to 16 bits, so the components must lie within -32768 to 32767.
        cmyk = Cmyk(std::int16_t(c), std::int16_t(m), std::int16_t(y), std::int16_t(k));
        inGamut.setboolean(gamut);
    }
    return result;
}

int OrbRip::colorRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit)
{
    auto *library = orbripwrapper::vex();
    return library ? library->colorRip(this, this, env, spool, rip, print, edit) : NATIVE_FAILED;
}

int OrbRip::appRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit)
{
    auto *library = orbripwrapper::vex();
    return library ? library->appRip(this, this, env, spool, rip, print, edit) : NATIVE_FAILED;
}

bool OrbRip::notifyRipProgress(int phase, int readPercent, int percent, int page)
{
    notifyPhaseChanged(phase);
    notifyPageChanged(page);
    notifyRipPercent(readPercent, percent);
    // notifyRipPercent() has its own pause, so one report can wait twice: with a pause of 20 ms,
    // and both phase and i_idxLastPhase equal to PHASE_RIP, it takes at least 40 ms.
    if (i_tmNotifySleep > 0 && phase == PHASE_RIP)
        _sleep(i_tmNotifySleep);
    // A cancel is answered before the work space is looked at, so that check is skipped once the
    // user has cancelled.
    if (_isCancelIndicated()) {
        if (i_ovsvrProgress) {
            try {
                i_ovsvrProgress->notifyCancelDetected();
            } catch (...) {
                // An exception must not travel into the library that called us. It is handled here
                // and the cancel is still reported.
                SimpleExceptionHandler::handleCurrent();
            }
        }
        return true;
    }
    // Unlike the other queries, every RIP progress report checks the work space.
    try {
        // A failed check gives true, the same answer as a cancel.
        return !_checkWorkSpace();
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        // A check that throws does not stop the RIP; only one that answers false does.
        return false;
    }
}

void OrbRip::notifyRipPercent(int readPercent, int percent)
{
    // No phase is passed to this callback, so the stored one decides. The pause comes before the
    // observer test and therefore applies without an observer too.
    if (i_tmNotifySleep > 0 && i_idxLastPhase == PHASE_RIP)
        _sleep(i_tmNotifySleep);
    if (!i_ovsvrProgress)
        return;
    try {
        // If this throws, the read percent is neither passed on nor stored, so the next call with
        // the same value tries again.
        notifyPercent(percent);
        // The end of reading is passed on every time, so it is never lost.
        if (readPercent != i_vlLastReadPercent || readPercent == 100) {
            // Read percents of 40, 40, 100, 100 reach the observer as 40, 100, 100. The value is
            // stored after the observer has returned, so a report that threw is not taken as
            // delivered.
            i_ovsvrProgress->notifyReadPercentChanged(readPercent);
            i_vlLastReadPercent = readPercent;
        }
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

void OrbRip::startProgress()
{
    AbRipNativeParent::startProgress();
    // -1 differs from any real percentage, so even a first report of 0 is passed on.
    i_vlLastReadPercent = -1;
}

void OrbRip::notifyError(int id, int code, const QString &add, const QString &file, int line)
{
    AbRipNativeParent::notifyError(id, code, add, file, line);
}

// Blocks the thread that made the callback, which holds up the engine's own work for that time.
void OrbRip::_sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace kelp::foundation
