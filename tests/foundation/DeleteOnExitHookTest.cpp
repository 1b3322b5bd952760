// Paths marked for deletion at the end of the process go however the process ends: a normal
// exit, the exit and abort sequences (which end with quick_exit), and a process killed before its
// end at the next start.
#include "foundation/files/DeleteOnExitHook.h"
#include "foundation/logging/IfEpilogue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace kelp::foundation {
namespace {

TEST(DeleteOnExitHookTest, AMarkedFolderGoesHoweverTheProcessEnds)
{
    struct Case {
        const char *name;
        std::function<void()> end;
        std::function<bool(int)> ended;
        // Killed: the marks wait for the next start.
        bool bNextStart;
    };
    const Case cases[] = {
        {"exit", [] { std::exit(0); }, ::testing::ExitedWithCode(0), false},
        {"orderly exit sequence", [] { IfEpilogue::getInstance().exit(true); },
         ::testing::ExitedWithCode(0), false},
        {"abort sequence", [] { IfEpilogue::getInstance().abort(); },
         ::testing::ExitedWithCode(1), false},
        {"killed", [] { std::raise(SIGKILL); }, ::testing::KilledBySignal(SIGKILL), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Org/Cl/20260101_000000_000"));
        const QString file = folder + QStringLiteral("/held.bin");
        const QString marks = dir.filePath(QStringLiteral("DeleteOnExit.json"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile held(file);
        ASSERT_TRUE(held.open(QIODevice::WriteOnly));
        held.write("held");
        held.close();

        EXPECT_EXIT(
            {
                DeleteOnExitHook::keepIn(marks);
                DeleteOnExitHook::add(file);
                DeleteOnExitHook::add(folder);
                c.end();
            },
            c.ended, "");

        if (c.bNextStart) {
            EXPECT_TRUE(QFileInfo::exists(folder)) << "a killed process deletes nothing";
            DeleteOnExitHook::keepIn(marks);
            EXPECT_TRUE(DeleteOnExitHook::getPaths().isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(folder));
        // The folder around the marked one was not marked.
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Org/Cl"))));
        EXPECT_FALSE(QFileInfo::exists(marks)) << "nothing is left to delete";
        DeleteOnExitHook::keepIn(QString());
    }
}

TEST(DeleteOnExitHookTest, WhatStillCannotBeDeletedStaysNamedForTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Folder"));
    const QString marks = dir.filePath(QStringLiteral("DeleteOnExit.json"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Unmarked")));
    DeleteOnExitHook::keepIn(marks);
    DeleteOnExitHook::add(folder);
    // Something nobody marked keeps the folder.
    DeleteOnExitHook::runHook();
    EXPECT_TRUE(QFileInfo::exists(folder));
    ASSERT_TRUE(QFileInfo::exists(marks));
    // The next start tries again, and once the folder is empty it goes.
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("Unmarked")));
    DeleteOnExitHook::keepIn(marks);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(marks));
    // A damaged file deletes nothing and is replaced.
    QFile damaged(marks);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("[\"" + QFile::encodeName(dir.path()) + "\"");
    damaged.close();
    DeleteOnExitHook::keepIn(marks);
    EXPECT_TRUE(QFileInfo::exists(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(marks));
    DeleteOnExitHook::keepIn(QString());
}

} // namespace
} // namespace kelp::foundation
