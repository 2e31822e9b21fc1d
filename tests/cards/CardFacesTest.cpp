#include "resources/ZibLibTestSupport.h"

#include "cards/CardFaces.h"
#include "cards/DrawnBacks.h"

#include <QDateTime>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace
{
QStringList CachedFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

TEST(CardFaceCache, KeepsRenderedFacesUntilTheDeckChanges)
{
    TDeckFolder decks;
    ZZ_REQUIRE_DECK(decks);
    QTemporaryDir cache;
    QString cachedAce;
    {
        TCardFaces faces(decks.Options(cache.path()));
        ASSERT_EQ(faces.FaceDeckFile(), decks.File);
        ASSERT_FALSE(faces.Bitmap(1, 2.0).isNull());
        const QStringList files = CachedFiles(cache.path());
        ASSERT_EQ(files.size(), 1);
        cachedAce = files.first();
        EXPECT_TRUE(cachedAce.contains(QLatin1String("1_club_142x192")));
    }
    // Mark the cached picture: a new start must take it from the cache.
    ASSERT_TRUE(SolidPicture(QSize(142, 192), Qt::magenta).save(cachedAce, "PNG"));
    {
        TCardFaces faces(decks.Options(cache.path()));
        const QImage ace = faces.Bitmap(1, 2.0);
        EXPECT_EQ(CentreOf(ace), QColor(Qt::magenta));
        EXPECT_EQ(ace.devicePixelRatio(), 2.0);
        // Another pixel ratio is another picture.
        EXPECT_NE(CentreOf(faces.Bitmap(1, 1.0)), QColor(Qt::magenta));
    }
    // A changed deck file is rendered anew.
    QFile deck(decks.File);
    ASSERT_TRUE(deck.open(QIODevice::ReadWrite));
    ASSERT_TRUE(deck.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    deck.close();
    TCardFaces faces(decks.Options(cache.path()));
    EXPECT_NE(CentreOf(faces.Bitmap(1, 2.0)), QColor(Qt::magenta));
}

TEST(CardFaceCache, WrongSizedCacheFileIsRenderedAgain)
{
    TDeckFolder decks;
    ZZ_REQUIRE_DECK(decks);
    QTemporaryDir cache;
    QString cached;
    {
        TCardFaces faces(decks.Options(cache.path()));
        ASSERT_FALSE(faces.Bitmap(14, 1.0).isNull());
        cached = CachedFiles(cache.path()).value(0);
    }
    ASSERT_TRUE(SolidPicture(QSize(10, 10), Qt::magenta).save(cached, "PNG"));
    TCardFaces faces(decks.Options(cache.path()));
    const QImage face = faces.Bitmap(14, 1.0);
    EXPECT_EQ(face.size(), QSize(71, 96));
    EXPECT_NE(CentreOf(face), QColor(Qt::magenta));
}

// The twelve standard backs differ from each other and from the program's own back, with the
// installed decks and with none (then they are all of our own drawing).
TEST(StandardBacks, AreTwelveDistinctPictures)
{
    QTemporaryDir noDecks;
    TDeckFolder decks;
    for (const TCardFaces::Options &options : {TCardFaces::Options{{noDecks.path()}, {}}, decks.Options()}) {
        TCardFaces faces(options);
        QList<QImage> backs;
        for (int id = FirstBackId; id < FirstBackId + StandardBackCount; ++id) {
            const QImage back = faces.Bitmap(id, 1.0);
            ASSERT_EQ(back.size(), QSize(71, 96)) << id;
            EXPECT_FALSE(backs.contains(back)) << id;
            backs.append(back);
        }
        EXPECT_FALSE(backs.contains(OwnBack(1.0)));
        EXPECT_TRUE(faces.Bitmap(53, 1.0).isNull());
        EXPECT_TRUE(faces.Bitmap(66, 1.0).isNull());
    }
}
// Backs 54 ... 65 stay sharp on dense screens with the decks installed here: none of them is a
// small bitmap scaled up.
TEST(StandardBacks, AreSharpAtTwiceTheSize)
{
    TCardFaces faces(TCardFacesOptions{DefaultDeckFolders(), {}});
    for (int id = FirstBackId; id < FirstBackId + StandardBackCount; ++id)
        EXPECT_GE(DetailPixels(faces.Bitmap(id, 2.0), faces.Bitmap(id, 1.0)), SharpDetailPixels) << id;
}
} // namespace
