// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/DrawnBacks.h"
#include "cards/ZibLibDecks.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Fixture for damaged and misleading containers: a TZzlWriter makes a sound ZIP, the tests alter
// its bytes or contents and put the result into Folder. They then open it directly with
// TZzlContainer or go through Lists and Drawing, as a scan or a drawn card would.
class ZibLibDamage : public ::testing::Test
{
protected:
    ZibLibDamage() : Drawing(TCardFacesOptions{{}, {}}), Lists(Drawing) {}

    // Writes `writer` as a ZIP and returns its bytes.
    QByteArray ZipBytes(const TZzlWriter &writer)
    {
        // The bytes are taken by way of a file in the library folder, which is removed again so
        // that a later scan does not meet it.
        Folder.Write(QStringLiteral("scratch.tmp"), writer);
        QFile file(Folder.Path(QStringLiteral("scratch.tmp")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        file.remove();
        return bytes;
    }

    TLibraryFolder Folder;
    // Declared ahead of Lists, which is constructed with a reference to it.
    TCardDrawing Drawing;
    TZibLibraries Lists;
};

// Thousands of names for one compressed picture: every back of the strip would unpack and
// decode it anew. The consistency check refuses the whole container.
TEST_F(ZibLibDamage, EntriesSharingOneStreamAreRefused)
{
    TZzlWriter one;
    one.AddPicture(QStringLiteral("DECKEL1"), SolidPicture(QSize(71, 96), Qt::red));
    const QByteArray zip = ZipBytes(one);
    // The control: one copy goes through the same rebuilding, so the refusal of the other file
    // comes from the shared stream and not from a badly rebuilt directory.
    Folder.WriteRaw(QStringLiteral("one.zzl"), OverlappingEntries(zip, 1));
    Folder.WriteRaw(QStringLiteral("many.zzl"), OverlappingEntries(zip, 3000));
    ASSERT_NE(TZzlContainer::Open(Folder.Path(QStringLiteral("one.zzl"))), nullptr) << "the rebuilt ZIP itself is sound";
    EXPECT_EQ(TZzlContainer::Open(Folder.Path(QStringLiteral("many.zzl"))), nullptr);
}

// Whatever a scan or strip opens, it unpacks and decodes no more than its budget.
TEST_F(ZibLibDamage, AContainerChargesWhatItReadsAndDecodesToItsBudget)
{
    TZzlWriter writer;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    SolidPicture(QSize(1000, 1000), Qt::blue).save(&buffer, "PNG");
    for (int n = 1; n <= 10; ++n)
        writer.AddEntry(QStringLiteral("BITMAP/P%1.png").arg(n), png);
    Folder.Write(QStringLiteral("big.zzl"), writer);
    // Each picture has 1000 x 1000 = 1,000,000 pixels, so 3,500,000 cover three of them. The
    // remaining 500,000 are too few for a fourth, and a refused picture is not charged. The
    // container draws on this budget during later reads, so the budget must outlive it.
    TZzlBudget budget(TZzlBudget::DefaultBytes, 3'500'000);
    const auto container = TZzlContainer::Open(Folder.Path(QStringLiteral("big.zzl")), &budget);
    ASSERT_NE(container, nullptr);
    int decoded = 0;
    for (int n = 1; n <= 10; ++n)
        decoded += !container->Picture(QStringLiteral("P%1").arg(n), 1.0).isNull();
    EXPECT_EQ(decoded, 3);
    EXPECT_EQ(budget.PixelsLeft(), 500'000);
    // The bytes of all ten entries are charged, also of the seven whose decoding was refused,
    // because an entry is read before its size in pixels is known.
    EXPECT_EQ(budget.BytesLeft(), TZzlBudget::DefaultBytes - 10 * png.size());

    // Room for exactly two entries: the second may use up the last byte, and the third comes back
    // empty rather than cut short.
    TZzlBudget small(png.size() * 2, TZzlBudget::DefaultPixels);
    const auto limited = TZzlContainer::Open(Folder.Path(QStringLiteral("big.zzl")), &small);
    EXPECT_FALSE(limited->Resource(QStringLiteral("BITMAP"), QStringLiteral("P1")).isEmpty());
    EXPECT_FALSE(limited->Resource(QStringLiteral("BITMAP"), QStringLiteral("P2")).isEmpty());
    EXPECT_TRUE(limited->Resource(QStringLiteral("BITMAP"), QStringLiteral("P3")).isEmpty());
}

TEST_F(ZibLibDamage, FilesThatAreNoContainersAreIgnored)
{
    // One good library among the others shows that the scan goes on past files it cannot open.
    Folder.Write(QStringLiteral("gut.zzl"), SolidCardLibrary(QStringLiteral("1"), QStringLiteral("Gut")));
    const QByteArray good = ZipBytes(SolidCardLibrary(QStringLiteral("0"), QStringLiteral("Halb")));
    Folder.WriteRaw(QStringLiteral("text.zzl"), QByteArray("CARDSDLL,0,Kein ZIP\n").repeated(50));
    Folder.WriteRaw(QStringLiteral("leer.zzl"), QByteArray());
    // The directory of a ZIP stands at its end, so the first half has local entries but nothing
    // that lists them.
    Folder.WriteRaw(QStringLiteral("halb.zzl"), good.left(good.size() / 2));
    QDir(Folder.Dir.path()).mkdir(QStringLiteral("ordner.zzl"));
    for (const char *name : {"text.zzl", "leer.zzl", "halb.zzl", "ordner.zzl"})
        EXPECT_FALSE(TZzlContainer::Open(Folder.Path(QString::fromLatin1(name)))) << name;
    Lists.ScanLibraries();
    // Entry 0 is there without any library file, so one good file makes two entries and stands at
    // index 1.
    ASSERT_EQ(Lists.Cards.EntryCount, 2);
    EXPECT_EQ(Lists.Cards.TitleOf(1), QStringLiteral("Gut"));
}

TEST_F(ZibLibDamage, MarkingStringsAreReadLikeAShortBuffer)
{
    // Together with the 11 characters of "CARDSDLL,1," this makes a marking of 500 characters.
    const QString longTitle = QString(489, QLatin1Char('x'));
    // The leading letters fix the order of the entries. The files b and c bear no valid marking
    // and drop out, so a, d and e become entries 1, 2 and 3.
    Folder.WriteMarked(QStringLiteral("a-lang.zzl"), 2, QStringLiteral("CARDSDLL,1,") + longTitle);
    Folder.WriteMarked(QStringLiteral("b-muell.zzl"), 2, QString(500, QLatin1Char('#')));
    Folder.WriteMarked(QStringLiteral("c-komma.zzl"), 2, QStringLiteral("CARDSDLL;1;Ohne Komma"));
    // The byte order mark in front is skipped, and the title ends at the line break.
    Folder.WriteMarked(QStringLiteral("d-zeilen.zzl"), 2, QStringLiteral("\uFEFFCARDSDLL,0,Windows-Zeile\r\nRest"));
    // A null character ends the text as it would in a C string, so "Nach" is lost.
    Folder.WriteMarked(QStringLiteral("e-null.zzl"), 2, QStringLiteral("CARDSDLL,0,Vor") + QChar(0) + "Nach");
    Lists.ScanLibraries();
    ASSERT_EQ(Lists.Cards.EntryCount, 4);
    // 79 characters are read: the key, two commas, the type and 68 of the title.
    EXPECT_EQ(Lists.Cards.TitleOf(1), longTitle.left(68));
    EXPECT_EQ(Lists.Cards.FileOf(2), QStringLiteral("d-zeilen.zzl"));
    EXPECT_EQ(Lists.Cards.TitleOf(2), QStringLiteral("Windows-Zeile"));
    EXPECT_EQ(Lists.Cards.TitleOf(3), QStringLiteral("Vor"));
}

TEST_F(ZibLibDamage, OversizedResourcesAreRefusedUnread)
{
    // Megabytes of zeros pack into a few kilobytes.
    const QByteArray zeros(TZzlContainer::MaxResourceBytes + 1, '\0');
    TZzlWriter writer = SolidDeckLibrary(QStringLiteral("Bombe"), 1);
    // One byte over the limit for a resource, which is the smallest size that must be refused.
    writer.AddEntry(QStringLiteral("BITMAP/DECKEL2.bmp"), zeros);
    writer.AddEntry(QStringLiteral("WAVE/Bombe.wav"), zeros);
    Folder.Write(QStringLiteral("bombe.zzl"), writer);
    // The file itself stays small, so its size on disk gives no warning of what it unpacks to.
    EXPECT_LT(QFileInfo(Folder.Path(QStringLiteral("bombe.zzl"))).size(), 1024 * 1024);

    const auto container = TZzlContainer::Open(Folder.Path(QStringLiteral("bombe.zzl")));
    ASSERT_TRUE(container);
    // The entry is still listed by name; the limit shows when its content is asked for, as an
    // empty result.
    EXPECT_TRUE(container->HasResource(QStringLiteral("WAVE"), QStringLiteral("Bombe")));
    EXPECT_TRUE(container->Resource(QStringLiteral("WAVE"), QStringLiteral("Bombe")).isEmpty());
    EXPECT_TRUE(container->Picture(QStringLiteral("DECKEL2"), 1.0).isNull());

    // The library itself stays usable; the broken back falls back like a missing one.
    Lists.ScanLibraries();
    EXPECT_EQ(Lists.Decks.IndexOfTitle(QStringLiteral("Bombe")), 1);
    QImage back;
    EXPECT_TRUE(Lists.Decks.LoadBackPicture(QStringLiteral("bombe.zzl"), 1, false, back));
    EXPECT_EQ(CentreOf(back), ColourOf(101));
    // With false as third argument a back that cannot be read is reported as a failure; with true
    // the program's own back takes its place, with its corners painted in the default green.
    EXPECT_FALSE(Lists.Decks.LoadBackPicture(QStringLiteral("bombe.zzl"), 2, false, back));
    EXPECT_TRUE(Lists.Decks.LoadBackPicture(QStringLiteral("bombe.zzl"), 2, true, back));
    EXPECT_EQ(back, [] {
        QImage own = OwnBack(1.0);
        TCardDrawing::PaintCorners(own, TCardDrawing::DefaultGreen);
        return own;
    }());
}

// Sets the unpacked size of entry `name` in the local and the central header.
void PatchUnpackedSize(QByteArray &zip, const QByteArray &name, uint32_t size)
{
    // Writes the four bytes with the lowest first, as ZIP headers hold them.
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    auto u16 = [&](qsizetype at) { return static_cast<uint8_t>(zip[at]) | static_cast<uint8_t>(zip[at + 1]) << 8; };
    // In a local header the unpacked size is at 22, the name length at 26 and the name at 30.
    // Comparing the name also passes over a signature that turns up by chance inside packed data.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        if (zip.mid(at + 30, u16(at + 26)) == name)
            put(at + 22);
    // The central header keeps the same fields at 24, 28 and 46. Both places get the same size, so
    // the two headers do not contradict each other.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        if (zip.mid(at + 46, u16(at + 28)) == name)
            put(at + 24);
}

TEST_F(ZibLibDamage, ResourceThatUnpacksBeyondItsHeaderIsRefused)
{
    TZzlWriter writer;
    writer.AddString(3, QStringLiteral("SOUNDDLL,WAVE,Lügner"));
    // Unpacks to twice the limit while the headers will claim 1000 bytes. A check of the claimed
    // size lets it pass, so the refusal must come from what really unpacks.
    writer.AddEntry(QStringLiteral("WAVE/Luege.wav"), QByteArray(TZzlContainer::MaxResourceBytes * 2, 'a'));
    QByteArray zip = ZipBytes(writer);
    PatchUnpackedSize(zip, "WAVE/Luege.wav", 1000);
    Folder.WriteRaw(QStringLiteral("luege.zzl"), zip);
    const auto container = TZzlContainer::Open(Folder.Path(QStringLiteral("luege.zzl")));
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Resource(QStringLiteral("WAVE"), QStringLiteral("Luege")).isEmpty());
    // The refusal concerns that one resource; the rest of the container stays readable.
    EXPECT_EQ(container->String(3), QStringLiteral("SOUNDDLL,WAVE,Lügner"));
}

// The CRC-32 that PNG chunks carry, worked out bit by bit: it starts with all bits set and is
// inverted at the end.
uint32_t Crc32(const QByteArray &data)
{
    uint32_t crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= static_cast<uint8_t>(byte);
        // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
        // polynomial is applied just when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that claims the given size but holds a single pixel's data.
QByteArray PngClaiming(uint32_t width, uint32_t height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    SolidPicture(QSize(1, 1), Qt::red).save(&buffer, "PNG");
    // PNG numbers have their highest byte first: a width of 71 becomes 00 00 00 47.
    auto put32 = [&](qsizetype at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    put32(16, width);
    put32(20, height);
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12. Without a
    // new one the decoder could reject the header for its checksum, and the claimed size would go
    // untested.
    put32(29, Crc32(png.mid(12, 17)));
    return png;
}

TEST_F(ZibLibDamage, UndecodablePicturesGiveEmptyFaces)
{
    TZzlWriter writer = SolidCardLibrary(QStringLiteral("0"), QStringLiteral("Kaputt"));
    // Four kinds of damage: a true signature followed by text, a claim of 900 million pixels, the
    // start of another format under a PNG name, and a believable size with too little data behind
    // it.
    writer.AddEntry(QStringLiteral("BITMAP/20.png"), QByteArray("\x89PNG\r\n\x1a\n kein Bild", 18));
    writer.AddEntry(QStringLiteral("BITMAP/27.png"), PngClaiming(30000, 30000));
    writer.AddEntry(QStringLiteral("BITMAP/1.png"), QByteArray("GIF89a"));
    writer.AddEntry(QStringLiteral("BITMAP/40.png"), PngClaiming(71, 96));
    Folder.Write(QStringLiteral("kaputt.zzl"), writer);
    ASSERT_FALSE(DecodePicture(PngClaiming(1, 1)).isNull()) << "the crafted header must be sound";
    Drawing.SetCardLibrary(QStringLiteral("kaputt.zzl"));
    // These replaced the good pictures of the same names.
    const std::pair<int, int> broken[] = {{1, 1}, {2, 8}, {4, 8}, {3, 8}};
    for (const auto &[suit, value] : broken)
        EXPECT_TRUE(Drawing.LoadFace(suit, value).isNull()) << suit << "/" << value;
    // Picture 21, next to the broken 20, is still drawn: a bad face does not spoil its library.
    EXPECT_EQ(CentreOf(Drawing.LoadFace(1, 2)), ColourOf(21));
}
} // namespace
