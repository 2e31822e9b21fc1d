// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "options/ResultGrid.h"
#include "options/TDlgBeste.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "options/TZZRegistry.h"
#include "table/ResultExtras.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Counts from 0, so seat 1 is the first name. The arrays of totals and places below are indexed by
// the seat itself and leave entry 0 unused.
const QStringList kNames{QStringLiteral("Ich"), QStringLiteral("Ernst D. Lebens"), QStringLiteral("Lotte Rie"),
                         QStringLiteral("Mona Telang")};

TEST(ResultExtrasTest, PlacesByTotalShareEqualTotalsAndLeaveOutSeatsThatDoNotPlay)
{
    struct Case {
        int players;
        std::array<int, 5> totals;
        std::array<int, 5> places;
    };
    // A place is one more than the number of playing seats with a higher total. In the second row
    // three seats share 30 and place 1, so the seat with 5 comes fourth, not second. Place 0
    // stands for a seat that does not play.
    const Case cases[] = {
        {4, {0, 10, 40, 20, 30}, {0, 4, 1, 3, 2}},
        {4, {0, 30, 30, 5, 30}, {0, 1, 1, 4, 1}},
        {2, {0, 0, 12, 99, 99}, {0, 2, 1, 0, 0}}, // seats 3 and 4 keep old totals but do not play
        {0, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultExtras::Places(c.players, c.totals), c.places) << c.players;
}

TEST(ResultExtrasTest, TheWinnerLineNamesTheSeatsWithTheHighestTotal)
{
    struct Case {
        int players;
        std::array<int, 5> totals;
        const char *line;
    };
    // The rows cover one, two and three winners with the matching verb, and "Punkt" for a single
    // point. In the second row seat 4 has 500 but only three seats play, so it must not win.
    const Case cases[] = {
        {4, {0, 120, 50, 399, 7}, "Lotte Rie gewinnt die Partie mit 399 Punkten."},
        {3, {0, 80, 80, 10, 500}, "Ich und Ernst D. Lebens gewinnen die Partie mit 80 Punkten."},
        {4, {0, 9, 9, 9, 2}, "Ich, Ernst D. Lebens und Lotte Rie gewinnen die Partie mit 9 Punkten."},
        {2, {0, 0, 1, 0, 0}, "Ernst D. Lebens gewinnt die Partie mit 1 Punkt."},
        {0, {0, 5, 0, 0, 0}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultExtras::WinnerLine(c.players, c.totals, kNames).toStdString(), c.line);
}

TEST(ResultExtrasTest, TheInterimWindowShowsPlacesAndGamePointsOnlyForTheSeatsThatPlay)
{
    TDlgZwischenstandWindow window;
    // All four rows are filled first, so that rows 3 and 4 have content that must then be hidden.
    for (int seat = 1; seat <= 4; ++seat)
        window.SetRow(seat, kNames[seat - 1], 0);
    window.SetRow(1, kNames[0], 57);
    window.SetRow(2, kNames[1], 80);
    window.SetExtras(2, {0, 2, 1, 0, 0}, {0, 17, 0, 0, 0});
    // The window is never shown here, so isVisible would be false in any case. isVisibleTo tells
    // whether the grid would appear together with the window.
    EXPECT_TRUE(window.ExtraGrid()->isVisibleTo(&window));
    EXPECT_EQ(window.Grid()->Cell(1, 1), QStringLiteral("57")) << "the grid of totals stays as it is";
    EXPECT_EQ(window.ExtraGrid()->Cell(0, 0), QStringLiteral("Platz"));
    EXPECT_EQ(window.ExtraGrid()->Cell(1, 0), QStringLiteral("2."));
    EXPECT_EQ(window.ExtraGrid()->Cell(1, 1), QStringLiteral("17"));
    EXPECT_EQ(window.ExtraGrid()->Cell(2, 0), QStringLiteral("1."));
    for (int seat = 1; seat <= 4; ++seat) {
        // Row 0 is the heading, so a row number equals its seat. Both grids hide the same rows and
        // stay aligned.
        EXPECT_EQ(window.Grid()->isRowHidden(seat), seat > 2) << seat;
        EXPECT_EQ(window.ExtraGrid()->isRowHidden(seat), seat > 2) << seat;
    }
    // Without extras, the four rows of the plain window.
    window.SetExtras(0, {}, {});
    EXPECT_FALSE(window.ExtraGrid()->isVisibleTo(&window));
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(window.Grid()->isRowHidden(seat)) << seat;
}

TEST(ResultExtrasTest, TheBestListNamesTheWinnerAtItsNextShowingOnly)
{
    QTemporaryDir dir;
    TZZRegistry store({dir.filePath("user.reg"), dir.filePath("machine.reg")});
    TDlgBeste beste;
    TDlgBesteWindow window(beste, store);
    window.SetHeadline(QStringLiteral("Lotte Rie gewinnt die Partie mit 399 Punkten."));
    QString shown;
    WhenShown(&window, [&] {
        // Read while the window is open, because the headline is dropped once the showing ends.
        shown = window.Headline()->isVisible() ? window.Headline()->text() : QString();
        window.accept();
    });
    window.ShowList();
    EXPECT_EQ(shown, QStringLiteral("Lotte Rie gewinnt die Partie mit 399 Punkten."));
    // The window is closed by now, so only isVisibleTo can tell that the label itself has been
    // hidden.
    EXPECT_FALSE(window.Headline()->isVisibleTo(&window)) << "the list from the menu names nobody";
}

} // namespace
