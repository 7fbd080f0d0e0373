/*
 * Writes small tab-separated tables into a temporary folder, runs the picture collector on it, and
 * compares the places and names found or the problem reported.
 */
#include "tools/asset_check/table_pictures.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The stage rows in the test fill these thirteen columns in this order, with the icon in the
// fourth.
const char* kStageHeader =
    "id\tsStageName\tiLevel\tsIconPath\tfTime\tvSize\tiCharacterTypeMax\tiCharacterPerType\t"
    "eObstructive\tiObstructiveCount\tfObstructiveTimeList\tiOrder\tvOffset\n";

TEST(TablePictures, ReadsEveryPictureColumnWithItsLine) {
    lumora::test::TempDir dir;
    Write(dir.Path() / "stage.txt",
          std::string(kStageHeader) +
              "1\tOne\t1\tS-1_planet_01\t30\t3~2\t2\t3~3\t0\t0\t0\t1~2\t0\n"
              "\n"
              "2\tTwo\t2\t\t30\t3~2\t2\t3~3\t0\t0\t0\t1~2\t0\n");
    Write(dir.Path() / "item.txt", "id\tsName\tsIcon\teKind\n7\tStar\tI-1_item_01\t0\n");
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& reference : TablePictures(dir.Path(), problems)) {
        found.emplace_back(reference.place, reference.name);
    }
    const std::string stage = (dir.Path() / "stage.txt").generic_string();
    const std::string item = (dir.Path() / "item.txt").generic_string();
    // Stages come before items because the tables are read in that order, although no character
    // file exists here. Its absence must add neither a reference nor a problem.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {stage + ":2: stage table column sIconPath", "S-1_planet_01"},
        // A blank icon names no picture the game has: it is checked like any other.
        {stage + ":4: stage table column sIconPath", ""},
        {item + ":2: item table column sIcon", "I-1_item_01"},
    };
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(problems.empty());
}

TEST(TablePictures, TableThatDoesNotParseIsAProblem) {
    lumora::test::TempDir dir;
    // Both rows have id 1, and the repeated id makes the whole table fail. Not even the first row
    // may then give a reference.
    Write(dir.Path() / "item.txt", "id\tsName\tsIcon\teKind\n1\tA\tI-1\t0\n1\tB\tI-2\t0\n");
    std::vector<std::string> problems;
    EXPECT_TRUE(TablePictures(dir.Path(), problems).empty());
    EXPECT_EQ(problems, std::vector<std::string>{
                            (dir.Path() / "item.txt").generic_string() +
                            ": the item table does not parse, so its pictures cannot be checked"});
}

}  // namespace
