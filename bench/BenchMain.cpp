// main() of the benchmark binaries whose code needs an application object: the environment
// document reads the registry and logs through the foundation, and the engine stand-ins start
// processes, all of which need one.
#include "BenchRun.h"

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
