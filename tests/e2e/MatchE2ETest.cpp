// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches through the program's real windows on an X server of their
// own (Xvfb), with a temporary settings folder: the person's part is played
// by clicks on the table and answers in the dialogs.
#include "XvfbDisplay.h"
#include "engine/HeadlessTable.h"
#include "engine/TDlgSofortWindow.h"
#include "engine/TZZEngine.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"
#include "platform/ZZSettingsFiles.h"
#include "players/TZZComputerPlayer.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{

// Stays empty unless main finds a folder in the environment, and then no pictures are saved.
QString g_shots;

// Answers every modal window that opens; what it saw is kept for the checks.
struct Person {
    std::function<bool(QWidget *)> answer; // true: handled
    QStringList seen;
};

// Each test gets a fresh program. StartMatch only queues the menu action; RunUntilBestList then
// runs the event loop, where one timer passes open dialogs to Answer and another calls the test's
// step function for clicks on the table. Tests steer the prompts through custom and the start
// dialog through startMode and players, which have to be set before the loop runs.
class MatchE2ETest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = std::make_unique<ZibZibProgram>(QStringList{QStringLiteral("zibzib"), QStringLiteral("/DEBUG")});
        program->Start();
        // Quick matches: one single game, cards animated at the largest step, no computer pause.
        program->Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 1;
        program->Allgemein().CardSpeed = 24;
        program->Allgemein().ComputerDelay = 0;
        QTest::qWait(50);
    }
    void TearDown() override
    {
        // A failed test can leave a match half played, so the engine is put into the phase of an
        // ended match first. This has to come before reset, which destroys the engine along with
        // the program.
        program->Main().Engine().Phase = 0;
        program->Main().Engine().DiscardPile().Clear();
        program.reset();
    }

    TFormMain &Main() { return program->Main(); }
    TZZEngine &Engine() { return program->Main().Engine(); }

    // Starts a match through F2 and the start dialog.
    void StartMatch(TDlgNeu::Mode mode)
    {
        // Triggering the action directly would block here in the start dialog's own loop with no
        // timer to answer it. Queued, it runs once RunUntilBestList waits, so startMode is set in
        // time although it is assigned afterwards.
        QTimer::singleShot(0, [this, mode] { Main().Action(QStringLiteral("MenuStarten"))->trigger(); });
        startMode = mode;
    }

    // Runs the event loop until the best list was answered or time is up;
    // step runs between events outside of modal windows.
    bool RunUntilBestList(int seconds, const std::function<void()> &step = {})
    {
        QElapsedTimer clock;
        clock.start();
        // Without this a second match in the same test would count as finished at once.
        bestListSeen = false;
        // Two timers: a click may open a prompt whose loop runs inside the
        // clicking timer's slot, and a timer does not fire inside its own slot.
        QTimer answerer;
        answerer.setInterval(3);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            // A modal window that is not visible yet, or no longer, is left for a later tick.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                Answer(modal);
        });
        QTimer clicker;
        clicker.setInterval(3);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            if (step && !QApplication::activeModalWidget())
                step();
        });
        answerer.start();
        clicker.start();
        // Events, and with them both timers, are handled inside qWait. The time limit is looked at
        // between the waits, and the result is false when it ran out first.
        while (!bestListSeen && clock.elapsed() < seconds * 1000)
            QTest::qWait(10);
        return bestListSeen;
    }

    // Windows are told apart by object name. The start dialog, the best list and message boxes are
    // answered here without asking custom; any other window goes to custom first and is accepted
    // if that is unset or returns false, so that no prompt holds up the match.
    void Answer(QWidget *modal)
    {
        const QString name = modal->objectName();
        seen << name;
        if (name == QLatin1String("TDlgNeu")) {
            auto *neu = static_cast<TDlgNeu *>(modal);
            neu->ModeButton(startMode)->click();
            neu->findChild<QSpinBox *>(QStringLiteral("EditAnzSpieler"))->setValue(players);
            static_cast<QDialog *>(modal)->accept();
        } else if (name == QLatin1String("TDlgBeste")) {
            Shot(QStringLiteral("bestenliste.png"), modal);
            // Ends the loop in RunUntilBestList after its current wait; the list itself is still
            // closed here.
            bestListSeen = true;
            static_cast<QDialog *>(modal)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Kept because MatchAloneWithScriptedClicks recognises a refused card by a new entry.
            messages << box->text();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
        } else if (!custom || !custom(modal)) {
            static_cast<QDialog *>(modal)->accept();
        }
    }

    // With ZIBZIB_SHOTS set, a picture of the window goes into that folder.
    void Shot(const QString &file, QWidget *window = nullptr)
    {
        if (!g_shots.isEmpty())
            (window ? window : &Main())->grab().save(g_shots + QLatin1Char('/') + file);
    }

    void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10)); }

    // Seat 1 is the person's. Phase 2 is a running match, so this is false before the deal and
    // after the end, and it keeps the scripted clicks out of the other seats' moves.
    bool LocalTurn() { return Engine().Phase == 2 && Engine().CurrentSeat == 1 && Engine().MoveKind == 0; }

    std::unique_ptr<ZibZibProgram> program;
    TDlgNeu::Mode startMode = TDlgNeu::Alone;
    int players = 4;
    // Returns true if it dealt with the window. The tests' lambdas capture locals by reference,
    // which works because only Answer calls them, from a timer that ends with RunUntilBestList.
    std::function<bool(QWidget *)> custom;
    QStringList seen;
    QStringList messages;
    bool bestListSeen = false;
};

