// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/CardDrawing.h"
#include "cards/CardFaces.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
// Records the table hooks of a drawing state.
struct THooks {
    // The slots capture this and the connections name no context object, so they last as long as
    // the drawing. The recorder must therefore stay at its address, uncopied, and the drawing must
    // emit nothing once the recorder is gone.
    explicit THooks(TCardDrawing &drawing)
    {
        QObject::connect(&drawing, &TCardDrawing::faceLoaded, [this](int index, const QImage &face) {
            Faces.append({index, face});
        });
        QObject::connect(&drawing, &TCardDrawing::backsRefreshed, [this] { ++Refreshed; });
        QObject::connect(&drawing, &TCardDrawing::tableColourChanged,
                         [this](const QColor &colour) { Colours.append(colour); });
    }
    // Card index and face in order of arrival. Repeats are kept, so a reload that was started over
    // shows up as extra entries at the front.
    QList<std::pair<int, QImage>> Faces;
    int Refreshed = 0;
    QList<QColor> Colours;
};

struct IdCase {
    int Suit;
    int Value;
    int Id;
};

TEST(CardIdentifiers, FollowTheStandardLibraryNumbering)
{
    // Each suit takes thirteen ids with the As first. Pik starts at 40, so its Sieben, the
    // seventh, is 46 and its Bube, the eleventh, is 50. Suits 0 and 5 and values 0 and 9 lie just
    // outside the valid ranges and give 0.
    const IdCase cases[] = {
        {4, 8, 1},  // Kreuz As
        {1, 8, 14}, // Karo As
        {1, 1, 20}, // Karo Sieben
        {2, 8, 27}, // Herz As
        {3, 5, 50}, // Pik Bube
        {4, 7, 13}, // Kreuz König
        {2, 7, 39}, // Herz König
        {3, 1, 46}, // Pik Sieben
        {0, 1, 0},  {5, 1, 0}, {1, 0, 0}, {1, 9, 0},
    };
    for (const IdCase &c : cases)
        EXPECT_EQ(CardBitmapId(c.Suit, c.Value), c.Id) << "suit " << c.Suit << " value " << c.Value;

    // The set drops duplicates, so a size of 32 proves that no two cards share an id; the table
    // above names only eight of them.
    std::set<int> ids;
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 1; value <= 8; ++value)
            ids.insert(CardBitmapId(suit, value));
    EXPECT_EQ(ids.size(), 32u);
}

TEST(CardIdentifiers, NameTheDeckElements)
{
    // Id 33 reads as (33 - 1) / 13 = 2, the third suit, and (33 - 1) % 13 + 1 = 7, hence
    // "7_heart". 0 and 53 are the nearest ids outside the deck and give an empty name.
    const std::pair<int, const char *> cases[] = {{1, "1_club"},      {10, "10_club"}, {13, "king_club"},
                                                  {14, "1_diamond"},  {33, "7_heart"}, {50, "jack_spade"},
                                                  {52, "king_spade"}, {0, ""},         {53, ""}};
    for (const auto &[id, name] : cases)
        EXPECT_EQ(CardElementName(id), QString::fromLatin1(name)) << id;
}

// Every pixel of the picture that differs from `ground`.
std::set<std::pair<int, int>> PaintedPixels(const QImage &image, QColor ground)
{
    // Coordinates are device pixels, since QImage::pixelColor takes no account of the device pixel
    // ratio.
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != ground)
                painted.insert({x, y});
    return painted;
}

TEST(CardCorners, SetThreePixelsPerCorner)
{
    QImage card = SolidPicture(QSize(71, 96), Qt::white);
    TCardDrawing::PaintCorners(card, QColor(Qt::red));
    // In each corner the outermost pixel and its two neighbours along the edges, an L shape. The
    // last column of a 71 x 96 card is 70 and its last row 95. Comparing whole sets also catches a
    // pixel painted anywhere else.
    const std::set<std::pair<int, int>> expected = {
        {0, 0}, {1, 0}, {0, 1}, {70, 0}, {69, 0}, {70, 1}, {0, 95}, {1, 95}, {0, 94}, {70, 95}, {69, 95}, {70, 94},
    };
    EXPECT_EQ(PaintedPixels(card, Qt::white), expected);
    EXPECT_EQ(card.pixelColor(1, 1), QColor(Qt::white));
}

