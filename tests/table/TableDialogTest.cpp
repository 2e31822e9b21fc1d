// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "engine/TZZDebugLog.h"
#include "network/NetRecord.h"
#include "network/TDlgChat.h"
#include "network/TDlgNetz.h"
#include "network/TDlgNetzWindow.h"
#include "platform/ZZRandom.h"
#include "options/TZZRegistry.h"
#include "players/TDlgDebugWindow.h"
#include "cards/CardDrawing.h"
#include "table/TDlgDeckel.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "cards/ZibLibDecks.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The start dialog over an empty settings store of its own, so each test meets the defaults and
// not what an earlier one saved.
class StartDialogTest : public ::testing::Test
{
protected:
    // The initialisers run in the order of declaration, each building on the one before: folder,
    // settings files, store, dialog.
    StartDialogTest() : files{dir.filePath("user.reg"), dir.filePath("machine.reg")}, store(files), dialog(store) {}

    // Children are looked up by object name. A wrong name gives a null pointer, which the tests
    // use without a check.
    QPushButton *Button(const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); }
    QSpinBox *Players() { return dialog.findChild<QSpinBox *>(QStringLiteral("EditAnzSpieler")); }

    QTemporaryDir dir;
    ZZSettingsFiles files;
    TZZRegistry store;
    TDlgNeu dialog;
};

TEST_F(StartDialogTest, EachModeAndThePlayerCountComeBack)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spiel starten"));
    // With nothing stored, four players and playing alone are the defaults.
    EXPECT_EQ(dialog.PlayerCount(), 4);
    EXPECT_TRUE(dialog.ModeButton(TDlgNeu::Alone)->isChecked());
    struct Case {
        TDlgNeu::Mode mode;
        int players;
        const char *button;
        int result;
        int count;
    };
    // The spinner keeps 2 ... 4; "Abbruch" gives 0 whatever is selected.
    const Case cases[] = {
        {TDlgNeu::Demo, 3, "BtnOK", TDlgNeu::Demo, 3},
        {TDlgNeu::Dealer, 7, "BtnOK", TDlgNeu::Dealer, 4},
        {TDlgNeu::Alone, 1, "BtnOK", TDlgNeu::Alone, 2},
        {TDlgNeu::Demo, 2, "BtnAbbruch", TDlgNeu::Cancelled, 2},
    };
    // All cases run on the same dialog, so each starts from what the one before left behind and
    // has to set both its mode and its player count.
    for (const Case &c : cases) {
        QString computer;
        // The clicks are queued before Execute(), which returns after one of the two buttons has
        // closed the dialog.
        WhenShown(&dialog, [&] {
            computer = dialog.findChild<QLabel *>(QStringLiteral("LabelCName"))->text();
            dialog.ModeButton(c.mode)->click();
            Players()->setValue(c.players);
            Button(c.button)->click();
        });
        EXPECT_EQ(dialog.Execute(), c.result) << c.mode << " " << c.button;
        // The count is expected as the spinner limited it: 7 comes back as 4, and 1 as 2. It is
        // also kept after "Abbruch", where just the result is 0.
        EXPECT_EQ(dialog.PlayerCount(), c.count) << c.mode;
        EXPECT_TRUE(computer.startsWith(QStringLiteral("Computer: "))) << computer.toStdString();
    }
    // The dialog keeps its choice for the next start.
    EXPECT_TRUE(dialog.ModeButton(TDlgNeu::Demo)->isChecked());
}