TEST_F(MatchE2ETest, DemoMatchPlaysToTheBestList)
{
    // Two single games; the person closes the first interim result with its
    // close box, which must not leave the match waiting.
    program->Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 2;
    int interimClosed = 0;
    custom = [&](QWidget *modal) {
        if (modal->objectName() != QLatin1String("TDlgZwischenstand"))
            return false;
        ++interimClosed;
        // close() takes the way of the close box, unlike the accept() that Answer would use.
        modal->close();
        return true;
    };
    StartMatch(TDlgNeu::Demo);
    bool midGameShot = false;
    // The step function never clicks: in the demo the match has to go on by itself. It only takes
    // one picture, once more than 6 cards lie on the discard pile.
    ASSERT_TRUE(RunUntilBestList(120, [&] {
        if (!midGameShot && Engine().Phase == 2 && Engine().DiscardPile().Count() > 6) {
            midGameShot = true;
            Shot(QStringLiteral("demo-mitte.png"));
        }
    }));
    // Each single game ends with an interim result, and custom closes every one of them, so two
    // games give 2.
    EXPECT_EQ(interimClosed, 2);
    EXPECT_EQ(Engine().GamesPlayed, 2);
    EXPECT_EQ(Engine().Phase, 0) << "the match has ended";
    EXPECT_TRUE(Main().Action(QStringLiteral("MenuStarten"))->isEnabled());
    EXPECT_EQ(Main().StatusPanel(2)->text(), QStringLiteral(" Partie beendet."));
}

// The title the X server holds for a window, as a window manager shows it.
QString XTitle(QWidget *window)
{
    // Asks the X server through another program, since windowTitle() returns only what was set in
    // Qt, while the title passed to the platform may have the application's name added. If the
    // program cannot run, the result is empty and the comparison fails.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window->winId())});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

TEST_F(MatchE2ETest, WindowTitlesAreTheCaptionsAlone)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is needed";
    program->Windows().info->accept();
    EXPECT_EQ(XTitle(&Main()).toStdString(), "Kel's Zib Zib");
    const std::pair<QWidget *, const char *> windows[] = {
        {program->Windows().regeln.get(), "Spielregeln"},
        {program->Windows().sofort.get(), "Karte paßt!"},
        {program->Windows().info, "Über Zib Zib"},
    };
    for (const auto &[window, caption] : windows) {
        window->show();
        // Gives the new window time to reach the X server before its title is read there.
        QTest::qWait(50);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(XTitle(window).toStdString(), caption);
        window->hide();
    }
}

