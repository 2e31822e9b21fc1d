// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the sound tests: a capture file that the audio output writes into, and finding a
// sound in what was captured.

#include "sound/SoundPcm.h"
#include "sound/TAudioOutput.h"
#include "sound/WaveFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// An audio output that captures into a file of its own.
class TCapture
{
public:
    TCapture() : Output(std::make_unique<TAudioOutput>(TAudioOutput::TSink::Capture, Path())) {}

    QString Path() const { return Dir.filePath(QStringLiteral("capture.wav")); }

    // Everything heard so far, as 16-bit samples; the output is closed (its file finished).
    std::vector<int16_t> Samples()
    {
        Output.reset();
        QFile file(Path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        std::vector<int16_t> out;
        for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
            out.push_back(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return out;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TAudioOutput> Output;
};

// A RIFF WAVE file of the given format around the raw sample bytes.
inline QByteArray WaveOf(int tag, int channels, int rate, int bits, const QByteArray &data, int blockAlign = -1)
{
    auto u32 = [](QByteArray &out, uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [](QByteArray &out, uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    if (blockAlign < 0)
        blockAlign = channels * bits / 8;
    QByteArray out("RIFF");
    u32(out, uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    u32(out, 16);
    u16(out, uint16_t(tag));
    u16(out, uint16_t(channels));
    u32(out, uint32_t(rate));
    u32(out, uint32_t(rate * blockAlign));
    u16(out, uint16_t(blockAlign));
    u16(out, uint16_t(bits));
    out.append("data");
    u32(out, uint32_t(data.size()));
    return out + data;
}

inline std::vector<int16_t> AsInt16(const TPcm &pcm)
{
    std::vector<int16_t> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(), ToInt16);
    return out;
}

// Where the sound starts in the capture, -1 when it is not there; compared sample by sample from
// its first sample that is not silent.
inline long FindSound(const std::vector<int16_t> &capture, const TPcm &sound, std::size_t length = 2000)
{
    const std::vector<int16_t> wanted = AsInt16(sound);
    const auto first = std::find_if(wanted.begin(), wanted.end(), [](int16_t s) { return s != 0; });
    if (first == wanted.end())
        return -1;
    const auto last = wanted.end() - first > long(length) ? first + long(length) : wanted.end();
    const auto at = std::search(capture.begin(), capture.end(), first, last);
    return at == capture.end() ? -1 : long(at - capture.begin());
}

inline bool Silent(const std::vector<int16_t> &capture)
{
    return std::all_of(capture.begin(), capture.end(), [](int16_t s) { return s == 0; });
}

// A sine tone at the mixing rate, faded in and out.
inline TPcm Tone(double frequency, double seconds, double amplitude = 0.3)
{
    TPcm out(std::size_t(seconds * ZZAudio::kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / ZZAudio::kRate;
        const double fade = std::min({1.0, t / 0.003, (seconds - t) / 0.003});
        out[i] = float(amplitude * fade * std::sin(2 * std::numbers::pi * frequency * t));
    }
    return out;
}

// Loudness of the sound in steps of 10 ms.
inline std::vector<double> Envelope(const std::vector<int16_t> &samples)
{
    constexpr std::size_t kStep = ZZAudio::kRate / 100;
    std::vector<double> out;
    for (std::size_t at = 0; at + kStep <= samples.size(); at += kStep) {
        double sum = 0;
        for (std::size_t i = at; i < at + kStep; ++i)
            sum += double(samples[i]) * samples[i];
        out.push_back(std::sqrt(sum / kStep));
    }
    return out;
}

// How alike the speech in the capture is to a rendering of a phrase: the best correlation of
// their loudness curves (1 the same). The speech engine varies its voice a little each time, so
// samples never repeat exactly.
inline double SpeechLikeness(const std::vector<int16_t> &capture, const TPcm &phrase)
{
    const std::vector<double> heard = Envelope(capture), wanted = Envelope(AsInt16(phrase));
    if (wanted.empty() || heard.size() < wanted.size())
        return 0;
    double best = 0;
    for (std::size_t shift = 0; shift + wanted.size() <= heard.size(); ++shift) {
        double ab = 0, aa = 0, bb = 0, ma = 0, mb = 0;
        const std::size_t n = wanted.size();
        for (std::size_t i = 0; i < n; ++i) {
            ma += heard[shift + i];
            mb += wanted[i];
        }
        ma /= double(n);
        mb /= double(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = heard[shift + i] - ma, b = wanted[i] - mb;
            ab += a * b;
            aa += a * a;
            bb += b * b;
        }
        if (aa > 0 && bb > 0)
            best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}
