// The common start of a benchmark's temporary installation, in the state the program runs in:
// the program's own start-up wiring (installed once per binary, the same call main() makes, so
// the memory monitor, every real class behind its seam and the editor's layout previews are
// there), the registry stand-in's
// file in the installation folder, "InstallDir" naming the folder, the installation's
// localisation tables and profile database, and the stand-ins found in the build tree unless
// KELP_NATIVE_DIR says otherwise. A benchmark's printer is the demo installation's model.
#pragma once

#include "program/ProgramWiring.h"

#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <mutex>

namespace kelp::bench {

// What every benchmark that runs on such an installation shows as its label (or the start of
// it, when it says more).
inline constexpr const char *WIRED_LABEL = "program wiring, demo-like installation";

// The one place a benchmark reaches the program's start-up wiring.
inline void wireStartup()
{
    static std::once_flag c_oWired;
    std::call_once(c_oWired, [] { program::ProgramWiring::install(); });
}

inline void registerInstallation(const QString &installDir)
{
    wireStartup();
    qputenv("KELP_REGISTRY", (installDir + QStringLiteral("/registry.json")).toUtf8());
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    foundation::RegistryAccess registry;
    registry.setSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                        QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT),
                        QStringLiteral("InstallDir"), installDir);
    // As a demo installation has them: the messages and titles the program shows, and the
    // profile database the printers' models are looked up in.
    qputenv("KELP_INSTALL_DIR", QFile::encodeName(installDir));
    const QString source = QString::fromUtf8(KELP_BENCH_SOURCE_DIR) + QStringLiteral("/install/");
    for (const QString &folder : {QStringLiteral("Localize"), QStringLiteral("Profile")}) {
        const QDir from(source + folder);
        QDir().mkpath(installDir + QLatin1Char('/') + folder);
        for (const QString &name : from.entryList(QDir::Files)) {
            const QString to = installDir + QLatin1Char('/') + folder + QLatin1Char('/') + name;
            QFile::copy(from.filePath(name), to);
            QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
        }
    }
}

} // namespace kelp::bench
