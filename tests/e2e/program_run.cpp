/*
 * Builds one shell command from the environment assignments, the program's path and its arguments,
 * runs it through popen and gathers the output until the pipe ends. Each of those pieces goes
 * through Quoted first, so the shell passes it on as one literal word.
 */
#include "tests/e2e/program_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace lumora::test {
namespace {

// A single quote closes the quoted part, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
    std::string command = "env";
    for (const std::string& assignment : env) {
        command += " " + Quoted(assignment);
    }
    command += " " + Quoted(LUMORA_PROGRAM);
    for (const std::string& arg : args) {
        command += " " + Quoted(arg);
    }
    command += " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // An end other than a normal exit gives -1, as does a pipe that never opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace lumora::test
