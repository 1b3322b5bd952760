// "VexOrbCtrl7": the RIP engine. Pre-RIP renders a spooled input's pages into the engine's
// preview pages in the job's work folder; the RIP operations rasterise a job at the print
// resolution with its edit parameters applied and write its CMYK and halftoned raster files
// (format in platform/vex/VexOrbCtrl7/README.md) into the job folder.
#pragma once

#include "vex/VexCmdPrn7.h"
#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"

namespace kelp::vex {

// The RIP engine's own progress callbacks, besides those of IfVexCallback.
class IfVexRipProgress {
public:
    virtual ~IfVexRipProgress() = default;
    // true: stop the operation and return VEX_CANCEL.
    virtual bool notifyRipProgress(int phase, int readPercent, int percent, int page) = 0;
    virtual void notifyRipPercent(int readPercent, int percent) = 0;
    // Asked by a tile RIP: true when more tile RIPs of the same job follow in this run, so the
    // engine keeps the page it rendered for them (and drops it after a tile RIP answered false).
    virtual bool queryTilesFollow() { return false; }
};

class IfVexOrbCtrl7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexOrbCtrl7";

    // Phases reported through notifyRipProgress.
    static constexpr int PHASE_READ = 1;
    static constexpr int PHASE_PREVIEW = 2;
    // The rasterising phase (the one the caller may slow down).
    static constexpr int PHASE_RIP = 4;

    // Every operation returns VEX_SUCCESS, VEX_FAILED (after notifyError), VEX_CANCEL or
    // VEX_RETRY_ERROR.
    virtual int preRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                       IfVexSpool &spool) = 0;
    virtual int colorRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                         IfVexSpool &spool, IfVexRip &rip, IfVexPrint &print,
                         IfVexEdit &edit) = 0;
    // Application-separated: the application's own plates, printed as they come.
    virtual int appRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                       IfVexSpool &spool, IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit) = 0;
    // RIP-separated: the four plates, those the print document leaves out reported unprinted.
    virtual int ripRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                       IfVexSpool &spool, IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit) = 0;
    // Colour plus a white plate under every inked dot.
    virtual int whiteGenerateRip(IfVexCallback *cb, IfVexRipProgress *progress,
                                 const IfVexEnv &env, IfVexSpool &spool, IfVexRip &rip,
                                 IfVexPrint &print, IfVexEdit &edit) = 0;
    // One tile (column and row from 1) of the first page, into the tile document's names.
    virtual int tileRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                        IfVexSpool &spool, IfVexRip &tile, IfVexPrint &print, IfVexEdit &edit,
                        int column, int row) = 0;
    // RIP and print in one step: the pages the view lists (one tile for tileRipPrint) are
    // rasterised into the files the view names, reported to the view as a RIP document hears
    // them, and sent through the port as the print library sends a printed layout.
    virtual int colorRipPrint(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                              IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit,
                              IfVexLocationPages &pages, IfVexPrintPort &port) = 0;
    virtual int whiteGenerateRipPrint(IfVexCallback *cb, IfVexRipProgress *progress,
                                      const IfVexEnv &env, IfVexSpool &spool, IfVexPrint &print,
                                      IfVexEdit &edit, IfVexLocationPages &pages,
                                      IfVexPrintPort &port) = 0;
    virtual int tileRipPrint(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                             IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit,
                             IfVexLocationTiles &tiles, IfVexPrintPort &port, int column,
                             int row) = 0;
    // One CIE Lab colour (D50) to ink values 0..255; inGamut false when it had to be clipped.
    virtual int convLabToCmyk(IfVexCallback *cb, const IfVexEnv &env, IfVexPrint &print,
                              IfVexEdit &edit, double l, double a, double b, int &c, int &m,
                              int &y, int &k, bool &inGamut) = 0;
};

} // namespace kelp::vex
