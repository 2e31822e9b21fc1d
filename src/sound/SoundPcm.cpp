// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundPcm.h"

#include <samplerate.h>

#include <algorithm>

namespace
{
// The input is converted in blocks of this many frames, so that no buffer grows with a sound.
constexpr std::size_t kBlockFrames = 4096;
// Medium of libsamplerate's three sinc converters: 121 dB signal-to-noise ratio and 90 % of the
// band, far past what is heard, at a third of the best one's cost.
constexpr int kConverter = SRC_SINC_MEDIUM_QUALITY;
} // namespace

TResampler::TResampler(int fromRate, int channels)
    : fromRate_(std::max(1, fromRate)), channels_(std::max(1, channels)),
      ratio_(double(ZZAudio::kRate) / fromRate_)
{
    // libsamplerate converts by at most 256 either way; the readers allow 1 ... 192 kHz.
    if (fromRate_ == ZZAudio::kRate || ratio_ > 256 || ratio_ < 1.0 / 256)
        return;
    int error = 0;
    state_ = src_new(kConverter, 1, &error);
    mono_.reserve(kBlockFrames);
}

TResampler::~TResampler()
{
    if (state_)
        src_delete(state_);
}

void TResampler::Convert(bool last, TPcm &out)
{
    if (!state_) {
        // The mixing rate, or a rate no converter reaches: as it comes.
        out.insert(out.end(), mono_.begin(), mono_.end());
        mono_.clear();
        return;
    }
    converted_.resize(std::size_t(double(kBlockFrames) * ratio_) + 64);
    SRC_DATA data = {};
    data.data_in = mono_.data();
    data.input_frames = long(mono_.size());
    data.src_ratio = ratio_;
    data.end_of_input = last ? 1 : 0;
    while (true) {
        data.data_out = converted_.data();
        data.output_frames = long(converted_.size());
        if (src_process(state_, &data) != 0)
            break;
        out.insert(out.end(), converted_.begin(), converted_.begin() + data.output_frames_gen);
        data.data_in += data.input_frames_used;
        data.input_frames -= data.input_frames_used;
        // Done when everything is taken and nothing more comes out (at the end: the converter's
        // tail is drained).
        if (data.input_frames == 0 && data.output_frames_gen == 0)
            break;
        if (data.input_frames == 0 && !last)
            break;
    }
    mono_.clear();
}

void TResampler::Push(const int16_t *interleaved, std::size_t frames, TPcm &out)
{
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels_; ++c)
            sum += interleaved[f * channels_ + c];
        mono_.push_back(sum / (32768.0f * channels_));
        if (mono_.size() == kBlockFrames)
            Convert(false, out);
    }
    Convert(false, out);
}

void TResampler::Push(const float *interleaved, std::size_t frames, TPcm &out)
{
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels_; ++c)
            sum += interleaved[f * channels_ + c];
        mono_.push_back(sum / channels_);
        if (mono_.size() == kBlockFrames)
            Convert(false, out);
    }
    Convert(false, out);
}

void TResampler::Flush(TPcm &out)
{
    if (!state_)
        return;
    Convert(true, out);
    src_reset(state_);
}
