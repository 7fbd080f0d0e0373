#pragma once

namespace engine {

// The four layers of a frame, drawn in this order. Background is the "CanvasLayer1" canvas,
// Interface "CanvasUI", Overlay "CanvasLayer2"; everything else is the World.
enum class RenderQueue { Background = 0, World = 1, Interface = 2, Overlay = 3 };

}  // namespace engine
