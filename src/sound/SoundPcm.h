// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every sound is mixed as mono float samples at one rate; sources of other rates and channel
// counts are converted when they are read.
namespace ZZAudio
{
constexpr int kRate = 44100;
// The longest sound we keep or decode (a sound event lasts a few seconds): longer input is cut.
constexpr int kMaxSeconds = 60;
constexpr std::size_t kMaxSamples = std::size_t(kRate) * kMaxSeconds;
} // namespace ZZAudio

using TPcm = std::vector<float>;

struct SRC_STATE_tag;

// Converts interleaved samples of any rate and channel count to mono at ZZAudio::kRate: the
// channels are averaged and the rate is converted by libsamplerate's band-limited sinc converter,
// so that neither mirror images of a lower rate nor folded content of a higher one reach the
// audible band. Keeps its state across the blocks of a stream; the same rate passes through
// unchanged.
class TResampler
{
public:
    TResampler(int fromRate, int channels);
    ~TResampler();
    TResampler(const TResampler &) = delete;
    TResampler &operator=(const TResampler &) = delete;

    void Push(const int16_t *interleaved, std::size_t frames, TPcm &out);
    void Push(const float *interleaved, std::size_t frames, TPcm &out);
    // The samples the converter still holds back, waiting for input that will not come; then it
    // starts afresh.
    void Flush(TPcm &out);

    int FromRate() const { return fromRate_; }
    int Channels() const { return channels_; }

private:
    // Converts the mono samples gathered in mono_ (the last ones when `last`).
    void Convert(bool last, TPcm &out);

    int fromRate_;
    int channels_;
    double ratio_;
    SRC_STATE_tag *state_ = nullptr;
    std::vector<float> mono_;
    std::vector<float> converted_;
};
