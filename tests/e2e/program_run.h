#pragma once

#include <string>
#include <vector>

namespace lumora::test {

struct ProgramResult {
    int exitCode = -1;
    std::string output;
};

// Runs the real program with `args` (and `env` assignments before it); stdout and stderr
// together.
ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

}  // namespace lumora::test
