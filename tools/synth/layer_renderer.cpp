/*
 * Renders one layer description into samples and adds them to a shared mix buffer. In each frame
 * the swept, vibrato-bent pitch drives a stack of detuned oscillators, and their sum passes
 * through envelope, tremolo, optional filter, gain and pan before it is accumulated. LayerFrames
 * also sets the length of the render loop, so a buffer sized with it holds the whole layer. The
 * pitch, envelope and cutoff generators move on by one sample per call, so each is stepped once
 * per frame to stay in time.
 */
#include "tools/synth/layer_renderer.h"

#include "tools/synth/exponential_sweep.h"
#include "tools/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace lumora::synth {
namespace {

// Filter coefficients follow a sweep in steps this many frames apart: inaudible, and it keeps
// the tangent out of the inner loop.
constexpr std::size_t kFilterStep = 8;
// Seconds added after the release so a filtered layer can ring out; unfiltered layers end with the
// envelope.
constexpr double kFilterRing = 0.05;

StateVariableFilter::Mode ToMode(FilterMode mode) {
    switch (mode) {
        case FilterMode::HighPass:
            return StateVariableFilter::Mode::HighPass;
        case FilterMode::BandPass:
            return StateVariableFilter::Mode::BandPass;
        case FilterMode::LowPass:
        case FilterMode::None:
            break;
    }
    // None lands here only to give the function a result; MixLayer builds no filter for it.
    return StateVariableFilter::Mode::LowPass;
}

}  // namespace

std::size_t LayerFrames(const Layer& layer) {
    const double ring = layer.filter.mode == FilterMode::None ? 0.0 : kFilterRing;
    return ToFrames(layer.gate + layer.env.release + ring);
}

void MixLayer(const Layer& layer, AudioBuffer& buffer) {
    const std::size_t first = ToFrames(layer.start);
    // The start check also keeps the unsigned subtraction below from wrapping round.
    if (first >= buffer.Frames() || layer.gain == 0.0) {
        return;
    }
    const std::size_t frames = std::min(LayerFrames(layer), buffer.Frames() - first);
    const int unison = std::max(layer.unison, 1);

    std::vector<Oscillator> oscillators;
    std::vector<double> detune;
    SeededRandom phases(layer.seed * 7919 + 17);
    for (int voice = 0; voice < unison; ++voice) {
        // Voices spread evenly from -0.5 to 0.5 of the detune width: three voices at 20 cents sit
        // at -10, 0 and +10. A single voice is handled apart because it would divide by zero.
        const double spread = unison == 1 ? 0.0 : static_cast<double>(voice) / (unison - 1) - 0.5;
        detune.push_back(std::exp2(spread * layer.detuneCents / 1200.0));
        // Unison copies start at scattered phases so they do not cancel at the onset.
        const double phase = voice == 0 ? 0.0 : phases.Uniform();
        oscillators.emplace_back(layer.wave, layer.pulseWidth,
                                 layer.seed + static_cast<std::uint64_t>(voice) * 104729, phase);
    }
    // Scattered voices add up in power rather than amplitude, so four of them are each scaled by
    // 0.5.
    const double voiceGain = 1.0 / std::sqrt(static_cast<double>(unison));

    AdsrEnvelope envelope(layer.env, layer.gate);
    ExponentialSweep pitch(layer.freq, layer.freqEnd, layer.glideSeconds);
    ExponentialSweep cutoff(layer.filter.cutoff, layer.filter.cutoffEnd, layer.filter.sweepSeconds);
    std::optional<StateVariableFilter> filter;
    if (layer.filter.mode != FilterMode::None) {
        filter.emplace(ToMode(layer.filter.mode), layer.filter.cutoff, layer.filter.q);
    }

    double panLeft = 1.0;
    double panRight = 0.0;
    if (buffer.Channels() == 2) {
        // Equal-power panning: -1 to 1 maps to a quarter turn, and the centre gives both sides
        // about 0.707. Mono keeps the full signal and ignores the pan.
        const double angle = (std::clamp(layer.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        panLeft = std::cos(angle);
        panRight = std::sin(angle);
    }

    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t frame = first + i;
        // Time is counted from the buffer's start, not the layer's, so layers with the same
        // vibrato or tremolo rate swing together wherever they begin.
        const double clock = static_cast<double>(frame) / kSampleRate;
        double freq = pitch.Next();
        if (layer.vibratoDepth != 0.0) {
            freq *= 1.0 + layer.vibratoDepth * std::sin(twoPi * layer.vibratoHz * clock);
        }
        const double increment = freq / kSampleRate;
        double sample = 0.0;
        for (int voice = 0; voice < unison; ++voice) {
            sample += oscillators[static_cast<std::size_t>(voice)].Next(
                increment * detune[static_cast<std::size_t>(voice)]);
        }
        sample *= voiceGain * envelope.Next();
        if (layer.tremoloDepth != 0.0) {
            sample *=
                1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(twoPi * layer.tremoloHz * clock));
        }
        if (filter) {
            // Stepped every frame although the filter reads it only every eighth, or the sweep
            // would run eight times too slowly.
            const double fc = cutoff.Next();
            if (i % kFilterStep == 0) {
                filter->Set(fc, layer.filter.q);
            }
            sample = filter->Process(sample);
        }
        sample *= layer.gain;
        buffer.At(frame, 0) += sample * panLeft;
        if (buffer.Channels() == 2) {
            buffer.At(frame, 1) += sample * panRight;
        }
    }
}

}  // namespace lumora::synth
