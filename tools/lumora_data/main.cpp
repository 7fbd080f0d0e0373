#include "table_check.h"

#include <CLI/CLI.hpp>

#include <iostream>

// lumora-data check FILE...: reports every problem of the given table files; exit 1 when there is
// one, 2 for a bad command line.
int main(int argc, char** argv) {
    CLI::App app{"Checks Lumora's data tables with the game's own parser."};
    app.require_subcommand(1);
    std::vector<std::filesystem::path> files;
    CLI::App* check = app.add_subcommand("check", "Report every problem of the table files");
    check->add_option("FILE", files, "Table files; the base name names the table")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << error.what() << "\n\n" << app.help();
        return 2;
    }

    std::vector<std::string> problems = CheckTableFiles(files);
    for (const auto& line : problems) {
        std::cout << line << '\n';
    }
    return problems.empty() ? 0 : 1;
}
