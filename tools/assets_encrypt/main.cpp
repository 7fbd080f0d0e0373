/*
 * Offers the three byte transforms as subcommands and turns their outcome into exit code 0 or 1.
 * The subcommands share the same two path variables, which works because exactly one of them is
 * accepted per run.
 */
#include "tools/assets_encrypt/assets_encrypt.h"

#include <CLI/CLI.hpp>

#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Scrambles built asset containers"};
    app.require_subcommand(1);

    std::string file;
    std::string out;
    auto* before = app.add_subcommand("before", "Scramble the head of FILE in place");
    before->add_option("FILE", file)->required();
    auto* after = app.add_subcommand("after", "Scramble the tail of FILE into OUT");
    after->add_option("FILE", file)->required();
    after->add_option("OUT", out)->required();
    auto* bytes = app.add_subcommand("bytes", "Swap the bytes of FILE into OUT");
    bytes->add_option("FILE", file)->required();
    bytes->add_option("OUT", out)->required();
    // On help or bad arguments this returns from main, so the code below can rely on the required
    // paths being set.
    CLI11_PARSE(app, argc, argv);

    if (before->parsed()) {
        return AssetsEncrypt::EncryptBeforeBuildAssetsBundle(file).empty() ? 1 : 0;
    }
    if (after->parsed()) {
        return AssetsEncrypt::EncryptAfterBuildAssetsBundle(file, out).empty() ? 1 : 0;
    }
    // Only "bytes" is left here. Short content is written to OUT unchanged, but an empty file is
    // refused by the write and gives 1.
    auto content = AssetsEncrypt::ReadFileToByte(file);
    if (!content) {
        return 1;
    }
    AssetsEncrypt::EncryptBytes(*content);
    return AssetsEncrypt::WriteByteToFile(*content, out) ? 0 : 1;
}
