// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the table and of every window, taken on an X server of our own
// with a temporary settings folder, to look at and for the documentation.
// Usage: zz_table_screenshots [folder]   (default: screenshots)
#include "XvfbDisplay.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "engine/TZZEngine.h"
#include "help/TZZHelpWindow.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgRegelnWindow.h"
#include "players/TDlgAusprobierenWindow.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertung.h"
#include "options/TDlgWertungWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "platform/HelpRequest.h"
#include "platform/ZZSettingsFiles.h"
#include "players/TDlgDebugWindow.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgDeckel.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/TDlgSprecher.h"
#include "table/TDlgStatistik.h"
#include "options/MatchStatistics.h"
#include "sound/TZZSound.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "resources/ZZPictures.h"
#include "cards/ZibLibDecks.h"
#include "table/ZibZibProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace
{

// Set once in main, after the application object exists and before the first Save; every picture
// name is resolved against it.
QDir g_out;

// A picture that cannot be written is reported on stderr and the run goes on with the next one;
// the paths that were written are listed on stdout.
void Save(const QString &name, const QPixmap &picture)
{
    const QString file = g_out.filePath(name);
    if (!picture.save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

// qWait keeps the event loop running, so layout, painting and timers go on during the pause. A
// plain sleep would leave the windows as they were.
void Settle(int ms = 120)
{
    QTest::qWait(ms);
}

// What is on the screen inside the rectangle (global coordinates).
QPixmap Screen(const QRect &area)
{
    // Window 0 stands for the whole screen. An open menu is a top-level window of its own, so
    // grabbing the main widget would miss it, while this picture has both.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Runs open, which shows a modal window; shoot gets that window once it is on
// screen, and the window is cancelled afterwards unless shoot closed it.
void WithModal(const std::function<void()> &open, const std::function<void(QDialog *)> &shoot)
{
    // open() does not return until its window is closed, so the picture has to be taken by a timer
    // that ticks inside the window's own event loop. The timer and the flag may live on this stack
    // frame because open() finishes before they go.
    QTimer timer;
    timer.setInterval(20);
    bool handled = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ticks before the window is up are ignored and the next one tries again.
        if (handled || !modal || !modal->isVisible())
            return;
        // The flag is set and the timer stopped before Settle, which runs the event loop again:
        // another tick there would shoot the same window twice. It also leaves a window opened
        // from within shoot to the timer of a nested WithModal.
        handled = true;
        timer.stop();
        Settle();
        shoot(modal);
        // shoot may already have accepted the window. If it is still open it must be closed here,
        // or open() would never return.
        if (modal->isVisible())
            modal->reject();
    });
    // Started before open(), since nothing after that call runs while the window is up.
    timer.start();
    open();
}

// Every page of a dialog's page control, one picture each.
void ShootPages(QDialog *dialog, const QString &stem)
{
    // A dialog without pages gets a single picture named after the bare stem; with pages the names
    // count from 1, so "regeln" gives regeln-1.png, regeln-2.png and so on.
    auto *pages = dialog->findChild<QTabWidget *>();
    if (!pages) {
        Save(stem + QStringLiteral(".png"), dialog->grab());
        return;
    }
    for (int k = 0; k < pages->count(); ++k) {
        pages->setCurrentIndex(k);
        // The newly chosen page needs a moment to be laid out and painted before it is grabbed.
        Settle(40);
        Save(QStringLiteral("%1-%2.png").arg(stem).arg(k + 1), dialog->grab());
    }
    // The same window objects are opened again further on, so each is left on its first page.
    pages->setCurrentIndex(0);
}

// Background pictures of our own drawing: a small tile and a large scene.
QString TilePicture(const QTemporaryDir &dir)
{
    QImage tile(100, 100, QImage::Format_RGB32);
    tile.fill(QColor(20, 90, 60));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 120, 80), 3));
    // The frame keeps 8 pixels from each edge (8 + 84 = 92 of 100), so frames of neighbouring
    // tiles run 16 pixels apart and the repeat is easy to see.
    painter.drawRect(8, 8, 84, 84);
    painter.setBrush(QColor(60, 140, 95));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(50, 50), 18, 18);
    painter.end();
    const QString file = dir.filePath(QStringLiteral("kachel.bmp"));
    tile.save(file, "BMP");
    // The path is good only as long as the caller's temporary folder exists.
    return file;
}

