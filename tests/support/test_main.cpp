#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs headless, whoever starts it (CTest, a debugger, by hand); a driver already
// chosen in the environment is kept. The console stays quiet: failing assertions still print,
// and captures still see every line.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Log::SetConsole(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
