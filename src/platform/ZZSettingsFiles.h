// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the two roots of the settings live: the user's own settings and the
// part shared by all users of the machine (best list, known servers).
struct ZZSettingsFiles {
    QString user;
    QString machine;
    // The machine root is only read, never written, whatever the file's
    // rights say (they do not bind the superuser).
    bool machineReadOnly = false;

    // Moves both roots into one folder; the tests point it at a temporary one.
    static constexpr const char *kDirVariable = "ZIBZIB_SETTINGS_DIR";

    // With the variable set: "user.reg" and "machine.reg" in that folder.
    // Otherwise the user root is "$XDG_CONFIG_HOME/zibzib/user.reg" (default
    // ~/.config) and the machine root "machine.reg" in the machine-wide folder
    // when that exists and may be written, else beside the user root.
    static ZZSettingsFiles FromEnvironment();
    // The machine-wide folder this build was configured with.
    static QString MachineFolder();
    // The machine root for a machine-wide folder and the user root's folder.
    static QString MachineFile(const QString &machineFolder, const QString &userFolder);
};
