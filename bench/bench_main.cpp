#include <QApplication>

#include <benchmark/benchmark.h>

// Our own main so that benchmarks needing Qt (fonts, images, the editor's windows) have the
// application first.
int main(int argc, char** argv)
{
    // Benchmarks need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