TEST_F(MatchE2ETest, AClosedStartDialogLeavesNothingOnTheTable)
{
    program->Windows().info->accept();
    QTest::qWait(300);
    QRect dialogArea;
    custom = nullptr;
    QImage onScreen, drawn;
    // trigger() returns only after the dialog was answered by the timer below. Both pictures are
    // then taken in this same slot, before the event loop could repaint the table and hide
    // leftovers of the dialog.
    QTimer::singleShot(0, [&] {
        Main().Action(QStringLiteral("MenuStarten"))->trigger();
        // The deal has run; nothing else has been handled since the dialog closed.
        const QRect area(Main().mapFromGlobal(dialogArea.topLeft()), dialogArea.size());
        // This copies what really stands on the screen; grab() below paints the same area afresh.
        // Both are converted to one format so that they can be compared pixel by pixel.
        onScreen = Main().screen()->grabWindow(0, dialogArea.x(), dialogArea.y(), dialogArea.width(),
                                               dialogArea.height()).toImage().convertToFormat(QImage::Format_RGB32);
        drawn = Main().grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    });
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *neu = qobject_cast<TDlgNeu *>(QApplication::activeModalWidget());
        if (!neu || !neu->isVisible())
            return;
        // Lets the dialog be painted completely, so that it has something to leave behind.
        QTest::qWait(100);
        // Has to be read while the dialog is open. It includes the window frame and is in screen
        // coordinates, which is why the slot above maps it to the main window.
        dialogArea = neu->frameGeometry();
        neu->ModeButton(TDlgNeu::Alone)->click();
        neu->accept();
    });
    answer.start(5);
    QElapsedTimer clock;
    clock.start();
    while (onScreen.isNull() && clock.elapsed() < 10000)
        QTest::qWait(10);
    answer.stop();
    ASSERT_FALSE(onScreen.isNull());
    ASSERT_EQ(onScreen.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < onScreen.height(); ++y)
        for (int x = 0; x < onScreen.width(); ++x) {
            const QColor a = onScreen.pixelColor(x, y), b = drawn.pixelColor(x, y);
            // The three channel differences are added up: 16 + 16 + 16 = 48 still passes as equal,
            // 49 counts.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
                ++differing;
        }
    // Up to 2 percent may differ: of 400 x 300 = 120000 pixels, fewer than 2400.
    EXPECT_LT(differing, onScreen.width() * onScreen.height() / 50) << "of " << onScreen.width() * onScreen.height();
    if (!g_shots.isEmpty())
        onScreen.save(g_shots + QStringLiteral("/nach-startdialog.png"));
}

// Where every card control stands now.
std::array<QPoint, 32> ViewPlaces(TFormMain &main)
{
    std::array<QPoint, 32> places;
    for (int i = 0; i < 32; ++i)
        places[size_t(i)] = main.CardView(i)->pos();
    return places;
}

// The card in flight: its control has left the place its model still holds.
int TravellingCard(TFormMain &main)
{
    int found = -1, count = 0;
    for (int i = 0; i < 32; ++i) {
        const TZZKarte &card = main.Engine().Cards[i];
        if (main.CardView(i)->pos() != QPoint(card.Left, card.Top)) {
            found = i;
            ++count;
        }
    }
    return count == 1 ? found : -1;
}

