// ICC profiles for the tests that RIP with colour matching on: the free profiles of this machine
// (colord-data, Ghostscript's own, installed by scripts/install-deps.sh) and device profiles made
// by the demo's profile package.
#pragma once

#include "DemoIccProfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <array>
#include <vector>

namespace kelp::jobstore::icctest {

inline QString systemProfile(const QString &fileName)
{
    QStringList folders{QStringLiteral("/usr/share/color/icc/colord"),
                        QStringLiteral("/usr/share/color/icc/ghostscript")};
    const QDir gs(QStringLiteral("/usr/share/ghostscript"));
    for (const QString &version : gs.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.append(gs.filePath(version) + QStringLiteral("/iccprofiles"));
    for (const QString &folder : folders)
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName))
            return folder + QLatin1Char('/') + fileName;
    return QString();
}

// The free profile copied under the installation's name; false when it is not on this machine.
// profileDir: the environment document's profile folder, where the RIP looks.
inline bool installInputProfile(const QString &profileDir, const QString &name,
                                const QString &source)
{
    const QString from = systemProfile(source);
    const QString to = profileDir + QStringLiteral("/Input/") + name;
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return !from.isEmpty() && QFile::copy(from, to);
}

// The same curve on every ink: v to v x limitPercent / 100.
inline std::array<std::vector<int>, 4> limitedCurves(int limitPercent)
{
    std::vector<int> curve(256);
    for (int v = 0; v < 256; ++v)
        curve[size_t(v)] = (v * limitPercent + 50) / 100;
    return {curve, curve, curve, curve};
}

inline bool installDeviceProfile(const QString &profileDir, const QString &name,
                                 int limitPercent = 100)
{
    return demo::demoWriteDeviceProfile(name, limitedCurves(limitPercent),
                                        profileDir + QStringLiteral("/Device/") + name);
}

} // namespace kelp::jobstore::icctest
