/*
 * Finds a native library by name, maps it with QLibrary and asks its factory function for one
 * interface object, which is kept for later calls. Wrappers reach this through getInterface, which
 * calls load and casts the answer to their own type. The first load settles the outcome for the
 * object, success or failure, and the lock guards that shared result. A failure goes to the
 * console for two tolerated libraries; for the others it is logged, shown and ends the program.
 */
#include "foundation/native/NativeLibrary.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"

#include "vex/VexNative.h"
#include "vex/VexBmfAccs7.h"
#include "vex/VexCmdPrn7.h"
#include "vex/VexDvrCtrl7.h"
#include "vex/VexIni7.h"
#include "vex/VexMsg7.h"
#include "vex/VexOrbCtrl7.h"
#include "vex/VexPdbAccs7.h"
#include "vex/VexPortMgr7.h"
#include "vex/VexPrnCmd7.h"
#include "vex/VexPrnStat7.h"
#include "vex/VexPsAnlz7.h"
#include "vex/VexScmAccs7.h"
#include "vex/VexScnCtrl7.h"
#include "vex/VexScuCtrl7.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLibrary>

#include <cstdio>
#include <stdexcept>

namespace kelp::foundation {

NativeLibrary::NativeLibrary(const QString &name) : i_sName(name)
{
}

// The library stays mapped: its interface object is a static inside it that wrappers and
// callbacks may still reach while the process ends.
NativeLibrary::~NativeLibrary() = default;

kelp::vex::IfVexLibrary *NativeLibrary::load()
{
    QString failure;
    {
        std::scoped_lock guard(i_oLock);
        // A second thread waits at the lock until the first attempt is over, then gets its result.
        // After a failure that is nullptr, even while the first thread is still reporting.
        if (i_bTried)
            return i_pInterface;
        // Set before the attempt, so a failed load is not repeated and its report comes only once.
        i_bTried = true;
        auto library = std::make_unique<QLibrary>(QDir(queryNativeDir()).filePath(i_sName));
        if (!library->load()) {
            failure = library->errorString();
        } else {
            // The factory hands back a bare void pointer, so the library must return exactly an
            // IfVexLibrary pointer. With a pointer to another base, the cast below and the later
            // dynamic_cast would work on a wrong address.
            auto factory = reinterpret_cast<kelp::vex::VexFactory>(
                library->resolve(kelp::vex::VEX_FACTORY_SYMBOL));
            void *made = factory ? factory(kelp::vex::VEX_INTERFACE_VERSION) : nullptr;
            if (!factory)
                failure = library->errorString();
            else if (!made)
                failure = QStringLiteral("Library %1 refuses interface version %2")
                              .arg(i_sName)
                              .arg(kelp::vex::VEX_INTERFACE_VERSION);
            else
                i_pInterface = static_cast<kelp::vex::IfVexLibrary *>(made);
        }
        i_oLibrary = std::move(library);
    }
    // Reported without the lock: the error dialog waits for the operator.
    if (!failure.isNull())
        _reportLoadFailure(failure);
    std::scoped_lock guard(i_oLock);
    return i_pInterface;
}

bool NativeLibrary::isLoaded() const
{
    std::scoped_lock guard(i_oLock);
    return i_pInterface != nullptr;
}

QString NativeLibrary::queryNativeDir()
{
    // A variable that is set but empty counts as unset.
    const QString configured = qEnvironmentVariable("KELP_NATIVE_DIR");
    return configured.isEmpty() ? QCoreApplication::applicationDirPath() : configured;
}

void NativeLibrary::preloadStartLibraries()
{
    namespace vex = kelp::vex;
    const QDir folder(queryNativeDir());
    for (const char *name :
         {vex::IfVexScuCtrl7::LIBRARY_NAME, vex::IfVexMsg7::LIBRARY_NAME,
          vex::IfVexPrnStat7::LIBRARY_NAME, vex::IfVexPrnCmd7::LIBRARY_NAME,
          vex::IfVexDvrCtrl7::LIBRARY_NAME, vex::IfVexScmAccs7::LIBRARY_NAME,
          vex::IfVexPdbAccs7::LIBRARY_NAME, vex::IfVexPsAnlz7::LIBRARY_NAME,
          vex::IfVexBmfAccs7::LIBRARY_NAME, vex::IfVexOrbCtrl7::LIBRARY_NAME,
          vex::IfVexCmdPrn7::LIBRARY_NAME, vex::IfVexIni7::LIBRARY_NAME,
          vex::IfVexPortMgr7::LIBRARY_NAME, vex::IfVexScnCtrl7::LIBRARY_NAME}) {
        // A library stays mapped once loaded; the wrapper's own load then finds it mapped.
        QLibrary library(folder.filePath(QString::fromLatin1(name)));
        (void)library.load();
    }
}

bool NativeLibrary::isContinuedWithoutLibrary(const QString &name)
{
    return name == QLatin1String("VexReg7") || name == QLatin1String("VexMsg7");
}

void NativeLibrary::resetForTest()
{
    // The old QLibrary object stays in i_oLibrary until the next load replaces it.
    std::scoped_lock guard(i_oLock);
    i_bTried = false;
    i_pInterface = nullptr;
}

void NativeLibrary::_reportLoadFailure(const QString &reason) const
{
    if (isContinuedWithoutLibrary(i_sName)) {
        std::fputs(("No library [" + i_sName + "].\n").toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return;
    }
    // Logged before the dialog, so the technical reason is on record before the program ends; the
    // operator's message carries only the library name.
    AppLogger::getLogger()->log(LogLevel::SEVERE, reason,
                                std::make_exception_ptr(std::runtime_error(reason.toStdString())));
    MsgIssue::error(MsgLocalizer::getFormatString(QStringLiteral("EJ1_DLL000_LOAD"), {i_sName}));
    IfEpilogue::getInstance().abort();
}

} // namespace kelp::foundation
