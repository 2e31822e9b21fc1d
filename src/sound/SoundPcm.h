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

// Converts interleaved samples of any rate and channel count to mono at ZZAudio::kRate: the
// channels are averaged and the rate is converted with a windowed-sinc interpolator (16 taps,
// cut off below the lower of the two Nyquist frequencies), so that no mirror images of speech
// appear above 11 kHz. Keeps its state across the blocks of a stream; the same rate passes through
// unchanged.
class TResampler
{
public:
    TResampler(int fromRate, int channels);

    void Push(const int16_t *interleaved, std::size_t frames, TPcm &out);
    void Push(const float *interleaved, std::size_t frames, TPcm &out);
    // The samples the interpolator still holds back, waiting for input that will not come.
    void Flush(TPcm &out);

    int FromRate() const { return fromRate_; }
    int Channels() const { return channels_; }

private:
    static constexpr int kHalf = 8;     // taps on each side
    static constexpr int kPhases = 512; // kernel table steps per input sample
    void PushMono(float sample, TPcm &out);
    void Produce(TPcm &out);
    float Kernel(double distance) const;

    int fromRate_;
    int channels_;
    double step_;
    // Input samples from absolute index base_ on; the next output lies at input time next_.
    std::vector<float> history_;
    long long base_ = 0;
    long long received_ = 0;
    double next_ = 0;
    std::vector<float> kernel_;
};
