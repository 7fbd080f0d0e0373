/*
 * Finishing steps that rework a whole buffer in place: wrapping a loop's tail, fading, cutting low
 * frequencies, limiting and levelling. Level ties the last two to the loudness measurement,
 * repeating gain, limiter and measurement until the result is close to the group's target.
 */
#include "tools/synth/mastering.h"

#include "tools/synth/loudness.h"
#include "tools/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::synth {
namespace {

constexpr int kLevelRounds = 6;

}  // namespace

void FoldLoop(AudioBuffer& buffer, std::size_t period) {
    // Also keeps a zero period away from the modulo below.
    if (period == 0 || buffer.Frames() <= period) {
        buffer.Resize(period);
        return;
    }
    // With a period of 100, frames 130 and 230 both land on frame 30. Reads stay at or past the
    // period and writes before it, so nothing is folded twice.
    for (std::size_t frame = period; frame < buffer.Frames(); ++frame) {
        for (int channel = 0; channel < buffer.Channels(); ++channel) {
            buffer.At(frame % period, channel) += buffer.At(frame, channel);
        }
    }
    buffer.Resize(period);
}

void Fade(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = buffer.Frames();
    const std::size_t in = std::min(ToFrames(fadeInSeconds), frames);
    const std::size_t out = std::min(ToFrames(fadeOutSeconds), frames);
    // Rises from 0 at index 0 through 0.5 halfway to just under 1. A zero length never gets here,
    // since its loop does not run.
    auto shape = [](std::size_t index, std::size_t length) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(index) /
                                    static_cast<double>(length));
    };
    for (std::size_t i = 0; i < in; ++i) {
        for (int channel = 0; channel < buffer.Channels(); ++channel) {
            buffer.At(i, channel) *= shape(i, in);
        }
    }
    for (std::size_t i = 0; i < out; ++i) {
        // The last frame is exactly silent.
        const std::size_t frame = frames - 1 - i;
        for (int channel = 0; channel < buffer.Channels(); ++channel) {
            buffer.At(frame, channel) *= shape(i, out);
        }
    }
}

void HighPass(AudioBuffer& buffer, double cutoffHz) {
    if (cutoffHz <= 0.0) {
        return;
    }
    for (int channel = 0; channel < buffer.Channels(); ++channel) {
        // Each channel gets a fresh filter, so no state leaks from one to the next; a Q of 0.707
        // gives a flat response without a peak at the cutoff.
        StateVariableFilter filter(StateVariableFilter::Mode::HighPass, cutoffHz, 0.707);
        for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
            buffer.At(frame, channel) = filter.Process(buffer.At(frame, channel));
        }
    }
}

void SoftLimit(AudioBuffer& buffer, double kneeDb, double ceilingDb) {
    const double knee = FromDb(kneeDb);
    const double room = FromDb(ceilingDb) - knee;
    for (double& sample : buffer.Samples()) {
        const double magnitude = std::abs(sample);
        if (magnitude > knee) {
            // The curve leaves the knee with a slope of 1, so there is no corner. With a knee of
            // -6 dB (0.501) and a ceiling of -1.1 dB (0.881), a sample of 1.0 comes out at about
            // 0.83.
            sample = std::copysign(knee + room * std::tanh((magnitude - knee) / room), sample);
        }
    }
}

void Level(AudioBuffer& buffer, SoundGroup group) {
    const double target = GroupTargetDb(group);
    const double measured = MeasureLoudness(buffer, group);
    // Near silence has no useful level; matching the target would take an enormous gain.
    if (measured <= -150.0) {
        return;
    }
    // The limiter takes a little loudness off the loudest sounds, so the gain is refined on
    // the limited result until it lands on the target.
    const AudioBuffer original = buffer;
    double gainDb = target - measured;
    for (int round = 0; round < kLevelRounds; ++round) {
        // Each round starts from the unlimited signal, otherwise the limiter's bending would pile
        // up.
        buffer = original;
        const double gain = FromDb(gainDb);
        for (double& sample : buffer.Samples()) {
            sample *= gain;
        }
        SoftLimit(buffer, kKneeDb, kCeilingDb);
        const double error = target - MeasureLoudness(buffer, group);
        if (std::abs(error) < 0.02) {
            break;
        }
        // If the result is 0.5 dB too quiet, the next round gets 0.5 dB more gain.
        gainDb += error;
    }
}

}  // namespace lumora::synth
