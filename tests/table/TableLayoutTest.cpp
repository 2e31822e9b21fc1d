// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "engine/TZZEngine.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TZZRegistry.h"
#include "options/TDlgAllgemein.h"
#include "cards/CardDrawing.h"
#include "table/TDlgInfo.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/QtGerman.h"
#include "table/TableBackground.h"
#include "table/ZibZibProgram.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The text is 29 long in a run of 129, so 100 is left over and centring takes half of it, 50.
// Angle 0 counts that offset from the left. Angle 1 runs upwards and counts from the bottom: 129,
// 129 - 50 = 79, 129 - 100 = 29. Angle 2 counts from the right with y at the lower edge, and angle
// 3 runs downwards from the top with x at the right edge.
TEST(TZZLabelTest, TextOriginFollowsAngleAndAlignment)
{
    struct Case {
        int angle;
        Qt::Alignment alignment;
        QPoint origin;
    };
    // A label of 129 x 17 (or 17 x 129 upright) with a text of length 29.
    const Case cases[] = {
        {0, Qt::AlignLeft, {0, 0}},    {0, Qt::AlignHCenter, {50, 0}},  {0, Qt::AlignRight, {100, 0}},
        {1, Qt::AlignLeft, {0, 129}},  {1, Qt::AlignHCenter, {0, 79}},  {1, Qt::AlignRight, {0, 29}},
        {2, Qt::AlignLeft, {129, 17}}, {2, Qt::AlignHCenter, {79, 17}}, {2, Qt::AlignRight, {29, 17}},
        {3, Qt::AlignLeft, {17, 0}},   {3, Qt::AlignHCenter, {17, 50}}, {3, Qt::AlignRight, {17, 100}},
    };
    for (const Case &c : cases) {
        // Angles 1 and 3 swap width and height, so the direction of reading measures 129 in every
        // case and the same three offsets apply.
        const bool upright = c.angle == 1 || c.angle == 3;
        EXPECT_EQ(TZZLabel::TextOrigin(c.angle, c.alignment, upright ? 17 : 129, upright ? 129 : 17, 29), c.origin)
            << "angle " << c.angle << " alignment " << int(c.alignment);
    }
}

// Refused angles are ignored, not clamped: after 1, the calls with 4 and -1 must leave 1, where
// clamping would have ended at 0. The angle kept is then used to paint a real name and measure
// which way it runs.
TEST(TZZLabelTest, AcceptsOnlyAnglesZeroToThreeAndWritesUpright)
{
    TZZLabel label;
    label.SetAngle(1);
    label.SetAngle(4);
    label.SetAngle(-1);
    EXPECT_EQ(label.Angle(), 1);

    // An upright name: its ink is taller than wide.
    label.resize(17, 129);
    label.SetTextAlignment(Qt::AlignHCenter);
    label.SetCaption(QStringLiteral("Ernst D. Lebens"));
    // Black on white is set here so that the grey threshold of 128 below separates text from
    // ground whatever palette the desktop has.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    const QImage image = label.grab().toImage();
    // Starts as a null rectangle, which a union replaces by the other operand, so it grows into
    // the bounding box of the dark pixels. With nothing painted it stays empty, which the
    // assertion below catches before the proportions are compared.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The factor of 3 rules out a level text cut off at the 17 pixel width, which would leave a
    // patch of ink not much taller than wide.
    EXPECT_GT(ink.height(), 3 * ink.width());
}

