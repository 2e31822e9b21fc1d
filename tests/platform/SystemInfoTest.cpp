#include "platform/ZZSettingsFiles.h"
#include "platform/ZZSystemInfo.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SystemInfo, OwnerNameIsThePasswdCommentBeforeItsFirstComma)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Anna Beispiel,Raum 4,,", "Anna Beispiel"}, {"Anna", "Anna"}, {",Raum 4", ""}, {"", ""}};
    for (const auto &[gecos, name] : cases)
        EXPECT_EQ(ZZSystemInfo::FullNameFromGecos(QString::fromUtf8(gecos)), QString::fromUtf8(name)) << gecos;
}

TEST(SystemInfo, DescriptionShowsTheHostAndAtMostTwoAddresses)
{
    using ZZSystemInfo::DescribeComputer;
    const QStringList three{QStringLiteral("10.0.0.2"), QStringLiteral("192.168.1.7"), QStringLiteral("172.16.0.1")};
    EXPECT_EQ(DescribeComputer(QStringLiteral("tisch"), true, QStringLiteral("tisch.lan"), three),
              QStringLiteral("tisch.lan\n10.0.0.2\n192.168.1.7"));
    EXPECT_EQ(DescribeComputer(QStringLiteral("tisch"), true, QStringLiteral("tisch"), three.mid(0, 1)),
              QStringLiteral("tisch\n10.0.0.2"));
    EXPECT_EQ(DescribeComputer(QStringLiteral("tisch"), false, QString(), three), QStringLiteral("tisch"));
    EXPECT_EQ(DescribeComputer(QString(), false, QString(), {}), QStringLiteral("unbekannt"));

    // This machine: its name first, then no more than two addresses.
    const QStringList lines = ZZSystemInfo::ComputerDescription().split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), 3);
    if (!QSysInfo::machineHostName().isEmpty()) {
        EXPECT_TRUE(lines.first().startsWith(QSysInfo::machineHostName())) << lines.first().toStdString();
    }
}

TEST(SettingsFiles, TheVariableMovesBothRootsAndXdgPlacesTheUserRoot)
{
    QTemporaryDir dir;
    qputenv(ZZSettingsFiles::kDirVariable, dir.path().toUtf8());
    ZZSettingsFiles files = ZZSettingsFiles::FromEnvironment();
    EXPECT_EQ(files.user, dir.filePath(QStringLiteral("user.reg")));
    EXPECT_EQ(files.machine, dir.filePath(QStringLiteral("machine.reg")));

    qunsetenv(ZZSettingsFiles::kDirVariable);
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(ZZSettingsFiles::FromEnvironment().user, dir.filePath(QStringLiteral("zibzib/user.reg")));
    qputenv("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(ZZSettingsFiles::FromEnvironment().user, QDir::homePath() + QStringLiteral("/.config/zibzib/user.reg"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SettingsFiles, TheMachineRootFallsBackToTheUserFolder)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user"));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(dir.path(), user), dir.filePath(QStringLiteral("machine.reg")));
    const QString missing = dir.filePath(QStringLiteral("not-installed"));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(missing, user), user + QStringLiteral("/machine.reg"));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(QString(), user), user + QStringLiteral("/machine.reg"));
    // A machine root that is a folder, not a file, cannot be written either.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("machine.reg")));
    EXPECT_EQ(ZZSettingsFiles::MachineFile(dir.path(), user), user + QStringLiteral("/machine.reg"));
}
