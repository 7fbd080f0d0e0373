/*
 * Writes small container files into a temporary folder and opens them through the engine, to check
 * naming, closing, caching and the built-in resources. The caching tests overwrite a file between
 * two opens: old text then means the asset came from the cache, new text that the file was read
 * again. An asset stays cached while a test holds it or its open container, and UnloadUnusedAssets
 * drops the rest. Synchronous opening is a static switch, set before each fixture test because one
 * of them turns it off.
 */
#include "engine/assets/asset_container.h"
#include "engine/assets/asset_open_request.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/log/log_capture.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Asset;
using engine::AssetContainer;
using engine::AssetStore;
using engine::AssetType;
using lumora::test::AssetFixtures;

class AssetContainerTest : public testing::Test {
protected:
    void SetUp() override { AssetContainer::SetSynchronous(true); }

    // Needs the synchronous mode from SetUp, as the request is expected to be done on return. The
    // container can be null, so callers that expect one check it.
    std::shared_ptr<AssetContainer> Open(const std::filesystem::path& path) {
        const auto request = AssetContainer::OpenAsync(path);
        EXPECT_TRUE(request->IsDone());
        return request->Container();
    }

    // Stores one text asset under the same name as the file, without its suffix. A second call
    // with that name replaces the file, which the caching tests use to tell old content from new.
    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        const auto path = m_folder.Path() / (name + ".android");
        AssetFixtures::WriteFile(path, engine::EncodeContainer({{name, AssetType::Text, text}}));
        return path;
    }

    lumora::test::TempDir m_folder;
};

TEST_F(AssetContainerTest, NamesAreInStoredOrderAndTheFirstIsTheMainAsset) {
    const auto path = m_folder.Path() / "every.android";
    AssetFixtures::WriteFile(path, engine::EncodeContainer(AssetFixtures::EveryType()));
    const auto container = Open(path);
    ASSERT_NE(container, nullptr);
    std::vector<std::string> expected;
    for (const auto& entry : AssetFixtures::EveryType()) {
        expected.push_back(entry.name);
    }
    EXPECT_EQ(container->Names(), expected);
    EXPECT_EQ(container->MainAsset()->Name(), "stage");
    EXPECT_EQ(container->Get("Gray")->Type(), AssetType::Material);
    // Made before the failing lookup, so that the warning falls into the capture.
    const engine::LogCapture log;
    EXPECT_EQ(container->Get("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "container " + path.string() + " holds no asset 'nothing'"));
}

TEST_F(AssetContainerTest, ClosingKeepsWhatWasTakenAndRefusesTheRest) {
    const auto path = m_folder.Path() / "two.android";
    AssetFixtures::WriteFile(path, engine::EncodeContainer({{"first", AssetType::Text, "one"},
                                                            {"second", AssetType::Text, "two"}}));
    const auto container = Open(path);
    ASSERT_NE(container, nullptr);
    // Taken before the close and held through it: closing ends access through the container, not
    // the life of an asset somebody already has.
    const std::shared_ptr<const Asset> taken = container->MainAsset();
    container->Close();
    EXPECT_FALSE(container->IsOpen());
    EXPECT_EQ(*taken->Text(), "one");
    EXPECT_EQ(container->MainAsset(), nullptr);
    EXPECT_TRUE(container->Names().empty());
    const engine::LogCapture log;
    EXPECT_EQ(container->Get("second"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "asset 'second' asked of closed container " + path.string()));
}

TEST_F(AssetContainerTest, ReopeningReusesAssetsUntilUnusedOnesAreUnloaded) {
    const auto path = WriteText("table", "old");
    // The container pointer is dropped at the end of this statement, so from here on it is the
    // test's hold on the asset that counts.
    std::shared_ptr<const Asset> held = Open(path)->MainAsset();
    WriteText("table", "new");
    int calls = 0;
    AssetStore::Instance().UnloadUnusedAssets([&] { ++calls; });
    // The callback has already run when the call returns; nothing here waits for it.
    EXPECT_EQ(calls, 1);
    // Still held, so still cached: the file is not read again.
    EXPECT_EQ(Open(path)->MainAsset(), held);

    // Lets go of the last hold, so the next unload can drop the asset and the open after it reads
    // the new file.
    held.reset();
    AssetStore::Instance().UnloadUnusedAssets([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(*Open(path)->MainAsset()->Text(), "new");
}

TEST_F(AssetContainerTest, AnOpenContainerKeepsItsAssetsCached) {
    const auto path = WriteText("config", "kept");
    const auto container = Open(path);
    WriteText("config", "changed");
    // No asset is held here, just the open container, and that alone must keep the old text
    // cached.
    AssetStore::Instance().UnloadUnusedAssets(nullptr);
    EXPECT_EQ(*Open(path)->MainAsset()->Text(), "kept");
}

TEST_F(AssetContainerTest, BuiltinResourcesOpenByNameAtOnce) {
    engine::DataPaths::SetBuiltin(m_folder.Path());
    AssetFixtures::WriteFile(
        m_folder.Path() / "loading/panel_fullscreen_loading.android",
        engine::EncodeContainer({{"Panel_FullScreen_Loading", AssetType::Template,
                                  R"({"name":"Panel_FullScreen_Loading"})"}}));
    // Turns the synchronous mode off to show that LoadBuiltin returns the finished asset at once
    // without it.
    AssetContainer::SetSynchronous(false);
    // The mixed-case name finds the lower-case file written above, with the suffix added.
    const auto panel = AssetStore::Instance().LoadBuiltin("Loading/Panel_FullScreen_Loading");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel->Json())["name"], "Panel_FullScreen_Loading");
    EXPECT_EQ(AssetStore::Instance().LoadBuiltin("Loading/Panel_FullScreen_Loading"), panel);

    const engine::LogCapture log;
    EXPECT_EQ(AssetStore::Instance().LoadBuiltin("DynamicFont/Missing"), nullptr);
    // Exactly one warning, so a failed lookup is neither silent nor reported twice.
    EXPECT_EQ(AssetFixtures::CountLogged(log, engine::LogLevel::Warning,
                                         "builtin resource 'DynamicFont/Missing' is not available"),
              1);
}

// The whole path is lowered and an extension it already has stays: "ShootingStarItem.x" ends as
// "shootingstaritem.x.android".
TEST(DataPathsTest, ContainerNamesAreLowerCasePlusTheSuffix) {
    EXPECT_EQ(engine::DataPaths::ContainerName("resources/prefab/ShootingStarItem.x"),
              "resources/prefab/shootingstaritem.x.android");
    EXPECT_EQ(engine::DataPaths::Data().filename(), "data");
    EXPECT_EQ(engine::DataPaths::Data().parent_path(), engine::DataPaths::ExecutableFolder());
}

}  // namespace