// The rows and columns of dark pixels of a picture.
QRect InkOf(const QImage &image)
{
    // The union with a null rectangle gives the other one, so this becomes the bounding box of the
    // ink and stays empty for a picture without dark pixels.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Cut-off glyphs are found by comparison: the ink box of the label is measured against that of the
// same text painted where nothing can clip it. A descender or an accent lost at the label's edge
// makes the label's box smaller than the free one.
TEST(TZZLabelTest, EveryLetterOfANameIsWholeInAllFourDirections)
{
    // The seat labels' font and size; descenders and an accent above a capital.
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(15);
    const QString text = QStringLiteral("\u00C4gjpqy");
    for (int angle = 0; angle <= 3; ++angle) {
        TZZLabel label;
        label.setFont(font);
        label.SetAngle(angle);
        // The odd angles, 1 and 3, are the upright ones and get the narrow shape.
        label.resize(angle % 2 ? QSize(17, 129) : QSize(129, 17));
        label.SetTextAlignment(Qt::AlignHCenter);
        label.SetCaption(text);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        const QRect ink = InkOf(label.grab().toImage());

        // The same text in the same font on a canvas with room to spare.
        QImage free(200, 100, QImage::Format_RGB32);
        free.fill(Qt::white);
        {
            QPainter painter(&free);
            // PaintFont() and not the font set above, since the label may paint with a smaller one
            // to fit its 17 pixels; the two boxes are comparable only at the same size.
            painter.setFont(label.PaintFont());
            painter.setPen(Qt::black);
            painter.drawText(20, 60, text);
        }
        // The block above has ended the painter by now, so the picture is finished when its pixels
        // are read.
        const QRect whole = InkOf(free);
        ASSERT_FALSE(whole.isEmpty());
        // Across is the direction in which the label has just 17 pixels. The free text is always
        // level, so its height is the measure for across and its width the one for along, also for
        // the upright labels.
        const int across = angle % 2 ? ink.width() : ink.height();
        const int along = angle % 2 ? ink.height() : ink.width();
        EXPECT_EQ(across, whole.height()) << "angle " << angle;
        EXPECT_NEAR(along, whole.width(), 1) << "angle " << angle << " (turned glyphs round differently)";
        // Without this lower bound a label that shrank its text to a few pixels would pass the
        // comparison above, as the free text shrinks with it.
        EXPECT_GE(label.PaintFont().pixelSize(), 12) << "made smaller only as far as needed";
    }
}

// The band has the table's proportions: a picture 500 wide gives 500 * 418 / 632 = 330 rows, and
// the 70 left over are split, so it starts at row 35. For 400 x 600 it is 264 rows from (600 -
// 264) / 2 = 168. Tile counts round up, so 632 / 100 gives 7 columns and 418 / 100 gives 5 rows.
TEST(TableBackgroundTest, LargePicturesAreFittedSmallOnesTiled)
{
    const QSize table(632, 418);
    EXPECT_TRUE(TableBackground::ShouldFit(table, QSize(500, 400)));
    EXPECT_EQ(TableBackground::FitBand(table, QSize(500, 400)), QRect(0, 35, 500, 330));
    EXPECT_FALSE(TableBackground::ShouldFit(table, QSize(100, 100)));
    EXPECT_EQ(TableBackground::TileColumns(table, QSize(100, 100)), 7);
    EXPECT_EQ(TableBackground::TileRows(table, QSize(100, 100)), 5);
    // Taller than the table's proportions: a band of the full height is cut.
    EXPECT_EQ(TableBackground::FitBand(table, QSize(400, 600)), QRect(0, 168, 400, 264));
    // At this width the proportions would ask for 1000 * 418 / 632 = 661 rows; the picture has
    // 400, and the band ends there.
    EXPECT_EQ(TableBackground::FitBand(table, QSize(1000, 400)).height(), 400);
}

// The whole program, offscreen, with its own settings folder.
class TableWindowTest : public ::testing::Test
{
protected:
    // One program serves all tests of this fixture, so what a test changes in the options, the
    // store, the window size or the background is still there for the next one. That is why many
    // tests end by putting things back.
    static void SetUpTestSuite()
    {
        program = new ZibZibProgram({QStringLiteral("zibzib")});
        program->Start();
    }
    static void TearDownTestSuite()
    {
        delete program;
        program = nullptr;
    }
    TFormMain &Main() { return program->Main(); }
    // Writes a one-coloured BMP whose top left pixel alone has the given colour, so a test that
    // meets this colour knows it was taken from that pixel. BMP keeps the colours exact. The check
    // is an EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
    // value.
    QString Picture(const char *name, QSize size, QColor corner)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        image.setPixelColor(0, 0, corner);
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }

    static ZibZibProgram *program;
    // Googletest makes a new fixture object for each test, so the pictures live in a fresh folder
    // and are removed with it, while the program above outlasts them.
    QTemporaryDir dir;
};
ZibZibProgram *TableWindowTest::program = nullptr;

