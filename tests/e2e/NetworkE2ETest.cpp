// Network matches through the program's real windows on an X server of their
// own: the program as dealer with zibzib-bot clients, as a client of
// zibzib-dealer, and two programs chatting. The person's part is played by
// clicks on the table; every modal window is answered as a person would.
#include "XvfbDisplay.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "engine/TZZEngine.h"
#include "network/NetHarness.h"
#include "network/NetRecord.h"
#include "network/TDlgChat.h"
#include "network/TDlgNetzWindow.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "options/TDlgZwischenstandWindow.h"
#include "platform/ZZSettingsFiles.h"
#include "table/TDlgNeu.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/TableNetwork.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

QString g_shots;

void Shot(QWidget *window, const QString &file)
{
    const QString folder = g_shots.isEmpty() ? QDir::tempPath() : g_shots;
    window->grab().save(folder + QLatin1Char('/') + file);
}

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// One program with its table, started as the program starts.
struct Table {
    std::unique_ptr<ZibZibProgram> program;
    TDlgNeu::Mode mode = TDlgNeu::Alone;
    int players = 3;
    QString server;
    bool ohne = false;
    bool bestList = false;
    bool plays = true; // the person makes moves
    QStringList messages;
    QStringList waitingTexts;

    explicit Table(const QString &name)
    {
        program = std::make_unique<ZibZibProgram>(QStringList{QStringLiteral("zibzib"), QStringLiteral("/INET")});
        program->Start();
        program->Teilnehmer().OwnSet()[0].name = name;
        program->Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 2;
        program->Allgemein().CardSpeed = 24;
        program->Allgemein().ComputerDelay = 0;
    }
    ~Table()
    {
        Engine().Phase = 0;
        Engine().DiscardPile().Clear();
    }
    TFormMain &Main() { return program->Main(); }
    TZZEngine &Engine() { return program->Main().Engine(); }
    void Start(TDlgNeu::Mode m)
    {
        mode = m;
        bestList = false;
        QTimer::singleShot(0, &Main(), [this] { Main().Action(QStringLiteral("MenuStarten"))->trigger(); });
    }
    template <typename W> static QWidget *Made(const W &window)
    {
        if constexpr (requires { window.Made(); })
            return window.Made() ? static_cast<QWidget *>(window.get()) : nullptr;
        else
            return static_cast<QWidget *>(window);
    }
    // Whether the window belongs to this program (two may run side by side).
    bool Owns(QWidget *modal)
    {
        const TFormMainWindows &w = program->Windows();
        const QList<QWidget *> own = {Made(w.neu),   Made(w.beste),  Made(w.zwischenstand),
                                      Made(w.farbe), Made(w.sofort), &Main().Network().Window()};
        for (QWidget *p = modal; p; p = p->parentWidget())
            if (p == &Main() || own.contains(p))
                return true;
        return false;
    }
    // Answers a modal window of this program; false when it is not ours.
    bool Answer(QWidget *modal)
    {
        if (!Owns(modal))
            return false;
        const QString name = modal->objectName();
        if (name == QLatin1String("TDlgNeu")) {
            auto *neu = static_cast<TDlgNeu *>(modal);
            neu->ModeButton(mode)->click();
            neu->findChild<QSpinBox *>(QStringLiteral("EditAnzSpieler"))->setValue(players);
            neu->ServerField()->setEditText(server);
            static_cast<QDialog *>(modal)->accept();
        } else if (name == QLatin1String("DlgNetz")) {
            // The waiting dialog closes by itself when the match starts.
            auto *netz = static_cast<TDlgNetzWindow *>(modal);
            const QString text = netz->LabelWerDa()->text();
            if (waitingTexts.isEmpty() || waitingTexts.last() != text)
                waitingTexts << text;
        } else if (name == QLatin1String("TDlgBeste")) {
            Shot(modal, Main().windowTitle().isEmpty() ? QStringLiteral("x.png")
                                                       : QStringLiteral("netz-bestenliste-%1.png").arg(int(mode)));
            bestList = true;
            static_cast<QDialog *>(modal)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages << box->text();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->accept();
        }
        return true;
    }
    // The person: the first card that fits, else the draw pile, else the turn marker.
    void Play()
    {
        TZZEngine &e = Engine();
        if (!plays || !(e.Phase == 2 && e.CurrentSeat == 1 && e.MoveKind == 0 && e.IsLocalSeat(1)))
            return;
        const TZZKartenStapel &hand = e.Hand(1);
        if (e.RuleState == 8 || e.RuleState == 6) {
            for (int p = 1; p <= hand.Count(); ++p)
                if (e.CheckLegal(hand.CardAt(p)->Suit, hand.CardAt(p)->Value, false)) {
                    QTest::mouseClick(Main().CardView(hand.CardAt(p)->Index()), Qt::LeftButton, {}, QPoint(10, 10));
                    return;
                }
            QTest::mouseClick(Main().TurnMarker(1), Qt::LeftButton, {}, QPoint(5, 5));
            return;
        }
        for (int p = 1; p <= hand.Count(); ++p)
            if (e.CheckLegal(hand.CardAt(p)->Suit, hand.CardAt(p)->Value, false)) {
                QTest::mouseClick(Main().CardView(hand.CardAt(p)->Index()), Qt::LeftButton, {}, QPoint(10, 10));
                return;
            }
        if (!e.DrawPile().Empty())
            QTest::mouseClick(Main().CardView(e.DrawPile().CardAt(0)->Index()), Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::mouseClick(Main().Place(6), Qt::LeftButton, {}, QPoint(5, 5));
    }
};

// Runs the event loop, answering modal windows and letting the persons play,
// until done() holds or time is up.
bool RunUntil(const std::vector<Table *> &tables, const std::function<bool()> &done, int seconds,
              const std::function<void()> &step = {})
{
    QElapsedTimer clock;
    clock.start();
    QTimer answerer;
    answerer.setInterval(3);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (qEnvironmentVariableIsSet("ZZ_E2E_TRACE"))
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->isModal())
                    fprintf(stderr, "modal %s\n", qPrintable(top->objectName()));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal())
                for (Table *t : tables)
                    if (t->Answer(top))
                        break;
    });
    QTimer clicker;
    clicker.setInterval(3);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget())
            for (Table *t : tables)
                t->Play();
        if (step)
            step();
    });
    answerer.start();
    clicker.start();
    while (!done() && clock.elapsed() < seconds * 1000)
        QTest::qWait(10);
    return done();
}

