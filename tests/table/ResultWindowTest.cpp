// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "options/ResultGrid.h"
#include "options/TDlgBeste.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "options/TZZRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

TEST(ResultGridTest, BothGridsHaveRowsOf16PixelsAndTheirColumnWidths)
{
    QTemporaryDir dir;
    TZZRegistry store({dir.filePath("user.reg"), dir.filePath("machine.reg")});
    TDlgBeste beste;
    TDlgBesteWindow best(beste, store);
    TDlgZwischenstandWindow interim;
    struct Case {
        const ResultGrid *grid;
        int rows;
        QList<int> widths;
    };
    // 0: the place column, at least 23 and as wide as "10.>" needs in the font at hand.
    const Case cases[] = {{interim.Grid(), 7, {175, 87}}, {best.Grid(), 12, {0, 173, 64, 64}}};
    for (const Case &c : cases) {
        // The row count has to be right before the loop asks for the height of each row, hence
        // ASSERT.
        ASSERT_EQ(c.grid->rowCount(), c.rows);
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(c.grid->rowHeight(r), 16) << c.rows << " rows, row " << r;
        for (int k = 0; k < c.widths.size(); ++k) {
            if (c.widths[k] == 0)
                EXPECT_GE(c.grid->columnWidth(k), 23);
            else
                EXPECT_EQ(c.grid->columnWidth(k), c.widths[k]) << c.rows << " rows, column " << k;
        }
    }
}

// The rows of ink of a cell's text, the grid lines left out.
std::pair<int, int> InkRows(const QImage &image, const QRect &cell)
{
    // Both stay at -1 when the cell holds no dark pixel, so the caller can recognise an empty
    // cell.
    int top = -1, bottom = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                // The rows are scanned downwards, so the first hit fixes the top and each later
                // one moves the bottom. Ink in rows 5 to 12 gives 5 and 12.
                top = top < 0 ? y : top;
                bottom = y;
            }
    return {top, bottom};
}

TEST(ResultGridTest, UmlautsAndDescendersAreWholeInTheirRows)
{
    // A desktop font of 10 points (13 to 14 pixels), taller than a row of 16
    // pixels holds with its grid line.
    const QFont before = QApplication::font();
    QFont desktop = before;
    desktop.setPixelSize(14);
    QApplication::setFont(desktop);
    // The font belongs to the whole application. The guard puts it back even when an ASSERT below
    // leaves the test early, so later tests measure with the usual font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QTemporaryDir dir;
    TZZRegistry store({dir.filePath("user.reg"), dir.filePath("machine.reg")});
    TDlgBeste beste;
    TDlgBesteWindow best(beste, store);
    ResultGrid *grid = best.Grid();
    // The plain O is the measure for the other two: the Ö must reach higher and the g lower.
    grid->SetCell(1, 1, QStringLiteral("Ö"));
    grid->SetCell(2, 1, QStringLiteral("O"));
    grid->SetCell(3, 1, QStringLiteral("g"));
    best.show();
    const QImage image = grid->grab().toImage();
    // The grabbed picture is in device pixels while the grid reports its cells in logical ones, so
    // the cells have to be scaled by this ratio.
    const qreal ratio = image.devicePixelRatio();
    // visualRect counts from the viewport, but the picture shows the whole grid, so the cell is
    // moved by the position of the viewport. At ratio 2, a cell over the rows 16 to 31 becomes 32
    // to 61: the last logical row is the grid line and is left out.
    const auto cell = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1)).translated(grid->viewport()->pos());
        // The grid line is the cell's last pixel row and column.
        return QRect((r.topLeft()) * ratio, (r.bottomRight() - QPoint(1, 1)) * ratio + QPoint(ratio - 1, ratio - 1));
    };
    // Each ink row counted from the top of its cell.
    const auto ink = [&](int row) {
        const auto [top, bottom] = InkRows(image, cell(row));
        return std::make_pair(top - cell(row).top(), bottom - cell(row).top());
    };
    const auto [umlautTop, umlautBottom] = ink(1);
    const auto [plainTop, plainBottom] = ink(2);
    const int gBottom = ink(3).second;
    // Without any ink the top would be -1 less the top of the cell and thus negative. The
    // comparisons below mean something only if the plain O was drawn.
    ASSERT_GE(plainTop, 0);
    EXPECT_LT(umlautTop + 1, plainTop) << "the dots are drawn";
    // Both letters stand on the same line. This also catches an Ö that was not drawn at all, whose
    // negative top would pass the comparison before.
    EXPECT_EQ(umlautBottom, plainBottom);
    // At ratio 1 the cell is 15 pixels high without its line, so the g may reach row 13 at most
    // and row 14 stays free.
    EXPECT_LT(gBottom, cell(3).height() - 1) << "the descender keeps a row of room above the line below";
    EXPECT_GT(gBottom, plainBottom + 1) << "the descender is drawn";
    const QFontMetrics metrics(grid->font());
    // The text height has to fit into the 15 pixels that a row of 16 leaves beside its grid line.
    EXPECT_LE(metrics.ascent() + metrics.descent(), grid->rowHeight(1) - 1);
    // The picture is saved only when the variable names a folder, so ordinary runs leave no file
    // behind.
    if (qEnvironmentVariableIsSet("ZIBZIB_SHOTS"))
        image.save(QDir(qEnvironmentVariable("ZIBZIB_SHOTS")).filePath(QStringLiteral("bestenliste-zeilen.png")));
}

