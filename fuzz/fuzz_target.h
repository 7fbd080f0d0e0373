#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Each fuzz target defines these entry points; libFuzzer drives them in the sanitizer build and
// the replay driver feeds the committed corpus to them in every build. Initialize runs once first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace lumora::fuzz {

// Stops the run when a property breaks. Unlike assert it holds in release builds too, and the
// abort is what both libFuzzer and the replay test report as a failure.
inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace lumora::fuzz
