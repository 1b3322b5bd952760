// The demo installation the whole-program tests start on, made as `make run` makes it: the
// installation's files as `cmake --install` lays them out, then the demo set-up program on them.
// Also the screenshots those tests save for whoever runs them with KELP_SCREENSHOT_DIR set.
#pragma once

#include "TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kelp::startuptest {

inline bool copyInstallTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

inline void makeDemoInstallation(const QString &demo)
{
    ASSERT_TRUE(copyInstallTree(test::sourcePath(QStringLiteral("install")), demo));
    ASSERT_TRUE(copyInstallTree(test::sourcePath(QStringLiteral("install/Sound")),
                                demo + QStringLiteral("/Windows/Media")));
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As from a remote shell: no display and no platform named; the set-up needs neither.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    setup.setProcessEnvironment(env);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QCoreApplication::applicationDirPath()
                    + QStringLiteral("/../../apps/demo/kelp_demo_setup"),
                {demo});
    // A busy machine may take minutes; only a set-up that stands still fails.
    ASSERT_TRUE(test::waitMoving([&](int ms) { return setup.waitForFinished(ms) || setup.state() == QProcess::NotRunning; }));
    const QString said = QString::fromLocal8Bit(setup.readAll());
    ASSERT_EQ(setup.exitStatus(), QProcess::NormalExit) << test::str(said);
    ASSERT_EQ(setup.exitCode(), 0) << test::str(said);
}

// Saves a picture of the window as <name>.png when KELP_SCREENSHOT_DIR is set.
inline void snapWindow(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace kelp::startuptest
