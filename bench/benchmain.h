#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>

// The main function of the engine benchmarks: pictures are decoded into pixmaps, which
// need a GUI application but no screen, and the engine's debug lines would drown the
// figures.
#define KELV_BENCHMARK_MAIN()                                                                                   \
    int main(int argc, char** argv)                                                                             \
    {                                                                                                           \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                     \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                            \
        QGuiApplication app(argc, argv);                                                                        \
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});                   \
        benchmark::Initialize(&argc, argv);                                                                     \
        benchmark::RunSpecifiedBenchmarks();                                                                    \
        return 0;                                                                                               \
    }
