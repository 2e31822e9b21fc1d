// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fixed moment of a match, for pictures of the table that can be compared:
// a local match of four seats from a fixed seed, held at the person's first
// turn with every face rendered.
#include "cards/CardDrawing.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "platform/ZZRandom.h"
#include "table/TDlgInfo.h"
#include "table/TFormMain.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>

inline bool PlayToFirstLocalTurn(ZibZibProgram &program, uint32_t seed = 4711, int seconds = 60)
{
    TFormMain &main = program.Main();
    TZZEngine &engine = main.Engine();
    program.Windows().info->accept();
    program.Allgemein().ComputerDelay = 0;
    engine.GameMode = TZZEngine::Alone;
    engine.Players = 4;
    engine.PrepareMatch();
    ZZRandom::Instance().SetSeed(seed);
    engine.StartMatch();
    QElapsedTimer clock;
    clock.start();
    while (!(engine.Phase == 2 && engine.CurrentSeat == 1 && engine.MoveKind == 0)) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->accept();
        QTest::qWait(2);
    }
    main.StopComputerTimer();
    // The faces follow the first frame one per pass of the event loop.
    for (int k = 0; k < 200 && program.Drawing().ReloadPending(); ++k)
        QTest::qWait(10);
    QTest::qWait(200);
    return !program.Drawing().ReloadPending();
}
