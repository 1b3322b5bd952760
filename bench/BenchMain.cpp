// main() of the benchmark binaries whose code needs an application object: the environment
// document reads the registry and logs through the foundation, and the engine stand-ins start
// processes, all of which need one.
#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