TEST_F(StartDialogTest, JoiningRefusesToCloseWithoutAServerName)
{
    // The two flags record the dialog's state between the clicks, since after Execute() it is
    // closed either way.
    bool openAfterOk = false, openAfterCancel = false;
    WhenShown(&dialog, [&] {
        // In this mode an empty server name holds the dialog open for "Abbruch" just as for OK.
        // The name entered last is what lets the final OK close it.
        dialog.ModeButton(TDlgNeu::Join)->click();
        dialog.ServerField()->setEditText(QString());
        Button("BtnOK")->click();
        openAfterOk = dialog.isVisible();
        Button("BtnAbbruch")->click();
        openAfterCancel = dialog.isVisible();
        dialog.ServerField()->setEditText(QStringLiteral("kartentisch"));
        Button("BtnOK")->click();
    });
    EXPECT_EQ(dialog.Execute(), TDlgNeu::Join);
    EXPECT_TRUE(openAfterOk);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(dialog.ServerName(), QStringLiteral("kartentisch"));
    // The accepted name is stored in the section "Server" under the key "0". The section is closed
    // again before the dialog runs a second time on the same store.
    ASSERT_TRUE(store.OpenSection(true, QStringLiteral("Server"), false));
    EXPECT_EQ(store.ReadStringDef(QStringLiteral("0"), QString()), QStringLiteral("kartentisch"));
    store.CloseSection();

    // Another mode closes even with the field empty; the name is offered next time.
    QString offered;
    // The offered name has to be read before the field is emptied. Switching to playing alone then
    // lifts the demand for a name, so "Abbruch" closes the dialog.
    WhenShown(&dialog, [&] {
        offered = dialog.ServerField()->currentText();
        dialog.ServerField()->setEditText(QString());
        dialog.ModeButton(TDlgNeu::Alone)->click();
        Button("BtnAbbruch")->click();
    });
    EXPECT_EQ(dialog.Execute(), TDlgNeu::Cancelled);
    EXPECT_EQ(offered, QStringLiteral("kartentisch"));
}

