#include "sound/SoundPcm.h"

#include <algorithm>

TResampler::TResampler(int fromRate, int channels)
    : fromRate_(std::max(1, fromRate)), channels_(std::max(1, channels)),
      step_(double(fromRate_) / ZZAudio::kRate)
{
}

void TResampler::PushMono(float sample, TPcm &out)
{
    if (fromRate_ == ZZAudio::kRate) {
        out.push_back(sample);
        return;
    }
    if (!havePrev_) {
        prev_ = sample;
        havePrev_ = true;
        return;
    }
    while (pos_ < 1.0) {
        out.push_back(prev_ + float((sample - prev_) * pos_));
        pos_ += step_;
    }
    pos_ -= 1.0;
    prev_ = sample;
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
    if (havePrev_ && fromRate_ != ZZAudio::kRate)
        out.push_back(prev_);
    havePrev_ = false;
    pos_ = 0;
}
