// The common start of a benchmark's temporary installation: the registry stand-in's file in the
// installation folder, "InstallDir" naming the folder, and the stand-ins found in the build tree
// unless KELP_NATIVE_DIR says otherwise.
#pragma once

#include "foundation/RegistryAccess.h"
#include "foundation/RegistryLiteral.h"

#include <QtCore/QString>

namespace kelp::bench {

inline void registerInstallation(const QString &installDir)
{
    qputenv("KELP_REGISTRY", (installDir + QStringLiteral("/registry.json")).toUtf8());
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    foundation::RegistryAccess registry;
    registry.setSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                        QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT),
                        QStringLiteral("InstallDir"), installDir);
}

} // namespace kelp::bench
