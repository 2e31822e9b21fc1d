// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window and the table that feeds it.
#include "WindowTestSupport.h"
#include "engine/TZZEngine.h"
#include "options/MatchStatistics.h"
#include "options/TDlgWertung.h"
#include "options/TZZRegistry.h"
#include "players/TZZComputerPlayer.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/TDlgStatistik.h"
#include "table/TFormMain.h"
#include "table/TableStatusBar.h"
#include "table/ZibZibProgram.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

using Kind = MatchStatistics::Kind;
using Row = TDlgStatistik::Row;

// A missing cell gives "(none)", so a comparison fails with a readable text instead of following a
// null pointer.
QString Shown(const TDlgStatistik &window, Kind kind, int players, Row row)
{
    const QLabel *cell = window.Cell(kind, players, row);
    return cell ? cell->text() : QStringLiteral("(none)");
}

TEST(StatisticsWindowTest, ShowsTheStoredFiguresAndResetsOnlyAfterTheQuestion)
{
    // The store comes from a shared function, so figures may be left in it from elsewhere; the
    // Reset() below clears them before counting starts.
    TZZRegistry &store = SettingsStore();
    {
        MatchStatistics counted;
        counted.Reset(store);
        // Three games with two won give 2/3, shown as 67 %. The two matches give one win of two,
        // 50 %, a best of 1234 and an average of (1234 + 66) / 2 = 650. The win is followed by a
        // loss, so the longest streak is 1.
        counted.GameEnded(MatchStatistics::Alone, 3, true);
        counted.GameEnded(MatchStatistics::Alone, 3, true);
        counted.GameEnded(MatchStatistics::Alone, 3, false);
        counted.MatchEnded(MatchStatistics::Alone, 3, 1234, true);
        counted.MatchEnded(MatchStatistics::Alone, 3, 66, false);
        counted.MatchEnded(MatchStatistics::Network, 4, 80, true);
        counted.Save(store);
    }
    // The window's own figures are stale: it reads the stored ones when it opens.
    MatchStatistics shown;
    TDlgStatistik window(shown, store);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statistik"));
    // Each entry names one cell and its text. Points carry the German thousands point, a share is
    // added to the wins once something was played, and best and average show a dash while there is
    // no match. The kAllSeats cells add up the player counts: here just the three-player figures
    // alone, and the four-player ones in the network.
    const struct {
        Kind kind;
        int players;
        Row row;
        const char *text;
    } cells[] = {
        {MatchStatistics::Alone, 3, TDlgStatistik::Matches, "2"},
        {MatchStatistics::Alone, 3, TDlgStatistik::MatchesWon, "1 (50 %)"},
        {MatchStatistics::Alone, 3, TDlgStatistik::Games, "3"},
        {MatchStatistics::Alone, 3, TDlgStatistik::GamesWon, "2 (67 %)"},
        {MatchStatistics::Alone, 3, TDlgStatistik::BestPoints, "1.234"},
        {MatchStatistics::Alone, 3, TDlgStatistik::AveragePoints, "650"},
        {MatchStatistics::Alone, 3, TDlgStatistik::LongestStreak, "1"},
        {MatchStatistics::Alone, MatchStatistics::kAllSeats, TDlgStatistik::Matches, "2"},
        {MatchStatistics::Alone, 2, TDlgStatistik::Matches, "0"},
        {MatchStatistics::Alone, 2, TDlgStatistik::MatchesWon, "0"},
        {MatchStatistics::Alone, 2, TDlgStatistik::BestPoints, "–"},
        {MatchStatistics::Alone, 2, TDlgStatistik::AveragePoints, "–"},
        {MatchStatistics::Network, 4, TDlgStatistik::Matches, "1"},
        {MatchStatistics::Network, MatchStatistics::kAllSeats, TDlgStatistik::BestPoints, "80"},
        {MatchStatistics::Network, 3, TDlgStatistik::Matches, "0"},
    };
    // The checks are queued first and run while ShowModal() below keeps the window open; the
    // accept() at their end lets it return.
    WhenShown(&window, [&] {
        for (const auto &c : cells)
            EXPECT_EQ(Shown(window, c.kind, c.players, c.row), QString::fromUtf8(c.text))
                << c.kind << " " << c.players << " " << c.row;

        // Cancelled, the question changes nothing; confirmed, every figure goes.
        QString question;
        // The answer has to be queued before the click, because the click opens the question and
        // comes back after it is answered. That is why the question's text can be checked right
        // behind the click.
        WhenModal([&](QWidget *box) {
            question = static_cast<QMessageBox *>(box)->text();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click();
        });
        window.ResetButton()->click();
        EXPECT_TRUE(question.startsWith(QStringLiteral("Die Statistik wirklich zurücksetzen?"))) << question.toStdString();
        EXPECT_EQ(Shown(window, MatchStatistics::Alone, 3, TDlgStatistik::Matches), QStringLiteral("2"));
        WhenModal([](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); });
        window.ResetButton()->click();
        for (const auto &c : cells) {
            // After the reset the two points rows fall back to the dash, while the counted rows
            // show a plain 0 without a percentage.
            const bool none = c.row == TDlgStatistik::BestPoints || c.row == TDlgStatistik::AveragePoints;
            EXPECT_EQ(Shown(window, c.kind, c.players, c.row), none ? QStringLiteral("–") : QStringLiteral("0"));
        }
        window.accept();
    });
    window.ShowModal();
    // A fresh object loaded from the store proves that the reset reached the stored figures, not
    // just the cells on display.
    MatchStatistics reread;
    reread.Load(store);
    EXPECT_EQ(reread, MatchStatistics{}) << "the stored figures are gone too";
}

