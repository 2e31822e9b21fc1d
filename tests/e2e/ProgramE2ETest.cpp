// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started from its file on an X server of our own with a
// temporary settings folder and driven with real input through xdotool: F2,
// "Demo" in the start dialog, OK, then the match runs to the best list.
#include "XvfbDisplay.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgWertung.h"
#include "options/TZZRegistry.h"
#include "platform/ZZSettingsFiles.h"
#include "sound/WaveFile.h"
#include "table/TDlgNeu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace
{

// Runs xdotool (or another X tool) and gives its output, trimmed.
QString Tool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString Xdo(const QStringList &arguments)
{
    return Tool(QStringLiteral("xdotool"), arguments);
}

// The first visible window with exactly that title (no pattern characters in
// it), waiting up to the time given.
QString WaitForWindow(const QString &title, int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QString found = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QLatin1Char('^') + title + QLatin1Char('$')});
        if (!found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QThread::msleep(100);
    } while (clock.elapsed() < ms);
    return QString();
}

bool WaitUntilGone(const QString &title, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (WaitForWindow(title, 0).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

class ProgramE2ETest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored beforehand: no computer pause, one single game.
        QDir().mkpath(dir.filePath(QStringLiteral("settings")));
        TZZRegistry store(ZZSettingsFiles{dir.filePath(QStringLiteral("settings/user.reg")),
                                          dir.filePath(QStringLiteral("settings/machine.reg"))});
        TDlgAllgemein allgemein;
        allgemein.Create(store, {}, false);
        allgemein.ComputerDelay = 0;
        allgemein.SaveOptions(store);
        TDlgWertung wertung;
        wertung.Create(store);
        wertung.OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 1;
        wertung.SaveScoring(store);
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(3000);
        }
    }

    // Sound into a capture file, or into SDL's dummy device (which plays on the clock like a card).
    void Start(bool capture = true)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZIBZIB_SETTINGS_DIR"), dir.filePath(QStringLiteral("settings")));
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = dir.filePath(QLatin1String(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QLatin1String(name), folder);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // What the program plays goes into a file (kept with the pictures when ZIBZIB_SHOTS is set).
        if (capture) {
            env.insert(QStringLiteral("ZIBZIB_AUDIO_CAPTURE"), CapturePath());
        } else {
            env.remove(QStringLiteral("ZIBZIB_AUDIO_CAPTURE"));
            env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        }
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZZ_PROGRAM), {});
    }

    QString CapturePath() const
    {
        return QDir(qEnvironmentVariable("ZIBZIB_SHOTS", dir.path())).filePath(QStringLiteral("programm-demo.wav"));
    }

    // Where the start dialog's "Demo" lies inside it: a dialog of the same
    // build laid out on the same display.
    QPoint DemoButtonCentre()
    {
        TZZRegistry store(ZZSettingsFiles{dir.filePath(QStringLiteral("probe/user.reg")),
                                          dir.filePath(QStringLiteral("probe/machine.reg"))});
        TDlgNeu probe(store);
        probe.show();
        QApplication::processEvents();
        const QRadioButton *demo = probe.ModeButton(TDlgNeu::Demo);
        const QPoint centre = demo->mapTo(&probe, QPoint(12, demo->height() / 2));
        probe.hide();
        return centre;
    }

    // Starts the program and a demo match through F2, "Demo" and OK; `table` is the main window.
    void StartDemo(bool capture)
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is needed";
        const QPoint demo = DemoButtonCentre();
        Start(capture);
        ASSERT_TRUE(program.waitForStarted(5000));

        table = WaitForWindow(QStringLiteral("Kel's Zib Zib"), 10000);
        ASSERT_FALSE(table.isEmpty()) << "the table did not appear";
        ASSERT_TRUE(WaitUntilGone(QStringLiteral("Über Zib Zib"), 10000)) << "the start-up picture stayed";

        QString start;
        for (int attempt = 0; attempt < 3 && start.isEmpty(); ++attempt) {
            Xdo({QStringLiteral("windowfocus"), table});
            Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), table, QStringLiteral("320"),
                 QStringLiteral("120")});
            Xdo({QStringLiteral("key"), QStringLiteral("F2")});
            start = WaitForWindow(QStringLiteral("Spiel starten"), 2000);
        }
        ASSERT_FALSE(start.isEmpty()) << "F2 did not open the start dialog";
        Xdo({QStringLiteral("windowfocus"), start});
        Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), start, QString::number(demo.x()),
             QString::number(demo.y())});
        Xdo({QStringLiteral("click"), QStringLiteral("1")});
        Xdo({QStringLiteral("key"), QStringLiteral("Return")});
        ASSERT_TRUE(WaitUntilGone(QStringLiteral("Spiel starten"), 3000)) << "OK did not close the start dialog";
    }

    // Every card travels at the slowest pace.
    void StoreSlowestCards()
    {
        TZZRegistry store(ZZSettingsFiles{dir.filePath(QStringLiteral("settings/user.reg")),
                                          dir.filePath(QStringLiteral("settings/machine.reg"))});
        TDlgAllgemein allgemein;
        allgemein.Create(store, {}, false);
        allgemein.CardSpeed = 1;
        allgemein.SaveOptions(store);
    }

    QString table;
    QTemporaryDir dir;
    QProcess program;
};

