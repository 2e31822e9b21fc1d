// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPages.h"
#include "help/TZZHelpWindow.h"
#include "platform/HelpRequest.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertungWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "players/TDlgDebugWindow.h"
#include "network/TDlgChat.h"
#include "network/TDlgNetz.h"
#include "network/TDlgNetzWindow.h"
#include "platform/ZZRandom.h"
#include "cards/ZibLibDecks.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgDeckel.h"
#include "table/TDlgSprecher.h"
#include "sound/TZZSound.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/ZibZibProgram.h"
#include "table/WindowTestSupport.h"

#include <QScreen>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// Checks that F1, help buttons and menu entries lead to the right help page, and how the help
// window behaves beside other windows. A widget yields a context number, HelpPages turns it into
// an address, and the tests compare that with the address in the help browser. ProgramHelpTest
// starts a whole program for its tests; the later tests build their own help window or program. F1
// is sent straight to the widget, so it needs no keyboard focus.
void PressF1(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

class ProgramHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = std::make_unique<ZibZibProgram>(QStringList{QStringLiteral("zibzib")});
        program->Start();
        // Accepts the info dialog at once, so that the tests begin at the table.
        program->Windows().info->accept();
    }
    // Destroys the program after the test, so no window or open help page carries over to the next
    // one.
    void TearDown() override { program.reset(); }

    // Both helpers return std::string, so that a failed comparison prints readable addresses.
    std::string Shown() { return program->Help().Browser()->source().toString().toStdString(); }
    static std::string Page(int context) { return HelpPages::UrlOf(context).toString().toStdString(); }
    // Every window of the program, the table first.
    std::vector<QWidget *> Windows()
    {
        const TFormMainWindows &w = program->Windows();
        // Plain pointers to windows the program owns, valid just as long as it lives.
        return {&program->Main(), w.info,         w.debug.get(),         w.allgemein,
                w.teilnehmer.get(),  w.neu.get(),     w.wertung.get(),       w.regeln.get(),
                w.farbe.get(),       w.sofort.get(),  w.zwischenstand.get(), w.beste.get()};
    }

    std::unique_ptr<ZibZibProgram> program;
};

TEST_F(ProgramHelpTest, F1AndTheHelpButtonOfEveryWindowOpenItsOwnPage)
{
    for (QWidget *window : Windows()) {
        const std::string name = window->windowTitle().toStdString();
        const int context = HelpRequest::ContextOf(window);
        // Without a page of its own a window would show the nearest one, and the comparison below
        // would pass all the same.
        ASSERT_TRUE(HelpPages::HasOwnPage(context)) << name << " " << context;
        // Going back to the contents keeps the page of the previous window or key press from
        // passing as this one's.
        program->Help().Open(HelpPages::UrlOf(HelpContext::Inhalt));
        PressF1(window);
        EXPECT_EQ(Shown(), Page(context)) << name;
        EXPECT_TRUE(program->Help().isVisible()) << name;
        auto *button = window->findChild<QPushButton *>(QStringLiteral("BtnHilfe"));
        // findChild also searches dialogs that are children of this window, and a button found
        // there belongs to another page.
        if (button && button->window() == window) {
            EXPECT_TRUE(button->isEnabled()) << name;
            program->Help().Open(HelpPages::UrlOf(HelpContext::Inhalt));
            button->click();
            EXPECT_EQ(Shown(), Page(context)) << name;
        }
    }
    // The back chooser is made for each use.
    TDlgDeckel deckel(program->Libraries().Decks, QString(), &program->Main());
    // F1 works although the dialog is never shown, because the event goes directly to it.
    PressF1(&deckel);
    EXPECT_EQ(Shown(), Page(HelpContext::Deckblatt));
    program->Help().Open(HelpPages::UrlOf(HelpContext::Inhalt));
    deckel.findChild<QPushButton *>(QStringLiteral("BtnHilfe"))->click();
    EXPECT_EQ(Shown(), Page(HelpContext::Deckblatt));
    EXPECT_TRUE(HelpPages::HasOwnPage(HelpContext::Deckblatt));
    // The voice dialog, made for each use too.
    TDlgSprecher sprecher(program->Sound().Speech(), &program->Main());
    PressF1(&sprecher);
    EXPECT_EQ(Shown(), Page(HelpContext::Sprecher));
    program->Help().Open(HelpPages::UrlOf(HelpContext::Inhalt));
    sprecher.findChild<QPushButton *>(QStringLiteral("BtnHilfe"))->click();
    EXPECT_EQ(Shown(), Page(HelpContext::Sprecher));
    EXPECT_TRUE(HelpPages::HasOwnPage(HelpContext::Sprecher));
    // The network session's waiting dialog and the chat window.
    ZZRandom random;
    TDlgNetz netz(random);
    // The window works on netz, which is declared before it and therefore destroyed after it.
    TDlgNetzWindow warten(netz, false, &program->Main());
    PressF1(&warten);
    EXPECT_EQ(Shown(), Page(HelpContext::Netz));
    program->Help().Open(HelpPages::UrlOf(HelpContext::Inhalt));
    auto *wartenHilfe = warten.findChild<QPushButton *>(QStringLiteral("BtnHilfe"));
    // Stops here when the button is missing, since the next lines use the pointer.
    ASSERT_TRUE(wartenHilfe);
    EXPECT_TRUE(wartenHilfe->isEnabled());
    wartenHilfe->click();
    EXPECT_EQ(Shown(), Page(HelpContext::Netz));
    TDlgChat chat(&program->Main());
    // No return to the contents is needed: the browser still shows the page for Netz, so the chat
    // page must come from this key press.
    PressF1(&chat);
    EXPECT_EQ(Shown(), Page(HelpContext::Chat));
    EXPECT_TRUE(HelpPages::HasOwnPage(HelpContext::Netz));
    EXPECT_TRUE(HelpPages::HasOwnPage(HelpContext::Chat));
    // The dialogs with a help button, and their numbers.
    EXPECT_EQ(HelpRequest::ContextOf(program->Windows().regeln.get()), 1230);
    EXPECT_EQ(HelpRequest::ContextOf(program->Windows().neu.get()), 1110);
    EXPECT_EQ(HelpRequest::ContextOf(&program->Main()), 1030);
    // A control inside a dialog asks for the dialog's page.
    PressF1(program->Windows().wertung->findChild<QPushButton *>(QStringLiteral("BtnOK")));
    // The OK button has no page of its own here; the number is that of the dialog around it.
    EXPECT_EQ(Shown(), Page(1220));
}

