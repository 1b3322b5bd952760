// Wrapper of the print library "VexCmdPrn7": sends the raster data of a ripped job, layout or
// tile, or a ready printer-command file, to the printer through its output port. One object per
// print request, made by the job builder with the job or layout folder, its work folder, the
// request's logger and target; library calls and callbacks run on the print channel's worker
// thread, indicateCancel may come from any thread.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include "vex/VexCmdPrn7.h"

namespace kelp::foundation {

class IfOutPortProperty;

class CommandPrint : public AbRipNativeParent {
public:
    using Env = kelp::vex::IfVexEnv;
    using Print = kelp::vex::IfVexPrint;
    using Pages = kelp::vex::IfVexLocationPages;
    using Panel = kelp::vex::IfVexLocationPanel;
    using Jobs = kelp::vex::IfVexLocationJobs;
    using Tiles = kelp::vex::IfVexLocationTiles;
    using Vqx = kelp::vex::IfVexVqx;

    // The source path stays empty: the data comes from the view's raster files.
    CommandPrint(const QString &jobDir, const QString &jobWorkDir, Logger *logger,
                 int targetPrinter);
    ~CommandPrint() override;

    static void initialize();
    static void cleaning();

    // Print operations; each answers NATIVE_SUCCESS, NATIVE_FAILED, NATIVE_CANCEL or
    // NATIVE_RETRY_ERROR (a missing library: NATIVE_FAILED). column and row name one tile, from 1.
    int tilePrint(const Env &env, Print &print, Tiles &tiles, IfOutPortProperty &port,
                  int column, int row);
    int tileAnywherePrint(const Env &env, Print &print, Tiles &tiles, IfOutPortProperty &port);
    int ripPagesPrint(const Env &env, Print &print, Pages &pages, IfOutPortProperty &port);
    int panelPrint(const Env &env, Print &print, Panel &panel, IfOutPortProperty &port);
    int pageLayerPrint(const Env &env, Print &print, Pages &pages, IfOutPortProperty &port);
    int vqxPrint(const Env &env, Vqx &vqx, IfOutPortProperty &port);
    int jobLayerPrint(const Env &env, Print &print, Jobs &jobs, IfOutPortProperty &port);
    int colorPagesPrint(const Env &env, Print &print, Pages &pages, IfOutPortProperty &port);
    int appPagesPrint(const Env &env, Print &print, Pages &pages, IfOutPortProperty &port);
    int anywherePrint(const Env &env, Print &print, Jobs &jobs, IfOutPortProperty &port);
};

} // namespace kelp::foundation