// This relies on a program nobody has used yet: it is the first test of the fixture, and
// googletest runs a suite in the order of definition unless told to shuffle. A test that deals
// cards or changes the background belongs after it.
TEST_F(TableWindowTest, ElementsStandAtTheirPlaces)
{
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Kel's Zib Zib"));
    EXPECT_EQ(Main().Surface()->size(), QSize(632, 418));
    EXPECT_EQ(Main().minimumSize(), Main().size());
    EXPECT_EQ(Main().SeatLabel(2)->geometry(), QRect(8, 144, 17, 129));
    EXPECT_EQ(Main().SeatLabel(4)->Angle(), 3);
    EXPECT_EQ(Main().TurnMarker(3)->geometry(), QRect(297, 129, 33, 33));
    EXPECT_EQ(Main().Place(6)->geometry(), QRect(336, 160, 71, 96));
    EXPECT_EQ(Main().RundeButton()->geometry(), QRect(544, 384, 75, 25));
    EXPECT_EQ(Main().StatusPanel(0)->text(), QStringLiteral("F2: Spiel starten"));
    EXPECT_EQ(Main().TurnMarker(3)->toolTip(), QStringLiteral("Mit Strg-V kann man ein Hintergrungbild einfügen."));
    EXPECT_TRUE(Main().TurnMarker(1)->isVisible());
    EXPECT_FALSE(Main().TurnMarker(2)->isVisible());
    // At the first showing all cards lie face down on the draw pile, above every element.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(Main().CardView(i)->pos(), QPoint(336, 160)) << i;
        EXPECT_TRUE(Main().CardView(i)->FaceDown()) << i;
    }
    // childAt() returns the topmost child. The point lies 4 and 5 pixels inside both Place(6) and
    // the cards on it, so a card's name here shows that the cards are stacked above the place.
    EXPECT_EQ(Main().Surface()->childAt(340, 165)->objectName().left(5), QStringLiteral("Karte"));
    EXPECT_EQ(Main().SeatLabel(2)->Caption(), QStringLiteral("Ernst D. Lebens"));
}

TEST_F(TableWindowTest, MenusCarryTheirShortcutsAndStates)
{
    const std::pair<const char *, QKeySequence> keys[] = {
        {"MenuStarten", QKeySequence(Qt::Key_F2)},
        {"MenuChat", QKeySequence(Qt::Key_F3)},
        {"MenuZwerg", QKeySequence(Qt::Key_F4)},
        {"MenuBestenliste", QKeySequence(Qt::Key_F5)},
        {"MenuEinfuegen", QKeySequence(Qt::CTRL | Qt::Key_V)},
    };
    for (const auto &[name, key] : keys) {
        QAction *action = Main().Action(QLatin1String(name));
        // An ASSERT, since a name that is not found gives a null pointer that the next line would
        // follow.
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->shortcut(), key) << name;
    }
    EXPECT_FALSE(Main().Action(QStringLiteral("MenuChat"))->isEnabled());
    EXPECT_FALSE(Main().Action(QStringLiteral("MenuZwerg"))->isEnabled());
    EXPECT_TRUE(Main().Action(QStringLiteral("MenuStarten"))->isEnabled());
    EXPECT_FALSE(Main().Action(QStringLiteral("MenuDebug"))->isVisible());
    EXPECT_EQ(Main().Action(QStringLiteral("MenuBestenliste"))->text(), QStringLiteral("Besten&liste"));
}