TEST(CardCorners, CoverWholeLogicalPixelsOnDenseScreens)
{
    // 142 x 192 device pixels at ratio 2 are again a card of 71 x 96 logical pixels, so each
    // logical pixel is a block of 2 x 2.
    QImage card = SolidPicture(QSize(142, 192), Qt::white);
    card.setDevicePixelRatio(2);
    TCardDrawing::PaintCorners(card, QColor(Qt::red));
    const std::set<std::pair<int, int>> painted = PaintedPixels(card, Qt::white);
    // Three logical pixels of four device pixels each, in four corners.
    EXPECT_EQ(painted.size(), 48u);
    // (3, 1) is the far end of the block for logical pixel (1, 0), and (138, 191) lies in the
    // block for (69, 95). The block at (2, 2) belongs to logical (1, 1), which stays unpainted.
    for (const auto &pixel : {std::pair{0, 0}, {3, 1}, {1, 3}, {141, 191}, {138, 191}, {141, 188}})
        EXPECT_TRUE(painted.count(pixel)) << pixel.first << "," << pixel.second;
    EXPECT_FALSE(painted.count({2, 2}));
}

TEST(CardCorners, UseDefaultGreenOrTableColour)
{
    TCardDrawing drawing(TCardFacesOptions{{}, {}});
    drawing.TableColour = Qt::blue;
    QImage card = SolidPicture(QSize(71, 96), Qt::white);
    // With true the default green wins although the table is blue; with false the corners follow
    // TableColour. The second call paints over the first, on the same picture.
    drawing.PaintCorners(card, true);
    EXPECT_EQ(card.pixelColor(0, 0), QColor(0, 128, 0));
    drawing.PaintCorners(card, false);
    EXPECT_EQ(card.pixelColor(0, 0), QColor(Qt::blue));
}

class CardDrawingState : public ::testing::Test
{
protected:
    // Members are built in the order of their declaration, so Decks has to stand before Drawing,
    // whose options come from it. Destruction runs backwards, which ends Drawing while both
    // folders still exist.
    CardDrawingState() : Drawing(Decks.Options()) {}
    TDeckFolder Decks;
    TLibraryFolder Libraries;
    TCardDrawing Drawing;
};

TEST_F(CardDrawingState, StartsWithTheSpecifiedValues)
{
    EXPECT_TRUE(Drawing.CardBack.isNull());
    EXPECT_EQ(Drawing.CardLibraryFile, QStringLiteral("cards.dll"));
    EXPECT_EQ(Drawing.TableColour, QColor(0, 128, 0));
    EXPECT_EQ(Drawing.AnimationStep, 24);
}

TEST_F(CardDrawingState, AnimationStepIsClamped)
{
    // The step is kept within 0 ... 24: -5 becomes 0, 30 becomes 24, and both limits themselves
    // pass unchanged.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {16, 16}, {24, 24}, {30, 24}};
    for (const auto &[given, kept] : cases) {
        Drawing.SetAnimationStep(given);
        EXPECT_EQ(Drawing.AnimationStep, kept) << given;
    }
}

TEST_F(CardDrawingState, SameTableColourRepaintsNothing)
{
    Drawing.CardBack = SolidPicture(QSize(71, 96), Qt::white);
    const QImage before = Drawing.CardBack;
    THooks hooks(Drawing);
    // This is the colour the state starts with, so the call has to end before painting: a repaint
    // would turn the white corners green and the back would differ from the copy.
    Drawing.SetTableColour(QColor(0, 128, 0));
    EXPECT_TRUE(hooks.Colours.isEmpty());
    EXPECT_EQ(Drawing.CardBack, before);

    Drawing.SetTableColour(QColor(Qt::darkRed));
    EXPECT_EQ(hooks.Colours, QList<QColor>{QColor(Qt::darkRed)});
    EXPECT_EQ(Drawing.TableColour, QColor(Qt::darkRed));
    // A new colour reaches the corners of the loaded back and nothing else: the last pixel
    // changes, the centre stays white.
    EXPECT_EQ(Drawing.CardBack.pixelColor(70, 95), QColor(Qt::darkRed));
    EXPECT_EQ(Drawing.CardBack.pixelColor(35, 48), QColor(Qt::white));
}