TEST_F(ProgramE2ETest, DemoStartedWithF2PlaysToTheBestList)
{
    StartDemo(true);
    if (HasFatalFailure())
        return;

    // One single game with its interim result (which closes by itself), then the best list.
    const QString best = WaitForWindow(QStringLiteral("Bestenliste"), 120000);
    ASSERT_FALSE(best.isEmpty()) << "the match did not reach the best list";

    const QString shots = qEnvironmentVariable("ZIBZIB_SHOTS", dir.path());
    const QString shot = QDir(shots).filePath(QStringLiteral("programm-bestenliste.png"));
    Tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
    const QImage screen(shot);
    ASSERT_FALSE(screen.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            colours.insert(screen.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "the screen shows more than a plain colour";

    // OK on the best list, then "Beenden" from the game menu.
    Xdo({QStringLiteral("windowfocus"), best});
    Xdo({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("Bestenliste"), 3000));
    Xdo({QStringLiteral("windowfocus"), table});
    Xdo({QStringLiteral("key"), QStringLiteral("alt+s")});
    QThread::msleep(300);
    Xdo({QStringLiteral("key"), QStringLiteral("b")});
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The game was heard: the greeting, card sounds, comments and the farewell, many seconds of
    // sound.
    QFile capture(CapturePath());
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly)) << "nothing was played";
    TPcm heard;
    ASSERT_TRUE(ZZWave::Read(capture.readAll(), heard));
    EXPECT_GT(heard.size(), std::size_t(ZZAudio::kRate * 5));
    float peak = 0;
    for (const float s : heard)
        peak = std::max(peak, std::abs(s));
    // Clearly heard, at the level of a desktop card game, and below the mixer's limit.
    EXPECT_GT(peak, 0.03f);
    EXPECT_LT(peak, 0.9f);
}

struct TSignalCase {
    int Signal;
    const char *Name;
    bool WithDialog; // the question "Wirklich abbrechen? ..." is open
};

void PrintTo(const TSignalCase &c, std::ostream *os)
{
    *os << c.Name << (c.WithDialog ? " with a question open" : " in a match");
}

class ProgramSignalTest : public ProgramE2ETest, public ::testing::WithParamInterface<TSignalCase>
{
};

// In a match the table is busy with card moves and waited sounds nearly all the time, with SDL's
// dummy device playing on the clock: the end must come from inside them, and from inside the
// nested loop of a modal question.
TEST_P(ProgramSignalTest, EndsWithinASecondAndLeavesTheSettingsWhole)
{
    const TSignalCase &c = GetParam();
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QFile stored(QDir(settings).filePath(QStringLiteral("user.reg")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();

    StartDemo(false);
    if (HasFatalFailure())
        return;
    QThread::msleep(1500);
    if (c.WithDialog) {
        Xdo({QStringLiteral("windowfocus"), table});
        Xdo({QStringLiteral("key"), QStringLiteral("alt+s")});
        QThread::msleep(300);
        Xdo({QStringLiteral("key"), QStringLiteral("b")});
        QElapsedTimer wait;
        wait.start();
        QStringList windows;
        while (windows.size() < 2 && wait.elapsed() < 5000) {
            windows = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^Kel's Zib Zib$")})
                          .split(u'\n', Qt::SkipEmptyParts);
            QThread::msleep(100);
        }
        ASSERT_GE(windows.size(), 2) << "the question did not open";
    }
    ASSERT_EQ(program.state(), QProcess::Running);
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(program.processId()), c.Signal);
    ASSERT_TRUE(program.waitForFinished(3000)) << "the program did not end";
    EXPECT_LT(clock.elapsed(), 1000);
    // Ended by itself, with the shell's status for that signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + c.Signal);

    // Nothing half-written: the stored options as they were, no temporary file left.
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), before);
    for (const QString &file : QDir(settings).entryList(QDir::Files))
        EXPECT_TRUE(file.endsWith(QLatin1String(".reg")) || file.endsWith(QLatin1String(".lock")))
            << file.toStdString();
}

