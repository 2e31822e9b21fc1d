// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/DrawnBacks.h"
#include "cards/ZibLibDecks.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace
{
class ZibLibBacks : public ::testing::Test
{
protected:
    // Decks, Drawing and DeckList each build on the one before, so their declarations must keep
    // this order.
    ZibLibBacks() : Drawing(Decks.Options()), DeckList(Drawing) {}

    // The picture as the back loader hands it out: corners in the default green.
    QImage Green(QImage picture) const
    {
        // The picture is taken by value, so painting leaves the caller's image as it was.
        TCardDrawing::PaintCorners(picture, TCardDrawing::DefaultGreen);
        return picture;
    }
    // Passing true reads the standard library even if another card library is chosen.
    QImage StandardBack(int id) const { return Green(Drawing.LoadCardLibrary(true).Bitmap(id, 1.0)); }

    TDeckFolder Decks;
    TLibraryFolder Folder;
    TCardDrawing Drawing;
    TZibLibDecks DeckList;
};

TEST_F(ZibLibBacks, BuiltInDeckLibraryUsesTheStandardBacksAndTheOwnBack)
{
    ZZ_REQUIRE_DECK(Decks);
    QImage back;
    EXPECT_TRUE(DeckList.LoadBackPicture(QString(), 5, false, back));
    // Back numbers start at 1 and standard ids at 54, so number 5 is id 54 + 5 - 1 = 58. Numbers 1
    // ... 12 use up the standard backs and 13 is the program's own.
    EXPECT_EQ(back, StandardBack(58));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(0, 128, 0));

    EXPECT_TRUE(DeckList.LoadBackPicture(QString(), 13, false, back));
    EXPECT_EQ(back, Green(OwnBack(1.0)));

    // Filled beforehand to show that a failed load clears the picture rather than leaving the old
    // one. With true as third argument the same number falls back to the own back and succeeds.
    back = SolidPicture(QSize(71, 96), Qt::red);
    EXPECT_FALSE(DeckList.LoadBackPicture(QString(), 14, false, back));
    EXPECT_TRUE(back.isNull());
    EXPECT_TRUE(DeckList.LoadBackPicture(QString(), 14, true, back));
    EXPECT_EQ(back, Green(OwnBack(1.0)));

    // No preview in the built-in library: success with an empty picture.
    EXPECT_TRUE(DeckList.LoadBackPicture(QString(), 0, false, back));
    EXPECT_TRUE(back.isNull());
    // Numbers below 0 never reach the card faces.
    EXPECT_FALSE(DeckList.LoadBackPicture(QString(), -1, false, back));
    EXPECT_TRUE(DeckList.LoadBackPicture(QString(), -1, true, back));
    EXPECT_EQ(back, Green(OwnBack(1.0)));
}

TEST_F(ZibLibBacks, DeckLibraryIsCompletedUpTo13)
{
    ZZ_REQUIRE_DECK(Decks);
    Folder.Write(QStringLiteral("drei.zzl"), SolidDeckLibrary(QStringLiteral("Drei"), 3));
    const QString file = QStringLiteral("drei.zzl");
    QImage back;
    ASSERT_TRUE(DeckList.LoadBackPicture(file, 2, false, back));
    // The test library colours its back n with ColourOf(100 + n), so 102 identifies back 2.
    EXPECT_EQ(CentreOf(back), ColourOf(102));
    EXPECT_EQ(back.pixelColor(70, 0), QColor(0, 128, 0));

    ASSERT_TRUE(DeckList.LoadBackPicture(file, 0, false, back));
    // Number 0 is the library's preview, which keeps its own size instead of being scaled to a
    // card.
    EXPECT_EQ(back.size(), QSize(249, 65));
    // The preview keeps its corners.
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::yellow));

    // The library ends at 3, so 5 comes from the standard backs under the same number. 20 is
    // neither in the library nor within 13 and fails.
    ASSERT_TRUE(DeckList.LoadBackPicture(file, 5, false, back));
    EXPECT_EQ(back, StandardBack(58));
    ASSERT_TRUE(DeckList.LoadBackPicture(file, 13, false, back));
    EXPECT_EQ(back, Green(OwnBack(1.0)));
    EXPECT_FALSE(DeckList.LoadBackPicture(file, 20, false, back));
}

