// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundTestSupport.h"

#include <cmath>

namespace
{
// A tone of the amplitude at the frequency, sampled at the rate.
std::vector<float> Sine(double frequency, int rate, double seconds, double amplitude)
{
    std::vector<float> out(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = float(amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
    return out;
}

// Level of everything in the samples except the tone at `frequency`, in dB against the tone's
// amplitude: the tone is fitted by least squares (amplitude and phase) and taken away; the rest
// is every image, alias, distortion and noise together. The first and last tenth of a second are
// left out (the converter starts and ends there).
double RestBelowTone(const TPcm &samples, double frequency, double *amplitude = nullptr)
{
    const std::size_t skip = ZZAudio::kRate / 10;
    if (samples.size() < 3 * skip)
        return 0;
    const std::size_t first = skip, last = samples.size() - skip;
    const double w = 2 * std::numbers::pi * frequency / ZZAudio::kRate;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double s = std::sin(w * double(i)), c = std::cos(w * double(i)), y = samples[i];
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double rest = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double r = samples[i] - a * std::sin(w * double(i)) - b * std::cos(w * double(i));
        rest += r * r;
    }
    const double toneAmplitude = std::hypot(a, b);
    if (amplitude)
        *amplitude = toneAmplitude;
    const double restAmplitude = std::sqrt(2 * rest / double(last - first));
    return 20 * std::log10(restAmplitude / toneAmplitude);
}
} // namespace

// Every input rate a sound may come in: a tone near the top of what the lower of the two rates
// carries, and above the mixing rate's band a second tone that must not come through at all (its
// alias would lie in the audible band). Nothing else may reach 80 dB below the tone.
TEST(Resampler, ImagesAndAliasesStayEightyDecibelsDown)
{
    for (const int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000}) {
        const double tone = 0.4 * std::min(rate, ZZAudio::kRate);
        std::vector<float> input = Sine(tone, rate, 1.0, 0.45);
        // Above the band: 30 kHz where the input carries it, else midway to its Nyquist frequency.
        const double above = rate > 2 * 30000 ? 30000 : (ZZAudio::kRate / 2.0 + rate / 2.0) / 2;
        if (rate > ZZAudio::kRate) {
            const std::vector<float> high = Sine(above, rate, 1.0, 0.45);
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i] += high[i];
        }
        TResampler resampler(rate, 1);
        TPcm out;
        resampler.Push(input.data(), input.size(), out);
        resampler.Flush(out);
        EXPECT_NEAR(double(out.size()), ZZAudio::kRate, 2) << rate << " Hz";
        double amplitude = 0;
        const double rest = RestBelowTone(out, tone, &amplitude);
        EXPECT_NEAR(amplitude, 0.45, 0.01) << rate << " Hz";
        EXPECT_LT(rest, -80) << rate << " Hz, tone at " << tone << " Hz";
    }
}

// Eight channels at 192 kHz with content at 30 kHz, which would fold to 14.1 kHz.
TEST(Resampler, AnEightChannelWaveAt192kHzKeepsNoFoldedImage)
{
    constexpr int kRate = 192000, kChannels = 8;
    const std::vector<float> low = Sine(1000, kRate, 1.0, 0.3), high = Sine(30000, kRate, 1.0, 0.3);
    QByteArray data;
    for (std::size_t i = 0; i < low.size(); ++i)
        for (int c = 0; c < kChannels; ++c) {
            const int16_t v = ToInt16(low[i] + high[i]);
            data.append(char(v & 0xff));
            data.append(char((v >> 8) & 0xff));
        }
    TPcm out;
    ASSERT_TRUE(ZZWave::Read(WaveOf(1, kChannels, kRate, 16, data), out));
    // 16-bit input carries its own noise 96 dB down; the fold would be far above it.
    const double rest = RestBelowTone(out, 1000);
    EXPECT_LT(rest, -80);
}