// "Beenden" while the first deal travels at the slowest pace (half a minute
// for four seats): the menu opens, and the program ends at once.
TEST_F(ProgramE2ETest, BeendenDuringASlowDealEndsTheProgram)
{
    StoreSlowestCards();
    StartDemo(true);
    if (HasFatalFailure())
        return;
    QThread::msleep(1500);
    Xdo({QStringLiteral("windowfocus"), table});
    Xdo({QStringLiteral("key"), QStringLiteral("alt+s")});
    QThread::msleep(300);
    Xdo({QStringLiteral("key"), QStringLiteral("b")});
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end during the deal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTest,
                         ::testing::Values(TSignalCase{SIGTERM, "SIGTERM", false}, TSignalCase{SIGINT, "SIGINT", false},
                                           TSignalCase{SIGHUP, "SIGHUP", false}, TSignalCase{SIGTERM, "SIGTERM", true},
                                           TSignalCase{SIGINT, "SIGINT", true}, TSignalCase{SIGHUP, "SIGHUP", true}),
                         [](const ::testing::TestParamInfo<TSignalCase> &info) {
                             return std::string(info.param.Name) +
                                    (info.param.WithDialog ? "WithAQuestionOpen" : "InAMatch");
                         });

TEST_F(ProgramE2ETest, KeysAlonePlayAWholeGameToTheInterimResult)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is needed";
    {
        // Silent: a sound waited for would only slow the keys down.
        TZZRegistry store(ZZSettingsFiles{dir.filePath(QStringLiteral("settings/user.reg")),
                                          dir.filePath(QStringLiteral("settings/machine.reg"))});
        TDlgAllgemein allgemein;
        allgemein.Create(store, {}, false);
        allgemein.SoundLevel = 0;
        allgemein.SaveOptions(store);
        // The single game ends when the first seat is out.
        TDlgWertung wertung;
        wertung.Create(store);
        wertung.OwnSet().flags[TDlgWertung::BisEinerUebrigFlag] = false;
        wertung.SaveScoring(store);
    }
    Start();
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString table = WaitForWindow(QStringLiteral("Kel's Zib Zib"), 10000);
    ASSERT_FALSE(table.isEmpty()) << "the table did not appear";
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("Über Zib Zib"), 10000)) << "the start-up picture stayed";

    QString start;
    for (int attempt = 0; attempt < 3 && start.isEmpty(); ++attempt) {
        Xdo({QStringLiteral("windowfocus"), table});
        Xdo({QStringLiteral("key"), QStringLiteral("F2")});
        start = WaitForWindow(QStringLiteral("Spiel starten"), 2000);
    }
    ASSERT_FALSE(start.isEmpty()) << "F2 did not open the start dialog";
    // "Alleine" is the start dialog's first choice: Return starts the match.
    Xdo({QStringLiteral("windowfocus"), start});
    Xdo({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("Spiel starten"), 3000)) << "Return did not close the start dialog";

    // The person's turns by keys: H puts the focus on the hinted card, Return
    // lays it; a refusal or a prompt is closed with Escape; Space draws when
    // nothing was laid. Out of turn each key only says "nicht dran".
    QElapsedTimer clock;
    clock.start();
    QString interim;
    int round = 0;
    while (interim.isEmpty() && clock.elapsed() < 180000) {
        // A key would close the interim result: it is looked for before each
        // one, and the best list, which only follows it, counts as well.
        for (const char *key : {"h", "Return", "Escape", "space"}) {
            interim = WaitForWindow(QStringLiteral("Zwischenergebnis"), 0);
            if (interim.isEmpty())
                interim = WaitForWindow(QStringLiteral("Bestenliste"), 0);
            if (!interim.isEmpty())
                break;
            // Without a window manager the keys go to the window that has the
            // input focus: before each key the newest window of the program (a
            // box, a prompt, the table), as a person looks where the last key
            // led. The pointer rests on it too (it is never clicked): keys that
            // the X server sends where the pointer is reach it as well.
            const QStringList windows = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(program.processId())})
                                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!windows.isEmpty()) {
                Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), windows.last(), QStringLiteral("4"),
                     QStringLiteral("4")});
                Xdo({QStringLiteral("windowfocus"), windows.last()});
            }
            Xdo({QStringLiteral("key"), QLatin1String(key)});
            QThread::msleep(120);
        }
        if (!interim.isEmpty())
            break;
        if (++round == 40 && qEnvironmentVariableIsSet("ZIBZIB_SHOTS"))
            Tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                            QDir(qEnvironmentVariable("ZIBZIB_SHOTS")).filePath(QStringLiteral("tasten-mitte.png"))});
    }
    ASSERT_FALSE(interim.isEmpty()) << "the single game did not reach the interim result";
    const QString shots = qEnvironmentVariable("ZIBZIB_SHOTS", dir.path());
    Tool(QStringLiteral("import"),
         {QStringLiteral("-window"), QStringLiteral("root"), QDir(shots).filePath(QStringLiteral("tasten-zwischenergebnis.png"))});
    program.kill();
    program.waitForFinished(3000);
}

