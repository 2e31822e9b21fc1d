// SPDX-License-Identifier: GPL-3.0-or-later
// Network matches through the program's real windows on an X server of their
// own: the program as dealer with zibzib-bot clients, as a client of
// zibzib-dealer, and two programs chatting. The person's part is played by
// clicks on the table; every modal window is answered as a person would.
#include "XvfbDisplay.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "engine/TZZEngine.h"
#include "network/NetHarness.h"
#include "options/MatchStatistics.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace
{

// The name a seat label shows, without the card count after it.
QString NameOnLabel(const TZZLabel *label)
{
    QString caption = label->Caption();
    static const QRegularExpression count(QStringLiteral(" \\(\\d+\\)$"));
    return caption.remove(count);
}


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
    QStringList richBoxes; // boxes whose text would be read as markup
    QStringList waitingTexts;
    QString keepOpen; // a window the person keeps open (the test closes it)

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
        if (!keepOpen.isEmpty() && name == keepOpen)
            return true;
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
            if (box->textFormat() != Qt::PlainText)
                richBoxes << box->text();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->accept();
        }
        return true;
    }
    QString ChatLog() { return Main().Network().Chat().Memo2()->toPlainText(); }
    bool ChatShown() { return Main().Network().ChatOpen() && Main().Network().Chat().isVisible(); }
    // F3, as the person opens the chat.
    void OpenChat() { Main().Action(QStringLiteral("MenuChat"))->trigger(); }
    void Type(const QString &line)
    {
        QPlainTextEdit *input = Main().Network().Chat().Memo1();
        input->setFocus();
        // Typed keys are ASCII only; the rest of the line is put in as it would be pasted.
        QTest::keyClicks(input, line.left(5));
        input->insertPlainText(line.mid(5));
        QTest::keyClick(input, Qt::Key_Return);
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
    Process(const char *program, const QStringList &args) : Process(QString::fromLocal8Bit(program), args) {}
    Process(const QString &program, const QStringList &args)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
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

// zibzib-dealer deals three seats for two single games, one of them to this
// program, which has joined.
struct ToolDealerWithGuest {
    const int port = FreePort();
    Process tool;
    std::unique_ptr<Table> client;
    ToolDealerWithGuest()
        : tool(ZZ_DEALER,
               {"--port", QString::number(port), "--players", "3", "--clients", "1", "--scoring", ScoringOfGames(2)})
    {
        QTest::qWait(300); // until it listens
        client = std::make_unique<Table>(QStringLiteral("Gast"));
        client->program->Allgemein().NetPort = port;
        client->server = QStringLiteral("127.0.0.1");
        client->Start(TDlgNeu::Join);
    }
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
    MatchStatistics before;
    before.Load(dealer.program->Store());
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
                    labels << NameOnLabel(dealer.Main().SeatLabel(seat)) << dealer.Main().StatusPanel(1)->text();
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
    // The person's statistics count the match as a network match of three seats.
    MatchStatistics after;
    after.Load(dealer.program->Store());
    EXPECT_EQ(after.Of(MatchStatistics::Network, 3).matches, before.Of(MatchStatistics::Network, 3).matches + 1);
    EXPECT_EQ(after.Of(MatchStatistics::Network, 3).games, before.Of(MatchStatistics::Network, 3).games + 2);
    EXPECT_EQ(after.Of(MatchStatistics::Alone, MatchStatistics::kAllSeats),
              before.Of(MatchStatistics::Alone, MatchStatistics::kAllSeats));
}

TEST(NetworkE2E, TheProgramJoinsTheHeadlessDealerToTheBestList)
{
    ToolDealerWithGuest game;
    Table &client = *game.client;
    Process &dealerTool = game.tool;
    bool shotMid = false;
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

// Each program runs in a process of its own: two in one process would nest
// each other's modal waits. The second is this test binary again in the guest
// role (RunChatGuest); it reports on its standard output, one "KEY value" a
// line with the value percent-encoded.
const QString kAnnaLine = QStringLiteral("Danke – dir auch, schöne Grüße!");
const QString kBertLine = QStringLiteral("Hallo Anna, gut Blatt!");
const QString kBert = QStringLiteral("<i>Bert</i>");
constexpr char kGuestArgument[] = "--chat-guest";

void Report(const char *key, const QString &value)
{
    std::printf("%s %s\n", key, value.toUtf8().toPercentEncoding().constData());
    std::fflush(stdout);
}

// Compared as text, so that a failure shows it.
std::string Text(const std::optional<QString> &text)
{
    return text ? text->toStdString() : std::string("(nothing reported)");
}

// The log of the chat window: name in brackets, text, empty line; names and texts in turn.
QString ChatLog(const QStringList &namesAndTexts)
{
    QStringList lines;
    for (qsizetype k = 0; k + 1 < namesAndTexts.size(); k += 2)
        lines << QLatin1Char('[') + namesAndTexts[k] + QLatin1Char(']') << namesAndTexts[k + 1] << QString();
    return lines.join(QLatin1Char('\n'));
}

struct Guest : Process {
    QByteArray out;
    explicit Guest(int port)
        : Process(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kGuestArgument), QString::number(port)})
    {
    }
    std::optional<QString> Reported(const char *key)
    {
        out += p.readAllStandardOutput();
        const QByteArray prefix = QByteArray(key) + ' ';
        for (const QByteArray &line : out.split('\n'))
            if (line.startsWith(prefix))
                return QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(prefix.size())));
        return std::nullopt;
    }
};

