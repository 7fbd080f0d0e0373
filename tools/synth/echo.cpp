/*
 * Adds repeats to a buffer in place, with one ring of past samples per side. Each frame takes the
 * oldest sample from the ring, stores the filtered input plus feedback in its slot, and mixes the
 * old sample into the output.
 */
#include "tools/synth/echo.h"

#include "tools/synth/one_pole_filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::synth {

void ApplyEcho(const EchoSettings& settings, AudioBuffer& buffer) {
    // At least one frame, because the cursor wraps modulo this length.
    const std::size_t delay = std::max<std::size_t>(1, ToFrames(settings.seconds));
    const double feedback = std::clamp(settings.feedback, 0.0, 0.95);
    const bool stereo = buffer.Channels() == 2;
    std::vector<double> left(delay, 0.0);
    std::vector<double> right(delay, 0.0);
    OnePoleFilter toneLeft(OnePoleFilter::Mode::LowPass, settings.toneHz);
    OnePoleFilter toneRight(OnePoleFilter::Mode::LowPass, settings.toneHz);
    std::size_t cursor = 0;
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        const double outLeft = left[cursor];
        const double outRight = right[cursor];
        if (stereo) {
            const double in = 0.5 * (buffer.At(frame, 0) + buffer.At(frame, 1));
            if (settings.pingPong) {
                // Input enters the left line only and each line feeds the other, so the first
                // repeat is heard left and the second right.
                left[cursor] = toneLeft.Process(in + feedback * outRight);
                right[cursor] = toneRight.Process(feedback * outLeft);
            } else {
                left[cursor] = toneLeft.Process(buffer.At(frame, 0) + feedback * outLeft);
                right[cursor] = toneRight.Process(buffer.At(frame, 1) + feedback * outRight);
            }
            buffer.At(frame, 0) += settings.mix * outLeft;
            buffer.At(frame, 1) += settings.mix * outRight;
        } else {
            left[cursor] = toneLeft.Process(buffer.At(frame, 0) + feedback * outLeft);
            buffer.At(frame, 0) += settings.mix * outLeft;
        }
        cursor = (cursor + 1) % delay;
    }
}

double EchoTail(const EchoSettings& settings) {
    const double feedback = std::clamp(settings.feedback, 0.01, 0.95);
    // Solves feedback^n = 0.001: a feedback of 0.5 needs about 9.97 repeats, so a 0.25 s delay
    // gives about 2.74 s.
    const double repeats = std::log(1e-3) / std::log(feedback);
    return settings.seconds * (repeats + 1.0);
}

}  // namespace lumora::synth