// The program's accessible tree as a screen reader reads it: "role\tname" lines.
QStringList AccessibleTree(qint64 pid)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ZZ_ATSPI_TREE), QString::number(pid)});
    if (!reader.waitForFinished(30000)) {
        reader.kill();
        reader.waitForFinished(1000);
    }
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(ProgramE2ETest, AScreenReaderReadsTheHandTheTopCardAndTheSeatsAndTheirChange)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is needed";
    // A session bus and the accessibility bus of our own.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted(5000));
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QProcess atspi;
    atspi.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(atspi.waitForStarted(5000));
    QThread::msleep(500);
    const auto cleanUp = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(3000);
        }
        atspi.terminate();
        atspi.waitForFinished(3000);
        bus.terminate();
        bus.waitForFinished(3000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    });

    Start();
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString table = WaitForWindow(QStringLiteral("Kel's Zib Zib"), 10000);
    ASSERT_FALSE(table.isEmpty());
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("Über Zib Zib"), 10000));
    QString start;
    for (int attempt = 0; attempt < 3 && start.isEmpty(); ++attempt) {
        Xdo({QStringLiteral("windowfocus"), table});
        Xdo({QStringLiteral("key"), QStringLiteral("F2")});
        start = WaitForWindow(QStringLiteral("Spiel starten"), 2000);
    }
    ASSERT_FALSE(start.isEmpty());
    Xdo({QStringLiteral("windowfocus"), start});
    Xdo({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("Spiel starten"), 3000));
    QThread::msleep(1500);

    static const QRegularExpression card(QStringLiteral("^push button\t(Karo|Herz|Pik|Kreuz) "
                                                        "(Sieben|Acht|Neun|Zehn|Bube|Dame|König|As)(, spielbar)?$"));
    static const QRegularExpression top(QStringLiteral("^push button\tAblagestapel: (Karo|Herz|Pik|Kreuz) \\S+$"));
    static const QRegularExpression seat(QStringLiteral("^label\t.+, \\d+ Karten?(, am Zug)?$"));
    const auto count = [](const QStringList &tree, const QRegularExpression &pattern) {
        return std::count_if(tree.begin(), tree.end(), [&](const QString &line) { return pattern.match(line).hasMatch(); });
    };
    // The window answers while the cards are dealt: the tree is read again
    // until the start card lies open.
    QStringList before = AccessibleTree(program.processId());
    QElapsedTimer dealt;
    dealt.start();
    while (count(before, top) == 0 && dealt.elapsed() < 15000) {
        QThread::msleep(300);
        before = AccessibleTree(program.processId());
    }
    ASSERT_FALSE(before.isEmpty()) << "the program is not on the accessibility bus";
    // Every card of the hand (five at the start), the top card, the four seats.
    EXPECT_GE(count(before, card), 5) << before.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(before, top), 1) << before.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(count(before, seat), 3) << before.join(QLatin1Char('|')).toStdString();

    // Moves by keys until the tree reads differently: a card laid or drawn.
    QStringList after = before;
    for (int round = 0; round < 20 && after == before; ++round) {
        const QStringList windows = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(program.processId())})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!windows.isEmpty())
            Xdo({QStringLiteral("windowfocus"), windows.last()});
        for (const char *key : {"h", "Return", "Escape", "space"}) {
            Xdo({QStringLiteral("key"), QLatin1String(key)});
            QThread::msleep(150);
        }
        QThread::msleep(500);
        after = AccessibleTree(program.processId());
    }
    EXPECT_NE(after, before) << "the tree tells nothing of the moves";
    // Read while a card travels or the cards are gathered for a new deal, the
    // pile may be empty for a moment.
    QElapsedTimer settled;
    settled.start();
    while (count(after, top) != 1 && settled.elapsed() < 10000) {
        QThread::msleep(300);
        after = AccessibleTree(program.processId());
    }
    EXPECT_EQ(count(after, top), 1) << after.join(QLatin1Char('|')).toStdString();
    // The move list's newest line is there to be read.
    static const QRegularExpression line(QStringLiteral("^label\t(Du|Ernst|Lotte|Mona|Spiel) "));
    EXPECT_GE(count(after, line), 1) << after.join(QLatin1Char('|')).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    return RunTestsOnXvfb(argc, argv, 20, QStringLiteral("zibzib-program-e2e"));
}
