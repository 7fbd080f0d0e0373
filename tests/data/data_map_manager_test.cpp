/*
 * Drives the table manager through a fake text source that holds each request back until the test
 * answers it, so asking for a table and installing it can be checked apart. The manager is a
 * singleton and each table is reached through a static accessor, so an installed table outlasts
 * the code that installed it. Checks for a null table therefore need a start at which that table
 * has not been installed. InstallTable and CheckTable take the text directly and need neither
 * loader nor source.
 */
#include "data/data_map_manager.h"

#include "data/csv_character.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/game_data_map_loader.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Stands in for the resource loader: records the requests and answers them when told to.
struct Requests {
    // Both lists grow together: pending[i] is the receiver that answers the request in paths[i].
    std::vector<std::pair<std::string, std::string>> paths;
    std::vector<DataMapManager::TextReceiver> pending;
};

std::shared_ptr<Requests> InstallFakeLoader() {
    auto requests = std::make_shared<Requests>();
    // The lambda holds a share of the record, so a request made after the test has dropped its own
    // pointer still writes to a live object.
    DataMapManager::Instance().SetTextSource([requests](const std::string& name,
                                                        const std::string& path,
                                                        DataMapManager::TextReceiver done) {
        requests->paths.emplace_back(name, path);
        requests->pending.push_back(std::move(done));
    });
    return requests;
}

// The keys are the names passed to the text source. Each row starts with id 1, the key that
// Find(1) and GetStage(1) look up.
const std::map<std::string, std::string> SmallTables = {
    {"scene", "id\n1\t1\tHome\t1\t0\t2\tHomeScene\t1\t\n"},
    {"map", "id\n1\t1\tHome\t1\t0\t2\tHomeScene\t1\t\n"},
    {"item", "id\n1\tShooting Star\tI-1_item_01\t0\n"},
    {"gameconfig", "id\n1\t1\t\t\t\t\t\t\t\n"},
    {"stage", "id\n1\tOne\t1\tS-1_planet_01\t30\t3~2\t2\t3~3\t0\t0\t0\t1~2\t0\n"},
    {"character", "id\n1\tAries\tC_01_Aries\tC_00_Cell_Fire\tC_04_Remove_Aries\t0\t0\t0\n"},
};

struct LoaderCase {
    bool bUseServerStorage;
    std::vector<std::string> paths;
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its flag.
    friend void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.bUseServerStorage; }
};

class GameDataMapLoaderCases : public testing::TestWithParam<LoaderCase> {};

TEST_P(GameDataMapLoaderCases, RequestsTheShippedTablesAndInstallsEachAsItArrives) {
    auto loader = InstallFakeLoader();
    DataMapManager& manager = DataMapManager::Instance();
    manager.SetDataMapLoader(std::make_unique<CGameDataMapLoader>(GetParam().bUseServerStorage));
    // Both load calls run before any answer is given, so the recorded paths are the full request
    // list and its order is compared too.
    manager.LoadFile();
    manager.LoadFileOfMap();

    std::vector<std::string> paths;
    for (const auto& [name, path] : loader->paths) {
        EXPECT_EQ(path, "resources/staticdata/" + name);
        paths.push_back(path);
    }
    EXPECT_EQ(paths, GetParam().paths);
    // A request alone must install nothing; the table may appear only once its receiver has been
    // called.
    EXPECT_EQ(CSV::CSVScene::dataMap(), nullptr);
    for (std::size_t i = 0; i < loader->paths.size(); ++i) {
        // at() throws for a name missing from SmallTables, so a newly requested table needs a row
        // there as well.
        loader->pending[i](SmallTables.at(loader->paths[i].first));
    }
    EXPECT_EQ(CSV::CSVScene::dataMap()->Find(1)->sPath, "HomeScene");
    EXPECT_TRUE(CSV::CSVMap::dataMap());
    EXPECT_TRUE(CSV::CSVItem::dataMap());
    bool server = GetParam().bUseServerStorage;
    // With server storage these three tables are never requested and stay null; without it they
    // must be present.
    EXPECT_EQ(CSV::CSVStage::dataMap() == nullptr, server);
    EXPECT_EQ(CSV::CSVCharacter::dataMap() == nullptr, server);
    EXPECT_EQ(CSV::CSVGameConfig::dataMap() == nullptr, server);
}

INSTANTIATE_TEST_SUITE_P(
    Storage, GameDataMapLoaderCases,
    testing::Values(LoaderCase{false,
                               {"resources/staticdata/scene", "resources/staticdata/map",
                                "resources/staticdata/item", "resources/staticdata/gameconfig",
                                "resources/staticdata/stage", "resources/staticdata/character"}},
                    LoaderCase{true,
                               {"resources/staticdata/scene", "resources/staticdata/map",
                                "resources/staticdata/item"}}));

TEST(DataMapManager, AnAssetThatIsNoTextLeavesTheTableAsItWas) {
    auto loader = InstallFakeLoader();
    DataMapManager& manager = DataMapManager::Instance();
    ASSERT_TRUE(DataMapManager::InstallTable("item", SmallTables.at("item")));
    // The later comparison is by identity, so even a reinstall of equal rows would fail it.
    auto before = CSV::CSVItem::dataMap();
    manager.LoadDataMap<CSV::CSVItem>(CSV::CSVItem::fileName);
    ASSERT_EQ(loader->pending.size(), 1u);
    engine::LogCapture capture;
    loader->pending[0](std::nullopt);
    EXPECT_EQ(CSV::CSVItem::dataMap(), before);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "LoadDataMap error, not a text asset: resources/staticdata/item"));
}

// Needs a manager on which neither a table loader nor a text source has been set.
TEST(DataMapManager, WithoutLoaderOrSourceNothingHappensButALog) {
    engine::LogCapture capture;
    DataMapManager& manager = DataMapManager::Instance();
    manager.LoadFile();
    manager.LoadDataMap<CSV::CSVStage>(CSV::CSVStage::fileName);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "DataMapManager.LoadFile error, no table loader"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "LoadDataMap error, no resource loader for resources/staticdata/stage"));
    EXPECT_EQ(CSV::CSVStage::dataMap(), nullptr);
}

TEST(DataMapManager, InstallsAndChecksTablesByName) {
    EXPECT_EQ(DataMapManager::TableNames(),
              (std::vector<std::string_view>{"scene", "map", "item", "gameconfig", "stage",
                                             "character", "localization"}));
    EXPECT_TRUE(DataMapManager::InstallTable("stage", SmallTables.at("stage")));
    EXPECT_EQ(CSV::CSVStage::GetStage(1)->sIconPath, "S-1_planet_01");

    // ZZ stands where the small table has its first 0. The name is known, so a report comes back,
    // but checking leaves the installed table alone.
    auto report = DataMapManager::CheckTable("character", "id\n1\tA\ta\tb\tc\tZZ\t0\t0\n");
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->HasFatal());
    EXPECT_EQ(CSV::CSVCharacter::dataMap(), nullptr);

    engine::LogCapture capture;
    EXPECT_FALSE(DataMapManager::CheckTable("stages", "id\n"));
    EXPECT_FALSE(DataMapManager::InstallTable("stages", "id\n"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "InstallTable error, no table named stages"));
}

}  // namespace
