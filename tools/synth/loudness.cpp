/*
 * Measures how loud a buffer is and converts between amplitude and decibels. MeasureLoudness picks
 * the measure by group: a plain average over the whole buffer for looping sounds, the loudest
 * short window for the others.
 */
#include "tools/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::synth {
namespace {

constexpr double kStrikeWindow = 0.3;

}  // namespace

double ToDb(double amplitude) {
    // The threshold 1e-10 is itself -200 dB, so the floor joins the curve without a jump and the
    // logarithm never sees zero.
    return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0;
}

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double Rms(const AudioBuffer& buffer) {
    const std::vector<double>& samples = buffer.Samples();
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double sample : samples) {
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double LoudestWindowRms(const AudioBuffer& buffer, double windowSeconds) {
    const std::size_t frames = buffer.Frames();
    if (frames == 0) {
        return 0.0;
    }
    const std::size_t window = std::clamp<std::size_t>(ToFrames(windowSeconds), 1, frames);
    // Running totals of energy, so each window costs one subtraction: frame energies 1, 4, 9 give
    // 0, 1, 5, 14, and the last two frames hold 14 - 1 = 13.
    std::vector<double> energy(frames + 1, 0.0);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double sum = 0.0;
        for (int channel = 0; channel < buffer.Channels(); ++channel) {
            sum += buffer.At(frame, channel) * buffer.At(frame, channel);
        }
        energy[frame + 1] = energy[frame] + sum;
    }
    double loudest = 0.0;
    for (std::size_t end = window; end <= frames; ++end) {
        loudest = std::max(loudest, energy[end] - energy[end - window]);
    }
    // Dividing by the channel count as well keeps the result on the same scale as Rms.
    return std::sqrt(std::max(loudest, 0.0) /
                     static_cast<double>(window * static_cast<std::size_t>(buffer.Channels())));
}

double Peak(const AudioBuffer& buffer) {
    double peak = 0.0;
    for (const double sample : buffer.Samples()) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double MeasureLoudness(const AudioBuffer& buffer, SoundGroup group) {
    return ToDb(IsLooping(group) ? Rms(buffer) : LoudestWindowRms(buffer, kStrikeWindow));
}

}  // namespace lumora::synth
