#include "sound/SoundPcm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TResampler::TResampler(int fromRate, int channels)
    : fromRate_(std::max(1, fromRate)), channels_(std::max(1, channels)),
      step_(double(fromRate_) / ZZAudio::kRate)
{
    if (fromRate_ == ZZAudio::kRate)
        return;
    // Cut-off relative to the input's Nyquist frequency, a little below the lower of the two.
    const double cutoff = std::min(1.0, double(ZZAudio::kRate) / fromRate_) * 0.92;
    kernel_.resize(std::size_t(kHalf * kPhases + 2));
    for (std::size_t i = 0; i < kernel_.size(); ++i) {
        const double d = double(i) / kPhases;
        if (d >= kHalf) {
            kernel_[i] = 0;
            continue;
        }
        const double x = std::numbers::pi * cutoff * d;
        const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * d / kHalf) + 0.08 * std::cos(2 * std::numbers::pi * d / kHalf);
        kernel_[i] = float(cutoff * sinc * w);
    }
}

float TResampler::Kernel(double distance) const
{
    const double at = std::abs(distance) * kPhases;
    const std::size_t i = std::size_t(at);
    if (i + 1 >= kernel_.size())
        return 0;
    const float frac = float(at - double(i));
    return kernel_[i] + (kernel_[i + 1] - kernel_[i]) * frac;
}

void TResampler::Produce(TPcm &out)
{
    // An output needs the input up to kHalf samples after its time.
    while (next_ + kHalf < double(received_)) {
        const long long centre = (long long)std::floor(next_);
        float sum = 0;
        for (long long j = centre - kHalf + 1; j <= centre + kHalf; ++j) {
            if (j < base_ || j >= received_)
                continue;
            sum += history_[std::size_t(j - base_)] * Kernel(next_ - double(j));
        }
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
