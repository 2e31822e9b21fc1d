// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetRecord.h"
#include "network/Cp1252.h"

#include <gtest/gtest.h>

namespace
{

// The second argument lands at offset 0 and the kind at 12, followed by the integers at 16, 20 and
// 24. These offsets are the wire format, so a changed layout breaks play with programs that use
// the old one.
TEST(NetRecord, IntegersAreLittleEndianAtTheirOffsets)
{
    const NetRecord r = NetRecord::MakeInts(NetRecord::Karte, 3, 2, 8, 19);
    const auto &b = r.Bytes();
    EXPECT_EQ(b.size(), 236u);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[12], 5);
    EXPECT_EQ(b[16], 2);
    EXPECT_EQ(b[20], 8);
    EXPECT_EQ(b[24], 19);
    NetRecord s;
    // The value has its top bit set and four different bytes, so a wrong byte order or a lost sign
    // bit shows: EF goes to offset 16 and DE to 19.
    s.SetInt(NetRecord::OffInt1, int32_t(0xDEADBEEF));
    EXPECT_EQ(s.Bytes()[16], 0xEF);
    EXPECT_EQ(s.Bytes()[19], 0xDE);
    EXPECT_EQ(uint32_t(s.Int(NetRecord::OffInt1)), 0xDEADBEEFu);
    // The two flags take one byte each, at 20 and 21, and not four like the integers.
    const NetRecord z = NetRecord::MakeZiehen(2, 21, true, true);
    EXPECT_EQ(z.Bytes()[16], 21);
    EXPECT_EQ(z.Bytes()[20], 1);
    EXPECT_EQ(z.Bytes()[21], 1);
}

// Strings carry their length in a leading byte: the keyword's is at 13 and the text's at 34. The
// test covers both directions, cutting when a record is made and limiting when it is read.
TEST(NetRecord, StringsAreCutAtTheirMaximumAndReadOnlyToTheirFieldsEnd)
{
    const QString name45 = QString(45, QLatin1Char('n'));
    EXPECT_EQ(NetRecord::MakeString(NetRecord::Spieler, 1, name45, NetRecord::MaxName).Name(), name45.left(40));
    const QString chat = QString(200, QLatin1Char('c'));
    const NetRecord info = NetRecord::MakeInfo(1, QStringLiteral("CHAT"), chat);
    EXPECT_EQ(info.Bytes()[13], 4);
    EXPECT_EQ(info.Bytes()[34], 200);
    EXPECT_EQ(info.Keyword(), QStringLiteral("CHAT"));
    EXPECT_EQ(info.InfoText(), chat);

    // A keyword of 20 characters fills offsets 14 ... 33 and is read whole.
    const QString keyword20 = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const NetRecord longKeyword = NetRecord::MakeInfo(1, keyword20, chat);
    EXPECT_EQ(longKeyword.Bytes()[13], 20);
    // The twentieth letter sits at 14 + 19 = 33, right before the text's length byte, so one more
    // would overwrite it.
    EXPECT_EQ(longKeyword.Bytes()[33], 'T');
    EXPECT_EQ(longKeyword.Keyword(), keyword20);
    EXPECT_EQ(longKeyword.InfoText(), chat);

    // Length bytes that claim more than the field: the keyword stops at
    // offset 33, the text at 234, a name at the record's end.
    NetRecord bad;
    // With the whole record filled, a read past the end of a field returns extra characters
    // instead of zeros and is noticed.
    for (int i = 0; i < NetRecord::kSize; ++i)
        bad.SetByte(i, 'x');
    bad.SetByte(13, 255);
    bad.SetByte(34, 255);
    EXPECT_EQ(bad.Keyword(), QString(20, QLatin1Char('x')));
    EXPECT_EQ(bad.InfoText(), QString(200, QLatin1Char('x')));
    // A name starts at offset 14 and may run to the end of the record: 236 - 14 = 222 characters,
    // although the length byte says 255.
    EXPECT_EQ(bad.Name().size(), 222);
    // A Played byte other than 0 or 1 counts as 1.
    NetRecord z = NetRecord::MakeZiehen(1, 0, false, false);
    z.SetByte(NetRecord::OffPlayed, 7);
    EXPECT_TRUE(z.Played());
}

