// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZSettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#ifndef ZZ_MACHINE_SETTINGS_DIR
// Picks the paths of the two settings files without creating or opening either. A non-empty
// override variable puts both in one folder and skips the other rules. Otherwise the user's file
// goes under the XDG configuration folder, and the machine's file falls back to that same folder
// when the shared one cannot be written. Both ways leave machineReadOnly at its default, false.
#define ZZ_MACHINE_SETTINGS_DIR "/var/lib/zibzib"
#endif

namespace
{

const char kUserName[] = "user.reg";
const char kMachineName[] = "machine.reg";

// An XDG variable counts only when it holds an absolute path.
QString XdgFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

} // namespace

QString ZZSettingsFiles::MachineFolder()
{
    return QStringLiteral(ZZ_MACHINE_SETTINGS_DIR);
}

QString ZZSettingsFiles::MachineFile(const QString &machineFolder, const QString &userFolder)
{
    const QFileInfo folder(machineFolder);
    const QFileInfo file(QDir(machineFolder).filePath(QLatin1String(kMachineName)));
    // A missing file passes as long as its folder is writable, since a save can create it there;
    // an existing one must itself be a writable file.
    const bool shared = !machineFolder.isEmpty() && folder.isDir() && folder.isWritable() &&
                        (!file.exists() || (file.isFile() && file.isWritable()));
    return shared ? file.filePath() : QDir(userFolder).filePath(QLatin1String(kMachineName));
}

ZZSettingsFiles ZZSettingsFiles::FromEnvironment()
{
    const QString moved = qEnvironmentVariable(kDirVariable);
    if (!moved.isEmpty()) {
        const QDir dir(moved);
        return {dir.filePath(QLatin1String(kUserName)), dir.filePath(QLatin1String(kMachineName))};
    }
    const QString config = XdgFolder("XDG_CONFIG_HOME", QDir::homePath() + QLatin1String("/.config"));
    const QString userFolder = QDir(config).filePath(QStringLiteral("zibzib"));
    return {QDir(userFolder).filePath(QLatin1String(kUserName)), MachineFile(MachineFolder(), userFolder)};
}