TEST(InterimWindowTest, ClosesWithOkByItselfAndCancelOtherwise)
{
    TDlgZwischenstandWindow window;
    EXPECT_EQ(window.Timer().interval(), 10000);
    window.SetRow(2, QStringLiteral("Lotte Rie"), 42);
    // The grid has seven rows, so row 5 exists, but it belongs to no seat. The name must be
    // ignored instead of landing there.
    window.SetRow(5, QStringLiteral("nobody"), 1);
    EXPECT_EQ(window.Grid()->Cell(2, 0), QStringLiteral("Lotte Rie"));
    EXPECT_EQ(window.Grid()->Cell(2, 1), QStringLiteral("42"));
    EXPECT_EQ(window.Grid()->Cell(5, 0), QString());
    EXPECT_EQ(window.Grid()->Cell(0, 0), QStringLiteral("Teilnehmer"));

    // Without input the timer presses OK.
    window.Timer().setInterval(20);
    EXPECT_TRUE(window.ShowModal());
    EXPECT_FALSE(window.Timer().isActive());

    // The long interval is put back so that the timer cannot press OK before the cancel arrives.
    window.Timer().setInterval(10000);
    WhenShown(&window, [&] { window.PressCancel(); });
    EXPECT_FALSE(window.ShowModal());
    EXPECT_FALSE(window.Timer().isActive()) << "closing stops the timer";
}

