#pragma once

#include "tools/synth/echo.h"
#include "tools/synth/layer.h"
#include "tools/synth/reverb.h"

#include <optional>
#include <vector>

namespace lumora::synth {

// What is done to the mixed layers, in this order.
struct Effects {
    std::optional<EchoSettings> echo;
    std::optional<ReverbSettings> reverb;
    // Removes DC and sub-bass rumble.
    double highPassHz = 30.0;
};

// Everything a sound is made of, before levelling.
struct Recipe {
    std::vector<Layer> layers;
    Effects effects;
};

}  // namespace lumora::synth