// Plays the running match to its end, the computer making the person's moves;
// every window that opens on the way is confirmed.
bool PlayToTheEnd(TFormMain &main)
{
    TZZEngine &engine = main.Engine();
    // This player chooses moves through the same engine, standing in for the person at the local
    // seat.
    TZZComputerPlayer forThePerson(engine);
    // The watcher lives as long as this function, so dialogs opening during the match, such as a
    // result, don't stop the loop.
    ModalWatcher<QDialog> confirm([](QDialog *dialog) { dialog->accept(); });
    QElapsedTimer clock;
    clock.start();
    // Phase 0 means that no match is running. The limit of 60 seconds keeps a stuck match from
    // hanging the whole test run.
    while (engine.Phase != 0 && clock.elapsed() < 60000) {
        // A move is made when the local seat is on turn, no other kind of move is pending and no
        // modal window is open. Without the last check a card could be laid behind a dialog that
        // still waits for its answer.
        if (engine.LocalSeatOnTurn() && engine.MoveKind == 0 && !QApplication::activeModalWidget())
            forThePerson.ComputerMove();
        // The other seats and the windows advance through events, so the loop has to hand over
        // control in each round, here for at most about 5 ms.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // False means that the time ran out, which the callers turn into a failure.
    return engine.Phase == 0;
}

TEST(StatisticsWindowTest, TheTableCountsAMatchAloneAndNotTheDemoWhichTheStatusBarNames)
{
    ZibZibProgram program({QStringLiteral("zibzib")});
    program.Start();
    program.Windows().info->accept();
    // One game per match keeps the run short, and the counts of one match and one game at the end
    // rely on it.
    program.Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 1;
    // Without the pauses and the card animation, whole matches fit into the time limit of
    // PlayToTheEnd().
    program.Allgemein().ComputerDelay = 0;
    program.Allgemein().CardSpeed = 0;
    // Starting from empty figures makes the later comparison mean something: whatever is stored
    // after the demo must have come from the demo.
    program.Statistik().Reset(program.Store());
    TFormMain &main = program.Main();
    TZZEngine &engine = main.Engine();
    EXPECT_EQ(main.StatusBarParts().DemoPanel(), nullptr) << "the plain bar has no fourth panel";

    // The choice of the demo is queued before the menu click that opens the start dialog.
    WhenModal([](QWidget *dialog) {
        static_cast<TDlgNeu *>(dialog)->ModeButton(TDlgNeu::Demo)->click();
        static_cast<QDialog *>(dialog)->accept();
    });
    main.MenuStartenClick();
    // PlayToTheEnd() succeeds at once when no match is running, so the running phase is checked
    // first; otherwise a failed start would pass unnoticed.
    ASSERT_EQ(engine.Phase, 2);
    ASSERT_NE(main.StatusBarParts().DemoPanel(), nullptr);
    EXPECT_TRUE(main.StatusBarParts().DemoPanel()->isVisible());
    EXPECT_EQ(main.StatusBarParts().DemoPanel()->text(), QStringLiteral("Demo"));
    ASSERT_TRUE(PlayToTheEnd(main));
    // The panel is created for the first demo and afterwards hidden, not removed. It can therefore
    // be used here without a null check.
    EXPECT_FALSE(main.StatusBarParts().DemoPanel()->isVisible()) << "gone with the demo";
    MatchStatistics stored;
    stored.Load(program.Store());
    EXPECT_EQ(stored, MatchStatistics{}) << "the demo counts nothing";

    // The second match is set up directly on the engine, without the start dialog: mode and player
    // count first, then PrepareMatch(), then StartMatch().
    engine.GameMode = TZZEngine::Alone;
    engine.Players = 2;
    engine.PrepareMatch();
    engine.StartMatch();
    EXPECT_FALSE(main.StatusBarParts().DemoPanel()->isVisible());
    ASSERT_TRUE(PlayToTheEnd(main));
    stored.Load(program.Store());
    EXPECT_EQ(stored.Of(MatchStatistics::Alone, 2).matches, 1);
    EXPECT_EQ(stored.Of(MatchStatistics::Alone, 2).games, 1);
    // Just one match has been counted for two players, so the best result has to equal what seat 1
    // scored in it.
    EXPECT_EQ(stored.Of(MatchStatistics::Alone, 2).bestPoints, engine.Totals[1]);

    // "Statistik" in the "Spiel" menu shows it.
    QAction *entry = main.Action(QStringLiteral("MenuStatistik"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("S&tatistik"));
    QString matches;
    // If some other dialog opened, the text would stay empty and the comparison below would fail.
    // The dialog is accepted in either case, so that trigger() returns.
    WhenModal([&](QWidget *dialog) {
        if (auto *window = qobject_cast<TDlgStatistik *>(dialog))
            matches = Shown(*window, MatchStatistics::Alone, 2, TDlgStatistik::Matches);
        static_cast<QDialog *>(dialog)->accept();
    });
    entry->trigger();
    EXPECT_EQ(matches, QStringLiteral("1"));
    // The figures of this match are cleared again so that they don't stay in the store.
    program.Statistik().Reset(program.Store());
}

} // namespace
