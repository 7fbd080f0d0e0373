#include "engine/log/log.h"

#include <gtest/gtest.h>

// Tests keep the console quiet; failing assertions still print, and captures still see lines.
int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
