// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's height and widths against its font, the armed "Runde"
// button and the arrow keys of the suit choice.
#include "WindowTestSupport.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TZZEngine.h"
#include "table/TDlgInfo.h"
#include "table/TFormMain.h"
#include "table/TableStatusBar.h"
#include "table/ZibZibProgram.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace
{

// A key pressed and let go on what has the focus in the window (whether or
// not the window is the active one).
void Press(QWidget *window, Qt::Key key)
{
    QWidget *target = window->focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void Settle()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

TEST(TableStatusBarTest, AtThePlainFontItIs19PixelsHighAndALargerFontGetsTheRoomItNeeds)
{
    const QFont plain = QApplication::font();
    QFont large = plain;
    large.setPointSizeF(plain.pointSizeF() * 2);
    // The desktop's font larger from the start, and changed while the table is up.
    for (bool fromTheStart : {true, false}) {
        SCOPED_TRACE(fromTheStart ? "from the start" : "changed later");
        if (fromTheStart)
            QApplication::setFont(large);
        ZibZibProgram program({QStringLiteral("zibzib")});
        program.Start();
        program.Windows().info->accept();
        TFormMain &main = program.Main();
        QStatusBar *bar = main.statusBar();
        Settle();
        if (!fromTheStart) {
            EXPECT_EQ(bar->height(), 19);
            EXPECT_EQ(main.StatusPanel(0)->width(), 120);
            EXPECT_EQ(main.StatusPanel(1)->width(), 120);
            QApplication::setFont(large);
            Settle();
        }
        main.StatusPanel(0)->setText(TZZEngine::ProgressText(1, 12));
        const QFontMetrics metrics(main.StatusPanel(0)->font());
        ASSERT_EQ(main.StatusPanel(0)->font().pointSizeF(), large.pointSizeF());
        EXPECT_GT(bar->height(), 19);
        // A line of the font fits, as at the plain size, where the frame lies in its outer pixels.
        EXPECT_GE(main.StatusPanel(0)->height(), metrics.height());
        EXPECT_GE(main.StatusPanel(0)->contentsRect().width(),
                  metrics.horizontalAdvance(TZZEngine::ProgressText(360, 360)));
        EXPECT_EQ(main.StatusPanel(1)->width(), main.StatusPanel(0)->width());
        EXPECT_LE(main.StatusPanel(0)->geometry().bottom(), bar->height() - 1) << "the panel lies within the bar";

        QApplication::setFont(plain);
        Settle();
        EXPECT_EQ(bar->height(), 19) << "back with the plain font";
        EXPECT_EQ(main.StatusPanel(0)->width(), 120);
    }
}

TEST(RundeButtonTest, OnlyThePersonsArmedAnnouncementStandsOut)
{
    ZibZibProgram program({QStringLiteral("zibzib")});
    program.Start();
    program.Windows().info->accept();
    TFormMain &main = program.Main();
    QPushButton *button = main.RundeButton();
    button->show();
    Settle();
    const QImage plain = button->grab().toImage();
    const struct {
        int tag;
        const char *caption;
        bool standsOut;
    } cases[] = {
        {1, "&Runde!", true},
        {0, "&Runde", false},
        {1, "&Runde", false}, // armed by the computer, which leaves the caption
        {1, "&Runde!", true},
        {0, "&Runde", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.caption);
        main.SetRundeButton(c.tag, QLatin1String(c.caption));
        Settle();
        EXPECT_EQ(button->geometry(), QRect(544, 384, 75, 25));
        const QImage now = button->grab().toImage();
        if (c.standsOut) {
            // Not only the "!": the face of the button, away from its caption, is another colour.
            const QPoint face(6, now.height() / 2);
            EXPECT_NE(now.pixel(face * now.devicePixelRatio()), plain.pixel(face * plain.devicePixelRatio()));
        } else if (QLatin1String(c.caption) == QLatin1String("&Runde")) {
            EXPECT_EQ(now, plain);
        }
    }
}

TEST(SuitDialogKeysTest, ArrowsMoveAsTheSuitsAreLaidOut)
{
    const QStringList names{QStringLiteral("Karo"), QStringLiteral("Herz"), QStringLiteral("Pik"),
                            QStringLiteral("Kreuz")};
    // Karo Herz / Pik Kreuz.
    const struct {
        int preselected;
        std::vector<Qt::Key> keys;
        int chosen;
    } cases[] = {
        {1, {Qt::Key_Down}, 3},
        {1, {Qt::Key_Right, Qt::Key_Down}, 4},
        {4, {Qt::Key_Up}, 2},
        {4, {Qt::Key_Left}, 3},
        {2, {Qt::Key_Right, Qt::Key_Up}, 2},      // at the edges it stays
        {3, {Qt::Key_Down, Qt::Key_Left}, 3},
        {1, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}, 1},
    };
    TDlgFarbeWindow window;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.preselected << ", " << c.keys.size() << " keys");
        WhenShown(&window, [&] {
            for (Qt::Key key : c.keys)
                Press(&window, key);
            Press(&window, Qt::Key_Space);
            if (window.isVisible())
                window.reject(); // no button took the key: the preselection comes back

        });
        EXPECT_EQ(window.ChooseSuitDialog(c.preselected, false, names), c.chosen);
    }
    for (int suit = 1; suit <= 4; ++suit)
        EXPECT_EQ(TDlgFarbeWindow::SuitAfterArrow(suit, Qt::Key_Tab), suit);
}

} // namespace