TEST_F(CardDrawingState, RefreshBacksPaintsTheBackAndTellsTheTable)
{
    Drawing.CardBack = SolidPicture(QSize(71, 96), Qt::white);
    // Setting the field directly bypasses SetTableColour, so the blue corner checked below can
    // only come from RefreshBacks.
    Drawing.TableColour = Qt::blue;
    THooks hooks(Drawing);
    Drawing.RefreshBacks();
    EXPECT_EQ(hooks.Refreshed, 1);
    EXPECT_EQ(Drawing.CardBack.pixelColor(0, 95), QColor(Qt::blue));
}

TEST_F(CardDrawingState, EmptyLibraryNameChoosesTheStandardOne)
{
    // Another name has to be in force first, because the state already starts with cards.dll and
    // the reset would show no change.
    Drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    EXPECT_EQ(Drawing.CardLibraryFile, QStringLiteral("eigene.zzl"));
    Drawing.SetCardLibrary(QString());
    EXPECT_EQ(Drawing.CardLibraryFile, QStringLiteral("cards.dll"));
}

TEST(CardLibraryAvailable, FalseWithoutAnyInstalledDeckWhateverLibraryIsChosen)
{
    QTemporaryDir noDecks;
    TLibraryFolder libraries;
    libraries.Write(QStringLiteral("eigene.zzl"), SolidCardLibrary(QStringLiteral("0"), QStringLiteral("Eigene")));
    TCardDrawing drawing(TCardFacesOptions{{noDecks.path()}, {}});
    drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    EXPECT_FALSE(drawing.CardLibraryAvailable());
    // The argument true asks for the standard library whatever name is chosen, so without a deck
    // it is invalid even though eigene.zzl can be read.
    EXPECT_FALSE(drawing.LoadCardLibrary(true).IsValid());
    // The chosen library itself still gives faces.
    EXPECT_EQ(CentreOf(drawing.LoadFace(1, 1)), ColourOf(20));
}

TEST_F(CardDrawingState, StandardFacesAreRenderedAtThePixelRatio)
{
    ZZ_REQUIRE_DECK(Decks);
    EXPECT_TRUE(Drawing.CardLibraryAvailable());
    // Sizes are rounded to whole device pixels: 71 * 1.5 = 106.5 becomes 107, while 96 * 1.5 is
    // exactly 144.
    const std::pair<qreal, QSize> ratios[] = {{1.0, {71, 96}}, {1.5, {107, 144}}, {2.0, {142, 192}}};
    for (const auto &[ratio, size] : ratios) {
        Drawing.SetPixelRatio(ratio);
        const QImage face = Drawing.LoadFace(4, 8);
        EXPECT_EQ(face.size(), size) << ratio;
        EXPECT_EQ(face.devicePixelRatio(), ratio);
        EXPECT_EQ(face.pixelColor(0, 0), Drawing.TableColour);
        EXPECT_EQ(face.pixelColor(face.width() - 1, face.height() - 1), Drawing.TableColour);
    }
    Drawing.SetPixelRatio(1);
    // Two different cards must differ, or a loader that gave the same picture for every id would
    // pass the checks above.
    EXPECT_NE(Drawing.LoadFace(4, 8), Drawing.LoadFace(1, 8));
}

