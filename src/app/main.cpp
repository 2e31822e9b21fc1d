// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramCommandLine.h"
#include "platform/ZZQuitRequest.h"
#include "table/ZibZibProgram.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The command line is read before Qt opens a display, so that --help,
    // --version and a refusal work anywhere.
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    const ProgramCommandLine line = ProgramCommandLine::Parse(arguments);
    switch (line.action) {
    case ProgramCommandLine::Action::Help:
    case ProgramCommandLine::Action::Version:
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramCommandLine::Action::Refuse:
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return 2;
    case ProgramCommandLine::Action::Run:
        break;
    }
    if (!DisplayReachable(arguments)) {
        std::fputs(NoDisplayText().toLocal8Bit().constData(), stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // A signal ends every event loop, the nested ones of modal windows too; the windows and modules
    // are then taken down as after a normal close (settings are saved when confirmed, never here).
    ZZQuitRequest::CatchSignals(&app, [](int) { QCoreApplication::exit(); });
    QCoreApplication::setApplicationName(QStringLiteral("zibzib"));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.hevrin.ZibZib"));
    int status = 0;
    {
        ZibZibProgram program(QCoreApplication::arguments());
        program.Start();
        // A signal that came during start-up: the loop would not hear it any more.
        if (!ZZQuitRequest::Requested())
            status = app.exec();
    }
    // The shell's convention for a program ended by a signal.
    return ZZQuitRequest::Requested() ? 128 + ZZQuitRequest::Signal() : status;
}