TEST_F(ZibLibBacks, ChooserStripShowsAtLeast13Backs)
{
    ZZ_REQUIRE_DECK(Decks);
    const QList<TBackChoice> builtIn = DeckList.BackStrip(QString());
    ASSERT_EQ(builtIn.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(builtIn[i].Number, i + 1);
        // Cards of 71 pixels stand 80 apart, which leaves a gap of 9, after a margin of 16. The
        // sixteenth is therefore at 16 + 80 * 15 = 1216.
        EXPECT_EQ(builtIn[i].Position, QPoint(16 + 80 * i, 16));
        EXPECT_EQ(builtIn[i].Picture.size(), QSize(71, 96));
    }

    Folder.Write(QStringLiteral("viele.zzl"), SolidDeckLibrary(QStringLiteral("Viele"), 16));
    const QList<TBackChoice> many = DeckList.BackStrip(QStringLiteral("viele.zzl"));
    ASSERT_EQ(many.size(), 16);
    EXPECT_EQ(CentreOf(many[15].Picture), ColourOf(116));
    EXPECT_EQ(many[15].Position, QPoint(1216, 16));
}

TEST_F(ZibLibBacks, PicturesAreScaledToTheCardAndPreferTheLargeVariant)
{
    TZzlWriter writer;
    const QString title = QStringLiteral("Zwei Größen");
    // The acceptance code is worked out from the title, so both fields must use the same string.
    writer.AddString(1, QStringLiteral("DECKELDLL,%1,%2").arg(DeckAcceptanceCode(title), title));
    writer.AddPicture(QStringLiteral("DECKEL1"), SolidPicture(QSize(71, 96), Qt::red));
    writer.AddPicture(QStringLiteral("DECKEL1@2x"), SolidPicture(QSize(142, 192), Qt::blue));
    writer.AddPicture(QStringLiteral("DECKEL2"), SolidPicture(QSize(200, 100), Qt::green));
    Folder.Write(QStringLiteral("zwei.zzl"), writer);

    QImage back;
    ASSERT_TRUE(DeckList.LoadBackPicture(QStringLiteral("zwei.zzl"), 1, false, back));
    EXPECT_EQ(CentreOf(back), QColor(Qt::red));
    ASSERT_TRUE(DeckList.LoadBackPicture(QStringLiteral("zwei.zzl"), 2, false, back));
    // 200 x 100 is squeezed to the card size without keeping its proportions.
    EXPECT_EQ(back.size(), QSize(71, 96));

    Drawing.SetPixelRatio(2);
    // At ratio 2 the @2x picture is chosen, which blue proves; the small one enlarged would be
    // red.
    ASSERT_TRUE(DeckList.LoadBackPicture(QStringLiteral("zwei.zzl"), 1, false, back));
    EXPECT_EQ(back.size(), QSize(142, 192));
    EXPECT_EQ(back.devicePixelRatio(), 2.0);
    EXPECT_EQ(CentreOf(back), QColor(Qt::blue));
}
} // namespace

// A library of 999 backs of 4096 x 4096 pixels: the strip decodes what its budget allows, the
// rest is completed up to 13 as for a short library, and the strip ends there.
TEST_F(ZibLibBacks, AStripOfHugeBacksEndsWithinItsBudget)
{
    ZZ_REQUIRE_DECK(Decks);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded once and then stored under all 999 names, which spares encoding the same large
    // picture again.
    SolidPicture(QSize(4096, 4096), Qt::red).save(&buffer, "PNG");
    const QString title = QStringLiteral("Riesen");
    TZzlWriter writer;
    writer.AddString(1, QStringLiteral("DECKELDLL,%1,%2").arg(DeckAcceptanceCode(title), title));
    for (int n = 1; n <= 999; ++n)
        writer.AddEntry(QStringLiteral("BITMAP/DECKEL%1.png").arg(n), png);
    Folder.Write(QStringLiteral("riesen.zzl"), writer);
    const QList<TBackChoice> strip = DeckList.BackStrip(QStringLiteral("riesen.zzl"));
    // One back of 4096 x 4096 uses up the 2^24 pixels by itself, so the second is no longer
    // decoded. Numbers 2 ... 12 become the standard ids 55 ... 65, 13 is the own back, and the
    // other names of the library do not appear.
    ASSERT_EQ(strip.size(), 13);
    // The strip's 16 megapixels (2^24 pixels) hold one of them.
    EXPECT_EQ(CentreOf(strip[0].Picture), QColor(Qt::red));
    EXPECT_EQ(strip[1].Picture, StandardBack(55));
    EXPECT_EQ(strip[4].Picture, StandardBack(58));
    EXPECT_EQ(strip[12].Picture, Green(OwnBack(1.0)));
}
