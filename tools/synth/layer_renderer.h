#pragma once

#include "tools/synth/audio_buffer.h"
#include "tools/synth/layer.h"

#include <cstddef>

namespace lumora::synth {

// Frames from the layer's start until it is silent (envelope plus the filter's ring-out).
std::size_t LayerFrames(const Layer& layer);

// Renders the layer and adds it into `buffer` at its start time; what falls past the buffer's end
// is dropped (callers size the buffer with LayerFrames).
void MixLayer(const Layer& layer, AudioBuffer& buffer);

}  // namespace lumora::synth
