// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests need a widget application; each test's settings live in a
// temporary folder.
#include "platform/ZZSettingsFiles.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    // A pasted background goes into the user's data folder: a temporary one.
    qputenv("XDG_DATA_HOME", settings.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
