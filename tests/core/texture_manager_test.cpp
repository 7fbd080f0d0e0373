/*
 * Follows an atlas through the manager: its path is registered, its texture arrives later, and
 * sprites are then cut from it on demand and cached by atlas and name. A request made too early,
 * or one whose cut fails, yields null and leaves no cache entry, so the same name can succeed
 * later. Disposing drops registrations, textures and sprites together.
 */
#include "core/texture_manager.h"

#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

namespace {

const std::string kAtlas = "resources/uiresources/texture/common.x";

std::shared_ptr<engine::Texture> Atlas() {
    return engine::Texture::CreateFilled("common", 256, 128, engine::Color::White());
}

TEST(TextureManagerTest, SpriteWaitsForTheAtlasThenIsCutOnceAndCached) {
    TextureManager manager;
    manager.AddTexture(kAtlas);
    const engine::PixelRect rect{10, 20, 100, 50};
    const engine::SpriteBorder border{4, 4, 4, 4};
    // The pivot here differs from the one in the later successful call. The sprite made then has
    // pivot y 1, which shows that this early miss was not remembered.
    EXPECT_EQ(manager.GetSprite(kAtlas, "Button", {0.5f, 0.5f}, rect, border), nullptr);
    EXPECT_EQ(manager.GetTexture(kAtlas), nullptr);

    auto texture = Atlas();
    manager.SetTexture(kAtlas, texture);
    EXPECT_EQ(manager.GetTexture(kAtlas), texture);
    auto sprite = manager.GetSprite(kAtlas, "Button", {0, 1}, rect, border);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Button");
    EXPECT_EQ(sprite->Rect(), rect);
    EXPECT_FLOAT_EQ(sprite->Pivot().y, 1.0f);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->Border(), border);
    EXPECT_EQ(sprite->GetTexture(), texture);

    // Cached by atlas and name: the arguments of a later call do not matter.
    EXPECT_EQ(manager.GetSprite(kAtlas, "Button", {0, 0}, {0, 0, 8, 8}, {}), sprite);
    EXPECT_NE(manager.GetSprite(kAtlas, "Other", {0, 0}, {0, 0, 8, 8}, {}), sprite);
}

TEST(TextureManagerTest, UnregisteredAtlasIsRefused) {
    engine::LogCapture log;
    TextureManager manager;
    // Setting a texture does not register its path. The texture is refused with an error, and both
    // getters go on returning null.
    manager.SetTexture(kAtlas, Atlas());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "TextureManager: the atlas " + kAtlas + " is not registered"));
    EXPECT_EQ(manager.GetTexture(kAtlas), nullptr);
    EXPECT_EQ(manager.GetSprite(kAtlas, "Button", {}, {0, 0, 8, 8}, {}), nullptr);
}

TEST(TextureManagerTest, RegisteringAgainKeepsTheLoadedTexture) {
    TextureManager manager;
    manager.AddTexture(kAtlas);
    auto texture = Atlas();
    manager.SetTexture(kAtlas, texture);
    manager.AddTexture(kAtlas);
    EXPECT_EQ(manager.GetTexture(kAtlas), texture);
}

TEST(TextureManagerTest, FailedCutIsNotCached) {
    TextureManager manager;
    manager.AddTexture(kAtlas);
    manager.SetTexture(kAtlas, Atlas());
    // The rectangle is 512 wide but the atlas only 256, so nothing can be cut. A width of 64 under
    // the same name then works.
    EXPECT_EQ(manager.GetSprite(kAtlas, "Wide", {}, {0, 0, 512, 8}, {}), nullptr);
    EXPECT_NE(manager.GetSprite(kAtlas, "Wide", {}, {0, 0, 64, 8}, {}), nullptr);
}

TEST(TextureManagerTest, DisposeForgetsEverythingAndLetsTheTexturesGo) {
    TextureManager manager;
    manager.AddTexture(kAtlas);
    auto texture = Atlas();
    // The weak pointer watches the texture without keeping it alive. The local owner is moved away
    // on the next line, so after Dispose it expires only if the manager has released both the
    // texture and the cached sprite, which refers to it.
    std::weak_ptr<engine::Texture> watch = texture;
    manager.SetTexture(kAtlas, std::move(texture));
    ASSERT_NE(manager.GetSprite(kAtlas, "Button", {}, {0, 0, 8, 8}, {}), nullptr);

    manager.Dispose();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(manager.GetTexture(kAtlas), nullptr);
    // Registering the path again starts without a texture, so the sprite name that worked before
    // gives null.
    manager.AddTexture(kAtlas);
    EXPECT_EQ(manager.GetSprite(kAtlas, "Button", {}, {0, 0, 8, 8}, {}), nullptr);
}

}  // namespace
