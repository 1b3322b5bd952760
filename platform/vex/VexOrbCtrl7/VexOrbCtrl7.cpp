// Stand-in of the RIP engine library. It does real work: Ghostscript (a separate process with
// an argument list, -dSAFER, a time limit and the caller's cancel query) renders PostScript,
// EPS and PDF; Qt's image readers read TIFF, BMP, JPEG and PNG. Every operation can be made to
// fail, cancel or answer the retry error through vex/VexFailSwitch.h.
#include "OrbEngine.h"
#include "OrbPageKeep.h"

#include "vex/VexFailSwitch.h"

namespace kelp::vex {
namespace {

// Adapts the interface IfVexOrbCtrl7 to the functions of the orb engine; the class holds no data
// of its own. Each operation but cleaning first asks _forced whether a result is to be forced, and
// goes on to the engine only when the answer is 0. The RIP methods meet in _rip, while the methods
// that also print call orbRipPrint with their own kind and either pages or tiles. The one state
// shared between calls is the OrbPageKeep singleton, which preRip empties for a job and cleaning
// empties as a whole.
class VexOrbCtrl7 final : public IfVexOrbCtrl7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        // There is nothing to set up, so the answer of _forced is the whole result: 0 unless a
        // result is forced.
        return _forced(cb, QStringLiteral("initialize"));
    }
    void cleaning() override { orb::OrbPageKeep::instance().clear(); }

    int preRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &, IfVexSpool &spool) override
    {
        // The check stands before the drop, so a forced result leaves the job's kept page as it
        // was. The callback is dereferenced below to get the job folder, so it must not be null
        // here.
        if (const int forced = _forced(cb, QStringLiteral("preRip")))
            return forced;
        // The job's input is read afresh: a page kept for its tiles goes.
        orb::OrbPageKeep::instance().drop(cb->queryJobDir());
        return orb::orbPreRip(cb, progress, spool);
    }
    int colorRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env, IfVexSpool &spool,
                 IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit) override
    {
        // Column and row are 0 for a whole page; tiles count from 1, so 0 cannot be mistaken for a
        // tile.
        return _rip(QStringLiteral("colorRip"), orb::OrbRipKind::Color, cb, env, progress, spool, rip,
                    print, edit, 0, 0);
    }
    int appRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env, IfVexSpool &spool,
               IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit) override
    {
        return _rip(QStringLiteral("appRip"), orb::OrbRipKind::App, cb, env, progress, spool, rip,
                    print, edit, 0, 0);
    }
    int ripRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env, IfVexSpool &spool,
               IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit) override
    {
        return _rip(QStringLiteral("ripRip"), orb::OrbRipKind::RipSep, cb, env, progress, spool, rip,
                    print, edit, 0, 0);
    }
    int whiteGenerateRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                         IfVexSpool &spool, IfVexRip &rip, IfVexPrint &print,
                         IfVexEdit &edit) override
    {
        return _rip(QStringLiteral("whiteGenerateRip"), orb::OrbRipKind::WhiteGenerate, cb, env,
                    progress, spool, rip, print, edit, 0, 0);
    }
    int tileRip(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env, IfVexSpool &spool,
                IfVexRip &tile, IfVexPrint &print, IfVexEdit &edit, int column, int row) override
    {
        // Column and row count from 1 and go through to the engine unchecked. The target passed as
        // rip is the tile's own.
        return _rip(QStringLiteral("tileRip"), orb::OrbRipKind::Tile, cb, env, progress, spool, tile,
                    print, edit, column, row);
    }
    int colorRipPrint(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                      IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit,
                      IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        if (const int forced = _forced(cb, QStringLiteral("colorRipPrint")))
            return forced;
        // A page kind passes its pages and a null for the tiles; tileRipPrint does the reverse.
        // Both share the one engine function, so the pointer that is set has to fit the kind.
        return orb::orbRipPrint(orb::OrbRipKind::Color, cb, progress, env, spool, print, edit, &pages,
                                nullptr, port, 0, 0);
    }
    int whiteGenerateRipPrint(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                              IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit,
                              IfVexLocationPages &pages, IfVexPrintPort &port) override
    {
        if (const int forced = _forced(cb, QStringLiteral("whiteGenerateRipPrint")))
            return forced;
        return orb::orbRipPrint(orb::OrbRipKind::WhiteGenerate, cb, progress, env, spool, print, edit,
                                &pages, nullptr, port, 0, 0);
    }
    int tileRipPrint(IfVexCallback *cb, IfVexRipProgress *progress, const IfVexEnv &env,
                     IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit,
                     IfVexLocationTiles &tiles, IfVexPrintPort &port, int column, int row) override
    {
        if (const int forced = _forced(cb, QStringLiteral("tileRipPrint")))
            return forced;
        return orb::orbRipPrint(orb::OrbRipKind::Tile, cb, progress, env, spool, print, edit, nullptr,
                                &tiles, port, column, row);
    }
    int convLabToCmyk(IfVexCallback *cb, const IfVexEnv &, IfVexPrint &, IfVexEdit &, double l,
                      double a, double b, int &c, int &m, int &y, int &k, bool &inGamut) override
    {
        // A forced result returns before the four inks and inGamut are written, so the caller must
        // not read them then.
        if (const int forced = _forced(cb, QStringLiteral("convLabToCmyk")))
            return forced;
        // Only the Lab values matter: the environment, print and edit arguments are unnamed and
        // have no effect on the answer.
        return orb::orbConvLabToCmyk(l, a, b, c, m, y, k, inGamut);
    }

private:
    static int _forced(IfVexCallback *cb, const QString &operation)
    {
        // The operation string is what the failure switch is asked about, so it has to stay equal
        // to the method's public name. A result other than 0 is what the callers return at once.
        return vexForcedResultReported(cb, orb::ORB_LIBRARY, operation, orb::ORB_ERR_FORCED,
                                       QStringLiteral("platform/vex/VexOrbCtrl7/VexOrbCtrl7.cpp"));
    }
    // Common path of the five methods that RIP without printing. They differ in the operation
    // name, the kind and the tile position; the flags and the profile folder are settled here for
    // all five.
    static int _rip(const QString &operation, orb::OrbRipKind kind, IfVexCallback *cb,
                    const IfVexEnv &env, IfVexRipProgress *progress, IfVexSpool &spool, IfVexRip &rip,
                     IfVexPrint &print, IfVexEdit &edit, int column, int row)
    {
        if (const int forced = _forced(cb, operation))
            return forced;
        // A RIP keeps every contone file; counting the ink is the environment's choice.
        return orb::orbRip(kind, cb, progress, spool, rip, print, edit, column, row, true,
                           env.queryCalculateInkConsumption(), false, env.queryProfileFolder());
    }
};

} // namespace
} // namespace kelp::vex

// The class sits in an unnamed namespace and cannot be named from another source file, so the
// export has to stand in this one.
KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexOrbCtrl7)