// While the slowest deal travels, the window handles posted events and
// opens its menu; clicks on the table's cards, marker and draw pile are not
// taken and move no other card, and "Abbrechen" comes once the deal is
// done, whose cards then land at once.
TEST_F(MatchE2ETest, TheWindowAnswersWhileACardTravelsAndTheGameWaitsForIt)
{
    program->Windows().info->accept();
    program->Allgemein().CardSpeed = 1;
    players = 2;
    TZZEngine &e = Engine();
    QMenu *spiel = Main().menuBar()->actions().first()->menu();
    enum { Waiting, Poked, MenuAsked, Aborting, Done } stage = Waiting;
    bool postedDuringMove = false, menuShownDuringMove = false;
    int inFlight = -1;
    QSet<int> travelledAfterAbort;
    QString asked;
    int handAtQuestion = -1, discardAtQuestion = -1;
    custom = nullptr;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            asked = box->text();
            handAtQuestion = e.Hand(1).Count();
            discardAtQuestion = e.DiscardPile().Count();
            stage = Done;
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (auto *neu = qobject_cast<TDlgNeu *>(QApplication::activeModalWidget()); neu && neu->isVisible()) {
            Answer(neu);
            return;
        }
        if (!Main().MoveUnderWay())
            return;
        const int travelling = TravellingCard(Main());
        if (stage == Waiting && e.Hand(1).Count() >= 1 && travelling >= 0) {
            inFlight = travelling;
            QMetaObject::invokeMethod(
                &Main(), [&] { postedDuringMove = Main().MoveUnderWay() && TravellingCard(Main()) == inFlight; },
                Qt::QueuedConnection);
            // Every entry into the game, each checked to move nothing but the travelling card.
            const std::function<void()> pokes[] = {
                [&] { Click(Main().CardView(e.Hand(1).CardAt(1)->Index())); },
                [&] { Click(Main().CardView(e.DrawPile().CardAt(0)->Index())); },
                [&] { Click(Main().TurnMarker(1)); },
                [&] { Click(Main().Place(6)); },
            };
            for (const auto &poke : pokes) {
                std::array<QPoint, 32> before = ViewPlaces(Main());
                const int moveKind = e.MoveKind, cards = e.Hand(1).Count();
                poke();
                std::array<QPoint, 32> after = ViewPlaces(Main());
                before[size_t(inFlight)] = after[size_t(inFlight)];
                EXPECT_EQ(after, before) << "another card moved";
                EXPECT_EQ(e.MoveKind, moveKind);
                EXPECT_EQ(e.Hand(1).Count(), cards);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            }
            // A click on the title of the game menu; the menu is on the screen
            // once the X server has told the event loop so.
            const QRect title = Main().menuBar()->actionGeometry(Main().menuBar()->actions().first());
            QTest::mouseClick(Main().windowHandle(), Qt::LeftButton, {},
                              Main().menuBar()->mapTo(&Main(), title.center()));
            stage = MenuAsked;
        } else if (stage == MenuAsked && spiel->isVisible() && spiel->windowHandle() &&
                   spiel->windowHandle()->isExposed()) {
            menuShownDuringMove = TravellingCard(Main()) == inFlight;
            spiel->close();
            Main().Action(QStringLiteral("MenuAbbrechen"))->trigger();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question waits for the deal";
            stage = Aborting;
        } else if (stage == Aborting && travelling >= 0) {
            travelledAfterAbort.insert(travelling);
        }
    });
    probe.start(2);
    StartMatch(TDlgNeu::Alone);
    QElapsedTimer clock;
    clock.start();
    while (!(stage == Done && e.Phase == 0) && clock.elapsed() < 90000)
        QTest::qWait(10);
    probe.stop();
    EXPECT_TRUE(postedDuringMove);
    EXPECT_TRUE(menuShownDuringMove);
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(asked, QStringLiteral("Wirklich abbrechen? Diese Partie wird dann nicht gewertet."));
    EXPECT_EQ(handAtQuestion, 5) << "asked once the deal was done";
    EXPECT_EQ(discardAtQuestion, 1);
    EXPECT_LE(travelledAfterAbort.size(), 1) << "the rest of the deal landed at once";
    EXPECT_EQ(e.Phase, 0) << "the match was aborted";
    EXPECT_TRUE(Main().Action(QStringLiteral("MenuStarten"))->isEnabled());
}

