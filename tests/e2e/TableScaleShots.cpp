// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the table at a fixed moment of a match (tests/e2e/TableScene.h),
// on an X server of its own of the given size, with a temporary settings folder.
// Usage: zz_table_scale_shots OUT.png [WIDTHxHEIGHT] [plain|maximised]
//   plain      every addition of the "Tisch" options off (the reference picture
//              of the plain table; an older build without those options is plain)
//   maximised  the window fills the screen
// QT_SCALE_FACTOR in the environment scales the whole program as usual.
#include "TableScene.h"
#include "XvfbDisplay.h"
#include "platform/ZZSettingsFiles.h"

#if __has_include("options/TableOptions.h")
#include "options/TableOptions.h"
#define ZZ_HAS_TABLE_OPTIONS 1
#endif

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTHxHEIGHT] [plain|maximised]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString screen = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1024x768");
    const QString mode = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    XvfbDisplay display;
    if (!display.Start(70, screen + QStringLiteral("x24")))
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    qputenv("XDG_DATA_HOME", settings.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib"));

    ZibZibProgram program({QStringLiteral("zibzib")});
#ifdef ZZ_HAS_TABLE_OPTIONS
    if (mode == QLatin1String("plain"))
        program.Tisch().AllOff();
#endif
    program.Start();
    if (!PlayToFirstLocalTurn(program)) {
        std::fprintf(stderr, "the match did not reach the person's turn\n");
        return 1;
    }
    TFormMain &main = program.Main();
    if (mode == QLatin1String("maximised")) {
        // No window manager runs here: the window takes the whole screen itself.
        main.setGeometry(main.screen()->availableGeometry());
        QTest::qWait(600);
        for (int k = 0; k < 200 && program.Drawing().ReloadPending(); ++k)
            QTest::qWait(10);
        QTest::qWait(200);
    }
    if (!main.grab().save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s %dx%d\n", qPrintable(out), main.width(), main.height());
    return 0;
}
