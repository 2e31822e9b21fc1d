// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/RefusalBox.h"

#include <gtest/gtest.h>

namespace
{

TEST(RefusalBoxTest, TheTextNamesTheSuitAndValueAsked)
{
    struct Case {
        const char *text;
        const char *suit;
        const char *value;
        const char *shown;
    };
    // "Farbe" gives way to the suit, and "Wert" or "Kartenwert" to the value, with the leading
    // blank dropped. The third and fourth texts already name a card or suit and stay as they are,
    // and empty names leave the general wording in place.
    const Case cases[] = {
        {"Farbe oder Wert bedienen oder ziehen.", "Herz", "Zehn", "Herz oder Zehn bedienen oder ziehen."},
        {" Kartenwert bedienen oder ziehen.", "Herz", "Zehn", "Zehn bedienen oder ziehen."},
        {"Acht bedienen oder aussetzen.", "Pik", "Acht", "Acht bedienen oder aussetzen."},
        {"Herz bedienen.", "Pik", "Neun", "Herz bedienen."},
        {"Farbe oder Wert bedienen oder ziehen.", "", "", "Farbe oder Wert bedienen oder ziehen."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefusalBox::Named(QString::fromUtf8(c.text), QString::fromUtf8(c.suit), QString::fromUtf8(c.value))
                      .toStdString(),
                  c.shown);
    EXPECT_EQ(RefusalBox::ValueText(4), QStringLiteral("Zehn"));
    EXPECT_EQ(RefusalBox::ValueText(6), QStringLiteral("#D#"));
    // A value without a name gives an empty text.
    EXPECT_EQ(RefusalBox::ValueText(9), QString());
}

TEST(RefusalBoxTest, TheBoxOpensWhereItCoversNeitherTheDiscardPileNorTheHand)
{
    // The table is centred on the screen: (1024 - 632) / 2 is 196 and (768 - 418) / 2 is 175.
    const QRect screen(0, 0, 1024, 768);
    const QRect table(196, 175, 632, 418);
    // The discard pile and the hand at their places on that table.
    const QRect discard(table.topLeft() + QPoint(218, 160), QSize(71, 96));
    const QRect hand(table.topLeft() + QPoint(200, 296), QSize(240, 96));
    for (const QSize box : {QSize(300, 110), QSize(420, 160), QSize(600, 140)}) {
        // Place returns only the top left corner, so the size is added to get the area covered.
        const QRect placed(RefusalBox::Place(box, table, {discard, hand}, screen), box);
        EXPECT_TRUE(screen.contains(placed)) << box.width();
        EXPECT_FALSE(placed.intersects(discard)) << box.width();
        EXPECT_FALSE(placed.intersects(hand)) << box.width();
    }
    // The upper middle first.
    const QPoint first = RefusalBox::Place(QSize(300, 110), table, {discard, hand}, screen);
    // With these numbers the corner is 361, 183: the centre 511 less half the width, and the top
    // 175 plus 8. The box then ends above the pile, which starts at 335.
    EXPECT_EQ(first, QPoint(table.center().x() - 150, table.top() + 8));
    // Nothing fits: the screen's corner rather than no box.
    EXPECT_EQ(RefusalBox::Place(QSize(300, 110), table, {screen}, screen), QPoint(0, 0));
}

} // namespace
