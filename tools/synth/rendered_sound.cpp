/*
 * Turns 16-bit samples back into floating point: -32768 becomes -1.0 and 16384 becomes 0.5.
 */
#include "tools/synth/rendered_sound.h"

namespace lumora::synth {

AudioBuffer RenderedSound::ToBuffer() const {
    AudioBuffer buffer(channels, Frames());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        buffer.Samples()[i] = static_cast<double>(samples[i]) / 32768.0;
    }
    return buffer;
}

}  // namespace lumora::synth