// The menu entries open their pages when triggered, whereas F1 on an open menu explains the
// highlighted entry without carrying it out.
TEST_F(ProgramHelpTest, HelpMenuAndF1OnAHighlightedEntry)
{
    TFormMain &main = program->Main();
    main.Action(QStringLiteral("MenuVerwenden"))->trigger();
    EXPECT_EQ(Shown(), Page(HelpContext::HilfeVerwenden));
    main.Action(QStringLiteral("MenuInhalt"))->trigger();
    EXPECT_EQ(Shown(), Page(1000));

    // Counts from 0, so this is the second menu of the bar.
    QMenu *optionen = main.menuBar()->actions().at(1)->menu();
    // popup returns at once, while exec would block the test until the menu closed.
    optionen->popup(main.mapToGlobal(QPoint(40, 20)));
    // Highlights the entry without triggering it, as moving there with the arrow keys would.
    optionen->setActiveAction(main.Action(QStringLiteral("MenuRegeln")));
    PressF1(optionen);
    EXPECT_EQ(Shown(), Page(1230));
    // "&Löschen" shares the table's number.
    optionen->setActiveAction(main.Action(QStringLiteral("MenuLoeschen")));
    PressF1(optionen);
    // 1030 is also the number the table itself reports.
    EXPECT_EQ(Shown(), Page(1030));
    optionen->hide();
}

TEST_F(ProgramHelpTest, ClosingTheTableClosesTheHelp)
{
    // Goes through HelpRequest as the dialogs do, and the assertion after it shows that the
    // program's own help window answers.
    HelpRequest::Show(HelpContext::Wertung);
    ASSERT_TRUE(program->Help().isVisible());
    program->Main().close();
    EXPECT_FALSE(program->Help().isVisible());
}