// The guest's side: joins the dealer on the port, opens the chat first,
// answers Anna's opening with a line, waits for her answer, closes its chat
// and waits for the dealer to go away.
int RunChatGuest(int port)
{
    Table bert(kBert);
    bert.program->Allgemein().NetPort = port;
    bert.plays = false;
    bert.server = QStringLiteral("localhost");
    bert.Start(TDlgNeu::Join);
    auto fail = [&](const char *what) {
        std::fprintf(stderr, "guest: %s\n%s\n", what, qPrintable(bert.ChatLog()));
        return 1;
    };
    if (!RunUntil(
            {&bert}, [&] { return bert.Engine().Phase == 2; }, 90))
        return fail("no match");
    bert.OpenChat();
    Report("OPEN", QString::number(bert.ChatShown()));
    if (!RunUntil(
            {&bert}, [&] { return bert.ChatLog().contains(QStringLiteral("[Anna]\nIST DABEI\n")); }, 60))
        return fail("Anna did not come");
    bert.Type(kBertLine);
    // Anna answers after the dealer has passed our line back: a doubled line would show by now.
    if (!RunUntil(
            {&bert}, [&] { return bert.ChatLog().contains(kAnnaLine); }, 60))
        return fail("no answer");
    Report("LOG", bert.ChatLog());
    Shot(&bert.Main().Network().Chat(), QStringLiteral("netz-chat-bert.png"));
    bert.Main().Network().Chat().close();
    Report("CLOSED", QString::number(!bert.ChatShown()));
    if (!RunUntil(
            {&bert}, [&] { return bert.Engine().GameMode == TZZEngine::NoMatch; }, 60))
        return fail("the match did not end");
    Report("MESSAGES", bert.messages.join(QLatin1Char('|')));
    Report("END", QStringLiteral("%1 %2 %3")
                      .arg(bert.Engine().Phase)
                      .arg(int(bert.Main().Network().Netz().Role()))
                      .arg(bert.bestList));
    return 0;
}

