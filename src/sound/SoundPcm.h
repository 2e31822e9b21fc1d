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

// Converts interleaved samples of any rate and channel count to mono at ZZAudio::kRate by
// averaging the channels and interpolating linearly; keeps its state across blocks of a stream.
class TResampler
{
public:
    TResampler(int fromRate, int channels);

    void Push(const int16_t *interleaved, std::size_t frames, TPcm &out);
    void Push(const float *interleaved, std::size_t frames, TPcm &out);
    // The last input sample, which interpolation holds back until the next one arrives.
    void Flush(TPcm &out);

    int FromRate() const { return fromRate_; }
    int Channels() const { return channels_; }

private:
    void PushMono(float sample, TPcm &out);

    int fromRate_;
    int channels_;
    double step_;
    double pos_ = 0;
    float prev_ = 0;
    bool havePrev_ = false;
};