// The table colour is read from the picture's pixel (0, 0), and the card pictures are redrawn so
// that their corners match it. A large picture is kept as the cut band with Stretch set; a small
// one is tiled in advance to the full size of the surface.
TEST_F(TableWindowTest, BackgroundPictureSetsTheTableColourAndCardCorners)
{
    const QString big = Picture("big.bmp", QSize(500, 400), Qt::blue);
    ASSERT_TRUE(Main().ApplyBackground(big, false));
    EXPECT_TRUE(Main().Surface()->Stretch);
    EXPECT_EQ(Main().Surface()->Picture.size(), QSize(500, 330));
    // The blue pixel is in row 0, above the band that starts at row 35, so the colour has to come
    // from the whole picture and not from the part that is kept.
    EXPECT_EQ(program->Drawing().TableColour, QColor(Qt::blue));
    const QImage back = Main().CardView(0)->DisplayedPicture();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::blue));

    const QString small = Picture("small.bmp", QSize(100, 100), Qt::red);
    ASSERT_TRUE(Main().ApplyBackground(small, false));
    EXPECT_FALSE(Main().Surface()->Stretch);
    EXPECT_EQ(Main().Surface()->Picture.size(), QSize(632, 418));
    // Each tile carries the red pixel in its own top left corner, so with 100 x 100 tiles it must
    // turn up again at multiples of 100.
    EXPECT_EQ(Main().Surface()->Picture.pixelColor(600, 400), QColor(Qt::red)) << "tile at x 600, y 400";

    // The same completed name again is not reloaded unless forced.
    Picture("small.bmp", QSize(100, 100), Qt::green);
    // The file now holds green, but the unforced call still succeeds without reading it, so red
    // stays. The forced call is needed to see the new contents of a file under an unchanged name.
    ASSERT_TRUE(Main().ApplyBackground(small, false));
    EXPECT_EQ(program->Drawing().TableColour, QColor(Qt::red));
    ASSERT_TRUE(Main().ApplyBackground(small, true));
    EXPECT_EQ(program->Drawing().TableColour, QColor(Qt::green));

    EXPECT_FALSE(Main().ApplyBackground(dir.filePath("missing.bmp"), false));
    EXPECT_EQ(Main().LastBackgroundFile(), small) << "a picture that cannot be loaded keeps the previous one";

    program->Allgemein().BackgroundColour = 0x008000;
    // An empty name succeeds too: it drops the picture, forgets the last file and takes the table
    // colour from the option. 0x008000 has just its middle byte set, which is green, 128.
    ASSERT_TRUE(Main().ApplyBackground(QString(), false));
    EXPECT_TRUE(Main().Surface()->Picture.isNull());
    EXPECT_EQ(program->Drawing().TableColour, QColor(0, 128, 0));
    EXPECT_TRUE(Main().LastBackgroundFile().isEmpty());
}

TEST_F(TableWindowTest, FittedBandIsCutFromRows35To364)
{
    // Rows outside the band are red, the band is blue at its first and last row.
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 35; y <= 364; ++y)
        image.setPixelColor(250, y, Qt::blue);
    const QString file = dir.filePath("band.bmp");
    ASSERT_TRUE(image.save(file, "BMP"));
    ASSERT_TRUE(Main().ApplyBackground(file, true));
    const QImage &band = Main().Surface()->Picture;
    // The band covers rows 35 to 35 + 330 - 1 = 364. A cut one row too high or too low would bring
    // a red pixel to row 0 or to row 329 of the result.
    ASSERT_EQ(band.height(), 330);
    EXPECT_EQ(band.pixelColor(250, 0), QColor(Qt::blue));
    EXPECT_EQ(band.pixelColor(250, 329), QColor(Qt::blue));
    Main().ApplyBackground(QString(), false);
}

