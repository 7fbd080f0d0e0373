#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads each table file with the game's own parser and lists every problem as
// "file:line: row R, cell C (column): expected ..., found "..."". The table is named by the file's
// base name ("stage.txt" is the stage table). Rules that span tables apply among the files given.
std::vector<std::string> CheckTableFiles(const std::vector<std::filesystem::path>& files);
