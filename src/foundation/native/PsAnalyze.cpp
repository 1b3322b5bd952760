/*
 * Hands one spool document to the PostScript analysis library. The constructor stores the source
 * path, job folders and logger in the base class fields, and analyzeFile passes the object itself
 * as the caller. Set-up and release are static and need no job.
 */
#include "foundation/native/PsAnalyze.h"

#include "foundation/native/NativeLibrary.h"

#include "vex/VexPsAnlz7.h"

namespace kelp::foundation {

namespace {
namespace psanalyze {

kelp::vex::IfVexPsAnlz7 *vex()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexPsAnlz7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexPsAnlz7>();
}

// The library's set-up and release get a caller without folders or logger.
class PsAnalyzeCaller final : public AbRipNativeParent {};

} // namespace psanalyze
} // namespace

PsAnalyze::PsAnalyze(const QString &sourcePath, const QString &jobDir, const QString &jobWorkDir,
                     Logger *logger)
{
    i_sSrcPath = sourcePath;
    i_sJobDir = jobDir;
    i_sJobWorkDir = jobWorkDir;
    i_oLogger = logger;
}

PsAnalyze::~PsAnalyze() = default;

void PsAnalyze::initialize()
{
    // The caller ends with this method, so its pointer is good only during the set-up call.
    psanalyze::PsAnalyzeCaller caller;
    if (auto *library = psanalyze::vex())
        library->initialize(&caller);
}

void PsAnalyze::cleaning()
{
    if (auto *library = psanalyze::vex())
        library->cleaning();
}

int PsAnalyze::analyzeFile(const kelp::vex::IfVexEnv &env, kelp::vex::IfVexSpool &spool)
{
    auto *library = psanalyze::vex();
    // Without the library the spool document stays untouched.
    return library ? library->analyzeFile(this, env, spool) : NATIVE_FAILED;
}

} // namespace kelp::foundation