TEST_F(TableWindowTest, ResizingRetilesATiledPictureButNotAFittedOne)
{
    const QSize original = Main().size();
    program->Allgemein().BackgroundPicture = Picture("tile.bmp", QSize(100, 100), Qt::red);
    ASSERT_TRUE(Main().ApplyBackground(program->Allgemein().BackgroundPicture, true));
    // The surface grows by as much as the window: 632 + 150 = 782 and 418 + 100 = 518.
    Main().resize(original + QSize(150, 100));
    QApplication::processEvents();
    EXPECT_EQ(Main().Surface()->Picture.size(), Main().Surface()->size());
    EXPECT_EQ(Main().Surface()->size(), QSize(782, 518));
    // This point lies outside the former 632 x 418 surface, so the red corner can be there only if
    // the picture was tiled anew.
    EXPECT_EQ(Main().Surface()->Picture.pixelColor(700, 500), QColor(Qt::red)) << "a tile at x 700, y 500";

    Main().resize(original);
    program->Allgemein().BackgroundPicture = Picture("big.bmp", QSize(500, 400), Qt::blue);
    ASSERT_TRUE(Main().ApplyBackground(program->Allgemein().BackgroundPicture, true));
    Main().resize(original + QSize(150, 100));
    QApplication::processEvents();
    EXPECT_TRUE(Main().Surface()->Stretch);
    EXPECT_EQ(Main().Surface()->Picture.size(), QSize(500, 330)) << "a fitted picture is stretched, not cut again";

    // Later tests share this window, so its size, the option and the empty background are all
    // restored.
    Main().resize(original);
    QApplication::processEvents();
    program->Allgemein().BackgroundPicture.clear();
    Main().ApplyBackground(QString(), false);
}

TEST_F(TableWindowTest, PastingAClipboardPictureMakesItTheStoredBackground)
{
    // An empty clipboard comes first, while no pasted file exists yet; after a successful paste
    // the check for nothing written would say nothing.
    QApplication::clipboard()->clear();
    Main().Action(QStringLiteral("MenuEinfuegen"))->trigger();
    EXPECT_FALSE(QFile::exists(TFormMain::PastedBackgroundFile())) << "no picture, nothing written";

    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QApplication::clipboard()->setImage(image);
    Main().Action(QStringLiteral("MenuEinfuegen"))->trigger();
    const QString file = TFormMain::PastedBackgroundFile();
    EXPECT_TRUE(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QImage(file).size(), QSize(120, 90));
    EXPECT_EQ(program->Allgemein().BackgroundPicture, file);
    EXPECT_EQ(Main().LastBackgroundFile(), file);
    EXPECT_EQ(program->Drawing().TableColour, QColor(Qt::magenta));
    // The option is stored at once.
    TDlgAllgemein reread;
    // A fresh object filled from the store shows that the paste was saved, not just set in the
    // options in memory.
    reread.Create(program->Store(), {}, false);
    EXPECT_EQ(reread.BackgroundPicture, file);

    program->Allgemein().BackgroundPicture.clear();
    // The cleared option has to be saved as well, because further programs started by later tests
    // read the same store.
    program->Allgemein().SaveOptions(program->Store());
    Main().ApplyBackground(QString(), false);
    QFile::remove(file);
}

