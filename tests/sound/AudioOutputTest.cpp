// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundTestSupport.h"

#include "platform/ZZQuitRequest.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

// Drives the sound output through its voices and checks what is heard, how long waiting takes and
// how playing ends. Most tests play into a TCapture and search its samples for a known tone, where
// -1 means not found. The others use an output that cannot play, or a device sink whose SDL driver
// is chosen through the environment before the output is constructed. Samples are read only after
// a wait, so that the sounds in question have already ended.
TEST(AudioOutput, CaptureHoldsWhatWasPlayed)
{
    TCapture capture;
    const TPcm tone = Tone(523, 0.1);
    const TSoundHandle sound = capture.Output->Play(TVoice::Memory, tone);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(capture.Output->Wait(sound, 2000));
    EXPECT_FALSE(capture.Output->Playing(sound));
    const auto samples = capture.Samples();
    EXPECT_GE(FindSound(samples, tone, tone.size()), 0);
}

TEST(AudioOutput, WaitingLastsAsLongAsTheSound)
{
    TCapture capture;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(capture.Output->Wait(capture.Output->Play(TVoice::Memory, Tone(300, 0.4)), 3000));
    // The 0.4 s tone has to be waited out, with 20 ms of leeway. The upper bound lies far below
    // the 3000 ms timeout, which shows that the end of the sound ended the wait.
    EXPECT_GE(clock.elapsed(), 380);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(AudioOutput, ASoundFromMemoryReplacesThePreviousOne)
{
    TCapture capture;
    const TPcm first = Tone(400, 1.0), second = Tone(900, 0.1);
    const TSoundHandle one = capture.Output->Play(TVoice::Memory, first);
    // Lets the start of the first tone be heard, so that it can be found in the capture.
    QThread::msleep(100);
    const TSoundHandle two = capture.Output->Play(TVoice::Memory, second);
    // With no time to wait, true can only mean that the sound is already over.
    EXPECT_TRUE(capture.Output->Wait(one, 0)); // ended at once
    EXPECT_TRUE(capture.Output->Wait(two, 2000));
    const auto samples = capture.Samples();
    const long a = FindSound(samples, first, 1000), b = FindSound(samples, second);
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    // Far less than the whole first tone was heard before the second took over.
    EXPECT_LT(b - a, long(first.size() / 2));
    // The last 2000 samples of the first tone never appear: it was cut off, not resumed after the
    // second.
    EXPECT_EQ(FindSound(samples, TPcm(first.end() - 2000, first.end())), -1);
}

TEST(AudioOutput, VoicesAreMixed)
{
    TCapture capture;
    const TPcm low = Tone(200, 0.2, 0.25), high = Tone(2000, 0.2, 0.25);
    capture.Output->Play(TVoice::Memory, low);
    TAudioStream stream = capture.Output->OpenStream(TVoice::Speech);
    ASSERT_TRUE(stream.Push(high));
    // Marks the end of the stream; the wait below relies on no further block following.
    stream.Finish();
    EXPECT_TRUE(capture.Output->Wait(stream.Handle(), 2000));
    const auto samples = capture.Samples();
    // Neither sound alone: they sound together.
    EXPECT_EQ(FindSound(samples, high, 500), -1);
    int16_t peak = 0;
    for (int16_t s : samples)
        peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
    // Each tone is made at level 0.25, so only the two added together can pass 0.3.
    EXPECT_GT(peak, ToInt16(0.3f));
}

TEST(AudioOutput, WithoutOutputEverythingIsSilentAndReturnsAtOnce)
{
    QTemporaryDir dir;
    // Two ways to have no output: none asked for, and a capture file in a folder that does not
    // exist.
    TAudioOutput none(TAudioOutput::TSink::None);
    TAudioOutput unwritable(TAudioOutput::TSink::Capture, dir.filePath(QStringLiteral("no/such/folder/x.wav")));
    for (TAudioOutput *output : {&none, &unwritable}) {
        QElapsedTimer clock;
        clock.start();
        const TSoundHandle sound = output->Play(TVoice::Memory, Tone(300, 2.0));
        // A sound that cannot be heard counts as ended, so the 2 s tone holds nobody up.
        EXPECT_TRUE(output->Wait(sound, 5000));
        TAudioStream stream = output->OpenStream(TVoice::Stream);
        TPcm block(ZZAudio::kRate * 3, 0.1f);
        // False tells a producer to stop.
        EXPECT_FALSE(stream.Push(block));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(output->Available());
    }
}

TEST(AudioOutput, AStoppedStreamStopsItsProducer)
{
    TCapture capture;
    TAudioStream stream = capture.Output->OpenStream(TVoice::Stream);
    // The loop's only way out is a Push that returns false, so without the Stop below the join
    // would never return.
    std::thread producer([&] {
        const TPcm block(4410, 0.1f);
        while (stream.Push(block)) {
        }
    });
    QThread::msleep(200);
    capture.Output->Stop(TVoice::Stream);
    producer.join(); // returns: the producer was told to end
    EXPECT_FALSE(capture.Output->Playing(stream.Handle()));
}

TEST(AudioOutput, DeviceClosesWhenSilentAndOpensAgainForTheNextSound)
{
    // SDL's dummy driver consumes samples on the clock like a sound card.
    qputenv("SDL_AUDIODRIVER", "dummy");
    TAudioOutput device(TAudioOutput::TSink::Device);
    // The second round starts after the device has closed and passes only if playing opens it
    // again.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer clock;
        clock.start();
        const TSoundHandle sound = device.Play(TVoice::Memory, Tone(440, 0.3));
        ASSERT_TRUE(sound);
        EXPECT_TRUE(device.Wait(sound, 2000)) << "round " << round;
        EXPECT_GE(clock.elapsed(), 250) << "round " << round;
        EXPECT_TRUE(device.Available());
        // Long enough for the device to be closed after the silence.
        QThread::msleep(2600);
    }
    qunsetenv("SDL_AUDIODRIVER");
}