TEST(HelpWindowKeysTest, EscapeClosesTheHelpWindow)
{
    TZZHelpWindow help;
    help.ShowContext(HelpContext::Inhalt);
    // A key press needs an active window, and activation comes later from the window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    // The key goes to the browser inside the window, so Escape has to work while the text has the
    // focus.
    QTest::keyClick(help.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

// Clicks "Inhalt" in the help window's tool bar through the window system,
// as a person would; true when the contents page opened.
bool ClickInhalt(TZZHelpWindow &help)
{
    // Starts on another page, so that the contents can appear only through the click.
    help.Open(HelpPages::UrlOf(HelpContext::Regeln));
    auto *bar = help.findChild<QToolBar *>(QStringLiteral("HelpToolBar"));
    QWidget *inhalt = bar->widgetForAction(help.findChild<QAction *>(QStringLiteral("HelpInhalt")));
    // The click goes to the native window and not to the button, because a modal dialog blocks at
    // window level and a click sent to the widget would pass it by. mapTo turns the button's
    // centre into window coordinates.
    QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, inhalt->mapTo(&help, inhalt->rect().center()));
    QApplication::processEvents();
    return help.Browser()->source() == HelpPages::UrlOf(HelpContext::Inhalt);
}

// Runs the dialog twice, once with the help opened from its button and once with the help already
// open. In both rounds the help must take a click while the other window gets none.
TEST(HelpBesideModalTest, TheHelpWindowTakesClicksWhileAModalDialogIsOpen)
{
    TZZHelpWindow help;
    // The viewer is a local object here, so it is unset again at the end of the test.
    HelpRequest::SetViewer(&help);
    QWidget other; // any other window stays blocked
    other.resize(200, 100);
    auto *otherButton = new QPushButton(QStringLiteral("x"), &other);
    int clicksOnOther = 0;
    QObject::connect(otherButton, &QPushButton::clicked, [&] { ++clicksOnOther; });
    other.show();
    // Opened from the dialog's help button, and open before the dialog.
    for (bool helpFirst : {false, true}) {
        if (helpFirst)
            HelpRequest::Show(HelpContext::Inhalt);
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("Hilfe"), &dialog);
        HelpRequest::AttachButton(button, HelpContext::Regeln);
        bool inhaltReached = false;
        // exec blocks until the dialog closes, so the steps are registered beforehand and run from
        // inside its event loop.
        WhenShown(&dialog, [&] {
            if (!helpFirst) {
                button->click();
                EXPECT_EQ(help.Browser()->source(), HelpPages::UrlOf(1230));
            }
            inhaltReached = ClickInhalt(help);
            // Aimed at the middle of the button, this click would count if the modal dialog did
            // not hold it back.
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, otherButton->geometry().center());
            QApplication::processEvents();
            dialog.accept();
        });
        dialog.exec();
        EXPECT_TRUE(inhaltReached) << helpFirst;
        EXPECT_EQ(clicksOnOther, 0) << helpFirst;
        // Hides the help so that the next round sets its own starting state.
        help.close();
    }
    // Without a dialog the same click reaches the other window.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, otherButton->geometry().center());
    // Counter-check: the same click now counts once, so the zeros above come from the dialog and
    // not from a missed position.
    EXPECT_EQ(clicksOnOther, 1);
    HelpRequest::SetViewer(nullptr);
}

// The question comes up twice with the same text, because asking for help does not answer it. The
// first box gets the help button, the second gets OK, which ends the program.
TEST(MissingCardsTest, TheMessageNamesTheDebianPackageAndItsHelpButtonKeepsTheQuestionOpen)
{
    QTemporaryDir noDecks;
    // An empty directory is given as the place for the cards, so none are found whatever is
    // installed. It is declared first and so outlives the program.
    ZibZibProgram program({QStringLiteral("zibzib")}, TCardFaces::Options{{noDecks.path()}, {}});
    QStringList texts;
    QList<QUrl> helpShown;
    ModalWatcher<QMessageBox> answer([&](QMessageBox *box) {
        texts << box->text();
        auto *help = box->findChild<QPushButton *>(QStringLiteral("BtnHilfe"));
        // The text was added just above, so a size of 1 means the first box.
        if (texts.size() == 1 && help) {
            help->click(); // first Hilfe, then OK in the box that opens again
        } else {
            // Read while the second box is open, this is the page that the help button of the
            // first one brought up.
            helpShown << program.Help().Browser()->source();
            box->button(QMessageBox::Ok)->click();
        }
    });
    program.Start();
    program.Windows().info->accept();
    program.Main().activateWindow();
    QElapsedTimer clock;
    clock.start();
    // Ends when the table closes, or after five seconds, so that an unanswered box fails the test
    // instead of hanging it.
    while (program.Main().isVisible() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Both texts are read by index below, so their number must be right first.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Spielkarten nicht gefunden!\n\n")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("kdegames-card-data-kf5")));
    EXPECT_EQ(texts[1], texts[0]);
    ASSERT_EQ(helpShown.size(), 1);
    EXPECT_EQ(helpShown[0], HelpPages::UrlOf(HelpContext::KartenFehlen));
    EXPECT_FALSE(program.Main().isVisible()); // OK ends the program
}

TEST(HelpWindowSizeTest, TheWindowIsNeverLargerThanTheScreen)
{
    TZZHelpWindow window;
    // The available area leaves out space the desktop keeps for itself, such as a task bar.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    // A screen large enough keeps the width for a picture of the table beside the page list.
    if (screen.width() >= 1100 && screen.height() >= 800) {
        // The fixed size is checked just on screens of at least 1100 by 800; on smaller ones the
        // two limits above are all that holds.
        EXPECT_EQ(window.size(), QSize(920, 640));
    }
}
