// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TZZRegistry.h"
#include "players/TDlgAusprobierenWindow.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Trials of rule sets are tested here: in the window that shows their figures, and in the rules
// dialog that uses their verdict. Rules turns rule text into a RuleSet, and EndlessChains wraps
// one such set, with players and a number of games, into the input of a trial. The trial window
// plays while WaitForResult keeps the event loop turning. The dialog tests put a plain
// RuleTrial::Run behind the trial button, so the verdict is there once click() returns and
// accept() can be checked against it.
RuleSet Rules(const char *text)
{
    TDlgRegeln owner;
    EXPECT_TRUE(owner.FromText(QString::fromLatin1(text)));
    return owner.MatchSet();
}

// Events are handled until the window has its result or gave up.
bool WaitForResult(TDlgAusprobierenWindow &window)
{
    // Thirty seconds bound the wait, so a trial that hangs makes the caller's assertion fail
    // instead of blocking the test program.
    const QDeadlineTimer deadline(30000);
    while (window.Running() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more round handles what was still queued when the loop ended, so the checks that follow
    // see the window after those events.
    QApplication::processEvents();
    return !window.Running();
}

RuleTrial::Input EndlessChains()
{
    RuleTrial::Input in;
    in.rules = Rules("5,2,1,1,2,0,2,01111001001101");
    in.players = 3;
    in.games = 1000;
    return in;
}

} // namespace

TEST(TrialWindow, ShowsTheFiguresTheWarningAndTheChart)
{
    // Kept in a variable because FiguresText needs the same input again for the comparison below.
    const RuleTrial::Input in = EndlessChains();
    TDlgAusprobierenWindow window(in, 4);
    window.show();
    ASSERT_TRUE(WaitForResult(window));
    const RuleTrial::Result *r = window.Result();
    ASSERT_NE(r, nullptr);
    // The premise of the test: with no unfinished game there would be nothing to warn about.
    ASSERT_GT(r->unfinished, 0);
    EXPECT_TRUE(window.Warning()->isVisible());
    EXPECT_EQ(window.Warning()->text(),
              QStringLiteral("Mit diesen Regeln endeten %1 von 1.000 Spielen nicht.").arg(r->unfinished));
    EXPECT_EQ(window.Figures()->text(), TDlgAusprobierenWindow::FiguresText(*r, in));
    EXPECT_TRUE(window.Figures()->text().startsWith(
        QStringLiteral("Züge je Spiel: Median %1, bei 90 % der Spiele höchstens %2").arg(r->turnsMedian).arg(r->turnsP90)));
    EXPECT_TRUE(window.Figures()->text().contains(QStringLiteral("Größte Strafe: %1 Karten ziehen").arg(r->largestPenalty)));
    EXPECT_TRUE(window.Chart()->isVisible());
    EXPECT_TRUE(window.Chart()->HasBars());
    EXPECT_FALSE(window.CancelButton()->isEnabled());
}

TEST(TrialWindow, AbbrechenStopsALongRunAndTheWindowStaysUsable)
{
    RuleTrial::Input in;
    // Ten million games, far more than can be played in the 50 ms of events below, so the trial is
    // still running when the button is clicked.
    in.games = 10000000;
    TDlgAusprobierenWindow window(in, 2);
    window.show();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window.Running());
    window.CancelButton()->click();
    // No events are handled between the click and these checks, so the cancelling has to be
    // complete when click() returns.
    EXPECT_FALSE(window.Running());
    EXPECT_EQ(window.Result(), nullptr);
    EXPECT_EQ(window.Figures()->text(), QStringLiteral("Abgebrochen."));
}

// Members are built in the order of their declaration and destroyed in reverse. The window
// therefore stands after the store, the names and the rules it is given, and the store after its
// files.
class RulesTrialTest : public ::testing::Test
{
protected:
    RulesTrialTest() : files{dir.filePath("user.reg"), dir.filePath("machine.reg")}, store(files), window(regeln, names, store)
    {
        // The trial without its window: the same games, the verdict at once.
        window.SetTrialRunner([](QWidget *, const RuleSet &rules) {
            // Players and number of games come from EndlessChains; the rules are replaced by the
            // ones the dialog hands over.
            RuleTrial::Input in = EndlessChains();
            in.rules = rules;
            const RuleTrial::Result r = RuleTrial::Run(in, 4);
            ++trials;
            return std::optional(TDlgRegelnWindow::TrialVerdict{rules, RuleTrial::UnfinishedWarning(r)});
        });
    }
    QTemporaryDir dir;
    ZZSettingsFiles files;
    TZZRegistry store;
    TDlgAllgemein names;
    TDlgRegeln regeln;
    TDlgRegelnWindow window;
    // Static, so that the runner can count without capturing anything. It is not reset between
    // tests: a second test of this fixture in the same process would go on from the first one's
    // count.
    static inline int trials = 0;
};

TEST_F(RulesTrialTest, OkWarnsAboutRulesWhoseTrialFoundEndlessGames)
{
    // The dialog is never shown here, so isVisible() would be false in either case; isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(window.TrialButton()->isHidden());
    window.WriteControls(Rules("5,2,1,1,2,0,2,01111001001101"));
    window.TrialButton()->click();
    EXPECT_EQ(trials, 1);

    // The person keeps the dialog open ...
    QString asked;
    // Armed before accept(), because accept() does not return while its question is open; the
    // timer fires inside that modal loop.
    WhenModal([&](QWidget *box) {
        asked = static_cast<QMessageBox *>(box)->text();
        static_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click();
    });
    // The result starts at 0, so finding 0 again after Cancel shows that the dialog was not
    // accepted.
    window.setResult(0);
    window.accept();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Mit diesen Regeln endeten "))) << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QStringLiteral("Spielen nicht.\n\nTrotzdem übernehmen?"))) << asked.toStdString();
    EXPECT_EQ(window.result(), 0);

    // ... or takes the rules anyway.
    WhenModal([](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); });
    window.accept();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));

    // Rules other than the ones tried are taken without a question.
    ModalWatcher<QMessageBox> boxes([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    window.WriteControls(TDlgRegeln::Defaults());
    window.setResult(0);
    window.accept();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(boxes.opened, 0);
}

TEST(RulesWindowTrial, WithoutARunnerThereIsNoTrialButton)
{
    QTemporaryDir dir;
    ZZSettingsFiles files{dir.filePath("user.reg"), dir.filePath("machine.reg")};
    TZZRegistry store(files);
    TDlgAllgemein names;
    TDlgRegeln regeln;
    TDlgRegelnWindow window(regeln, names, store);
    EXPECT_TRUE(window.TrialButton()->isHidden());
}
