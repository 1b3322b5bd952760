/*
 * Passes a spool to the preview inspection library with this object as callback, so the library's
 * folder, progress and error calls arrive in the base class. Without the library's interface,
 * inspectBmf fails and the two static calls do nothing.
 */
#include "foundation/native/BmfAccess.h"

#include "foundation/native/NativeLibrary.h"

namespace kelp::foundation {

namespace {
namespace bmfaccess {

kelp::vex::IfVexBmfAccs7 *vex()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexBmfAccs7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexBmfAccs7>();
}

class BmfAccessCaller final : public AbRipNativeParent {};

} // namespace bmfaccess
} // namespace

BmfAccess::BmfAccess(const QString &jobDir, const QString &jobWorkDir, Logger *logger)
{
    i_sSrcPath = QStringLiteral("");
    i_sJobDir = jobDir;
    i_sJobWorkDir = jobWorkDir;
    i_oLogger = logger;
}

BmfAccess::~BmfAccess() = default;

void BmfAccess::initialize()
{
    // A static call has no wrapper object, so this one stands in, with empty folders and no
    // logger; it is gone once initialize returns.
    bmfaccess::BmfAccessCaller caller;
    if (auto *library = bmfaccess::vex())
        library->initialize(&caller);
}

void BmfAccess::cleaning()
{
    if (auto *library = bmfaccess::vex())
        library->cleaning();
}

int BmfAccess::inspectBmf(const kelp::vex::IfVexEnv &env, kelp::vex::IfVexSpool &spool,
                          kelp::vex::IfVexBmfSink &bmfIo)
{
    auto *library = bmfaccess::vex();
    return library ? library->inspectBmf(this, env, spool, bmfIo) : NATIVE_FAILED;
}

} // namespace kelp::foundation