// A demonstration on the table, its cards animated while the event loop
// runs and the computer's timer at 1 ms, is the match the headless table
// plays from the same seed with the same options.
TEST_F(MatchE2ETest, ADemoOnTheTableReplaysTheHeadlessMatch)
{
    program->Windows().info->accept();
    program->Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 2;
    constexpr uint32_t kSeed = 20240611;
    TZZEngine &e = Engine();
    QTimer::singleShot(0, [&] {
        Main().RunStep([&] {
            e.GameMode = TZZEngine::Alone;
            e.Players = 3;
            e.PrepareMatch();
            program->Teilnehmer().SetDemo(true);
            e.Random().SetSeed(kSeed);
            e.StartMatch();
        });
    });
    ASSERT_TRUE(RunUntilBestList(180));
    ASSERT_EQ(e.Phase, 0);
    const std::array<int32_t, 5> totals = e.Totals;
    const int games = e.GamesPlayed;
    const uint32_t seed = e.Random().Seed();

    HeadlessTable table;
    ZZRandom random;
    TZZEngine headless(table, program->Regeln(), program->Wertung(), program->Teilnehmer(), program->Allgemein(),
                       random);
    TZZComputerPlayer computer(headless);
    headless.SetComputerPlayer(&computer);
    headless.FormShow();
    headless.GameMode = TZZEngine::Alone;
    headless.Players = 3;
    headless.PrepareMatch();
    program->Teilnehmer().SetDemo(true);
    random.SetSeed(kSeed);
    headless.StartMatch();
    table.RunTimers(headless, 100000);
    ASSERT_FALSE(table.TimerPending());
    EXPECT_EQ(games, 2);
    EXPECT_EQ(headless.GamesPlayed, games);
    EXPECT_EQ(headless.Totals, totals);
    EXPECT_EQ(random.Seed(), seed) << "every shuffle and every choice of the computer came in the same order";
}

