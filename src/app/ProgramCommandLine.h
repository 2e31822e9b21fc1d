// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for, decided before any window exists:
// --help and --version answer without a display, anything unknown is refused.
struct ProgramCommandLine
{
    enum class Action { Run, Help, Version, Refuse };

    Action action = Action::Run;
    QString text;   // what to print: the help, the version, or why it was refused

    static ProgramCommandLine Parse(const QStringList &arguments);
    static QString HelpText();
};

// Whether a window system can be reached: Wayland, an X display whose local
// socket answers, or a platform chosen explicitly. A remote X display is
// taken on trust.
bool DisplayReachable(const QStringList &arguments);

// The German message for a start without a display.
QString NoDisplayText();