TEST(NetworkE2E, TwoProgramsChatBothWays)
{
    Table anna(QStringLiteral("Anna"));
    const int port = FreePort();
    anna.program->Allgemein().NetPort = port;
    // Nobody moves: the chat runs beside a table on which nothing happens.
    anna.plays = false;
    anna.players = 2;
    std::unique_ptr<Guest> bert;
    anna.Start(TDlgNeu::Dealer);
    bool answered = false;
    ASSERT_TRUE(RunUntil(
        {&anna}, [&] { return anna.ChatLog().contains(QStringLiteral("IST NICHT MEHR DABEI")); }, 120,
        [&] {
            if (!bert && anna.Main().Network().Netz().ConnectionState() == TDlgNetz::Gathering)
                bert = std::make_unique<Guest>(port);
            // Bert's chat is open before Anna opens hers, so he sees her come.
            if (bert && anna.Engine().Phase == 2 && !anna.Main().Network().ChatOpen() && bert->Reported("OPEN"))
                anna.OpenChat();
            if (!answered && anna.ChatLog().contains(kBertLine)) {
                answered = true;
                anna.Type(kAnnaLine);
            }
        }))
        << anna.ChatLog().toStdString();
    ASSERT_EQ(Text(bert->Reported("OPEN")), "1");
    // Each line once, the author's own too, under the name every table shows.
    const QStringList talk = {
        QStringLiteral("Anna"), QStringLiteral("IST DABEI"), kBert, kBertLine, QStringLiteral("Anna"), kAnnaLine};
    EXPECT_EQ(Text(bert->Reported("LOG")), Text(ChatLog(QStringList{kBert, QStringLiteral("IST DABEI")} + talk)));
    // Bert's coming may still have been on its way when Anna opened: then she sees it, once.
    QString annaLog = anna.ChatLog();
    const QString bertCame = ChatLog({kBert, QStringLiteral("IST DABEI")}) + QLatin1Char('\n');
    if (const qsizetype at = annaLog.indexOf(bertCame); at >= 0)
        annaLog.remove(at, bertCame.size());
    EXPECT_EQ(Text(annaLog), Text(ChatLog(talk + QStringList{kBert, QStringLiteral("IST NICHT MEHR DABEI")})));
    // Bert's closed chat leaves Anna's open.
    EXPECT_EQ(Text(bert->Reported("CLOSED")), "1");
    EXPECT_TRUE(anna.ChatShown());
    Shot(&anna.Main().Network().Chat(), QStringLiteral("netz-chat-anna.png"));
    // The dealer aborts: the guest loses its server and its match ends unscored.
    QTimer::singleShot(0, &anna.Main(), [&] { anna.Main().Action(QStringLiteral("MenuAbbrechen"))->trigger(); });
    ASSERT_TRUE(RunUntil(
        {&anna}, [&] { return bert->p.state() == QProcess::NotRunning; }, 60));
    EXPECT_EQ(bert->p.exitCode(), 0);
    EXPECT_EQ(Text(bert->Reported("MESSAGES")), "Verbindung zum Server verloren.");
    EXPECT_EQ(Text(bert->Reported("END")), "0 0 0") << "phase, role, best list";
    EXPECT_EQ(anna.Engine().GameMode, TZZEngine::NoMatch);
    EXPECT_FALSE(anna.Main().Network().ChatOpen());
}

// The match runs while a bot is killed: the dealer names the lost player,
// brackets the name and plays the seat by computer to the end.
TEST(NetworkE2E, ALostBotIsPlayedByTheComputerToTheBestList)
{
    Table dealer(QStringLiteral("Geber"));
    const int port = FreePort();
    dealer.program->Allgemein().NetPort = port;
    dealer.players = 3;
    const QString lostName = QStringLiteral("<b>Bot</b>");
    std::map<QString, std::unique_ptr<Process>> bots;
    int lostSeat = 0;
    QString labelAfterLoss;
    dealer.Start(TDlgNeu::Dealer);
    TZZEngine &e = dealer.Engine();
    const bool ended = RunUntil(
        {&dealer}, [&] { return dealer.bestList; }, 240,
        [&] {
            if (bots.empty() && dealer.Main().Network().Netz().ConnectionState() == TDlgNetz::Gathering)
                for (const QString &name : {lostName, QStringLiteral("Bertha")})
                    bots[name] = std::make_unique<Process>(
                        ZZ_BOT, QStringList{"--host", "localhost", "--port", QString::number(port), "--name", name});
            // The first of two single games: whoever wins it, the match goes on.
            if (!lostSeat && e.Phase == 2 && e.GamesPlayed == 1 && e.DiscardPile().Count() > 3) {
                for (int seat = 2; seat <= 3; ++seat)
                    if (e.Teilnehmer().GetName(seat) == lostName)
                        lostSeat = seat;
                bots[lostName]->p.kill();
            }
            // The seat changes hands once the box is answered.
            if (lostSeat && labelAfterLoss.isEmpty() && !dealer.messages.isEmpty() &&
                NameOnLabel(dealer.Main().SeatLabel(lostSeat)) != lostName) {
                labelAfterLoss = NameOnLabel(dealer.Main().SeatLabel(lostSeat));
                EXPECT_FALSE(e.Teilnehmer().IsNetwork(lostSeat)) << "the computer plays the seat";
            }
        });
    ASSERT_NE(lostSeat, 0);
    ASSERT_TRUE(ended) << dealer.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dealer.messages, QStringList{QStringLiteral("Teilnehmer <b>Bot</b> verloren.")});
    EXPECT_TRUE(dealer.richBoxes.isEmpty());
    EXPECT_EQ(Text(labelAfterLoss), "[<b>Bot</b>]");
    EXPECT_EQ(e.GamesPlayed, 2);
    // The other bot saw the match to its end.
    Process &bertha = *bots[QStringLiteral("Bertha")];
    ASSERT_TRUE(bertha.Finished());
    EXPECT_EQ(bertha.p.exitCode(), 0);
    EXPECT_TRUE(bertha.Output().startsWith(QStringLiteral("TOTALS ")));
}