TEST_F(TableWindowTest, LoeschenAsksFirstAndDeletesOnlyOnOk)
{
    TZZRegistry &store = program->Store();
    // The first argument picks the root, false for the user's and true for the machine's. The last
    // one tells whether a missing section is created; with false, as in the checks below, the
    // result tells whether the section exists.
    ASSERT_TRUE(store.OpenSection(false, QStringLiteral("Regeln"), true));
    store.WriteIntegerSafe(QStringLiteral("StartKarten"), 6);
    ASSERT_TRUE(store.OpenSection(true, QStringLiteral("Beste"), true));
    store.WriteStringSafe(QStringLiteral("1"), QStringLiteral("Ich,120,12"));
    store.CloseSection();
    // Cancel has to come first: it must leave both sections in place, and the OK round then needs
    // them there to delete.
    for (bool ok : {false, true}) {
        QString question;
        // The watcher is set up before trigger(), which comes back only after the box has been
        // answered.
        ModalWatcher<QMessageBox> answer([&](QMessageBox *box) {
            question = box->text();
            box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        Main().Action(QStringLiteral("MenuLoeschen"))->trigger();
        EXPECT_EQ(answer.opened, 1) << ok;
        EXPECT_EQ(question, QStringLiteral("Zib Zib aus Registry entfernen?"));
        EXPECT_EQ(store.OpenSection(false, QStringLiteral("Regeln"), false), !ok) << "user root, OK " << ok;
        EXPECT_EQ(store.OpenSection(true, QStringLiteral("Beste"), false), !ok) << "machine root, OK " << ok;
        store.CloseSection();
    }
}

TEST_F(TableWindowTest, RegelnOkShowsOrHidesTheRundeButton)
{
    // Sets the rule in the dialog and leaves it with the button.
    auto rules = [this](bool runde, const char *button) {
        ModalWatcher<QDialog> answer([&](QDialog *dialog) {
            dialog->findChild<QCheckBox *>(QStringLiteral("CheckRunde"))->setChecked(runde);
            dialog->findChild<QPushButton *>(QLatin1String(button))->click();
        });
        Main().Action(QStringLiteral("MenuRegeln"))->trigger();
        EXPECT_EQ(answer.opened, 1) << button;
    };
    for (bool runde : {true, false, true, false}) {
        rules(!runde, "BtnAbbruch");
        EXPECT_EQ(Main().RundeButton()->isHidden(), runde) << "Abbruch leaves the button as it was";
        rules(runde, "BtnOK");
        // isHidden() tells the button's own state, whereas isVisible() would also depend on
        // whether the window around it is shown.
        EXPECT_EQ(Main().RundeButton()->isHidden(), !runde);
    }
}

TEST_F(TableWindowTest, TeilnehmerOkWritesTheSeatLabelsAgain)
{
    const QString previous = Main().SeatLabel(3)->Caption();
    // The second round enters the former name again, which tests another change and restores the
    // label at the same time.
    for (const QString &name : {QStringLiteral("Mona Telang"), previous}) {
        ModalWatcher<QDialog> answer([&](QDialog *dialog) {
            dialog->findChild<QComboBox *>(QStringLiteral("EditName3"))->setEditText(name);
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        Main().Action(QStringLiteral("MenuTeilnehmer"))->trigger();
        EXPECT_EQ(answer.opened, 1);
        EXPECT_EQ(Main().SeatLabel(3)->Caption(), name);
    }
}

TEST_F(TableWindowTest, TheComputersPaceIsTheStoredDelayFromTheStartAndOneMsForZero)
{
    // Stored before the program starts: in force without confirming the options.
    program->Allgemein().ComputerDelay = 3;
    program->Allgemein().SaveOptions(program->Store());
    {
        // A second program on the same store shows that the saved delay is read at the start. The
        // delay counts tenths of a second, so 3 gives 300 ms.
        ZibZibProgram second({QStringLiteral("zibzib")});
        second.Start();
        second.Windows().info->accept();
        second.Main().StartComputerTimer();
        EXPECT_EQ(second.Main().ComputerTimerInterval(), 300);
        second.Main().StopComputerTimer();
    }
    for (const auto &[delay, interval] : {std::pair{0, 1}, std::pair{7, 700}}) {
        // The value is copied under its own name because C++17 lambdas cannot capture a structured
        // binding directly.
        ModalWatcher<QDialog> answer([delay = delay](QDialog *dialog) {
            dialog->findChild<QSpinBox *>(QStringLiteral("EditVerzoegerung"))->setValue(delay);
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        Main().Action(QStringLiteral("MenuAllgemeines"))->trigger();
        EXPECT_EQ(answer.opened, 1);
        EXPECT_EQ(Main().ComputerTimerInterval(), interval) << delay;
    }
    program->Allgemein().ComputerDelay = 5;
    program->Allgemein().SaveOptions(program->Store());
}

TEST_F(TableWindowTest, TheInterimResultWaitsBehindAQuestionThePersonOpened)
{
    TZZEngine &engine = Main().Engine();
    program->Allgemein().ComputerDelay = 0;
    // With no delay and no card animation a single game is over quickly; the old speed is kept to
    // be put back at the end.
    const int speed = std::exchange(program->Allgemein().CardSpeed, 0);
    engine.GameMode = TZZEngine::Alone;
    engine.Players = 2;
    engine.PrepareMatch();
    program->Teilnehmer().SetDemo(true);
    engine.StartMatch();
    ASSERT_TRUE(Main().ComputerTimerActive());

    // The person asks to abort; the computers play the single game out behind
    // the question. Its result must not come on top, where it would take the
    // click meant for the question, but once the question has its answer.
    QPointer<QMessageBox> asked;
    bool questionSeen = false, endedBehind = false, resultOverQuestion = false, resultAfter = false;
    QElapsedTimer asking, ended;
    QTimer person;
    // This timer plays the person. It keeps firing inside the event loops of the modal dialogs,
    // looks every 5 ms at which one is on top, and notes there whether the result came over the
    // question or after it.
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget *top = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(top)) {
            if (!questionSeen)
                asking.start();
            questionSeen = true;
            asked = box;
            // A single game counts as ended once one of the two hands is empty while the match is
            // still in phase 2.
            if (!endedBehind && engine.Phase == 2 && (engine.Hand(1).Empty() || engine.Hand(2).Empty())) {
                endedBehind = true;
                ended.start();
            }
            // After the end the question stays open another 300 ms, to give a result that comes
            // too early the time to show itself. The limit of 5000 ms answers it in any case, so a
            // game that never ends fails the test instead of hanging it.
            if ((endedBehind && ended.elapsed() >= 300) || asking.elapsed() > 5000)
                box->button(QMessageBox::Cancel)->click();
        } else if (top && top->objectName() == QLatin1String("TDlgZwischenstand")) {
            (asked && asked->isVisible() ? resultOverQuestion : resultAfter) = true;
            // Accepting the result lets the next single game start, which the checks of Phase and
            // GamesPlayed below count on.
            static_cast<QDialog *>(top)->accept();
        }
    });
    person.start(5);
    Main().Action(QStringLiteral("MenuAbbrechen"))->trigger();
    person.stop();
    EXPECT_TRUE(questionSeen);
    EXPECT_TRUE(endedBehind) << "the computers played on behind the question";
    EXPECT_FALSE(resultOverQuestion);
    EXPECT_TRUE(resultAfter) << "the result came once the question was answered";
    EXPECT_EQ(engine.Phase, 2) << "the answer was Abbrechen: the next single game runs";
    EXPECT_EQ(engine.GamesPlayed, 2);

    // The computers are stopped first, so that no game goes on behind the second question. OK then
    // ends the match, and the shared program is idle again for the following tests.
    Main().StopComputerTimer();
    ModalWatcher<QMessageBox> abort([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    Main().Action(QStringLiteral("MenuAbbrechen"))->trigger();
    EXPECT_EQ(engine.Phase, 0);
    EXPECT_FALSE(Main().ComputerTimerActive());
    program->Allgemein().ComputerDelay = 5;
    program->Allgemein().CardSpeed = speed;
}

TEST_F(TableWindowTest, QtsOwnTextsAreGerman)
{
    ASSERT_TRUE(InstallQtGerman()) << "qt6-translations-l10n is installed by scripts/install-deps.sh";
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel | QMessageBox::Help);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QMessageBox::Help)->text(), QStringLiteral("Hilfe"));
    QLineEdit field;
    // createStandardContextMenu() hands the menu over to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    // An entry's text may carry its shortcut after a tab; only the part before it is compared.
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(entries.contains(QStringLiteral("&Rückgängig"))) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Alles auswählen")));

    // A message that carries Qt's reason says it in German.
    const QString file = dir.filePath(QStringLiteral("kein-bild.bmp"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();
    QString error;
    EXPECT_FALSE(Main().ApplyBackground(file, true, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Das Bild "))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("Unsupported"))) << error.toStdString();
    // contains() respects case, so the lower-case word of Qt's English reason is found, while a
    // German "Format" would pass.
    EXPECT_FALSE(error.contains(QStringLiteral("format"))) << error.toStdString();
}

TEST(CardLibraryCheckTest, WithoutTheStandardCardsTheBoxShowsAndTheProgramEnds)
{
    // An empty folder is given as the place of the decks, so the cards are missing even on a
    // machine that has them installed.
    QTemporaryDir noDecks;
    ZibZibProgram program({QStringLiteral("zibzib")}, TCardFacesOptions{{noDecks.path()}, {}});
    program.Start();
    program.Windows().info->accept();
    QString text;
    QMessageBox::StandardButtons buttons;
    ModalWatcher<QMessageBox> answer([&](QMessageBox *box) {
        // Text and buttons are copied while the box is open, as it may be gone when the checks
        // run.
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    program.Main().activateWindow();
    QElapsedTimer clock;
    clock.start();
    // The box comes out of the event loop after the window is activated, so events are processed
    // until it has opened, for 3 seconds at the longest.
    while (answer.opened == 0 && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(answer.opened, 1);
    EXPECT_EQ(text, QStringLiteral("Spielkarten nicht gefunden!\n\nBitte das Paket \"kdegames-card-data-kf5\" "
                                   "nachinstallieren, zum Beispiel mit: sudo apt install kdegames-card-data-kf5"));
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Help);
    EXPECT_FALSE(program.Main().isVisible()) << "the table is closed, which ends the program";
}

// The comparison respects case: "/debug" leaves the entry hidden, "/DEBUG" shows it.
TEST(DebugMenuTest, OnlyTheExactArgumentShowsTheDebugEntry)
{
    for (const auto &[argument, visible] : {std::pair{"/debug", false}, std::pair{"/DEBUG", true}}) {
        ZibZibProgram program({QStringLiteral("zibzib"), QLatin1String(argument)});
        program.Start();
        program.Windows().info->accept();
        program.Main().activateWindow();
        QElapsedTimer clock;
        clock.start();
        while (!program.Main().isActiveWindow() && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Waiting for activation and asserting it keeps a window that never became active from
        // passing as one whose entry is rightly hidden.
        ASSERT_TRUE(program.Main().isActiveWindow());
        EXPECT_EQ(program.Main().Action(QStringLiteral("MenuDebug"))->isVisible(), visible) << argument;
    }
}

// Googletest runs suite by suite, so this test runs with the others of its fixture, before the two
// suites defined just above it. The way from (100, 50) to (200, 60) is about 100.5 long, a
// multiple of neither 24 nor 7, so the last step has to be shortened to land exactly.
TEST_F(TableWindowTest, CardMovesLandExactlyAndStepZeroJumps)
{
    TZZEngine &engine = Main().Engine();
    TZZKarte &card = engine.Cards[5];
    for (int step : {24, 0, 7}) {
        Main().SetAnimationStep(step);
        card.Left = 100;
        card.Top = 50;
        // Left and Top were written directly, so the view is told to take up the starting point
        // before the move begins.
        Main().CardChanged(card);
        card.MoveTo(200, 60);
        // The position is read straight after MoveTo(), without processing events, so the move
        // must be complete when it returns.
        EXPECT_EQ(Main().CardView(5)->pos(), QPoint(200, 60)) << step;
        EXPECT_EQ(QPoint(card.Left, card.Top), QPoint(200, 60)) << step;
    }
    engine.GatherAndShuffle(true);
}

} // namespace