TEST_F(MatchE2ETest, MatchAloneWithScriptedClicks)
{
    // Each flag stands for a situation that has to come up at least once; the matches below go on
    // until all four have.
    bool refused = false, tookDrawn = false, wishedSuit = false, passedEight = false;
    // The person's answers in the prompts: "&Ja" for a fitting drawn card,
    // Pik after a Bube.
    custom = [&](QWidget *modal) {
        if (modal->objectName() == QLatin1String("TDlgSofort")) {
            tookDrawn = true;
            modal->findChild<QPushButton *>(QStringLiteral("BtnJa"))->click();
            return true;
        }
        if (modal->objectName() == QLatin1String("TDlgFarbe")) {
            wishedSuit = true;
            modal->findChild<QPushButton *>(QStringLiteral("BtnPik"))->click();
            return true;
        }
        return false;
    };
    // Makes at most one click per call and decides anew from the engine's state on the next tick.
    auto play = [&] {
        if (!LocalTurn())
            return;
        TZZEngine &e = Engine();
        const TZZKartenStapel &hand = e.Hand(1);
        if (e.RuleState == 8) {
            const int turn = e.TurnCounter;
            Click(Main().TurnMarker(1));
            // The click worked if the turn moved on or the match left phase 2. Once true, the flag
            // stays true.
            passedEight = passedEight || e.TurnCounter != turn || e.Phase != 2;
            return;
        }
        // -1 means that no such card was found. Positions in the hand count from 1, and of several
        // fitting cards the last one is kept.
        int legal = -1, bube = -1, illegal = -1;
        for (int pos = 1; pos <= hand.Count(); ++pos) {
            const TZZKarte *card = hand.CardAt(pos);
            if (e.CheckLegal(card->Suit, card->Value, false))
                (card->Value == Bube ? bube : legal) = card->Index();
            else
                illegal = card->Index();
        }
        // An illegal card is tried until one was refused. The message box runs its own loop inside
        // Click, where the answering timer confirms it, so its text is already in messages when
        // Click returns.
        if (!refused && illegal >= 0) {
            const int before = messages.size();
            Click(Main().CardView(illegal));
            refused = messages.size() > before;
        } else if (bube >= 0) {
            // A Bube goes before other legal cards, so that the prompt for a suit comes up soon.
            Click(Main().CardView(bube));
        } else if (legal >= 0) {
            Click(Main().CardView(legal));
        } else if (!e.DrawPile().Empty()) {
            // With nothing to play a card is drawn; only with an empty draw pile is place 6
            // clicked instead.
            Click(Main().CardView(e.DrawPile().CardAt(0)->Index()));
        } else {
            Click(Main().Place(6));
        }
    };
    // Two seats, and an Acht may be passed on: every Acht of seat 2 puts
    // seat 1 into state 8, where it sits out by clicking its turn marker.
    players = 2;
    program->Regeln().OwnSet().flags[TDlgRegeln::AchtWeitergebenFlag] = true;
    // Which situations arise depends on the cards dealt, so up to 8 matches are played, and fewer
    // if everything has been seen.
    for (int match = 0; match < 8 && !(refused && tookDrawn && wishedSuit && passedEight); ++match) {
        StartMatch(TDlgNeu::Alone);
        ASSERT_TRUE(RunUntilBestList(180, play)) << "match " << match;
        EXPECT_EQ(Engine().Phase, 0);
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(tookDrawn);
    EXPECT_TRUE(wishedSuit);
    EXPECT_TRUE(passedEight);
}

TEST_F(MatchE2ETest, RandomClicksNeverStopAMatch)
{
    // The fixed seed repeats the same row of numbers in each run; what they hit still depends on
    // which windows are open at that moment.
    QRandomGenerator random(20261218);
    custom = [&](QWidget *modal) {
        // Any button of the prompt, chosen at random.
        const QList<QPushButton *> buttons = modal->findChildren<QPushButton *>();
        QList<QPushButton *> usable;
        for (QPushButton *b : buttons)
            if (b->isVisible() && b->isEnabled())
                usable << b;
        // With false, Answer accepts the prompt, so one without a usable button does not stay
        // open.
        if (usable.isEmpty())
            return false;
        usable[random.bounded(int(usable.size()))]->click();
        return true;
    };
    auto clickSomething = [&] {
        // 32 cards, 4 turn markers, 6 places and 2 more widgets make 44 targets. A hidden one is
        // drawn as well but not clicked, so some calls do nothing.
        QList<QWidget *> targets;
        for (int i = 0; i < 32; ++i)
            targets << Main().CardView(i);
        for (int k = 1; k <= 4; ++k)
            targets << Main().TurnMarker(k);
        for (int k = 1; k <= 6; ++k)
            targets << Main().Place(k);
        targets << Main().RuleImage() << Main().RundeButton();
        QWidget *target = targets[random.bounded(int(targets.size()))];
        if (target->isVisible())
            Click(target);
    };
    // In the demo the clicks only disturb a match that plays by itself; alone, the person's moves
    // come about just by clicks that happen to fit, hence the longer limit.
    for (TDlgNeu::Mode mode : {TDlgNeu::Demo, TDlgNeu::Alone}) {
        StartMatch(mode);
        ASSERT_TRUE(RunUntilBestList(240, clickSomething)) << mode;
        EXPECT_EQ(Engine().Phase, 0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The folder lives until main returns and so outlasts all tests. The variable has to be set
    // before the first program is created, or that would not use the temporary settings.
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    g_shots = qEnvironmentVariable("ZIBZIB_SHOTS");
    return RunTestsOnXvfb(argc, argv, 90, QStringLiteral("zibzib-e2e"));
}