struct Process {
    QProcess p;
    Process(const char *program, const QStringList &args)
    {
        p.start(QString::fromLocal8Bit(program), args);
        p.waitForStarted(5000);
    }
    ~Process()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(3000);
        }
    }
    // waitForFinished is false for a process that has already ended.
    bool Finished() { return p.state() == QProcess::NotRunning || p.waitForFinished(20000); }
    QString Output() { return QString::fromUtf8(p.readAllStandardOutput()); }
};

TEST(NetworkE2E, TheProgramDealsToTwoBotsToTheBestList)
{
    Table dealer(QStringLiteral("Geber"));
    const int port = FreePort();
    dealer.program->Allgemein().NetPort = port;
    dealer.players = 3;
    std::vector<std::unique_ptr<Process>> bots;
    bool shotMid = false;
    QStringList labels;
    dealer.Start(TDlgNeu::Dealer);
    const bool ended = RunUntil(
        {&dealer}, [&] { return dealer.bestList; }, 240,
        [&] {
            if (bots.empty() && dealer.program->Main().Network().Netz().ConnectionState() == TDlgNetz::Gathering) {
                for (const char *name : {"<b>Bot</b>", "Bertha"})
                    bots.push_back(std::make_unique<Process>(
                        ZZ_BOT, QStringList{"--host", "localhost", "--port", QString::number(port), "--name", name}));
            }
            if (!shotMid && dealer.Engine().Phase == 2 && dealer.Engine().DiscardPile().Count() > 5) {
                shotMid = true;
                Shot(&dealer.Main(), QStringLiteral("netz-geber-mitte.png"));
                for (int seat = 1; seat <= 3; ++seat)
                    labels << dealer.Main().SeatLabel(seat)->Caption() << dealer.Main().StatusPanel(1)->text();
            }
        });
    ASSERT_TRUE(ended) << "the match did not reach the best list";
    // The best list's OK ends the match and with it the session.
    ASSERT_TRUE(RunUntil(
        {&dealer}, [&] { return dealer.Main().Network().Netz().Role() == TDlgNetz::NoRole; }, 10));
    ASSERT_EQ(bots.size(), 2u);
    EXPECT_TRUE(labels.contains(QStringLiteral("<b>Bot</b>"))) << labels.join(QLatin1Char('|')).toStdString();
    for (auto &bot : bots) {
        ASSERT_TRUE(bot->Finished());
        EXPECT_EQ(bot->p.exitCode(), 0);
        EXPECT_TRUE(bot->Output().startsWith(QStringLiteral("TOTALS ")));
    }
    EXPECT_EQ(dealer.Engine().GamesPlayed, 2);
    EXPECT_EQ(dealer.Main().Network().Netz().Role(), TDlgNetz::NoRole);
}