TEST(AudioOutput, WaitsEndSoonAfterTheProgramIsAskedToEnd)
{
    TCapture capture;
    const TSoundHandle sound = capture.Output->Play(TVoice::Memory, Tone(300, 4.0));
    std::thread asker([] {
        QThread::msleep(200);
        ZZQuitRequest::Request(SIGTERM);
    });
    QElapsedTimer clock;
    clock.start();
    // False tells a wait broken off by the request from one where the sound ended.
    EXPECT_FALSE(capture.Output->Wait(sound, 5000));
    // The request is still pending, so this sleep ends at once as well and both together stay
    // under a second.
    EXPECT_FALSE(ZZQuitRequest::Sleep(3000));
    const qint64 waited = clock.elapsed();
    asker.join();
    // The request outlives the wait it ended; left standing, it would cut short waits in later
    // tests. It is cleared after the join, when the thread can no longer set it.
    ZZQuitRequest::Reset();
    EXPECT_GE(waited, 150);
    EXPECT_LT(waited, 1000);
    EXPECT_TRUE(ZZQuitRequest::Sleep(50));
}

TEST(AudioOutput, EveryVoiceAtFullLevelTogetherNeverClips)
{
    TCapture capture;
    // Full-scale square waves in all three voices, in phase: their sum is three times full scale.
    TPcm square(ZZAudio::kRate / 2);
    // Switches sign every 50 samples, so one full wave takes 100.
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    const TPcm quiet = Tone(700, 0.2, 0.2);
    TAudioStream stream = capture.Output->OpenStream(TVoice::Stream);
    TAudioStream speech = capture.Output->OpenStream(TVoice::Speech);
    ASSERT_TRUE(stream.Push(square));
    ASSERT_TRUE(speech.Push(square));
    const TSoundHandle memory = capture.Output->Play(TVoice::Memory, square);
    stream.Finish();
    speech.Finish();
    EXPECT_TRUE(capture.Output->Wait(memory, 2000));
    EXPECT_TRUE(capture.Output->Wait(stream.Handle(), 2000));
    // After the release a quiet sound passes untouched.
    QThread::msleep(300);
    EXPECT_TRUE(capture.Output->Wait(capture.Output->Play(TVoice::Memory, quiet), 2000));
    const auto samples = capture.Samples();
    // An int, because the magnitude of -32768 does not fit into int16_t.
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, ToInt16(0.8f)) << "the loud part was heard";
    // The sum of 3.0 has to be brought down to at most 0.9, that is to 0.3 of itself or less.
    EXPECT_LE(peak, ToInt16(0.9f)) << "below full scale, with a decibel to spare";
    EXPECT_GE(FindSound(samples, quiet, quiet.size()), 0);
}

// An ALSA set-up without any device, like a machine without a sound card: the output finds no
// device, and libasound's complaints do not reach stderr.
TEST(AudioOutput, WithoutASoundCardNothingIsWrittenToStderr)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("asound.conf"));
    // Creates the empty file; the temporary QFile closes it again at the end of the statement.
    QFile(config).open(QIODevice::WriteOnly);
    qputenv("ALSA_CONFIG_PATH", config.toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "alsa");
    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    // Pushes out text buffered earlier, which would otherwise land in the file and fail the test.
    std::fflush(stderr);
    // Keeps the real stderr for restoring. The swap is made on descriptor 2 itself so that it also
    // catches what libraries write there.
    const int saved = ::dup(2);
    const int file = ::open(errors.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    {
        // The inner scope destroys the output while stderr is still redirected, so messages from
        // closing are caught too.
        TAudioOutput device(TAudioOutput::TSink::Device);
        device.Play(TVoice::Memory, Tone(440, 0.2));
        // The output may notice the missing device only after a while, so this polls for up to 100
        // times 20 ms, about 2 s.
        for (int i = 0; i < 100 && device.Available(); ++i)
            QThread::msleep(20);
        EXPECT_FALSE(device.Available());
    }
    // Flushed before switching back, so that buffered text still goes to the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    qunsetenv("SDL_AUDIODRIVER");
    qunsetenv("ALSA_CONFIG_PATH");
    QFile written(errors);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared as std::string so that a failure prints the captured text readably.
    EXPECT_EQ(QString::fromLocal8Bit(written.readAll()).toStdString(), "");
}
