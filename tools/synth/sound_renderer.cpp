/*
 * Renders one definition into 16-bit samples. The recipe's layers are mixed into a floating-point
 * buffer, which passes through echo, reverb and high-pass; then a loop is folded to its period or
 * a one-shot faded at its ends, before levelling and rounding. A definition that fails the checks
 * or yields no recipe is logged and gives nothing.
 */
#include "tools/synth/sound_renderer.h"

#include "tools/synth/layer_renderer.h"
#include "tools/synth/mastering.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace lumora::synth {
namespace {

// One-shots: enough to hide the cut of a tail, short enough to keep a strike's snap.
constexpr double kFadeIn = 0.001;
// A 0.16 s sound fades out over 0.016 s; from 0.4 s upwards the 0.04 s cap holds.
constexpr double kFadeOutShare = 0.1;
constexpr double kFadeOutLongest = 0.04;

// The reverb is fed the echo's output, so the two tails add up.
double EffectsTail(const Effects& effects) {
    double tail = 0.0;
    if (effects.echo) {
        tail += EchoTail(*effects.echo);
    }
    if (effects.reverb) {
        tail += ReverbTail(*effects.reverb);
    }
    return tail;
}

// 1.0 scales to 32768, one past the largest int16, and is clamped to 32767; -1.0 fits exactly.
std::int16_t ToSample(double value) {
    const double scaled = std::round(value * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace

std::optional<RenderedSound> RenderSound(const SoundDef& def) {
    if (!def.build || def.channels < 1 || def.channels > 2 || def.seconds <= 0.0) {
        engine::Log::Error("{}: not a renderable sound", def.name);
        return std::nullopt;
    }
    const std::optional<Recipe> recipe = def.build();
    if (!recipe) {
        engine::Log::Error("{}: its recipe could not be built", def.name);
        return std::nullopt;
    }
    const bool looping = IsLooping(def.group);
    const std::size_t period = ToFrames(def.seconds);

    std::size_t frames = period;
    if (looping) {
        // A loop keeps everything that rings past its end, to fold it back onto the start.
        std::size_t lastLayer = 0;
        for (const Layer& layer : recipe->layers) {
            lastLayer = std::max(lastLayer, ToFrames(layer.start) + LayerFrames(layer));
        }
        frames = std::max(period, lastLayer) + ToFrames(EffectsTail(recipe->effects));
    }

    AudioBuffer buffer(def.channels, frames);
    for (const Layer& layer : recipe->layers) {
        MixLayer(layer, buffer);
    }
    if (recipe->effects.echo) {
        ApplyEcho(*recipe->effects.echo, buffer);
    }
    if (recipe->effects.reverb) {
        ApplyReverb(*recipe->effects.reverb, buffer);
    }
    HighPass(buffer, recipe->effects.highPassHz);
    if (looping) {
        // Folding comes after the effects, so echo and reverb ringing past the seam return at the
        // start too.
        FoldLoop(buffer, period);
    } else {
        Fade(buffer, kFadeIn, std::min(kFadeOutLongest, kFadeOutShare * def.seconds));
    }
    Level(buffer, def.group);

    RenderedSound sound;
    sound.name = def.name;
    sound.group = def.group;
    sound.channels = def.channels;
    sound.samples.reserve(buffer.Samples().size());
    for (const double value : buffer.Samples()) {
        sound.samples.push_back(ToSample(value));
    }
    return sound;
}

}  // namespace lumora::synth
