/*
 * Checks the table texts in the source tree against rules that parsing alone does not enforce. One
 * test parses each text and lists its problems; the fixture installs all tables before each of the
 * others, which then read rows through the static dataMap accessors. Those tests compare rows with
 * each other and across tables: numbering, grid sizes, clocks, grid positions, icons and names.
 * Editing a shipped table can therefore break a test here though no code has changed.
 */
#include "data/csv_character.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_localization.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace CSV {
namespace {

// The root comes from a build-time macro, so the tables are read from the source tree and not from
// a build's output.
const std::filesystem::path TableDir =
    std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / "resources" / "staticdata";

// A file that cannot be opened gives an empty string and no error, which is why the parsing test
// checks for existence first. Binary mode keeps the line endings as stored.
std::string ReadTable(std::string_view name) {
    std::ifstream in(TableDir / (std::string(name) + ".txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every shipped table, installed as the game loads it.
class ShippedTables : public testing::Test {
protected:
    void SetUp() override {
        for (std::string_view name : DataMapManager::TableNames()) {
            // A fatal failure in SetUp skips the test body, so the tests below may rely on each
            // table having been installed.
            ASSERT_TRUE(DataMapManager::InstallTable(name, ReadTable(name))) << name;
        }
    }
};

// Does not use the fixture, whose SetUp would stop at the first table that fails to install,
// before its problems could be listed.
TEST(ShippedTableFiles, EveryTableParsesWithoutASingleProblem) {
    for (std::string_view name : DataMapManager::TableNames()) {
        ASSERT_TRUE(std::filesystem::exists(TableDir / (std::string(name) + ".txt"))) << name;
        auto report = DataMapManager::CheckTable(name, ReadTable(name));
        ASSERT_TRUE(report);
        for (const auto& problem : report->problems) {
            // A non-fatal failure per problem, so one run reports them all with their table's
            // name.
            ADD_FAILURE() << name << ": " << problem.Describe();
        }
    }
}

TEST_F(ShippedTables, StagesAreNumberedWithoutGapsAndGrowInSizeAndTypes) {
    auto stages = CSVStage::dataMap();
    ASSERT_GE(stages->size(), 30u);
    int previousCells = 0;
    int previousTypes = 0;
    std::uint32_t expectedId = 1;
    for (const auto& stage : *stages) {
        SCOPED_TRACE(stage->id);
        // Ids must run 1, 2, 3 and so on in table order. That makes the last id equal to the row
        // count, which the lookup of the last stage below uses.
        EXPECT_EQ(stage->id, expectedId++);
        EXPECT_EQ(stage->iLevel, static_cast<int>(stage->id));
        // Fatal, because the next line indexes both elements.
        ASSERT_EQ(stage->vSize.size(), 2u);
        int cells = stage->vSize[0] * stage->vSize[1];
        // The first stage has 3 * 2 = 6 cells for 2 types, which need 4; the last has 6 * 7 = 42
        // for 9 types, which need 18.
        EXPECT_GE(cells, 2 * stage->iCharacterTypeMax) << "every type needs two characters";
        EXPECT_GE(stage->iCharacterTypeMax, 2);
        EXPECT_LE(stage->iCharacterTypeMax, static_cast<int>(CSVCharacter::dataMap()->size()));
        // Equal neighbours are allowed: a stage may repeat the size or type count before it but
        // never fall below.
        EXPECT_GE(cells, previousCells);
        EXPECT_GE(stage->iCharacterTypeMax, previousTypes);
        previousCells = cells;
        previousTypes = stage->iCharacterTypeMax;
        EXPECT_EQ(static_cast<int>(stage->iCharacterPerType.size()), stage->iCharacterTypeMax);
        // The counts per type must fill the grid exactly, so the last stage's nine counts add up
        // to 42.
        EXPECT_EQ(
            std::accumulate(stage->iCharacterPerType.begin(), stage->iCharacterPerType.end(), 0),
            cells);
    }
    auto first = stages->Find(1);
    auto last = stages->Find(static_cast<std::uint32_t>(stages->size()));
    EXPECT_EQ(first->vSize, (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(first->iCharacterTypeMax, 2);
    EXPECT_EQ(last->vSize, (std::vector<std::int32_t>{6, 7}));
    EXPECT_EQ(last->iCharacterTypeMax, 9);
}

// Battle time of a timed obstructive's last firing at the latest: the chick draws one period
// between the two times and keeps it; the cloud and the chicken wait the first time, then the
// difference of the two.
float LatestLastFiring(const CSVStage& stage) {
    const auto& times = stage.fObstructiveTimeList;
    auto count = static_cast<float>(stage.iObstructiveCount);
    if (stage.eObstructive == eObstructiveType::ShuffleChick) {
        return times.back() * count;
    }
    float period = times.size() > 1 ? times[1] - times[0] : times[0];
    return times[0] + period * (count - 1);
}

TEST_F(ShippedTables, ClocksFitTheTwoDigitDisplayAndLeaveTimeForEveryFiring) {
    for (const auto& stage : *CSVStage::dataMap()) {
        SCOPED_TRACE(stage->id);
        EXPECT_GT(stage->fTime, 0.0f);
        EXPECT_LT(stage->fTime, 60.0f) << "the clock shows seconds modulo 60";
        ASSERT_FALSE(stage->fObstructiveTimeList.empty());
        // Compared as a number, since an enum read from a table could hold a value that no
        // enumerator names.
        EXPECT_GE(static_cast<int>(stage->eObstructive), 0);
        EXPECT_LE(static_cast<int>(stage->eObstructive), 4);
        // The checks above hold for every kind; those below apply only to the kinds whose firings
        // LatestLastFiring works out.
        if (stage->eObstructive == eObstructiveType::None ||
            stage->eObstructive == eObstructiveType::DoubtZeus) {
            continue;
        }
        EXPECT_GE(stage->iObstructiveCount, 1);
        EXPECT_GT(stage->fObstructiveTimeList.front(), 0.0f);
        // With two times this keeps the period between firings from being negative.
        EXPECT_GE(stage->fObstructiveTimeList.back(), stage->fObstructiveTimeList.front());
        EXPECT_LT(LatestLastFiring(*stage), stage->fTime);
    }
}

TEST_F(ShippedTables, ObstructivesArriveOneKindAfterAnother) {
    std::map<eObstructiveType, std::uint32_t> firstStage;
    for (const auto& stage : *CSVStage::dataMap()) {
        // emplace leaves an existing key alone, so each kind keeps the id of the first row that
        // has it.
        firstStage.emplace(stage->eObstructive, stage->id);
    }
    // Fatal, because operator[] below would add a missing kind with stage 0 and make the
    // comparisons meaningless.
    ASSERT_EQ(firstStage.size(), 5u);
    EXPECT_EQ(firstStage[eObstructiveType::None], 1u);
    EXPECT_GE(firstStage[eObstructiveType::ShuffleChick], 5u);
    EXPECT_LT(firstStage[eObstructiveType::ShuffleChick], firstStage[eObstructiveType::DoubtZeus]);
    EXPECT_LT(firstStage[eObstructiveType::DoubtZeus], firstStage[eObstructiveType::GrayCloud]);
    EXPECT_LT(firstStage[eObstructiveType::GrayCloud],
              firstStage[eObstructiveType::ShuffleChicken]);
}

TEST_F(ShippedTables, EveryGridIsCentredOnTheSamePoint) {
    const engine::Vector3 defaultRoot{-2.19f, 2.92f, 0};
    const float cell = 0.88f;
    std::set<long> centresY;
    for (const auto& stage : *CSVStage::dataMap()) {
        SCOPED_TRACE(stage->id);
        // A zero offset in the table means the default root.
        engine::Vector3 root = stage->vOffset == engine::Vector3{} ? defaultRoot : stage->vOffset;
        // The root is the centre of the top left cell, so the grid's middle lies half of (count -
        // 1) cells right and down. The default root suits 6 by 7: -2.19 + 0.88 * 5 / 2 = 0.01 and
        // 2.92 - 0.88 * 6 / 2 = 0.28.
        float centreX = root.x + cell * static_cast<float>(stage->vSize[0] - 1) / 2;
        float centreY = root.y - cell * static_cast<float>(stage->vSize[1] - 1) / 2;
        EXPECT_NEAR(centreX, 0.0f, 0.02f);
        EXPECT_NEAR(centreY, 0.28f, 0.02f);
        EXPECT_FLOAT_EQ(root.z, 0.0f);
    }
}

TEST_F(ShippedTables, StageIconsAreTheSevenPlanets) {
    std::set<std::string> icons;
    for (const auto& stage : *CSVStage::dataMap()) {
        icons.insert(stage->sIconPath);
    }
    // Comparing whole sets catches an unused planet as well as a stray icon name.
    EXPECT_EQ(icons, (std::set<std::string>{"S-1_planet_01", "S-1_planet_02", "S-1_planet_03",
                                            "S-1_planet_04", "S-1_planet_05", "S-1_planet_06",
                                            "S-1_planet_07"}));
}

TEST_F(ShippedTables, CharactersAreTheNineSignsWithTheirElementsPictures) {
    const std::vector<std::pair<std::string, std::string>> signs = {
        {"Aries", "Fire"},   {"Taurus", "Earth"},  {"Gemini", "Air"},
        {"Cancer", "Water"}, {"Leo", "Fire"},      {"Virgo", "Earth"},
        {"Libra", "Air"},    {"Scorpio", "Water"}, {"Sagittarius", "Fire"}};
    auto characters = CSVCharacter::dataMap();
    ASSERT_EQ(characters->size(), signs.size());
    std::set<std::string> starColours;
    std::uint32_t id = 1;
    // The list order fixes the ids from 1 up. As the row count equals the list's length, no extra
    // row goes unnoticed.
    for (const auto& [name, element] : signs) {
        SCOPED_TRACE(name);
        auto row = characters->Find(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->sName, name);
        EXPECT_EQ(row->sIcon, fmt::format("C_{:02}_{}", id, name));
        EXPECT_EQ(row->sDefaultBackground, "C_00_Cell_" + element);
        EXPECT_EQ(row->sEffectRemoveIcon, "C_04_Remove_" + name);
        EXPECT_NE(row->C_02_Star_Color, engine::Color::White());
        // The set drops repeats, so two signs with the same value leave it smaller than the list.
        starColours.emplace(row->data[6]);
        ++id;
    }
    EXPECT_EQ(starColours.size(), signs.size()) << "each sign has a star colour of its own";
}

TEST_F(ShippedTables, ItemsAreTheThreeKindsWithTheirIcons) {
    auto items = CSVItem::dataMap();
    ASSERT_EQ(items->size(), 3u);
    const eItemKind kinds[] = {eItemKind::ShootingStar, eItemKind::ColorGlass,
                               eItemKind::BlackHole};
    for (std::uint32_t id = 1; id <= 3; ++id) {
        auto item = items->Find(id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->sIcon, fmt::format("I-1_item_{:02}", id));
        // Ids start at 1 and the array at 0.
        EXPECT_EQ(item->eKind, kinds[id - 1]);
        EXPECT_FALSE(item->sName.empty());
    }
}

TEST_F(ShippedTables, ConfigurationHoldsNoIdentifiersAndScenesNameTheirScenes) {
    auto config = CSVGameConfig::dataMap()->Find(1);
    ASSERT_TRUE(config);
    EXPECT_EQ(CSVGameConfig::dataMap()->size(), 1u);
    for (const std::string* field :
         {&config->sServerAsset, &config->sCognitoPoolId, &config->sInterstitial_ID_iOS,
          &config->sInterstitial_ID_Android, &config->sVideo_ID_iOS, &config->sVideo_ID_Android}) {
        EXPECT_EQ(*field, "");
    }
    // Only the first entry names its type; the braces after it are converted to the same tuple.
    // The scene and map tables must agree on the path for each id.
    for (const auto& [id, path, type] : {std::tuple{1u, "HomeScene", 1}, {2u, "GameScene", 2}}) {
        auto scene = CSVScene::dataMap()->Find(id);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->sPath, path);
        EXPECT_EQ(scene->eType, type);
        auto map = CSVMap::dataMap()->Find(id);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->sPath, path);
    }
}

}  // namespace
}  // namespace CSV