TEST(NetRecord, TheHeraldIsThirtySixCharactersBehindItsLengthByte)
{
    const NetRecord h = NetRecord::MakeHerald();
    EXPECT_EQ(h.RecordKind(), 10);
    EXPECT_EQ(h.Bytes()[13], 36);
    EXPECT_EQ(QByteArray(h.Data() + 14, 36), QByteArray("Talvore' ZibZib Version 1999.1 ready"));
    EXPECT_TRUE(h.IsHerald());
    NetRecord other = h;
    // The text is left as it is and only its length byte changes, so IsHerald has to look at the
    // length too.
    other.SetByte(13, 35);
    EXPECT_FALSE(other.IsHerald());
}

TEST(NetRecord, ReceivedTextIsOneLineWithoutControlCharacters)
{
    // A run of control characters becomes one space, and at either end it vanishes. The wire bytes
    // with a zero in them need an explicit length, as a plain literal would end there. One literal
    // is split because a hex escape would otherwise swallow the letters B and e as further digits.
    struct Case {
        QByteArray wire;
        QString read;
    } const cases[] = {
        {"ok\r\n\r\n[Anna \xC4rger]\r\nIch gebe auf", QStringLiteral("ok [Anna Ärger] Ich gebe auf")},
        {QByteArray("Z2\0x", 4), QStringLiteral("Z2 x")},
        {"\x1b]0;PWNED\x07"
         "Bert\t", QStringLiteral("]0;PWNED Bert")},
        {"\r\n", QString()},
        {"Anna B\xE4r", QStringLiteral("Anna Bär")},
    };
    for (const Case &c : cases) {
        NetRecord r;
        // The record is filled byte by byte, length first and text behind it, so the raw bytes
        // reach Name without passing the encoder.
        r.SetByte(NetRecord::OffString, uint8_t(c.wire.size()));
        for (int i = 0; i < int(c.wire.size()); ++i)
            r.SetByte(NetRecord::OffString + 1 + i, uint8_t(c.wire[i]));
        EXPECT_EQ(r.Name(), c.read) << c.wire.toHex().toStdString();
        EXPECT_EQ(PlainLine(r.Name()), r.Name()) << "the same on every machine, however often";
    }
    // Text of our own (a name from the settings) goes through the same rule.
    EXPECT_EQ(PlainLine(QStringLiteral("Erste\u2028Zweite\u2029")), QStringLiteral("Erste Zweite"));
}

TEST(Cp1252, TextTravelsInTheSingleByteCodePage)
{
    const QString text = QStringLiteral("Größe € „gut“ – Ω");
    const QByteArray bytes = Cp1252::Encode(text, 200);
    // The euro sign, quotes and dash have bytes between 80 and 9F, where Latin-1 has control
    // characters. Omega is not in the code page and becomes a question mark, so it is the one
    // character that doesn't survive the way back.
    EXPECT_EQ(bytes, QByteArray("Gr\xF6\xDF"
                                "e \x80 \x84gut\x93 \x96 ?"));
    EXPECT_EQ(Cp1252::Decode(bytes.constData(), int(bytes.size())), QStringLiteral("Größe € „gut“ – ?"));
    // 81 is unassigned in the code page and must decode to the replacement character.
    EXPECT_EQ(Cp1252::Decode("\x81", 1), QString(QChar(0xFFFD)));
}

struct RotationCase {
    int seat, slot, seats, expected;
};

// For a seat from 1 to n the result is (seat - slot + n) mod n + 1: seat 1 for slot 3 of 4 gives 2
// + 1 = 3, and a recipient's own seat gives 1.
TEST(NetRecord, SeatsAreRotatedForEachRecipient)
{
    const RotationCase cases[] = {
        {1, 2, 4, 4}, {1, 3, 4, 3}, {1, 4, 4, 2}, {3, 3, 4, 1}, // a Karte of the dealer, of slot 3
        {2, 3, 3, 3},                                           // IstDran for the dealer's seat 2 at slot 3 of 3
        {0, 2, 4, 0}, {5, 2, 4, 5}, {4, 2, 3, 4},               // 0 and above n pass unchanged
    };
    for (const RotationCase &c : cases) {
        EXPECT_EQ(RotateSeat(c.seat, c.slot, c.seats), c.expected) << c.seat << " to slot " << c.slot;
        // The way back is checked just for real seats, since 0 and numbers above n are not turned
        // at all.
        if (c.seat >= 1 && c.seat <= c.seats) {
            EXPECT_EQ(UnrotateSeat(c.expected, c.slot, c.seats), c.seat);
        }
    }
}

} // namespace
