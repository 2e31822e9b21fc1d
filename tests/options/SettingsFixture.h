// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/TZZRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Both settings roots in a temporary folder of their own.
struct TemporarySettingsDir {
    // The variable must be set before a registry looks for its files. As a base class of
    // SettingsTest this is constructed before the member store and destroyed after it, so store
    // exists only while the variable points to the folder.
    TemporarySettingsDir() { qputenv(ZZSettingsFiles::kDirVariable, dir.path().toUtf8()); }
    ~TemporarySettingsDir() { qunsetenv(ZZSettingsFiles::kDirVariable); }
    QTemporaryDir dir;
};

class SettingsTest : public ::testing::Test, protected TemporarySettingsDir
{
protected:
    QString UserFile() const { return dir.filePath(QStringLiteral("user.reg")); }
    QString MachineFile() const { return dir.filePath(QStringLiteral("machine.reg")); }

    // A file that is missing or cannot be opened gives the same empty text as an empty file.
    static QString Text(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Replaces the whole contents; the file is closed when f goes out of scope.
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A hive file whose values sit in one key below the product key.
    static void WriteSection(const QString &path, const char *section, const QByteArray &values)
    {
        QByteArray key = "\\Software\\Hevrin\\ZibZib";
        // An empty section name puts the values directly into the product key.
        if (*section)
            key += QByteArray("\\") + section;
        Write(path, "Windows Registry Editor Version 5.00\n\n[" + key + "]\n" + values);
    }

    TZZRegistry store;
};
