#include "engine/render/texture.h"
#include "engine/log/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(TextureTest, PixelsAreAddressedFromTheBottomLeftAndStoredTopRowFirst) {
    // 2 x 2: top row red, green; bottom row blue, white.
    auto texture = Texture::Create(
        "Quad", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Clear());

    auto before = texture->Revision();
    texture->SetPixel(0, 1, {1, 1, 0, 1});
    EXPECT_GT(texture->Revision(), before);
    EXPECT_EQ(texture->Pixels()[1], 255);  // the top-left texel's green
}

TEST(TextureTest, WrongSizesAreRefused) {
    LogCapture log;
    EXPECT_EQ(Texture::Create("Short", 2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::Create("Empty", 0, 0, {}), nullptr);
    auto texture = Texture::CreateFilled("Filled", 2, 2, Color::White());
    auto before = texture->Revision();
    EXPECT_FALSE(texture->SetPixels(std::vector<std::uint8_t>(8)));
    EXPECT_EQ(texture->Revision(), before);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(TextureTest, PngRoundTripKeepsEveryPixel) {
    lumora::test::TempDir dir;
    auto texture = Texture::CreateFilled("Card", 3, 2, {0.2f, 0.4f, 0.6f, 0.8f});
    texture->SetPixel(2, 1, {1, 0, 0, 1});
    ASSERT_TRUE(texture->SavePng(dir.Path() / "card.png"));

    auto loaded = Texture::LoadPng(dir.Path() / "card.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "card");
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_TRUE(std::equal(loaded->Pixels().begin(), loaded->Pixels().end(),
                           texture->Pixels().begin(), texture->Pixels().end()));
}

TEST(TextureTest, UndecodableBytesGiveNull) {
    LogCapture log;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::LoadPng("Junk", junk), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine::test
