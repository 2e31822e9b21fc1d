// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An X server of our own (Xvfb) for the whole-window checks; DISPLAY points
// at it while the object lives, and it is stopped with the object.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

class XvfbDisplay
{
public:
    // False when no server could be started.
    bool Start(int firstDisplay = 90, const QString &screen = QStringLiteral("1024x768x24"))
    {
        // A display number is free when its lock file is.
        number_ = firstDisplay + int(QCoreApplication::applicationPid() % 50);
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number_)))
            ++number_;
        server_.start(QStringLiteral("Xvfb"),
                      {Name(), QStringLiteral("-screen"), QStringLiteral("0"), screen,
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(5000)) {
            std::fprintf(stderr, "Xvfb cannot be started\n");
            return false;
        }
        for (int k = 0; k < 250 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number_)); ++k)
            QThread::msleep(20);
        qputenv("DISPLAY", Name().toUtf8());
        return true;
    }
    ~XvfbDisplay()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished(1000);
    }

    // ":90" and so on.
    QString Name() const { return QStringLiteral(":%1").arg(number_); }

private:
    QProcess server_;
    int number_ = 0;
};

// main() of a test program whose tests need an X server: listing the tests
// needs none; otherwise Xvfb runs while the tests run on the xcb platform.
inline int RunTestsOnXvfb(int argc, char **argv, int firstDisplay, const QString &applicationName)
{
    for (int k = 1; k < argc; ++k)
        if (QByteArray(argv[k]).startsWith("--gtest_list_tests")) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    XvfbDisplay display;
    if (!display.Start(firstDisplay))
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(applicationName);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
