// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundLibraryFixture.h"

#include "sound/TResMP3Player.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace
{
// A library with one MP3 resource of exactly `bytes` bytes (a tone, cut or padded).
QByteArray Mp3OfSize(qsizetype bytes)
{
    QByteArray mp3 = EncodeMp3(Tone(500, 3.2));
    mp3.resize(bytes, '\0');
    return mp3;
}

void WriteMp3Library(const TLibraryFolder &folder, const QString &file,
                     const QList<std::pair<QString, QByteArray>> &sounds)
{
    TZzlWriter writer;
    writer.AddString(3, QStringLiteral("SOUNDDLL,MPEG2L3,Test"));
    for (const auto &[name, bytes] : sounds)
        writer.AddEntry(QStringLiteral("MPEG2L3/%1.mp3").arg(name), bytes);
    folder.Write(file, writer);
}
} // namespace

TEST(CompressedSound, TheEstimateIsFourThousandBytesASecondPlusATenth)
{
    EXPECT_EQ(TResMP3Player::WaitEstimateMs(12000), 3100);
    EXPECT_EQ(TResMP3Player::WaitEstimateMs(399), 100);
    EXPECT_EQ(TResMP3Player::WaitEstimateMs(0), 100);
}

// A waited sound holds the table for the estimate from its size, but never longer than it is
// heard: the estimate assumes 32 kbit/s, so an ordinary 128 kbit/s sound would hold it four times
// its length. Where the estimate is the shorter (a lower bit rate), it holds.
TEST(CompressedSound, AWaitLastsTheEstimateOrTheSoundWhicheverIsShorter)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"an ordinary 1.6 s sound at 128 kbit/s", EncodeMp3(Tone(500, 1.6), 128, QStringLiteral("44.1"))},
        {"12,000 bytes at 32 kbit/s: 3.0 s heard, 3.1 s estimated", Mp3OfSize(12000)},
        {"3 s at 8 kbit/s: 0.85 s estimated", EncodeMp3(Tone(500, 3.0), 8, QStringLiteral("8"))},
    };
    TLibraryFolder folder;
    QList<std::pair<QString, QByteArray>> sounds;
    for (const auto &c : cases)
        sounds.append({QString::number(sounds.size()), c.bytes});
    WriteMp3Library(folder, QStringLiteral("a.zzl"), sounds);
    TCapture capture;
    TResMP3Player player(*capture.Output, QStringLiteral("a.zzl"));
    ASSERT_TRUE(player.IsReady());
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TPcm decoded;
        ASSERT_TRUE(TResMP3Player::Decode(cases[i].bytes, decoded)) << cases[i].what;
        const qint64 heardMs = qint64(decoded.size()) * 1000 / ZZAudio::kRate;
        const qint64 expected = std::min<qint64>(heardMs, TResMP3Player::WaitEstimateMs(cases[i].bytes.size()));
        QElapsedTimer clock;
        clock.start();
        player.PlayResource(QString::number(i), QStringLiteral("MPEG2L3"), true);
        const qint64 blocked = clock.elapsed();
        EXPECT_GE(blocked, expected - 60) << cases[i].what;
        EXPECT_LT(blocked, expected + 300) << cases[i].what;
    }
    QElapsedTimer clock;
    clock.start();
    player.PlayResource(QStringLiteral("0"), QStringLiteral("MPEG2L3"), false);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(CompressedSound, SameLibraryLoadsOnceAndAFailedLoadKeepsThePrevious)
{
    TLibraryFolder folder;
    WriteMp3Library(folder, QStringLiteral("a.zzl"), {{QStringLiteral("X"), Mp3OfSize(2000)}});
    folder.WriteRaw(QStringLiteral("kaputt.zzl"), QByteArray("no zip at all"));
    TAudioOutput none(TAudioOutput::TSink::None);
    TResMP3Player player(none);
    EXPECT_FALSE(player.IsReady());
    player.SetLibrary(QStringLiteral("a.zzl"));
    player.SetLibrary(QStringLiteral("a.zzl"));
    EXPECT_EQ(player.LoadCount(), 1);
    player.SetLibrary(QStringLiteral("kaputt.zzl"));
    player.SetLibrary(QStringLiteral("fehlt.zzl"));
    EXPECT_EQ(player.LoadCount(), 1);
    EXPECT_TRUE(player.IsReady());
}

TEST(CompressedSound, ANewSoundStopsThePlayingOne)
{
    TLibraryFolder folder;
    const QByteArray longMp3 = EncodeMp3(Tone(350, 2.0)), shortMp3 = EncodeMp3(Tone(800, 0.2));
    WriteMp3Library(folder, QStringLiteral("a.zzl"),
                    {{QStringLiteral("LANG"), longMp3}, {QStringLiteral("KURZ"), shortMp3}});
    TCapture capture;
    {
        TResMP3Player player(*capture.Output, QStringLiteral("a.zzl"));
        player.PlayResource(QStringLiteral("LANG"), QStringLiteral("MPEG2L3"), false);
        QThread::msleep(300);
        player.PlayResource(QStringLiteral("KURZ"), QStringLiteral("MPEG2L3"), false);
        // A name the library lacks is silent and leaves the player working.
        QThread::msleep(400);
        player.PlayResource(QStringLiteral("FEHLT"), QStringLiteral("MPEG2L3"), false);
    }
    TPcm longPcm, shortPcm;
    ASSERT_TRUE(TResMP3Player::Decode(longMp3, longPcm));
    ASSERT_TRUE(TResMP3Player::Decode(shortMp3, shortPcm));
    const auto samples = capture.Samples();
    const long a = FindSound(samples, longPcm), b = FindSound(samples, shortPcm);
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    EXPECT_LT(b - a, long(longPcm.size() / 2));
    // The end of the long sound was never heard.
    EXPECT_EQ(FindSound(samples, TPcm(longPcm.end() - 4000, longPcm.end())), -1);
}

TEST(CompressedSound, DamagedResourcesAreSilent)
{
    const QByteArray good = EncodeMp3(Tone(440, 0.5));
    QByteArray junkWithHeader = QByteArray("\xff\xf3\x44\xc4", 4);
    QRandomGenerator random(7);
    for (int i = 0; i < 20000; ++i)
        junkWithHeader.append(char(random.bounded(256)));
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"zero length", QByteArray()},
        {"four bytes", good.left(4)},
        {"wrong header", QByteArray(3000, '\x42')},
        {"an ID3 tag claiming 256 MiB", QByteArray("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) + good},
        {"random bytes after a frame header", junkWithHeader},
    };
    for (const auto &c : cases) {
        TPcm out;
        TResMP3Player::Decode(c.bytes, out);
        EXPECT_LT(out.size(), ZZAudio::kMaxSamples) << c.what;
    }
    // Truncated data plays what is there; random bytes must stop without a hang.
    TCapture capture;
    {
        TResMP3Player player(*capture.Output);
        QElapsedTimer clock;
        clock.start();
        for (const auto &c : cases)
            player.PlayBytes(c.bytes, false);
        // Each start stops the sound before it: a decoder stuck in random bytes would hang here.
        // The bound is for a hang, not for speed; a loaded machine needs far less.
        EXPECT_LT(clock.elapsed(), 10000);
        // Waited for, so that the decoder has played it before the player is gone.
        player.PlayBytes(good.left(good.size() / 2), true);
    }
    const auto samples = capture.Samples();
    EXPECT_FALSE(samples.empty());
}