TEST(NetworkE2E, AWindowThePersonAtTheDealerOpensDoesNotStopTheOthers)
{
    // While the person at the dealer has the general options open, the
    // computer seat and the bot at another machine go on playing.
    Table dealer(QStringLiteral("Geber"));
    const int port = FreePort();
    dealer.program->Allgemein().NetPort = port;
    dealer.players = 3;
    dealer.keepOpen = QStringLiteral("TDlgAllgemein");
    std::unique_ptr<Process> bot;
    TZZEngine &e = dealer.Engine();
    const auto options = [] {
        QWidget *top = QApplication::activeModalWidget();
        return top && top->objectName() == QLatin1String("TDlgAllgemein") ? static_cast<QDialog *>(top) : nullptr;
    };
    bool opening = false, stalled = false;
    int onTurn = 0, openings = 0;
    QElapsedTimer open;
    std::set<int> movedBehind; // seats whose turn passed while the window was up
    dealer.Start(TDlgNeu::Dealer);
    const bool played = RunUntil(
        {&dealer}, [&] { return movedBehind.size() == 2 || stalled; }, 120,
        [&] {
            TDlgNetz &netz = dealer.Main().Network().Netz();
            if (!bot && netz.ConnectionState() == TDlgNetz::Gathering)
                bot = std::make_unique<Process>(
                    ZZ_BOT, QStringList{"--host", "localhost", "--port", QString::number(port), "--name", "Bertha"});
            // With the bot there, the person starts: the third seat is a computer player's.
            if (netz.ConnectionState() == TDlgNetz::Gathering &&
                (netz.SlotAt(2).state == TDlgNetz::SlotNamed || netz.SlotAt(3).state == TDlgNetz::SlotNamed))
                dealer.Main().Network().Window().findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
            QDialog *window = options();
            if (!window && !opening && !stalled && e.Phase == 2 && e.GamesPlayed == 1 && e.CurrentSeat != 1 &&
                e.MoveKind == 0) {
                // Right after the person's move: the window goes up while the others are on turn.
                opening = true;
                ++openings;
                QTimer::singleShot(0, &dealer.Main(), [&] {
                    dealer.Main().Action(QStringLiteral("MenuAllgemeines"))->trigger();
                    opening = false;
                });
                onTurn = e.CurrentSeat;
                open.start();
            } else if (window) {
                if (e.CurrentSeat != onTurn && onTurn != 1)
                    movedBehind.insert(onTurn);
                onTurn = e.CurrentSeat;
                // The person's turn again: the window closes and the person
                // plays (the test's loop waits for the window's own loop).
                stalled = open.elapsed() > 5000;
                if (e.CurrentSeat == 1 || movedBehind.size() == 2 || stalled)
                    window->reject();
            }
        });
    EXPECT_FALSE(stalled) << "nobody moved behind the window for 5 s";
    EXPECT_TRUE(played) << "seats that moved behind the window: " << movedBehind.size() << " in " << openings
                        << " openings";
    ASSERT_TRUE(bot);
    bool remoteMoved = false;
    for (int seat : movedBehind)
        remoteMoved = remoteMoved || e.Teilnehmer().IsNetwork(seat);
    EXPECT_TRUE(remoteMoved) << "the bot's seat moved behind the window";
    dealer.keepOpen.clear();
    dealer.plays = false;
    QTimer::singleShot(0, &dealer.Main(), [&] { dealer.Main().Action(QStringLiteral("MenuAbbrechen"))->trigger(); });
    ASSERT_TRUE(RunUntil(
        {&dealer}, [&] { return dealer.Main().Network().Netz().Role() == TDlgNetz::NoRole; }, 10));
}

