// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundTestSupport.h"

// Checks that WAVE bytes turn into mono samples at the mixing rate, or into nothing when they are
// damaged. The bytes come from ZZWave::Write, partly with header fields patched in place, or from
// WaveOf for formats and headers chosen by hand; ZZWave::Read then fills a TPcm. The last test
// bypasses the file format, feeds TResampler directly and measures single frequencies in its
// output.
TEST(WaveFile, WrittenSamplesReadBackExactly)
{
    const TPcm tone = Tone(440, 0.05);
    TPcm back;
    ASSERT_TRUE(ZZWave::Read(ZZWave::Write(tone), back));
    EXPECT_EQ(AsInt16(back), AsInt16(tone));
}

TEST(WaveFile, FormatsAreConvertedToMonoAtTheMixingRate)
{
    struct Case {
        const char *what;
        int tag, channels, rate, bits;
        QByteArray frame; // one frame, repeated
        float value;      // the mono sample it gives
        std::size_t frames, samples;
    };
    // The bytes are little-endian full-scale fractions: 0xc0 in 8 bits is (192 - 128) / 128 = 0.5,
    // and 0xc00000 in 24 bits is -4194304 / 8388608 = -0.5. Stereo gives (0.5 + 0) / 2 = 0.25.
    // Format tag 3 is IEEE float.
    const Case cases[] = {
        {"8-bit unsigned", 1, 1, 44100, 8, QByteArray("\xc0", 1), 0.5f, 100, 100},
        {"16-bit", 1, 1, 44100, 16, QByteArray("\x00\x40", 2), 0.5f, 100, 100},
        {"24-bit", 1, 1, 44100, 24, QByteArray("\x00\x00\xc0", 3), -0.5f, 100, 100},
        {"32-bit", 1, 1, 44100, 32, QByteArray("\x00\x00\x00\x40", 4), 0.5f, 100, 100},
        {"float", 3, 1, 44100, 32, QByteArray("\x00\x00\x00\x3f", 4), 0.5f, 100, 100},
        {"stereo is averaged", 1, 2, 44100, 16, QByteArray("\x00\x40\x00\x00", 4), 0.25f, 100, 100},
        {"22050 Hz is doubled", 1, 1, 22050, 16, QByteArray("\x00\x40", 2), 0.5f, 100, 200},
    };
    for (const Case &c : cases) {
        TPcm out;
        ASSERT_TRUE(ZZWave::Read(WaveOf(c.tag, c.channels, c.rate, c.bits, c.frame.repeated(qsizetype(c.frames))),
                                 out))
            << c.what;
        EXPECT_EQ(out.size(), c.samples) << c.what;
        // The middle sample is taken because a rate conversion can bend the values near both ends.
        EXPECT_NEAR(out[out.size() / 2], c.value, 2e-3) << c.what;
    }
}

TEST(WaveFile, DamagedOrHostileDataGivesNothing)
{
    const QByteArray good = ZZWave::Write(Tone(440, 0.01));
    QByteArray hugeData = good;
    // In the 44-byte header the data length stands at offset 40 and the length of the format chunk
    // at offset 16.
    qToLittleEndian<uint32_t>(0x7fffffff, hugeData.data() + 40); // a 2 GB data chunk
    QByteArray hugeFormat = good;
    // Added to the chunk's start at offset 20 in 32 bits, this length would wrap round to 4 and
    // seem to fit.
    qToLittleEndian<uint32_t>(0xfffffff0, hugeFormat.data() + 16);
    const QByteArray samples(400, '\x10');
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 10)},
        {"header only", good.left(44)},
        {"wrong header", QByteArray("RIFX") + good.mid(4)},
        {"not WAVE", good.left(8) + "AVI " + good.mid(12)},
        {"2 GB data length", hugeData},
        {"huge format chunk", hugeFormat},
        {"255 channels", WaveOf(1, 255, 44100, 16, samples)},
        {"0 Hz", WaveOf(1, 1, 0, 16, samples)},
        {"12 bits", WaveOf(1, 1, 44100, 12, samples)},
        {"block align that does not fit", WaveOf(1, 2, 44100, 16, samples, 1)},
        {"compressed format", WaveOf(2, 1, 44100, 4, samples)},
        {"no data chunk", good.left(36)},
        {"random bytes", QByteArray("RIFF\x10\x00\x00\x00WAVE\xff\xff\xff\xff", 16) + QByteArray(64, '\x55')},
    };
    for (const auto &c : cases) {
        // Starts with one sample, so a Read that fails without clearing its output is noticed.
        TPcm out{1.0f};
        EXPECT_FALSE(ZZWave::Read(c.bytes, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(WaveFile, LongSoundsAreCut)
{
    // Two minutes of 8 kHz 8-bit silence-level samples: kept only up to the longest sound.
    const QByteArray data(8000 * 120, '\x90');
    TPcm out;
    ASSERT_TRUE(ZZWave::Read(WaveOf(1, 1, 8000, 8, data), out));
    EXPECT_LE(out.size(), ZZAudio::kMaxSamples);
    // The cut may fall up to 10 ms, 441 samples, short of the limit. Uncut, the 120 seconds would
    // make 5,292,000 samples.
    EXPECT_GT(out.size(), ZZAudio::kMaxSamples - ZZAudio::kRate / 100);
}

namespace
{
// Amplitude of one frequency in the samples (Goertzel).
double Amplitude(const TPcm &samples, double frequency)
{
    const double w = 2 * std::numbers::pi * frequency / ZZAudio::kRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (const float x : samples) {
        const double s = x + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // A sine of amplitude A over n samples has the magnitude A * n / 2, which the factor 2 / n
    // undoes: 0.5 over 44,100 samples gives 11,025 and then 0.5 again.
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) * 2 / double(samples.size());
}
} // namespace

TEST(WaveFile, RateConversionLeavesNoMirrorImage)
{
    // 5 kHz at 22,050 Hz, the rate of speech and of the MP3 library; its image would lie at 17,050 Hz.
    std::vector<int16_t> input(22050);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = int16_t(16000 * std::sin(2 * std::numbers::pi * 5000 * double(i) / 22050));
    TResampler resampler(22050, 1);
    TPcm out;
    resampler.Push(input.data(), input.size(), out);
    // The expected 44,100 samples, twice the input, include what Flush still adds at the end.
    resampler.Flush(out);
    EXPECT_NEAR(double(out.size()), 44100, 2);
    const double tone = Amplitude(out, 5000), image = Amplitude(out, 17050);
    EXPECT_NEAR(tone, 16000.0 / 32768, 0.02);
    EXPECT_LT(image, tone / 1000); // more than 60 dB down
}
