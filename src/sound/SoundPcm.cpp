#include "sound/SoundPcm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The interpolation kernel for a cut-off relative to the input's Nyquist frequency, tabled at
// kPhases steps per input sample over kHalf samples.
std::vector<float> MakeKernel(double cutoff, int half, int phases)
{
    std::vector<float> kernel(std::size_t(half * phases + 1));
    for (std::size_t i = 0; i < kernel.size(); ++i) {
        const double d = double(i) / phases;
        const double x = std::numbers::pi * cutoff * d;
        const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * d / half) +
                         0.08 * std::cos(2 * std::numbers::pi * d / half);
        kernel[i] = d >= half ? 0.0f : float(cutoff * sinc * w);
    }
    return kernel;
}

// A little below the lower of the two Nyquist frequencies.
double CutoffFor(int fromRate)
{
    return std::min(1.0, double(ZZAudio::kRate) / fromRate) * 0.92;
}
} // namespace

TResampler::TResampler(int fromRate, int channels)
    : fromRate_(std::max(1, fromRate)), channels_(std::max(1, channels)),
      step_(double(fromRate_) / ZZAudio::kRate)
{
    if (fromRate_ == ZZAudio::kRate)
        return;
    // Every lower rate (speech, MP3, old WAV files) shares one kernel.
    static const std::vector<float> upsampling = MakeKernel(CutoffFor(1), kHalf, kPhases);
    kernel_ = fromRate_ < ZZAudio::kRate ? upsampling : MakeKernel(CutoffFor(fromRate_), kHalf, kPhases);
}

float TResampler::Kernel(double distance) const
{
    const std::size_t i = std::size_t(std::abs(distance) * kPhases + 0.5);
    return i < kernel_.size() ? kernel_[i] : 0.0f;
}

void TResampler::Produce(TPcm &out)
{
    // An output needs the input up to kHalf samples after its time.
    while (next_ + kHalf < double(received_)) {
        const long long centre = (long long)std::floor(next_);
        const long long first = std::max(base_, centre - kHalf + 1), last = std::min(received_ - 1, centre + kHalf);
        const float *x = history_.data();
        float sum = 0;
        for (long long j = first; j <= last; ++j)
            sum += x[j - base_] * Kernel(next_ - double(j));
        out.push_back(sum);
        next_ += step_;
    }
    // Drop what no later output reaches.
    const long long keep = (long long)std::floor(next_) - kHalf + 1;
    if (keep - base_ > 4096) {
        history_.erase(history_.begin(), history_.begin() + std::ptrdiff_t(keep - base_));
        base_ = keep;
    }
}

void TResampler::PushMono(float sample, TPcm &out)
{
    if (fromRate_ == ZZAudio::kRate) {
        out.push_back(sample);
        return;
    }
    history_.push_back(sample);
    ++received_;
    Produce(out);
}

void TResampler::Push(const int16_t *interleaved, std::size_t frames, TPcm &out)
{
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels_; ++c)
            sum += interleaved[f * channels_ + c];
        PushMono(sum / (32768.0f * channels_), out);
    }
}

void TResampler::Push(const float *interleaved, std::size_t frames, TPcm &out)
{
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels_; ++c)
            sum += interleaved[f * channels_ + c];
        PushMono(sum / channels_, out);
    }
}

void TResampler::Flush(TPcm &out)
{
    if (fromRate_ == ZZAudio::kRate || received_ == 0)
        return;
    // The outputs up to the last input's time, with silence after it; then it starts afresh.
    history_.insert(history_.end(), kHalf, 0.0f);
    received_ += kHalf;
    Produce(out);
    history_.clear();
    base_ = received_ = 0;
    next_ = 0;
}