TEST(NetworkE2E, ALostDealerEndsTheMatchAndTheTableGoesOn)
{
    ToolDealerWithGuest game;
    Table &client = *game.client;
    TZZEngine &e = client.Engine();
    bool killed = false;
    ASSERT_TRUE(RunUntil(
        {&client}, [&] { return killed && e.GameMode == TZZEngine::NoMatch; }, 120,
        [&] {
            if (!killed && e.Phase == 2 && e.DiscardPile().Count() > 3) {
                killed = true;
                game.tool.p.kill();
            }
        }))
        << client.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(client.messages, QStringList{QStringLiteral("Verbindung zum Server verloren.")});
    EXPECT_FALSE(client.bestList) << "an aborted match has no best list";
    EXPECT_EQ(e.Phase, 0);
    EXPECT_TRUE(e.DiscardPile().Empty());
    EXPECT_EQ(client.Main().Network().Netz().Role(), TDlgNetz::NoRole);
    EXPECT_TRUE(client.Main().Action(QStringLiteral("MenuStarten"))->isEnabled());
    // The same table deals a match alone.
    client.players = 2;
    client.Start(TDlgNeu::Alone);
    ASSERT_TRUE(RunUntil(
        {&client}, [&] { return e.GameMode == TZZEngine::Alone && e.Phase == 2 && e.DiscardPile().Count() > 5; }, 60));
    EXPECT_EQ(client.messages.size(), 1);
}

// A dealer of raw records on loopback that starts a match of two and then
// floods the client with deals: the client deals once (the first single
// game, at the slowest pace), drops the rest, and opens its menu while the
// cards of that deal travel.
TEST(NetworkE2E, AFloodOfDealsFromAHostileDealerDealsOnceAndTheMenuStillOpens)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    Table client(QStringLiteral("Gast"));
    client.program->Allgemein().NetPort = server.serverPort();
    client.program->Allgemein().CardSpeed = 1;
    client.server = QStringLiteral("127.0.0.1");
    client.plays = false;
    TFormMain &main = client.Main();
    TZZEngine &e = client.Engine();
    std::unique_ptr<QTcpSocket> dealer;
    QByteArray heard;
    constexpr int kDeals = 300;
    bool flooded = false, menuAsked = false, menuShownDuringDeal = false;
    QMenu *spiel = main.menuBar()->actions().first()->menu();
    const auto send = [&](const NetRecord &r, int times = 1) {
        for (int k = 0; k < times; ++k)
            dealer->write(r.Data(), NetRecord::kSize);
        dealer->flush();
    };
    client.Start(TDlgNeu::Join);
    ASSERT_TRUE(RunUntil(
        {&client}, [&] { return menuShownDuringDeal; }, 60,
        [&] {
            if (!dealer && server.hasPendingConnections()) {
                dealer.reset(server.nextPendingConnection());
                QObject::connect(dealer.get(), &QTcpSocket::readyRead, [&] { heard += dealer->readAll(); });
                send(NetRecord::MakeHerald());
            }
            if (dealer && !flooded && heard.size() >= NetRecord::kSize) {
                flooded = true;
                send(NetRecord::MakeInts(NetRecord::Los, 0, 2));
                send(NetRecord::MakeString(NetRecord::Spieler, 2, QStringLiteral("Geber"), NetRecord::MaxName));
                send(NetRecord::MakeInts(NetRecord::Sync, 0, 4711));
                NetRecord neu = NetRecord::MakeInts(NetRecord::NeuePartie, 0);
                neu.SetInt(NetRecord::OffSeats, 2);
                send(neu);
                send(NetRecord::MakeInts(NetRecord::Austeilen, 2), kDeals);
            }
            if (!menuAsked && main.MoveUnderWay() && !QApplication::activeModalWidget()) {
                menuAsked = true;
                const QRect title = main.menuBar()->actionGeometry(main.menuBar()->actions().first());
                QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, main.menuBar()->mapTo(&main, title.center()));
            }
            if (menuAsked && !menuShownDuringDeal && spiel->isVisible() && spiel->windowHandle()->isExposed()) {
                menuShownDuringDeal = main.MoveUnderWay();
                spiel->close();
                // The rest of the deal without animation.
                main.SetAnimationStep(0);
            }
        }))
        << "the menu did not open while the deal travelled";
    ASSERT_TRUE(RunUntil(
        {&client}, [&] { return !main.Busy() && client.Main().Network().Netz().Quiet() && e.Phase == 2; }, 30));
    EXPECT_EQ(e.GamesPlayed, 1);
    EXPECT_EQ(main.StatusPanel(0)->text(), QStringLiteral("Spiel 1 von 2")); // the own scoring: no WERTUNG came
    EXPECT_EQ(e.Hand(1).Count(), 5);
    EXPECT_EQ(e.Hand(2).Count(), 5);
    EXPECT_EQ(e.DiscardPile().Count(), 1);
    EXPECT_EQ(client.Main().Network().Netz().RecordsRead(), 5 + kDeals) << "every record was read";
    EXPECT_TRUE(client.messages.isEmpty()) << client.messages.join(QLatin1Char('|')).toStdString();
}

