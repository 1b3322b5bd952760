// Wrapper of the RIP engine library "VexOrbCtrl7": pre-RIP of a spooled input, the RIP of a
// job by print method, the RIP-and-print forms that send the result straight to the printer's
// port, and one Lab colour to CMYK. One object per request, made by the job
// builder with the job's folders, logger and target; the library's calls and callbacks run on
// the calling (channel worker) thread, indicateCancel may come from any thread.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include "vex/VexOrbCtrl7.h"

namespace kelp::foundation {

class BOOLEAN;
class Cmyk;
class IfOutPortProperty;
class Lab;

class OrbRip : public AbRipNativeParent, public kelp::vex::IfVexRipProgress {
public:
    using Env = kelp::vex::IfVexEnv;
    using Spool = kelp::vex::IfVexSpool;
    using Rip = kelp::vex::IfVexRip;
    using Print = kelp::vex::IfVexPrint;
    using Edit = kelp::vex::IfVexEdit;
    using Pages = kelp::vex::IfVexLocationPages;
    using Tiles = kelp::vex::IfVexLocationTiles;

    // The phase whose progress callbacks the notify pause slows down.
    static constexpr int PHASE_RIP = kelp::vex::IfVexOrbCtrl7::PHASE_RIP;

    OrbRip();
    // The notify pause comes from the environment document (0 without one).
    OrbRip(const QString &sourcePath, const QString &jobDir, const QString &jobWorkDir,
           Logger *logger, int targetPrinter);
    ~OrbRip() override;

    // The library's own set-up and release, called by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Library operations; each answers NATIVE_SUCCESS, NATIVE_FAILED, NATIVE_CANCEL or
    // NATIVE_RETRY_ERROR (a missing library: NATIVE_FAILED).
    int whiteGenerateRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit,
                              Pages &pages, IfOutPortProperty &port);
    int whiteGenerateRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit);
    // column and row name the tile, from 1.
    int tileRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit, Tiles &tiles,
                     IfOutPortProperty &port, int column, int row);
    int tileRip(const Env &env, Spool &spool, Rip &tile, Print &print, Edit &edit, int column,
                int row);
    int ripRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit);
    int preRip(const Env &env, Spool &spool);
    int convLabToCmyk(const Env &env, Print &print, Edit &edit, const Lab &lab, Cmyk &cmyk,
                      BOOLEAN &inGamut);
    int colorRipPrint(const Env &env, Spool &spool, Print &print, Edit &edit, Pages &pages,
                      IfOutPortProperty &port);
    int colorRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit);
    int appRip(const Env &env, Spool &spool, Rip &rip, Print &print, Edit &edit);

    // Whether more tile RIPs of the same job follow this one in the run (the engine then keeps
    // the page it rendered for them); false unless set.
    void setTilesFollow(bool follow) { i_bTilesFollow = follow; }

    // Engine callbacks.
    bool notifyRipProgress(int phase, int readPercent, int percent, int page) override;
    void notifyRipPercent(int readPercent, int percent) override;
    bool queryTilesFollow() override { return i_bTilesFollow; }

    void startProgress() override;
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override;

protected:
    // The notify pause; a seam for tests.
    virtual void _sleep(int ms);

    int i_vlLastReadPercent = -1;
    int i_tmNotifySleep = 0;
    bool i_bTilesFollow = false;
};

} // namespace kelp::foundation
