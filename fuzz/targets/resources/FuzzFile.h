// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FuzzFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The input as a file in a folder of its own (in memory where the machine offers it), for
// readers that take a path.
class FuzzFile
{
public:
    explicit FuzzFile(const char *name)
        : dir_(FuzzFolderTemplate()),
          path_(dir_.filePath(QLatin1String(name)))
    {
    }
    const QString &Write(const uint8_t *data, size_t size)
    {
        QFile file(path_);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char *>(data), qint64(size));
        return path_;
    }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Pictures and fonts need a Gui application; no display is needed.
inline void StartGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}