TEST(NetworkE2E, ThePortInUseIsSaidAndAFreedPortServes)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    const int port = holder.serverPort();
    Table dealer(QStringLiteral("Geber"));
    dealer.program->Allgemein().NetPort = port;
    TDlgNetz &netz = dealer.Main().Network().Netz();
    dealer.Start(TDlgNeu::Dealer);
    ASSERT_TRUE(RunUntil(
        {&dealer}, [&] { return !dealer.messages.isEmpty(); }, 30));
    ASSERT_TRUE(RunUntil(
        {&dealer}, [&] { return !QApplication::activeModalWidget(); }, 10));
    EXPECT_EQ(dealer.messages,
              QStringList{QStringLiteral("Port %1 ist schon belegt: Auf diesem Rechner wartet bereits ein anderes "
                                         "Programm an diesem Port.")
                              .arg(port)});
    EXPECT_TRUE(dealer.richBoxes.isEmpty());
    EXPECT_EQ(netz.Role(), TDlgNetz::NoRole);
    EXPECT_EQ(netz.ListeningPort(), 0);
    EXPECT_EQ(dealer.Engine().GameMode, TZZEngine::NoMatch);
    EXPECT_EQ(dealer.Engine().Phase, 0);
    EXPECT_FALSE(dealer.Main().Network().Window().isVisible());
    // Once the port is free the same start listens on it, and a bot that joins gets its match.
    holder.close();
    dealer.players = 2;
    dealer.plays = true;
    std::unique_ptr<Process> bot;
    dealer.Start(TDlgNeu::Dealer);
    ASSERT_TRUE(RunUntil(
        {&dealer}, [&] { return dealer.Engine().Phase == 2 && dealer.Engine().DiscardPile().Count() > 3; }, 60,
        [&] {
            if (!bot && netz.ConnectionState() == TDlgNetz::Gathering) {
                EXPECT_EQ(netz.ListeningPort(), port);
                bot = std::make_unique<Process>(
                    ZZ_BOT, QStringList{"--host", "localhost", "--port", QString::number(port), "--name", "Bertha"});
            }
        }));
    EXPECT_EQ(dealer.Engine().GameMode, TZZEngine::Dealer);
    EXPECT_TRUE(dealer.Engine().Teilnehmer().IsNetwork(2));
    EXPECT_EQ(dealer.messages.size(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    // Every process has a settings folder of its own, the guest included.
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    g_shots = qEnvironmentVariable("ZIBZIB_SHOTS");
    if (argc == 3 && qstrcmp(argv[1], kGuestArgument) == 0) {
        // On the parent's X server, which DISPLAY names.
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("zibzib-network-e2e-guest"));
        return RunChatGuest(QByteArray(argv[2]).toInt());
    }
    return RunTestsOnXvfb(argc, argv, 60, QStringLiteral("zibzib-network-e2e"));
}
