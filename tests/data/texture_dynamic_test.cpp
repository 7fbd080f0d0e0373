/*
 * Exercises the store of sprites by name: a missing name, a picture added and then replaced, and
 * one loaded from a packed container on disk. The store is a singleton, so sprites stay in it
 * after a test ends, and each test uses a name of its own.
 */
#include "data/texture_dynamic.h"
#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/log/log_capture.h"
#include "engine/render/texture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(TextureDynamicTest, AnUnknownNameIsLoggedAndGivesNoSprite) {
    engine::LogCapture log;
    EXPECT_EQ(CTextureDynamic::Instance().GetSprite("C_99_Nobody"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Not fount sprite C_99_Nobody"));
}

TEST(TextureDynamicTest, AStoredPictureIsAWholeSpriteCentredAndReplacedByALaterOne) {
    CTextureDynamic& textures = CTextureDynamic::Instance();
    textures.AddSprite("E_Dot", engine::Texture::CreateFilled("a", 32, 16, engine::Color::White()));
    auto sprite = textures.GetSprite("E_Dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "E_Dot");
    EXPECT_EQ(sprite->Rect().width, 32);
    EXPECT_EQ(sprite->Rect().height, 16);
    // The pivot is a fraction of the sprite's size, so one half on each axis is the centre for any
    // picture.
    EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0.5f, 0.5f}));

    textures.AddSprite("E_Dot", engine::Texture::CreateFilled("b", 8, 8, engine::Color::White()));
    EXPECT_EQ(textures.GetSprite("E_Dot")->GetTexture()->Name(), "b");
}

TEST(TextureDynamicTest, LoadTextureStoresTheShippedPictureUnderItsName) {
    lumora::test::TempDir data;
    // The data folder and loading settings are static, so they must be in place before LoadTexture
    // starts.
    engine::DataPaths::SetData(data.Path());
    engine::AssetContainer::SetSynchronous(true);
    LoadingManager::APACHE_CONNECT_NUM = 8;
    auto source = engine::Texture::CreateFilled("Dissolve", 4, 4, engine::Color::White());
    ASSERT_TRUE(source->SavePng(data.Path() / "Dissolve.png"));
    const std::filesystem::path container =
        data.Path() / engine::DataPaths::ContainerName("resources/textures/Dissolve.tex");
    std::filesystem::create_directories(container.parent_path());
    // A packed picture is its PNG bytes in a one-asset container.
    {
        // istreambuf_iterator copies raw bytes; a formatted read would skip those that look like
        // white space.
        std::ifstream png(data.Path() / "Dissolve.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(png)), {});
        // The temporary stream closes at the end of this statement, so the container is complete
        // on disk before the load.
        std::ofstream(container, std::ios::binary)
            << engine::EncodeContainer({{"Dissolve", engine::AssetType::Texture, bytes}});
    }

    int loaded = 0;
    CTextureDynamic::Instance().LoadTexture("Dissolve", [&loaded] { ++loaded; });
    // Loading advances through Update. Passes left over after it finishes also show that the
    // callback does not run twice.
    for (int pass = 0; pass < 12; ++pass) {
        LoadHelper::Update();
    }
    EXPECT_EQ(loaded, 1);
    auto sprite = CTextureDynamic::Instance().FindSprite("Dissolve");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Rect().width, 4);
}

}  // namespace
