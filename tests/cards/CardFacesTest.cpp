// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/CardFaces.h"
#include "cards/DrawnBacks.h"
#include "cards/FaceCacheFile.h"

#include <QDateTime>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace
{
// Searches subfolders too, so the tests do not depend on where below the cache folder the files
// are put. QDirIterator promises no order, so take first() only after checking that there is one
// file.
QStringList CachedFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.faces")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// True only if the file could be opened and took every byte. The QFile closes on return, so the
// content is on disk before the caller starts a new TCardFaces.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

TEST(CardFaceCache, FacesLetGoOnceStoredComeBackFromTheFile)
{
    TDeckFolder decks;
    ZZ_REQUIRE_DECK(decks);
    QTemporaryDir cache;
    TCardFaces faces(decks.Options(cache.path()));
    const QImage ace = faces.Bitmap(1, 1.0);
    ASSERT_FALSE(ace.isNull());
    // This call writes the faces rendered so far to the cache file; the next Bitmap(1, 1.0) must
    // equal the first picture pixel for pixel, so storing may lose nothing.
    faces.FacesRendered(1.0);
    const QStringList files = CachedFiles(cache.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(faces.Bitmap(1, 1.0), ace);
    // A face rendered after the others were let go is stored beside them, not instead of them.
    ASSERT_FALSE(faces.Bitmap(2, 1.0).isNull());
    faces.FacesRendered(1.0);
    QFile file(files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList stored;
    for (const auto &[element, image] : FaceCacheFile::Decode(file.readAll(), QSize(71, 96)))
        stored << element;
    EXPECT_TRUE(stored.contains(CardElementName(1)) && stored.contains(CardElementName(2))) << stored.join(u' ').toStdString();
}

TEST(CardFaceCache, OneFilePerDeviceSizeKeptUntilTheDeckChanges)
{
    TDeckFolder decks;
    ZZ_REQUIRE_DECK(decks);
    QTemporaryDir cache;
    const QSize device(142, 192);
    QString cachedFile;
    {
        // The block ends this object before the file is overwritten, so the next one starts
        // without any pictures in memory.
        TCardFaces faces(decks.Options(cache.path()));
        // The deck in use must be the test's own file, or changing that file's time further down
        // would have no effect on the cache.
        ASSERT_EQ(faces.FaceDeckFile(), decks.File);
        ASSERT_FALSE(faces.Bitmap(1, 2.0).isNull());
        ASSERT_FALSE(faces.Bitmap(2, 2.0).isNull());
        faces.FacesRendered(2.0);
        const QStringList files = CachedFiles(cache.path());
        ASSERT_EQ(files.size(), 1) << "both faces in one file";
        cachedFile = files.first();
        EXPECT_TRUE(cachedFile.endsWith(QLatin1String("-142x192.faces")));
    }
    // Mark the cached ace: a new start must take it from the file.
    ASSERT_TRUE(WriteFile(cachedFile, FaceCacheFile::Encode(device, {{CardElementName(1), SolidPicture(device, Qt::magenta)}})));
    {
        // The rewritten file holds the ace alone. Magenta therefore proves that card 1 was read
        // from it, while card 2 is missing and has to be rendered.
        TCardFaces faces(decks.Options(cache.path()));
        const QImage ace = faces.Bitmap(1, 2.0);
        EXPECT_EQ(CentreOf(ace), QColor(Qt::magenta));
        EXPECT_EQ(ace.devicePixelRatio(), 2.0);
        // A face missing from the file is rendered; another pixel ratio is another picture.
        EXPECT_NE(CentreOf(faces.Bitmap(2, 2.0)), QColor(Qt::magenta));
        // Ratio 1 needs 71 x 96 pixels, which the file for 142 x 192 must not supply.
        EXPECT_NE(CentreOf(faces.Bitmap(1, 1.0)), QColor(Qt::magenta));
    }
    // A changed deck file is rendered anew.
    QFile deck(decks.File);
    // QFile can set a file time only while the file is open.
    ASSERT_TRUE(deck.open(QIODevice::ReadWrite));
    // The content stays the same and only the time moves. A full minute is a clear difference even
    // where file times are coarse.
    ASSERT_TRUE(deck.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    deck.close();
    TCardFaces faces(decks.Options(cache.path()));
    EXPECT_NE(CentreOf(faces.Bitmap(1, 2.0)), QColor(Qt::magenta));
}

TEST(CardFaceCache, DamagedCacheFileIsRenderedAgain)
{
    TDeckFolder decks;
    ZZ_REQUIRE_DECK(decks);
    QTemporaryDir cache;
    QString cached;
    {
        TCardFaces faces(decks.Options(cache.path()));
        ASSERT_FALSE(faces.Bitmap(14, 1.0).isNull());
        faces.FacesRendered(1.0);
        // value(0) gives an empty path when nothing was stored, and opening it below then fails
        // the test.
        cached = CachedFiles(cache.path()).value(0);
    }
    const QSize device(71, 96);
    QFile file(cached);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // Well formed in itself but for another device size; its magenta would show at once if the
    // picture were used.
    const QByteArray wrongSize = FaceCacheFile::Encode(QSize(10, 10), {{CardElementName(14), SolidPicture(QSize(10, 10), Qt::magenta)}});
    for (const QByteArray &damaged : {good.left(good.size() - 1), good + 'x', wrongSize, QByteArray("not a cache")}) {
        ASSERT_TRUE(WriteFile(cached, damaged));
        // A new object for each damaged file, so that no face from the previous round can hide a
        // failed read.
        TCardFaces faces(decks.Options(cache.path()));
        const QImage face = faces.Bitmap(14, 1.0);
        EXPECT_EQ(face.size(), device);
        EXPECT_NE(CentreOf(face), QColor(Qt::magenta));
    }
}

TEST(FaceCacheFileTest, DecodesWhatItEncodedAndNothingElse)
{
    const QSize device(3, 2);
    QImage red = SolidPicture(device, Qt::red), half(device, QImage::Format_ARGB32_Premultiplied);
    // Half transparent, to check that the alpha channel survives the file as well.
    half.fill(QColor(0, 0, 255, 128));
    const QByteArray bytes = FaceCacheFile::Encode(device, {{QStringLiteral("1_club"), red}, {QStringLiteral("back"), half},
                                                            {QStringLiteral("wrong size"), SolidPicture(QSize(2, 2), Qt::red)}});
    const QList<FaceCacheFile::Entry> read = FaceCacheFile::Decode(bytes, device);
    ASSERT_EQ(read.size(), 2) << "a picture of another size is left out";
    EXPECT_EQ(read[0].first, QStringLiteral("1_club"));
    // Decoded pictures come back in this format, and QImage compares unequal when the formats
    // differ, so the expected picture is converted first.
    EXPECT_EQ(read[0].second, red.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(read[1].first, QStringLiteral("back"));
    EXPECT_EQ(read[1].second, half);

    // 2 x 3 has as many pixels as 3 x 2, so a check of the data length alone would not notice the
    // difference.
    EXPECT_TRUE(FaceCacheFile::Decode(bytes, QSize(2, 3)).isEmpty()) << "another device size";
    // Decoding is all or nothing: with just the last byte missing, the first picture is still
    // complete, yet the result must be empty.
    for (qsizetype cut : {qsizetype(0), qsizetype(7), qsizetype(24), qsizetype(30), bytes.size() - 1})
        EXPECT_TRUE(FaceCacheFile::Decode(bytes.left(cut), device).isEmpty()) << cut;
    QByteArray count = bytes;
    count[20] = char(0xff); // more pictures than the file holds
    EXPECT_TRUE(FaceCacheFile::Decode(count, device).isEmpty());
    QByteArray name = bytes;
    name[24] = 0; // a picture without a name
    EXPECT_TRUE(FaceCacheFile::Decode(name, device).isEmpty());
}

// The twelve standard backs differ from each other and from the program's own back, with the
// installed decks and with none (then they are all of our own drawing).
TEST(StandardBacks, AreTwelveDistinctPictures)
{
    QTemporaryDir noDecks;
    TDeckFolder decks;
    // The first options point to an empty folder, where the backs have to be drawn without a deck;
    // the second use the test's decks.
    for (const TCardFaces::Options &options : {TCardFaces::Options{{noDecks.path()}, {}}, decks.Options()}) {
        TCardFaces faces(options);
        QList<QImage> backs;
        for (int id = FirstBackId; id < FirstBackId + StandardBackCount; ++id) {
            const QImage back = faces.Bitmap(id, 1.0);
            ASSERT_EQ(back.size(), QSize(71, 96)) << id;
            // The list holds the backs already seen, so each new one is compared with all before
            // it.
            EXPECT_FALSE(backs.contains(back)) << id;
            backs.append(back);
        }
        EXPECT_FALSE(backs.contains(OwnBack(1.0)));
        // 53 and 66 are the direct neighbours of the range 54 ... 65 and give no picture.
        EXPECT_TRUE(faces.Bitmap(53, 1.0).isNull());
        EXPECT_TRUE(faces.Bitmap(66, 1.0).isNull());
    }
}
// Backs 54 ... 65 stay sharp on dense screens with the decks installed here: none of them is a
// small bitmap scaled up.
TEST(StandardBacks, AreSharpAtTwiceTheSize)
{
    // Uses the deck folders of the machine the test runs on, not a folder made for the test.
    TCardFaces faces(TCardFacesOptions{DefaultDeckFolders(), {}});
    for (int id = FirstBackId; id < FirstBackId + StandardBackCount; ++id)
        EXPECT_GE(DetailPixels(faces.Bitmap(id, 2.0), faces.Bitmap(id, 1.0)), SharpDetailPixels) << id;
}
} // namespace
