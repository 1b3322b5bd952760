// The body of every benchmark binary's main() that runs on a core application: the stand-in
// libraries are loaded from the build's Bin folder unless KELP_NATIVE_DIR says otherwise, and an
// optional preparation (a data set made once, outside every measurement) runs before the
// benchmarks. The caller owns the application object; the background threads are joined before
// this returns.
#pragma once

#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtGlobal>

#include <benchmark/benchmark.h>

namespace kelp::bench {

// A benchmark's data set must be written whole: one that could not be saved ends the run.
inline void mustSave(bool saved)
{
    if (!saved)
        qFatal("A document of the benchmark's data set could not be written.");
}

// One pair of a side-by-side bench: first then second when firstTurn is set, else the other way
// round, and firstTurn turned over for the next pair, so a change of load hits both sides alike.
template <typename First, typename Second>
void runInTurns(bool &firstTurn, First &&first, Second &&second)
{
    if (firstTurn) {
        first();
        second();
    } else {
        second();
        first();
    }
    firstTurn = !firstTurn;
}

inline int runBenchmarks(int argc, char **argv, void (*prepare)() = nullptr)
{
    const QString bin = QString::fromUtf8(KELP_NATIVE_BUILD_DIR);
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR") && QFileInfo(bin).isDir())
        qputenv("KELP_NATIVE_DIR", QFile::encodeName(QDir::cleanPath(bin)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // As main() does: every owned background thread (a hot folder's watch, for one) is stopped
    // and joined before the function-local installations and the application object go, so none
    // reports into an object already destroyed.
    struct JoinThreads {
        ~JoinThreads() { foundation::ThreadOwner::getInstance().stopAll(); }
    } joinThreads;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelp::bench