TEST(InterimWindowTest, CloseBoxAndEscCountAsOkExceptInANetworkClientsMatch)
{
    TDlgZwischenstandWindow window;
    enum Way { CloseBox, Esc, HiddenCancel };
    struct Case {
        bool client;
        Way way;
        bool ok;
    };
    // In a client's match all three ways give false. Otherwise closing and Esc count as OK, and
    // only the cancel button itself gives false.
    const Case cases[] = {
        {false, CloseBox, true}, {false, Esc, true}, {false, HiddenCancel, false},
        {true, CloseBox, false}, {true, Esc, false}, {true, HiddenCancel, false},
    };
    for (const Case &c : cases) {
        WhenShown(&window, [&] {
            if (c.way == CloseBox) {
                window.close();
            } else if (c.way == Esc) {
                // The key is sent straight to the window, so the test does not depend on which
                // window has the keyboard focus.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&window, &esc);
            } else {
                window.PressCancel();
            }
        });
        EXPECT_EQ(window.ShowModal(c.client), c.ok) << "client " << c.client << " way " << c.way;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(BestListWindowTest, ShowsNewEntriesStoresOnOkAndDeletes)
{
    QTemporaryDir dir;
    const ZZSettingsFiles files{dir.filePath("user.reg"), dir.filePath("machine.reg")};
    TZZRegistry store(files);
    TDlgBeste beste;
    TDlgBesteWindow window(beste, store);
    beste.AddResult(QStringLiteral("Ich"), 120, 12);
    beste.AddResult(QStringLiteral("Lotte Rie"), 0, 12);
    QString place, name;
    WhenShown(&window, [&] {
        // The cells have to be read while the list is open, because the grid is emptied when the
        // showing ends.
        place = window.Grid()->Cell(1, 0);
        name = window.Grid()->Cell(1, 1);
        window.accept();
    });
    EXPECT_TRUE(window.ShowList());
    EXPECT_EQ(place, QStringLiteral("1.>"));
    EXPECT_EQ(name, QStringLiteral("Ich"));
    EXPECT_EQ(window.Grid()->Cell(1, 1), QString()) << "the grid is empty between showings";
    {
        TZZRegistry again(files);
        ASSERT_TRUE(again.OpenSection(true, QStringLiteral("Beste"), false));
        // The place is the key, and the value joins the three arguments of AddResult with commas.
        EXPECT_EQ(again.ReadStringDef(QStringLiteral("1"), QString()), QStringLiteral("Ich,120,12"));
        again.CloseSection();
    }

    // Deleting also closes the window and counts as not OK. The next showing then has to find the
    // list empty.
    WhenShown(&window, [&] { window.findChild<QPushButton *>(QStringLiteral("BtnLoeschen"))->click(); });
    EXPECT_FALSE(window.ShowList());
    WhenShown(&window, [&] {
        name = window.Grid()->Cell(1, 1);
        window.accept();
    });
    window.ShowList();
    EXPECT_EQ(name, QString()) << "after Löschen the list is empty";
}

TEST(PromptWindowTest, PlayNowAnswersAndOffersRundeOnlyWhenAllowed)
{
    TDlgSofortWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Karte paßt!"));
    auto *runde = window.findChild<QCheckBox *>(QStringLiteral("CheckRunde"));
    // Starts as true for the first question and is left false by it, so each of the two checks
    // proves that its own action ran.
    bool enabled = true;
    WhenShown(&window, [&] {
        enabled = runde->isEnabled();
        window.findChild<QPushButton *>(QStringLiteral("BtnNein"))->click();
    });
    EXPECT_FALSE(window.AskPlay(QPixmap(), false));
    EXPECT_FALSE(enabled);

    WhenShown(&window, [&] {
        enabled = runde->isEnabled();
        // A click on a disabled box has no effect, so the answer of GetRunde below also depends on
        // the box having been offered.
        runde->click();
        window.findChild<QPushButton *>(QStringLiteral("BtnJa"))->click();
    });
    EXPECT_TRUE(window.AskPlay(QPixmap(), true));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(window.GetRunde());
}

TEST(PromptWindowTest, SuitDialogNamesButtonsAndKeepsThePreselectionWhenClosed)
{
    TDlgFarbeWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Welche Farbe jetzt?"));
    const QStringList german{QStringLiteral("Schell"), QStringLiteral("Herz"), QStringLiteral("Laub"),
                             QStringLiteral("Eichel")};
    QString caption;
    WhenShown(&window, [&] {
        // The suit buttons count from 1 and the names from 0, so button 4 carries the fourth name.
        caption = window.SuitButton(4)->text();
        window.SuitButton(3)->click();
    });
    // Suit 1 is preselected but button 3 is clicked, so the answer must come from the click.
    EXPECT_EQ(window.ChooseSuitDialog(1, true, german), 3);
    EXPECT_EQ(caption, QStringLiteral("Eichel"));

    struct Case {
        int preselected, expected;
    };
    // Closing without a click keeps a valid preselection such as 2. Values outside the four suits,
    // here 0 and 7, give suit 1, so the caller gets a usable suit.
    for (const Case c : {Case{2, 2}, Case{0, 1}, Case{7, 1}}) {
        WhenShown(&window, [&] { window.reject(); });
        EXPECT_EQ(window.ChooseSuitDialog(c.preselected, false, german), c.expected) << c.preselected;
    }
}

} // namespace