QString ScenePicture(const QTemporaryDir &dir)
{
    QImage scene(800, 560, QImage::Format_RGB32);
    QPainter painter(&scene);
    QLinearGradient sky(0, 0, 0, 560);
    sky.setColorAt(0, QColor(40, 70, 130));
    sky.setColorAt(0.6, QColor(150, 170, 200));
    // The stops at 0.6 and 0.61 lie only about 6 pixels apart (336 and 341.6 of 560), which turns
    // the gradient into a sharp horizon between sky and meadow.
    sky.setColorAt(0.61, QColor(60, 110, 50));
    sky.setColorAt(1, QColor(30, 70, 30));
    painter.fillRect(scene.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 100, 120));
    // The foot of the mountains is at 345, just below the end of the horizon's colour change, so
    // no strip of sky shows beneath them.
    painter.drawPolygon(QPolygonF({QPointF(0, 340), QPointF(220, 150), QPointF(380, 300), QPointF(520, 120),
                                   QPointF(800, 330), QPointF(800, 345), QPointF(0, 345)}));
    painter.end();
    const QString file = dir.filePath(QStringLiteral("landschaft.bmp"));
    scene.save(file, "BMP");
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application and the program, so it is destroyed after them: their
    // windows need the X server until the end.
    XvfbDisplay display;
    if (!display.Start(60))
        return 1;
    // Qt reads this when the QApplication is constructed, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Settings and data both go below this folder, which is deleted at the end of main. The
    // variables are set before the program is constructed.
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    qputenv("XDG_DATA_HOME", settings.filePath(QStringLiteral("data")).toUtf8());
    SetLibraryFolders({QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)});

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib"));
    g_out.setPath(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    // Creates missing parent folders too and is content if the folder already exists.
    QDir().mkpath(g_out.path());

    ZibZibProgram program({QStringLiteral("zibzib"), QStringLiteral("/DEBUG")});
    program.Start();
    TFormMain &main = program.Main();
    const TFormMainWindows &windows = program.Windows();
    Settle(300);
    // The start window has to be grabbed before it is accepted; the steps after it work with the
    // main window.
    Save(QStringLiteral("splash.png"), windows.info->grab());
    windows.info->accept();
    main.activateWindow();
    Settle();

    // The fourteen rule icons side by side, as the table shows them.
    {
        const char *const icons[] = {"karo", "herz", "pik",  "kreuz",   "schell", "laub",  "eichel",
                                     "dame", "darf", "muss", "aussetz", "ziehen", "runde", "any"};
        // Seven columns and two rows at a pitch of 45, a 33 pixel icon and a gap of 12; the extra
        // 12 closes the right and bottom edge, giving 327x102. Icon 9, "muss", falls in column 2
        // of row 1, at 102,57.
        QPixmap sheet(7 * 45 + 12, 2 * 45 + 12);
        sheet.fill(QColor(0, 128, 0));
        QPainter painter(&sheet);
        for (int k = 0; k < 14; ++k)
            painter.drawPixmap(12 + (k % 7) * 45, 12 + (k / 7) * 45,
                               ZZPictures::Pixmap(QStringLiteral("regel-") + QLatin1String(icons[k]), QSize(33, 33)));
        painter.end();
        Save(QStringLiteral("regelbilder.png"), sheet);
    }

    // The dialogs outside a match.
    WithModal([&] { main.MenuStartenClick(); },
              [](QDialog *d) { Save(QStringLiteral("spiel-starten.png"), d->grab()); });
    WithModal([&] { windows.regeln->Execute(); }, [](QDialog *d) { ShootPages(d, QStringLiteral("regeln")); });
    // "Ausprobieren" on the rules with every draw chain: some games never end.
    WithModal([&] { windows.regeln->Execute(); },
              [](QDialog *d) {
                  auto *rules = static_cast<TDlgRegelnWindow *>(d);
                  TDlgRegeln chains;
                  // A separate rules object reads the text, and its match set is then written into
                  // the controls of the open window.
                  chains.FromText(QStringLiteral("5,2,1,1,2,0,2,01111001001101"));
                  rules->WriteControls(chains.MatchSet());
                  // Nested on purpose: the outer timer has already stopped, so only the inner one
                  // sees the trial window. That window closes first, then the outer WithModal
                  // rejects the rules.
                  WithModal([rules] { rules->TryRules(); },
                            [](QDialog *t) {
                                auto *trial = static_cast<TDlgAusprobierenWindow *>(t);
                                // Waits at most 200 times 50 ms, about ten seconds, for a result;
                                // the picture is taken either way.
                                for (int k = 0; k < 200 && !trial->Result(); ++k)
                                    Settle(50);
                                Settle();
                                Save(QStringLiteral("regeln-ausprobieren.png"), trial->grab());
                            });
              });
    WithModal([&] { windows.wertung->Execute(); }, [](QDialog *d) { ShootPages(d, QStringLiteral("wertung")); });
    WithModal([&] { windows.teilnehmer->Execute(4); }, [](QDialog *d) { ShootPages(d, QStringLiteral("teilnehmer")); });
    WithModal([&] { windows.allgemein->Execute(); }, [](QDialog *d) { ShootPages(d, QStringLiteral("allgemein")); });
    WithModal([&] { TDlgSprecher::ShowVoiceDialog(program.Sound().Speech(), program.Store(), &main); },
              [](QDialog *d) { Save(QStringLiteral("sprecher.png"), d->grab()); });
    const TZibLibDecks &decks = program.Libraries().Decks;
    const QString deckFile = decks.FileOf(decks.IndexOfTitle(QStringLiteral("Zib Zib Deckblätter")));
    WithModal([&] { TDlgDeckel::ChooseBack(decks, deckFile, &main); },
              [](QDialog *d) { Save(QStringLiteral("deckblatt-aussuchen.png"), d->grab()); });
    WithModal([&] { windows.info->ShowAbout(); }, [](QDialog *d) { Save(QStringLiteral("info.png"), d->grab()); });
    // Seats 1 to 4 get 30, 20, 10 and 0 points.
    for (int seat = 1; seat <= 4; ++seat)
        windows.zwischenstand->SetRow(seat, program.Teilnehmer().GetName(seat), 40 - 10 * seat);
    WithModal([&] { windows.zwischenstand->ShowModal(); },
              [](QDialog *d) { Save(QStringLiteral("zwischenergebnis.png"), d->grab()); });
    program.Beste().AddResult(QStringLiteral("Ich"), 120, 12);
    program.Beste().AddResult(QStringLiteral("Lotte Rie"), 75, 12);
    WithModal([&] { windows.beste->ShowList(); },
              [](QDialog *d) { Save(QStringLiteral("bestenliste.png"), d->grab()); });
    {
        // A few evenings of play: alone at three and four seats, one network match.
        MatchStatistics &statistik = program.Statistik();
        const struct {
            MatchStatistics::Kind kind;
            int players, points, gamesWon;
            bool won;
        } matches[] = {
            {MatchStatistics::Alone, 4, 312, 5, true},  {MatchStatistics::Alone, 4, 188, 2, false},
            {MatchStatistics::Alone, 3, 405, 6, true},  {MatchStatistics::Alone, 3, 366, 4, true},
            {MatchStatistics::Alone, 4, 290, 4, true},  {MatchStatistics::Alone, 2, 120, 5, false},
            {MatchStatistics::Network, 4, 251, 3, false},
        };
        for (const auto &m : matches) {
            // Every match has twelve games, of which the first gamesWon count as won. The first
            // row records games 0 to 4 as won and 5 to 11 as lost, then the match itself with 312
            // points. The three rows alone at four seats add up to 36 games, 11 of them won.
            for (int game = 0; game < 12; ++game)
                statistik.GameEnded(m.kind, m.players, game < m.gamesWon);
            statistik.MatchEnded(m.kind, m.players, m.points, m.won);
        }
        statistik.Save(program.Store());
        WithModal([&] { windows.statistik->ShowModal(); },
                  [](QDialog *d) { Save(QStringLiteral("statistik.png"), d->grab()); });
    }
    const QStringList french{QStringLiteral("Karo"), QStringLiteral("Herz"), QStringLiteral("Pik"),
                             QStringLiteral("Kreuz")};
    WithModal([&] { windows.farbe->ChooseSuitDialog(2, false, french); },
              [](QDialog *d) { Save(QStringLiteral("farbe-franzoesisch.png"), d->grab()); });

    // A demo match, held still in the middle of its first single game.
    program.Wertung().OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 20;
    program.Allgemein().ComputerDelay = 0;
    main.MenuDebugClick();
    // Beside the main window, so that it does not cover the window in the menu pictures, which are
    // taken from the screen.
    windows.debug->move(main.frameGeometry().topRight() + QPoint(10, 0));
    TZZEngine &engine = main.Engine();
    WithModal([&] { main.MenuStartenClick(); },
              [](QDialog *d) {
                  // The mode is chosen through the dialog's own button. As the dialog is accepted
                  // here, WithModal finds it closed and does not reject it.
                  static_cast<TDlgNeu *>(d)->ModeButton(TDlgNeu::Demo)->click();
                  d->accept();
              });
    QElapsedTimer clock;
    clock.start();
    // No seed is set here, so the loop waits for a kind of position instead of a fixed move: at
    // least seven cards discarded and four in the hand of seat 1. After 60 seconds it gives up and
    // the table is taken as it stands.
    while (clock.elapsed() < 60000 && !(engine.Phase == 2 && engine.MoveKind == 0 &&
                                        engine.DiscardPile().Count() >= 7 && engine.Hand(1).Count() >= 4)) {
        // A window opened by the match would hold it up, so each is accepted. The cast relies on
        // every modal window here being a QDialog.
        if (QWidget *modal = QApplication::activeModalWidget())
            static_cast<QDialog *>(modal)->accept();
        QTest::qWait(1);
    }
    // Stopped before the longer pause that follows; otherwise the computers could play on and
    // leave the position just waited for.
    main.StopComputerTimer();
    Settle(400);
    Save(QStringLiteral("tisch-franzoesisch.png"), main.grab());
    Save(QStringLiteral("debug.png"), windows.debug->grab());

    // The person's armed Runde, in the corner of the table where the button stands.
    main.RundeButton()->show();
    main.SetRundeButton(1, QStringLiteral("&Runde!"));
    Settle();
    // The bottom right corner of the plain 632x418 table: 452 + 180 = 632 and 330 + 88 = 418.
    Save(QStringLiteral("runde-angesagt.png"), main.Surface()->grab(QRect(452, 330, 180, 88)));
    main.SetRundeButton(0, QStringLiteral("&Runde"));
    // The button was shown regardless of the match; its visibility goes back to what the engine
    // holds, so later pictures of the table agree with it.
    main.RundeButton()->setVisible(engine.BtnRundeVisible);

    WithModal([&] { windows.sofort->AskPlay(QPixmap::fromImage(main.CardView(12)->FacePicture()), true); },
              [](QDialog *d) { Save(QStringLiteral("karte-passt.png"), d->grab()); });

    // The open menus.
    QMenu *spiel = main.menuBar()->actions().at(0)->menu();
    // popup returns at once, unlike a modal dialog, so the menus need no WithModal and are hidden
    // by hand.
    spiel->popup(main.mapToGlobal(main.menuBar()->geometry().bottomLeft()));
    Settle();
    // The union keeps the part of the menu that may reach beyond the window's frame.
    Save(QStringLiteral("menu-spiel.png"), Screen(main.frameGeometry().united(spiel->geometry())));
    spiel->hide();
    QMenu *optionen = main.menuBar()->actions().at(1)->menu();
    optionen->popup(main.mapToGlobal(main.menuBar()->actionGeometry(main.menuBar()->actions().at(1)).bottomLeft()));
    Settle();
    // The first menu is hidden by now but keeps its geometry, which still marks out the area. The
    // single pixel at the window's origin draws the menu bar into the picture.
    Save(
        QStringLiteral("menu-optionen.png"),
        Screen(
            spiel->geometry().united(optionen->geometry()).united(QRect(main.mapToGlobal(QPoint(0, 0)), QSize(1, 1)))));
    optionen->hide();
    QMenu *hilfe = main.menuBar()->actions().at(2)->menu();
    hilfe->popup(main.mapToGlobal(main.menuBar()->actionGeometry(main.menuBar()->actions().at(2)).bottomLeft()));
    Settle();
    // 60 pixels more to the left and 25 more above take in the part of the window around the
    // menu's title.
    Save(QStringLiteral("menu-hilfe.png"), Screen(hilfe->geometry().adjusted(-60, -25, 0, 0)));
    hilfe->hide();

    // The help window at the rules, as their "Hilfe" button opens it, with a search typed.
    HelpRequest::Show(HelpContext::Regeln);
    // The field is found by its object name, so renaming it breaks this step. setText emits
    // textChanged but not textEdited; the pause after it leaves time for the search.
    program.Help().findChild<QLineEdit *>(QStringLiteral("HelpSearch"))->setText(QStringLiteral("Sieben"));
    Settle(300);
    Save(QStringLiteral("hilfe.png"), program.Help().grab());
    program.Help().close();

    QTemporaryDir pictures;
    main.ApplyBackground(TilePicture(pictures), false);
    Settle();
    Save(QStringLiteral("tisch-gekachelt.png"), main.grab());
    // The same call as for the tile; only the picture differs, 800x560 instead of 100x100.
    main.ApplyBackground(ScenePicture(pictures), false);
    Settle();
    Save(QStringLiteral("tisch-eingepasst.png"), main.grab());
    main.ApplyBackground(QString(), false);

    // German cards, chosen in the general options as a person would.
    WithModal([&] { windows.allgemein->Execute(); },
              [&](QDialog *d) {
                  QComboBox *list = windows.allgemein->CardLibraryList();
                  // The entry is looked up by its exact title.
                  list->setCurrentIndex(list->findText(QStringLiteral("Deutsches Blatt")));
                  Settle(40);
                  // The page is found through the list's parent, which works only while the list
                  // is a direct child of its page.
                  windows.allgemein->Pages()->setCurrentIndex(
                      windows.allgemein->Pages()->indexOf(list->parentWidget()));
                  Settle(40);
                  Save(QStringLiteral("allgemein-deutsch.png"), d->grab());
                  // Clicking OK takes the choice over as a person would, where WithModal on its
                  // own would cancel the window.
                  d->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
              });
    main.ApplyGeneralOptions();
    // Longer than elsewhere, because the faces of the new cards are rendered bit by bit while the
    // event loop runs.
    Settle(1500);
    Save(QStringLiteral("tisch-deutsch.png"), main.grab());
    QStringList german;
    // Read only after the German cards were chosen, as the names come from the current options;
    // the French ones above were written out.
    for (int suit = 1; suit <= 4; ++suit)
        german << program.Allgemein().CurrentSuitName(suit);
    WithModal([&] { windows.farbe->ChooseSuitDialog(2, true, german); },
              [](QDialog *d) { Save(QStringLiteral("farbe-deutsch.png"), d->grab()); });
    WithModal([&] { windows.regeln->Execute(); }, [](QDialog *d) { ShootPages(d, QStringLiteral("regeln-deutsch")); });

    // Leave without the close question.
    engine.Phase = 0;
    engine.DiscardPile().Clear();
    return 0;
}
