/*
 * Turns the command-line folders into a list of pack sources, passes them with the output folder
 * to engine::ContainerPacker::Pack, and prints what came back. Errors go to stderr one per line
 * and the counts to stdout, so a script can separate them.
 */
#include "engine/assets/container_packer.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    CLI::App app{"Packs asset sources into the game's data containers.", "lumora-packer"};
    std::filesystem::path output;
    std::vector<std::filesystem::path> roots;
    std::vector<std::filesystem::path> excluded;
    app.add_option("--out", output)->description("the data folder to bring up to date")->required();
    app.add_option("--source", roots)->description("a source folder (repeatable)")->required();
    app.add_option("--exclude", excluded)
        ->description("a folder left out of every source (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a help request as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for a bad argument.
        return app.exit(error);
    }
    std::vector<engine::ContainerPacker::Source> sources;
    for (const auto& root : roots) {
        sources.push_back({std::filesystem::absolute(root), {}});
        for (const auto& skip : excluded) {
            // Every source gets the full exclusion list, made absolute against the same working
            // directory as the roots.
            sources.back().excluded.push_back(std::filesystem::absolute(skip));
        }
    }
    const engine::ContainerPacker::Report report = engine::ContainerPacker::Pack(sources, output);
    for (const std::string& error : report.errors) {
        std::fprintf(stderr, "lumora-packer: error: %s\n", error.c_str());
    }
    std::printf("lumora-packer: %s: %zu written, %zu unchanged, %zu removed\n",
                output.string().c_str(), report.written, report.unchanged, report.removed);
    return report.Ok() ? 0 : 1;
}