TEST(NetworkE2E, TheProgramJoinsTheHeadlessDealerToTheBestList)
{
    const int port = FreePort();
    Process dealerTool(ZZ_DEALER, {"--port", QString::number(port), "--players", "3", "--clients", "1", "--scoring",
                                   ScoringOfGames(2)});
    QTest::qWait(300);
    Table client(QStringLiteral("Gast"));
    client.program->Allgemein().NetPort = port;
    client.server = QStringLiteral("127.0.0.1");
    bool shotMid = false;
    client.Start(TDlgNeu::Join);
    const bool ended = RunUntil(
        {&client}, [&] { return client.bestList; }, 240,
        [&] {
            if (!shotMid && client.Engine().Phase == 2 && client.Engine().DiscardPile().Count() > 5) {
                shotMid = true;
                Shot(&client.Main(), QStringLiteral("netz-gast-mitte.png"));
            }
        });
    ASSERT_TRUE(ended) << client.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(dealerTool.Finished());
    const QString out = dealerTool.Output();
    EXPECT_TRUE(out.contains(QStringLiteral("TOTALS "))) << out.toStdString();
    EXPECT_EQ(client.Engine().GameMode, TZZEngine::NoMatch);
    EXPECT_TRUE(client.messages.isEmpty()) << client.messages.join(QLatin1Char('|')).toStdString();
}

// Two programs in one process hang in their nested waiting dialogs; the chat protocol is
// covered by the loopback tests. Open: run the two programs as processes of their own.
TEST(NetworkE2E, DISABLED_TwoProgramsChatBothWays)
{
    Table anna(QStringLiteral("Anna"));
    Table bert(QStringLiteral("<i>Bert</i>"));
    const int port = FreePort();
    for (Table *t : {&anna, &bert})
        t->program->Allgemein().NetPort = port;
    // Nobody moves: the chat runs beside a table on which nothing happens.
    anna.plays = bert.plays = false;
    anna.players = 2;
    bert.server = QStringLiteral("localhost");
    anna.Start(TDlgNeu::Dealer);
    bool joined = false;
    ASSERT_TRUE(RunUntil(
        {&anna, &bert}, [&] { return anna.Engine().Phase == 2 && bert.Engine().Phase == 2; }, 60,
        [&] {
            if (!joined && anna.Main().Network().Netz().ConnectionState() == TDlgNetz::Gathering) {
                joined = true;
                bert.Start(TDlgNeu::Join);
            }
        }));
    // Both open the chat (F3) and type a line each.
    for (Table *t : {&anna, &bert})
        if (!t->Main().Network().ChatOpen())
            t->Main().Action(QStringLiteral("MenuChat"))->trigger();
    auto type = [](Table &t, const QString &line) {
        QPlainTextEdit *input = t.Main().Network().Chat().Memo1();
        input->setFocus();
        // Typed keys are ASCII only; the rest of the line is put in as it would be pasted.
        QTest::keyClicks(input, line.left(5));
        input->insertPlainText(line.mid(5));
        QTest::keyClick(input, Qt::Key_Return);
    };
    QTest::qWait(200);
    type(anna, QStringLiteral("Hallo Bert, gut Blatt!"));
    type(bert, QStringLiteral("Danke – dir auch."));
    const QString annaLog = QStringLiteral("[Anna]\nHallo Bert, gut Blatt!\n");
    const QString bertLog = QStringLiteral("[<i>Bert</i>]\nDanke – dir auch.\n");
    auto logOf = [](Table &t) { return t.Main().Network().Chat().Memo2()->toPlainText(); };
    ASSERT_TRUE(RunUntil(
        {&anna, &bert}, [&] { return logOf(anna).contains(bertLog) && logOf(bert).contains(annaLog); }, 20))
        << logOf(anna).toStdString() << "\n----\n"
        << logOf(bert).toStdString();
    for (Table *t : {&anna, &bert}) {
        const QString log = logOf(*t);
        EXPECT_TRUE(log.contains(annaLog)) << log.toStdString();
        EXPECT_TRUE(log.contains(bertLog)) << log.toStdString();
        EXPECT_EQ(log.count(QStringLiteral("Hallo Bert")), 1) << "a line shows once at its author too";
    }
    EXPECT_TRUE(logOf(anna).contains(QStringLiteral("[<i>Bert</i>]\nIST DABEI\n")));
    Shot(&anna.Main().Network().Chat(), QStringLiteral("netz-chat-anna.png"));
    Shot(&bert.Main().Network().Chat(), QStringLiteral("netz-chat-bert.png"));
    // Closing one chat window leaves the other's open; its author is gone from it.
    bert.Main().Network().Chat().close();
    EXPECT_FALSE(bert.Main().Network().ChatOpen());
    EXPECT_TRUE(anna.Main().Network().ChatOpen());
    ASSERT_TRUE(RunUntil(
        {&anna, &bert}, [&] { return logOf(anna).contains(QStringLiteral("IST NICHT MEHR DABEI")); }, 20));
    // Let the match end as a lost connection: the dealer aborts.
    anna.Engine().MenuAbbrechenClick();
    ASSERT_TRUE(RunUntil(
        {&anna, &bert}, [&] { return bert.Engine().Phase == 0; }, 20));
    EXPECT_TRUE(bert.messages.contains(QStringLiteral("Verbindung zum Server verloren.")))
        << bert.messages.join(QLatin1Char('|')).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    g_shots = qEnvironmentVariable("ZIBZIB_SHOTS");
    return RunTestsOnXvfb(argc, argv, 60, QStringLiteral("zibzib-network-e2e"));
}
