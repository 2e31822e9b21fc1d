// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's windows for the benchmarks of the table: offscreen unless a
// platform is set, a settings folder of their own, the start-up picture
// closed, then `prepare` (when given; false ends the run); then the
// benchmarks run with `program` set.
#include "platform/ZZSettingsFiles.h"
#include "table/TDlgInfo.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

inline int RunTableBenchmarks(int argc, char **argv, ZibZibProgram *&program,
                              const std::function<bool(ZibZibProgram &)> &prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib-bench"));
    ZibZibProgram table({QStringLiteral("zibzib")});
    table.Start();
    table.Windows().info->accept();
    QApplication::processEvents();
    if (prepare && !prepare(table))
        return 1;
    program = &table;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program = nullptr;
    return 0;
}