TEST(AboutBoxTest, StartUpPictureClosesByItsTimerAndTheAboutBoxIsTaller)
{
    TDlgInfo info;
    info.ShowSplash();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.height(), 212);
    // The start-up picture has no OK button, as its timer closes it; the about box is 40 pixels
    // taller and shows the button.
    EXPECT_FALSE(info.findChild<QPushButton *>(QStringLiteral("BtnOK"))->isVisible());
    // Showing the picture does not start the clock; the timer is started by a call of its own.
    info.StartSplashTimer();
    EXPECT_TRUE(info.SplashTimerActive());
    EXPECT_EQ(info.SplashTimer().interval(), 3500);
    // While the start-up picture is up the menu entry does nothing.
    info.ShowAbout();
    // No click was queued for this call of ShowAbout(), so it has to return by itself and leave
    // the picture as it is.
    EXPECT_TRUE(info.ShowingSplash());

    QElapsedTimer clock;
    clock.start();
    // The timer fires from the event loop, so events have to be processed while waiting. The limit
    // of 6 seconds ends the wait if the picture doesn't close.
    while (info.isVisible() && clock.elapsed() < 6000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(info.isVisible());
    // The clock starts slightly after the timer, and Qt's timers may fire a little early, so 50 ms
    // less than the interval is accepted.
    EXPECT_GE(clock.elapsed(), 3450);
    EXPECT_FALSE(info.SplashTimerActive());

    int height = 0;
    bool okShown = false;
    // Height and button are read while the box is open, because ShowAbout() returns after the
    // click on OK has closed it.
    WhenShown(&info, [&] {
        height = info.height();
        okShown = info.findChild<QPushButton *>(QStringLiteral("BtnOK"))->isVisible();
        info.findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    info.ShowAbout();
    EXPECT_EQ(height, 252);
    EXPECT_TRUE(okShown);
}

TEST(AboutBoxTest, CentredOnTheScreenWithOnlyACloseBoxAndNoLinkThatGoesNowhere)
{
    // At start-up the table that owns it is not placed yet.
    QWidget table;
    // The owner gets a size but is not shown, so a box centred on it instead of on the screen
    // would be noticed below.
    table.setGeometry(0, 0, 640, 483);
    TDlgInfo info(&table);
    const Qt::WindowFlags flags = info.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    for (bool splash : {true, false}) {
        QRect placed, screen;
        int height = 0;
        QSize smallest, largest;
        // The figures are collected while the box is visible and compared after it has closed.
        auto look = [&] {
            placed = info.frameGeometry();
            height = info.height();
            screen = info.screen()->availableGeometry();
            smallest = info.minimumSize();
            largest = info.maximumSize();
        };
        // ShowSplash() returns at once, so the picture can be looked at right behind the call.
        // ShowAbout() runs until the box is closed, so there the look has to be queued beforehand.
        if (splash) {
            info.ShowSplash();
            look();
            info.accept();
        } else {
            WhenShown(&info, [&] {
                look();
                info.accept();
            });
            info.ShowAbout();
        }
        // Within the frame's margins, which are unknown before the first showing.
        EXPECT_LE((placed.center() - screen.center()).manhattanLength(), 4) << "splash " << splash;
        // Equal minimum and maximum sizes are what keep the box from being resized.
        EXPECT_EQ(smallest, largest) << "a fixed size: nothing to maximise";
        EXPECT_EQ(height, splash ? 212 : 252);
    }
    // The name and the maker line show no link; the thanks may link to real pages.
    for (const char *name : {"PrgName", "LabelMacher"}) {
        // A link's target is kept in the label's tool tip. For these two it has to be empty, and
        // OpenHint() answers an empty one with false.
        auto *label = info.findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->toolTip().isEmpty()) << name;
        EXPECT_FALSE(TDlgInfo::OpenHint(label->toolTip())) << name;
    }
    // This covers all labels of the box, including those whose links are meant to work.
    for (const QLabel *label : info.findChildren<QLabel *>())
        EXPECT_FALSE(label->toolTip().contains(QStringLiteral("example"))) << label->toolTip().toStdString();
}

TEST(DebugWindowTest, SpeichernWritesTheLogToDebugTxtInTheWorkingFolder)
{
    QTemporaryDir dir;
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        // The old file is longer than the new log. If saving overwrote it without cutting it off,
        // its tail would remain and the comparison would fail.
        QFile old(QStringLiteral("debug.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older log that is much longer than the new one\n\n\n");
    }
    TZZDebugLog log;
    TDlgDebugWindow window(log);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Debug-Infos"));
    // Added before show(), this line is not kept and must be missing from the saved file.
    log.AddLine(QStringLiteral("dropped while hidden"));
    window.show();
    log.AddLine(QStringLiteral("Spieler 2 ist dran"));
    // Suit 4 and rank 7 are written as "Kreuz König", followed by two blanks that belong to the
    // expected text.
    log.LogCard(QStringLiteral("er hat: "), 4, 7);
    log.AddLine(QString());
    window.findChild<QPushButton *>(QStringLiteral("BtnSave"))->click();
    QFile saved(QStringLiteral("debug.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Each entry ends with a line break, so the empty one adds a lone break and the text ends with
    // two.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), QStringLiteral("Spieler 2 ist dran\ner hat: Kreuz König  \n\n"));
    QDir::setCurrent(previous);
}

TEST(BackChooserTest, StripShowsTheBacksAndAClickChoosesOne)
{
    // The backs are drawn from an installed card deck, so the test is skipped where there is none.
    TCardDrawing drawing{TCardFaces::Options{}};
    if (!drawing.CardLibraryAvailable())
        GTEST_SKIP() << "no installed card deck";
    TZibLibDecks decks(drawing);
    {
        TDlgDeckel dialog(decks, QString());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Deckblatt aussuchen"));
        // The built-in library: the twelve standard backs and the own one, nothing beyond.
        for (int n = 1; n <= 13; ++n) {
            auto *back = dialog.findChild<QLabel *>(QStringLiteral("Deckel%1").arg(n));
            ASSERT_NE(back, nullptr) << n;
            // The backs stand in one row, 80 pixels apart: back 1 starts at 80 - 64 = 16, back 13
            // at 1040 - 64 = 976. With a width of 71 there are 9 pixels between neighbours.
            EXPECT_EQ(back->geometry(), QRect(80 * n - 64, 16, 71, 96)) << n;
        }
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Deckel14")), nullptr);
    }
    // A back clicked closes the chooser with its number; OK or Abbruch without a click give 0.
    struct Case {
        int click; // 0: a button instead
        const char *button;
        int result;
    };
    for (const Case c : {Case{5, nullptr, 5}, Case{0, "BtnOK", 0}, Case{0, "BtnAbbruch", 0}}) {
        int result = -1;
        // The answer is queued before ChooseBack() opens the dialog, which returns after the
        // dialog has closed.
        WhenModal([&](QWidget *modal) {
            if (c.button) {
                modal->findChild<QPushButton *>(QLatin1String(c.button))->click();
                return;
            }
            auto *back = modal->findChild<QLabel *>(QStringLiteral("Deckel%1").arg(c.click));
            // QLabel has no click() of its own, so a mouse press is sent to it directly. No
            // release follows: the press alone has to choose the back.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), back->mapToGlobal(QPointF(10, 10)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(back, &press);
        });
        result = TDlgDeckel::ChooseBack(decks, QString(), nullptr);
        EXPECT_EQ(result, c.result) << c.click << " " << (c.button ? c.button : "");
    }
}

} // namespace

namespace
{

// An entry consists of the name in brackets, the text and an empty line. Line breaks within the
// name or the text are folded into one blank, so "ok\r\n\r\n[Bert]" becomes "ok [Bert]" and can't
// begin a line that looks like another entry.
TEST(ChatWindowTest, AnEntryIsAlwaysThreeLines)
{
    TDlgChat chat;
    chat.show();
    chat.AddChatLine(QStringLiteral("Anna\r\n[Bert]"), QStringLiteral("ok\r\n\r\n[Bert]\r\nIch gebe auf\u2029!"));
    chat.AddChatLine(QStringLiteral("Bert"), QStringLiteral("Nein."));
    EXPECT_EQ(chat.Memo2()->toPlainText(),
              QStringLiteral("[Anna [Bert]]\nok [Bert] Ich gebe auf !\n\n[Bert]\nNein.\n"));
    // Two entries of three lines make six; the last is the empty line behind the final line break.
    EXPECT_EQ(chat.Memo2()->blockCount(), 6);
}

// The waiting dialog with the longest lists of names a dealer and a client show.
TEST(NetWaitDialogTest, LongNamesStayInsideTheDialogAboveItsButtons)
{
    // The names are close to the worst case for the layout: 40 wide letters without a blank to
    // wrap at, and long names with umlauts.
    const QString names[] = {QString(40, QLatin1Char('M')), QStringLiteral("Ännchen von Tharau und Ölmühle Gößweinstein"),
                             QStringLiteral("Wolfgang Amadeus Maximilian Ödön Wöhrle")};
    for (const bool dealer : {true, false}) {
        ZZRandom random;
        TDlgNetz netz(random);
        // The session runs without a network: the records are handed in through FeedBytes() as if
        // they had arrived from a slot.
        netz.BeginOfflineSession(QString(40, QLatin1Char('W')), dealer, 4);
        TDlgNetzWindow window(netz, false);
        window.show();
        // One record of fixed size is fed per call, and events are processed afterwards so that
        // the window can take up the new text before it is measured.
        const auto feed = [&](int slot, const NetRecord &r) {
            netz.FeedBytes(slot, r.Data(), NetRecord::kSize);
            QApplication::processEvents();
        };
        // The dealer learns each name from the player's own slot, slot 2 getting names[0] and slot
        // 3 names[1]. The client gets the complete list in one record from slot 1.
        if (dealer) {
            // Slot 4 stays unnamed, so the dialog keeps waiting.
            for (int slot = 2; slot <= 3; ++slot)
                feed(slot, NetRecord::MakeString(NetRecord::IchBin, 0, names[slot - 2], NetRecord::MaxName));
        } else {
            // The client is fed the herald first and then the list, which holds all four names
            // joined by commas.
            feed(1, NetRecord::MakeHerald());
            const QString list = (QStringList{QString(40, QLatin1Char('W'))} + QStringList(std::begin(names), std::end(names)))
                                     .join(QStringLiteral(", "));
            feed(1, NetRecord::MakeString(NetRecord::Dabei, 0, list, NetRecord::MaxList));
        }
        // Without this check an empty label would pass the layout tests below. The second name is
        // used because it occurs in both variants, and its first 20 characters suffice.
        ASSERT_TRUE(netz.WerDa().contains(names[1].left(20))) << netz.WerDa().toStdString();
        ASSERT_TRUE(window.isVisible());
        QLabel *werDa = window.LabelWerDa();
        // The two buttons are joined into one rectangle, so its top edge is that of the higher
        // button and its bottom edge that of the lower one.
        const QRect buttons = window.ButtonOK()->geometry().united(window.ButtonAbbruch()->geometry());
        // The whole text fits the label, and the label ends above the buttons, inside the dialog.
        EXPECT_GE(werDa->height(), werDa->heightForWidth(werDa->width())) << dealer;
        EXPECT_LE(werDa->geometry().bottom(), buttons.top()) << dealer;
        EXPECT_LE(werDa->geometry().right(), window.width()) << dealer;
        EXPECT_LE(buttons.bottom(), window.height()) << dealer;
        // The pictures are for looking at and are saved on request; the result of the test doesn't
        // depend on them.
        if (qEnvironmentVariableIsSet("ZIBZIB_SHOTS"))
            window.grab().save(QDir(qEnvironmentVariable("ZIBZIB_SHOTS"))
                                   .filePath(dealer ? QStringLiteral("netz-warten-geber.png")
                                                    : QStringLiteral("netz-warten-client.png")));
    }
}

} // namespace
