/*
 * Forwards each print request to the print library and passes the object itself as callback, so
 * folder queries, progress, errors and the cancel answer go through the base class with this
 * request's data. The print methods differ mainly in the source they hand over and share one
 * library object for the process. None of them takes the wrapper's lock: a dialog raised by
 * notifyError is shown as that callback ends, while the print call is still running.
 */
#include "foundation/native/CommandPrint.h"

#include "foundation/native/IfOutPortProperty.h"
#include "foundation/native/NativeLibrary.h"

namespace kelp::foundation {

namespace {
namespace commandprintwrapper {

kelp::vex::IfVexCmdPrn7 *vex()
{
    // Built on first use, with C++ keeping two threads from building it together; later calls,
    // cleaning included, reuse it.
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexCmdPrn7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexCmdPrn7>();
}

} // namespace commandprintwrapper
} // namespace

CommandPrint::CommandPrint(const QString &jobDir, const QString &jobWorkDir, Logger *logger,
                           int targetPrinter)
{
    i_sJobDir = jobDir;
    i_sJobWorkDir = jobWorkDir;
    i_oLogger = logger;
    // notifyError hands this number to the message converter.
    i_iTargetPrinter = targetPrinter;
}

CommandPrint::~CommandPrint() = default;

void CommandPrint::initialize()
{
    // Without a logger, errors reported during initialize are written to the standard output. The
    // object ends with this method, so the library can call back only until then.
    CommandPrint caller(QString(), QString(), nullptr, 0);
    if (auto *library = commandprintwrapper::vex())
        library->initialize(&caller);
}

void CommandPrint::cleaning()
{
    if (auto *library = commandprintwrapper::vex())
        library->cleaning();
}

int CommandPrint::tilePrint(const Env &env, Print &print, Tiles &tiles, IfOutPortProperty &port,
                            int column, int row)
{
    auto *library = commandprintwrapper::vex();
    // Column and row are passed on as they are, so the caller must keep them within the tiles.
    return library ? library->tilePrint(this, env, print, tiles, port, column, row)
                   : NATIVE_FAILED;
}

int CommandPrint::tileAnywherePrint(const Env &env, Print &print, Tiles &tiles,
                                    IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->tileAnywherePrint(this, env, print, tiles, port) : NATIVE_FAILED;
}

int CommandPrint::ripPagesPrint(const Env &env, Print &print, Pages &pages,
                                IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->ripPagesPrint(this, env, print, pages, port) : NATIVE_FAILED;
}

int CommandPrint::panelPrint(const Env &env, Print &print, Panel &panel, IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->panelPrint(this, env, print, panel, port) : NATIVE_FAILED;
}

int CommandPrint::pageLayerPrint(const Env &env, Print &print, Pages &pages,
                                 IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->pageLayerPrint(this, env, print, pages, port) : NATIVE_FAILED;
}

int CommandPrint::vqxPrint(const Env &env, Vqx &vqx, IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    // Takes no Print, unlike the other operations: the library gets only the environment, the
    // source and the port.
    return library ? library->vqxPrint(this, env, vqx, port) : NATIVE_FAILED;
}

int CommandPrint::jobLayerPrint(const Env &env, Print &print, Jobs &jobs, IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->jobLayerPrint(this, env, print, jobs, port) : NATIVE_FAILED;
}

int CommandPrint::colorPagesPrint(const Env &env, Print &print, Pages &pages,
                                  IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->colorPagesPrint(this, env, print, pages, port) : NATIVE_FAILED;
}

int CommandPrint::appPagesPrint(const Env &env, Print &print, Pages &pages,
                                IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    return library ? library->appPagesPrint(this, env, print, pages, port) : NATIVE_FAILED;
}

int CommandPrint::anywherePrint(const Env &env, Print &print, Jobs &jobs, IfOutPortProperty &port)
{
    auto *library = commandprintwrapper::vex();
    // The missing-library answer is given without notifyError, so this object logs nothing and
    // shows no dialog for it.
    return library ? library->anywherePrint(this, env, print, jobs, port) : NATIVE_FAILED;
}

} // namespace kelp::foundation