TEST_F(CardDrawingState, FacesComeFromTheChosenLibrary)
{
    Libraries.Write(QStringLiteral("eigene.zzl"), SolidCardLibrary(QStringLiteral("0"), QStringLiteral("Eigene")));
    Drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    const QImage face = Drawing.LoadFace(1, 1);
    EXPECT_EQ(face.size(), QSize(71, 96));
    // Every picture of this library has one colour that depends on its id, so a single pixel tells
    // which id was loaded. The centre is read because the corners are painted over. Suit 1, value
    // 1 is id 20.
    EXPECT_EQ(CentreOf(face), ColourOf(20));
    EXPECT_EQ(face.pixelColor(0, 0), QColor(0, 128, 0));
    // A 1x picture on a dense screen is scaled up to the device size.
    Drawing.SetPixelRatio(2);
    EXPECT_EQ(Drawing.LoadFace(2, 8).size(), QSize(142, 192));

    Drawing.SetCardLibrary(QStringLiteral("fehlt.zzl"));
    // A library that cannot be found gives a null face; the standard deck does not step in.
    EXPECT_TRUE(Drawing.LoadFace(1, 1).isNull());
}

TEST_F(CardDrawingState, ReloadFacesDeliversAll32InIndexOrder)
{
    Libraries.Write(QStringLiteral("eigene.zzl"), SolidCardLibrary(QStringLiteral("0"), QStringLiteral("Eigene")));
    Drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    THooks hooks(Drawing);
    Drawing.ReloadFaces();
    // No event loop has run since the call, so ReloadFaces must deliver every face before it
    // returns.
    ASSERT_EQ(hooks.Faces.size(), 32);
    for (int index = 0; index < 32; ++index) {
        EXPECT_EQ(hooks.Faces[index].first, index);
        const QImage &face = hooks.Faces[index].second;
        // The index counts eight values per suit: 20 gives suit 20 / 8 + 1 = 3 and value 20 % 8 +
        // 1 = 5, the Pik Bube with id 50.
        EXPECT_EQ(CentreOf(face), ColourOf(CardBitmapId(index / 8 + 1, index % 8 + 1))) << index;
    }
}

TEST_F(CardDrawingState, ReloadFacesLaterLeavesTheEventLoopFree)
{
    Libraries.Write(QStringLiteral("eigene.zzl"), SolidCardLibrary(QStringLiteral("1"), QStringLiteral("Eigene")));
    Drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    THooks hooks(Drawing);
    Drawing.ReloadFacesLater();
    EXPECT_TRUE(hooks.Faces.isEmpty());
    EXPECT_TRUE(Drawing.ReloadPending());
    // A single pass over the pending events may deliver some faces but not the whole deck,
    // otherwise the window would stand still for the length of a reload.
    QCoreApplication::processEvents();
    EXPECT_LT(hooks.Faces.size(), 32);
    // A newer reload starts over.
    Drawing.ReloadFacesLater();
    QElapsedTimer clock;
    clock.start();
    // The time limit turns a reload that never finishes into a failed check below instead of a
    // hanging test.
    while (Drawing.ReloadPending() && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_GE(hooks.Faces.size(), 32);
    // Faces from the interrupted reload stay in the list, so only the last 32 entries form the
    // complete run. With 3 faces delivered before the restart there are 35 entries and the run
    // starts at 3.
    const qsizetype first = hooks.Faces.size() - 32;
    for (int index = 0; index < 32; ++index)
        EXPECT_EQ(hooks.Faces[first + index].first, index);
    EXPECT_EQ(CentreOf(hooks.Faces.last().second), ColourOf(1));
}

TEST_F(CardDrawingState, HeldFacesWaitUntilReleased)
{
    Libraries.Write(QStringLiteral("eigene.zzl"), SolidCardLibrary(QStringLiteral("1"), QStringLiteral("Eigene")));
    Drawing.SetCardLibrary(QStringLiteral("eigene.zzl"));
    THooks hooks(Drawing);
    // The hold is set before the reload is asked for, so not even the first face may slip through.
    Drawing.HoldFaces(true);
    Drawing.ReloadFacesLater();
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents();
    EXPECT_TRUE(hooks.Faces.isEmpty());
    EXPECT_TRUE(Drawing.ReloadPending());
    Drawing.HoldFaces(false);
    QElapsedTimer clock;
    clock.start();
    while (Drawing.ReloadPending() && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    // Releasing is enough to resume the waiting reload. Exactly 32 faces mean that the hold
    // neither lost nor repeated one.
    EXPECT_EQ(hooks.Faces.size(), 32);
}
} // namespace
