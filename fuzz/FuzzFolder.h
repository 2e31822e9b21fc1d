// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

// Template of a temporary folder for the fuzz targets' files: in memory where the machine
// offers it, since every save would otherwise wait for the disk.
inline QString FuzzFolderTemplate()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zz-fuzz-XXXXXX") : QString();
}
