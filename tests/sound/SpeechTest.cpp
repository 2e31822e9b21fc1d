// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundTestSupport.h"

#include "options/TDlgAllgemein.h"
#include "sound/SoundTimings.h"
#include "sound/TZZSound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

// Runs the sound module against a capture file and judges what was spoken by its loudness curve,
// set against renderings of the expected words from the same engine. In the capturing tests
// TZZSound lives in an inner block: it plays into capture.Output, which Samples() destroys before
// it reads the file, so that block has to end first. The sleeps give playback time to reach the
// file. Tests that need a German voice skip themselves when Start or Create finds none.
TEST(Speech, ASuitEventSpeaksTheNameInForce)
{
    TCapture capture;
    TDlgAllgemein options;
    options.CurrentSuitName(1, QStringLiteral("Eckstein"));
    TPcm eckstein, karo;
    {
        TZZSound sound(options, *capture.Output);
        sound.Start(false);
        if (!sound.SpeechAvailable())
            GTEST_SKIP() << "espeak-ng data with a German voice is not installed";
        EXPECT_TRUE(sound.SpeechActive);
        eckstein = sound.Speech().Render(QStringLiteral("Eckstein "));
        karo = sound.Speech().Render(QStringLiteral("Karo "));
        sound.PlaySoundEvent(3, false);
        // Waits for the rendered length plus 200 ms: 22,050 samples at 44,100 Hz give 500 + 200 =
        // 700 ms. The block must not end while the word is still being played.
        QThread::msleep(200 + int(eckstein.size() * 1000 / ZZAudio::kRate));
    }
    // More than 11,025 samples give a curve of at least 25 steps of 10 ms; a very short curve
    // could match unrelated words by chance.
    ASSERT_GT(eckstein.size(), std::size_t(ZZAudio::kRate / 4));
    const auto samples = capture.Samples();
    const double likeEckstein = SpeechLikeness(samples, eckstein), likeKaro = SpeechLikeness(samples, karo);
    EXPECT_GT(likeEckstein, 0.9);
    EXPECT_GT(likeEckstein, likeKaro + 0.1) << likeKaro;
}

TEST(Speech, TextIsCutAndCancelStopsIt)
{
    TCapture capture;
    TDlgAllgemein options;
    TPcm cut;
    {
        TZZSound sound(options, *capture.Output);
        sound.Start(false);
        if (!sound.SpeechAvailable())
            GTEST_SKIP() << "espeak-ng data with a German voice is not installed";
        const QString longText = QStringLiteral("eins zwei drei vier fünf sechs sieben acht neun zehn ").repeated(5);
        // The five repeats make 265 characters. Unless kSpeakLimit lies below that, the two
        // renderings would not differ in length as expected below.
        cut = sound.Speech().Render(longText.left(TZZSound::kSpeakLimit) + u' ');
        const TPcm whole = sound.Speech().Render(longText);
        EXPECT_LT(cut.size(), whole.size());
        sound.Speak(longText);
        QThread::msleep(300);
        sound.Speak(QString()); // cancels
        QThread::msleep(300);
    }
    const auto samples = capture.Samples();
    // Something was spoken, but far less than the cut text lasts.
    EXPECT_FALSE(Silent(samples));
    EXPECT_LT(samples.size(), cut.size() / 2);
}

TEST(Speech, OnlyVoicesAndVariantsOfTheEngineAreTaken)
{
    TAudioOutput none(TAudioOutput::TSink::None);
    TZZSpeech speech(&none);
    if (!speech.Create())
        GTEST_SKIP() << "espeak-ng data with a German voice is not installed";
    const QList<TVoiceChoice> voices = speech.Voices();
    ASSERT_FALSE(voices.isEmpty());
    const QList<TVoiceChoice> variants = speech.Variants();
    ASSERT_FALSE(variants.isEmpty());
    const TPcm plain = speech.Render(QStringLiteral("Zib Zib"));
    TVoiceSettings other;
    other.Variant = variants.first().Name;
    other.Pitch = 80;
    speech.SetVoice(other);
    const TPcm varied = speech.Render(QStringLiteral("Zib Zib"));
    // SpeechLikeness gives 0 when the varied phrase is shorter than the plain one, so a faster
    // variant counts as different too.
    const double likeVaried = SpeechLikeness(AsInt16(varied), plain);
    EXPECT_LT(likeVaried, 0.95);
    // A voice the engine does not offer (a path, say) is the default voice.
    TVoiceSettings hostile;
    hostile.Voice = QStringLiteral("../../../etc/passwd");
    hostile.Variant = QStringLiteral("../x");
    speech.SetVoice(hostile);
    const TPcm fallback = speech.Render(QStringLiteral("Zib Zib"));
    // Compared with likeVaried instead of a fixed limit, because two renderings in the same voice
    // are not identical either.
    EXPECT_GT(SpeechLikeness(AsInt16(fallback), plain), likeVaried);
    EXPECT_NEAR(double(fallback.size()), double(plain.size()), ZZAudio::kRate * 0.05);
}

TEST(Speech, MissingEngineDataMeansNoSpeech)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("espeak-ng-data")));
    // A null array means the variable was not set, an empty one that it was set to nothing. The
    // restoring line below depends on that difference, and the variable is shared by the whole
    // test process.
    const QByteArray before = qgetenv("ESPEAK_DATA_PATH");
    qputenv("ESPEAK_DATA_PATH", dir.path().toLocal8Bit());
    TCapture capture;
    TDlgAllgemein options;
    {
        TZZSound sound(options, *capture.Output);
        sound.Start(true);
        EXPECT_FALSE(sound.SpeechAvailable());
        EXPECT_FALSE(sound.SpeechActive);
        sound.Speak(QStringLiteral("hallo"));
    }
    before.isNull() ? qunsetenv("ESPEAK_DATA_PATH") : qputenv("ESPEAK_DATA_PATH", before);
    EXPECT_TRUE(Silent(capture.Samples()));
}

// The greeting is spoken in the background half a second after start: starting the module does
// not hold the program (the first frame of the table) for the second and a half it lasts.
TEST(Speech, TheGreetingIsSpokenInTheBackground)
{
    TCapture capture;
    TDlgAllgemein options;
    TPcm greeting;
    {
        TZZSound sound(options, *capture.Output);
        QElapsedTimer clock;
        clock.start();
        sound.Start(true);
        const qint64 started = clock.elapsed();
        if (!sound.SpeechAvailable())
            GTEST_SKIP() << "espeak-ng data with a German voice is not installed";
        EXPECT_LT(started, ZZSoundTimings::kGreetingDelayMs);
        // Leaves room for the delay, about a second and a half of greeting and one more second.
        QThread::msleep(ZZSoundTimings::kGreetingDelayMs + 2500);
        greeting = sound.Speech().Render(QStringLiteral("Will kommen bei, Zib Zib! "));
    }
    ASSERT_GT(greeting.size(), std::size_t(ZZAudio::kRate));
    EXPECT_GT(SpeechLikeness(capture.Samples(), greeting), 0.9);
}
