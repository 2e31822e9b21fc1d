// SPDX-License-Identifier: GPL-3.0-or-later
// Sockets need an application object and its event loop; settings go to a temporary folder.
#include "platform/ZZSettingsFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
