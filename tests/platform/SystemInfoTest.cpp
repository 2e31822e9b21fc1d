// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZSettingsFiles.h"
#include "platform/ZZSystemInfo.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks how the computer and its owner are described and where the settings files are placed.
// Descriptions are tested twice: with a resolver passed in, so that names and addresses are fixed,
// and on the real machine, where only rules that hold anywhere can be checked. The settings tests
// steer the paths through environment variables and temporary folders.
TEST(SystemInfo, OwnerNameIsThePasswdCommentBeforeItsFirstComma)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Anna Beispiel,Raum 4,,", "Anna Beispiel"}, {"Anna", "Anna"}, {",Raum 4", ""}, {"", ""}};
    for (const auto &[gecos, name] : cases)
        EXPECT_EQ(ZZSystemInfo::FullNameFromGecos(QString::fromUtf8(gecos)), QString::fromUtf8(name)) << gecos;
}

TEST(SystemInfo, DescriptionShowsTheHostNameAndAtMostTwoAddresses)
{
    using ZZSystemInfo::ComputerDescription;
    using ZZSystemInfo::HostEntry;
    const QStringList addresses{QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.2"),
                                QStringLiteral("192.168.1.7"), QStringLiteral("172.16.0.1")};
    struct Case {
        const char *name;
        std::optional<HostEntry> entry;
        const char *shown;
    };
    // A hosts file that lists the machine on the localhost line makes
    // "localhost" the canonical name; the machine's own name is shown all the same.
    const Case cases[] = {
        {"fresh", HostEntry{QStringLiteral("localhost"), addresses}, "fresh\n10.0.0.2\n192.168.1.7"},
        {"tisch", HostEntry{QStringLiteral("tisch.lan"), {QStringLiteral("10.0.0.2")}}, "tisch\n10.0.0.2"},
        {"tisch", HostEntry{QStringLiteral("tisch"), {QStringLiteral("127.0.1.1")}}, "tisch"},
        {"tisch", std::nullopt, "tisch"},
        {"", HostEntry{QStringLiteral("localhost"), addresses}, "unbekannt"},
    };
    for (const Case &c : cases) {
        QString asked;
        // Stands in for the name lookup and notes which name was asked for, so the test needs no
        // network and sees that the machine's own name was used.
        const QString shown = ComputerDescription(QLatin1String(c.name), [&](const QString &name) {
            asked = name;
            return c.entry;
        });
        EXPECT_EQ(shown, QLatin1String(c.shown)) << c.name;
        // Without a name the result is unbekannt alone, though the entry has addresses; whether a
        // lookup took place is left open.
        if (*c.name) {
            EXPECT_EQ(asked, QLatin1String(c.name));
        }
    }
}

TEST(SystemInfo, ThisMachineIsDescribedByItsHostNameAndOwnAddresses)
{
    const QString host = QSysInfo::machineHostName();
    const QStringList lines = ZZSystemInfo::ComputerDescription().split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), host.isEmpty() ? QStringLiteral("unbekannt") : host);
    // The name and at most two addresses.
    EXPECT_LE(lines.size(), 3);
    for (const QString &line : lines.mid(1)) {
        // Text that is no address leaves the protocol unknown, so the next check catches that as
        // well as IPv6.
        const QHostAddress address(line);
        EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol) << line.toStdString();
        EXPECT_FALSE(address.isLoopback()) << line.toStdString();
    }
    if (lines.size() == 3) {
        EXPECT_NE(lines[1], lines[2]);
    }
    // A machine that resolves its name and has an address of its own shows it.
    bool ownAddress = false;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        ownAddress |= a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback();
    // Addresses are found through the host name, so an address on an interface is not enough: the
    // name must resolve too before one can be demanded.
    if (ownAddress && ZZSystemInfo::ResolveHost(host)) {
        EXPECT_GE(lines.size(), 2);
    }
}

TEST(SettingsFiles, TheVariableMovesBothRootsAndXdgPlacesTheUserRoot)
{
    QTemporaryDir dir;
    qputenv(ZZSettingsFiles::kDirVariable, dir.path().toUtf8());
    ZZSettingsFiles files = ZZSettingsFiles::FromEnvironment();
    EXPECT_EQ(files.user, dir.filePath(QStringLiteral("user.reg")));
    EXPECT_EQ(files.machine, dir.filePath(QStringLiteral("machine.reg")));

    // The variable has to go first, since it would decide the path before XDG_CONFIG_HOME is
    // looked at.
    qunsetenv(ZZSettingsFiles::kDirVariable);
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(ZZSettingsFiles::FromEnvironment().user, dir.filePath(QStringLiteral("zibzib/user.reg")));
    // A relative path is ignored and the default below the home folder is used.
    qputenv("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(ZZSettingsFiles::FromEnvironment().user, QDir::homePath() + QStringLiteral("/.config/zibzib/user.reg"));
    // The environment belongs to the whole process and would reach later tests.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SettingsFiles, TheMachineRootFallsBackToTheUserFolder)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user"));
    // The folder alone is enough; machine.reg need not exist yet.
    EXPECT_EQ(ZZSettingsFiles::MachineFile(dir.path(), user), dir.filePath(QStringLiteral("machine.reg")));
    const QString missing = dir.filePath(QStringLiteral("not-installed"));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(missing, user), user + QStringLiteral("/machine.reg"));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(QString(), user), user + QStringLiteral("/machine.reg"));
    // A machine root that is a folder, not a file, cannot be written either.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("machine.reg")));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(dir.path(), user), user + QStringLiteral("/machine.reg"));
}
