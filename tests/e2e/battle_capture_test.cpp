#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_settings.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/texture.h"
#include "gameplay/battle_harness.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/e_character_state.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/reset_state.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Texture;

// The shipped stage 3: four columns, three rows, three types of four.
constexpr std::uint32_t kStage = 3;
constexpr int kLayoutWidth = engine::SdlWindow::kLogicalWidth;
constexpr int kLayoutHeight = engine::SdlWindow::kLogicalHeight;
// One byte of a channel, and a little more for pictures resampled at other sub-pixel offsets.
constexpr float kByte = 1.5f / 255.0f;
constexpr float kResampled = 0.03f;

float Distance(Color a, Color b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

float Chroma(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// A battle on the shipped data with the countdown skipped, drawn on demand by SDL's software
// renderer onto a surface of the layout's size: the harness's own render module makes the list,
// the SDL backend draws it, so only the frames a test looks at cost a software render.
class BattleCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Ready());
        ASSERT_TRUE(harness.StartBattle(kStage));
        harness.RunFrames(1);
        ASSERT_NE(harness.Countdown(), nullptr);
        harness.Countdown()->OnButtonSkip();
        harness.RunFrames(1);
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32,
                                                     SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface) << SDL_GetError();
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        backend = std::make_unique<engine::SdlRenderBackend>(renderer.get());
    }

    std::shared_ptr<Texture> Capture() {
        backend->Draw(harness.Engine().GetModule<engine::RenderModule>()->BuildDrawList());
        return backend->ReadFrame();
    }

    static CCharacterMatrix& Matrix() { return *CGamePlayController::Instance().characterMatrix(); }

    static CCharacter& At(int row, int column) {
        const int index = row * Matrix().Column() + column;
        for (const auto& group : Matrix().GetAllGroup()) {
            for (const auto& character : group->Characters()) {
                if (character->Index() == index) {
                    return *character;
                }
            }
        }
        ADD_FAILURE() << "no character in cell " << row << ", " << column;
        return *Matrix().GetAllGroup().front()->Characters().front();
    }

    // Pixels of one cell's width on screen: the offsets below are fractions of it.
    [[nodiscard]] int CellPixels() const {
        return static_cast<int>(harness.CellScreenPoint(1, 2).x - harness.CellScreenPoint(1, 1).x);
    }

    // The cell's centre on screen, moved by (dx, dy) pixels.
    [[nodiscard]] Color PixelAt(const Texture& frame, int row, int column, int dx = 0,
                                int dy = 0) const {
        const engine::Vector2 centre = harness.CellScreenPoint(row, column);
        return frame.GetPixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
    }

    static Color Backdrop() { return Color::Black(); }

    CBattleHarness harness{std::filesystem::path(LUMORA_BINARY_DIR) / "app" / "data"};
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<engine::SdlRenderBackend> backend;  // goes before the renderer it draws with
};

TEST_F(BattleCaptureTest, EveryCellShowsItsCharactersPictureOverTheBackdrop) {
    std::shared_ptr<Texture> frame = Capture();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), kLayoutWidth);
    ASSERT_EQ(frame->Height(), kLayoutHeight);
    EXPECT_EQ(frame->GetPixel(40, 40), Backdrop());
    EXPECT_EQ(frame->GetPixel(kLayoutWidth - 40, kLayoutHeight - 40), Backdrop());

    // Each type has its own picture: equal centres within a type, distinct between types.
    struct Seen {
        std::uint32_t type;
        Color centre;
    };
    std::vector<Seen> seen;
    for (int row = 0; row < Matrix().Row(); ++row) {
        for (int column = 0; column < Matrix().Column(); ++column) {
            const std::uint32_t type = At(row, column).pData()->id;
            const Color centre = PixelAt(*frame, row, column);
            EXPECT_EQ(centre.a, 1.0f) << row << ", " << column;
            EXPECT_GT(Distance(centre, Backdrop()), 0.2f) << row << ", " << column;
            for (const Seen& other : seen) {
                if (other.type == type) {
                    EXPECT_LT(Distance(centre, other.centre), kResampled) << row << ", " << column;
                } else {
                    EXPECT_GT(Distance(centre, other.centre), 0.1f) << row << ", " << column;
                }
            }
            seen.push_back({type, centre});
        }
    }
}

TEST_F(BattleCaptureTest, ATappedCellShowsItsMaskInTheTypesHideColour) {
    CCharacter& tapped = At(1, 1);
    const Color before = PixelAt(*Capture(), 1, 1);
    harness.TapCell(1, 1);
    ASSERT_EQ(tapped.eState(), eCharacterState::Hide);
    // Past the rings and the blink: only the mask is left.
    harness.RunSeconds(1.6);
    std::shared_ptr<Texture> frame = Capture();
    // The mask's picture is white at its centre, so it shows the tint itself.
    const Color hide = tapped.pData()->hideColor;
    EXPECT_LT(Distance(PixelAt(*frame, 1, 1), hide), kByte);
    EXPECT_GT(Distance(before, hide), 0.1f);
    // Its neighbours are untouched.
    EXPECT_GT(Distance(PixelAt(*frame, 1, 2), hide), 0.1f);
}

TEST_F(BattleCaptureTest, AGreyedCharacterDrawsTheGreyOfItsPicture) {
    CCharacter& greyed = At(1, 1);
    std::shared_ptr<Texture> colour = Capture();
    greyed.GrayScale();
    ASSERT_EQ(greyed.eState(), eCharacterState::GrayScale);
    std::shared_ptr<Texture> grey = Capture();

    float mostColour = 0;
    for (int dy = -24; dy <= 24; dy += 12) {
        for (int dx = -24; dx <= 24; dx += 12) {
            const Color was = PixelAt(*colour, 1, 1, dx, dy);
            const Color now = PixelAt(*grey, 1, 1, dx, dy);
            mostColour = std::max(mostColour, Chroma(was));
            EXPECT_LT(Chroma(now), kByte) << dx << ", " << dy;
            const float luminance = 0.299f * was.r + 0.587f * was.g + 0.114f * was.b;
            EXPECT_NEAR(now.r, luminance, kResampled) << dx << ", " << dy;
        }
    }
    EXPECT_GT(mostColour, 0.2f);
    // The rest of the grid keeps its colour.
    EXPECT_GT(Chroma(PixelAt(*grey, 1, 2)), 0.1f);
}

// A mistake brings the half-done selection back: its cover dissolves over 0.3 s.
TEST_F(BattleCaptureTest, AResetCoverHalfWayDissolvesHalfItsPixels) {
    CCharacter& selected = At(1, 1);
    CCharacter* other = nullptr;
    int otherColumn = 0;
    for (int column = 0; column < Matrix().Column() && !other; ++column) {
        if (At(0, column).pData()->id != selected.pData()->id) {
            other = &At(0, column);
            otherColumn = column;
        }
    }
    ASSERT_NE(other, nullptr);
    harness.TapCell(1, 1);
    harness.RunSeconds(1.6);
    harness.TapCell(0, otherColumn);
    ASSERT_EQ(selected.eState(), eCharacterState::Reset);

    auto* reset = static_cast<CResetState*>(selected.GetFSM()->GetState(eCharacterState::Reset));
    ASSERT_NE(reset, nullptr);
    auto cutout = [reset] {
        engine::SpriteRenderer* mask = reset->CutoutMask();
        return mask ? mask->material().GetFloat(engine::Material::kCutout) : -1.0f;
    };
    ASSERT_TRUE(harness.RunUntil([&] { return cutout() >= 0.4f; }, 10));
    ASSERT_LE(cutout(), 0.6f);
    std::shared_ptr<Texture> half = Capture();
    // The same frame with the cover whole and with it gone tell each pixel's two looks apart.
    engine::Material& material = reset->CutoutMask()->material();
    material.SetFloat(engine::Material::kCutout, 0);
    std::shared_ptr<Texture> whole = Capture();
    material.SetFloat(engine::Material::kCutout, 1);
    std::shared_ptr<Texture> gone = Capture();

    int covered = 0;
    int uncovered = 0;
    const int kRadius = CellPixels() * 30 / 88;  // inside the cover's disc
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            if (dx * dx + dy * dy > kRadius * kRadius) {
                continue;
            }
            const Color a = PixelAt(*whole, 1, 1, dx, dy);
            const Color b = PixelAt(*gone, 1, 1, dx, dy);
            const Color now = PixelAt(*half, 1, 1, dx, dy);
            if (Distance(a, b) < 0.05f) {
                continue;
            }
            covered += Distance(now, a) < kByte ? 1 : 0;
            uncovered += Distance(now, b) < kByte ? 1 : 0;
        }
    }
    const int told = covered + uncovered;
    ASSERT_GT(told, 1000);
    const double share = static_cast<double>(covered) / told;
    EXPECT_GT(share, 0.25) << covered << " covered, " << uncovered << " not";
    EXPECT_LT(share, 0.75) << covered << " covered, " << uncovered << " not";
}

// An orthographic camera shows a turn about the vertical axis as an x-scale of cos(angle).
struct TurnCase {
    const char* name;
    float degrees;
    bool centreShown;
    bool sidesShown;  // a third of a cell left and right of the centre, inside the unturned card
};

class TurnedCardTest : public BattleCaptureTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedCardTest, ShowsTheCardNarrowedByTheTurn) {
    const TurnCase& c = GetParam();
    engine::GameObject* object = At(1, 1).gameObject();
    ASSERT_NE(object, nullptr);
    object->transform().SetLocalEulerAngles({0, c.degrees, 0});
    std::shared_ptr<Texture> frame = Capture();
    auto shown = [&](int dx) { return Distance(PixelAt(*frame, 1, 1, dx), Backdrop()) > 0.05f; };
    EXPECT_EQ(shown(0), c.centreShown);
    const int side = CellPixels() * 30 / 88;
    EXPECT_EQ(shown(-side), c.sidesShown);
    EXPECT_EQ(shown(side), c.sidesShown);
    // The cells beside it are not turned.
    EXPECT_GT(Distance(PixelAt(*frame, 1, 0), Backdrop()), 0.2f);
    EXPECT_GT(Distance(PixelAt(*frame, 1, 2), Backdrop()), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedCardTest,
                         ::testing::Values(TurnCase{"Flat", 0, true, true},
                                           TurnCase{"Sixty", 60, true, false},
                                           TurnCase{"EdgeOn", 90, false, false}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

// The whole window, bars included: the letter-box set aside for one read.
std::shared_ptr<Texture> ReadWholeWindow(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    SDL_RenderSetLogicalSize(renderer, kLayoutWidth, kLayoutHeight);
    return read == 0 ? Texture::Create("Window", width, height, std::move(pixels)) : nullptr;
}

// The layout stays at half scale from a portrait window to a wide one of the same height, so
// the letter-boxed frame must come out the same, pixel for pixel, between two bars.
TEST_F(BattleCaptureTest, AWideWindowLetterBoxesTheSameLayoutBetweenBlackBars) {
    lumora::test::TempDir dir;
    const std::filesystem::path settings = dir.Path() / "window.json";
    ASSERT_TRUE((engine::WindowSettings{false, 540, 960}.Save(settings)));
    // SDL's offscreen driver keeps an accelerated renderer's surface at the size the window
    // opened with, so only the software renderer draws the resized window.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    engine::SdlWindow::Options options;
    options.settingsFile = settings;
    options.openAudio = false;
    std::string error;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    const auto list = [this] {
        return harness.Engine().GetModule<engine::RenderModule>()->BuildDrawList();
    };
    std::shared_ptr<Texture> portrait;
    std::shared_ptr<Texture> wide;
    std::shared_ptr<Texture> whole;
    {
        engine::SdlRenderBackend drawn(window->Renderer());
        window->PumpEvents();
        drawn.Draw(list());
        portrait = drawn.ReadFrame();
        drawn.Present();

        SDL_SetWindowSize(window->Window(), 1200, 960);
        window->PumpEvents();
        drawn.Draw(list());
        wide = drawn.ReadFrame();
        whole = ReadWholeWindow(window->Renderer());
        drawn.Present();
    }
    ASSERT_TRUE(portrait && wide && whole);
    ASSERT_EQ(portrait->Width(), 540);
    ASSERT_EQ(portrait->Height(), 960);
    ASSERT_EQ(whole->Width(), 1200);
    ASSERT_EQ(whole->Height(), 960);
    ASSERT_EQ(wide->Width(), portrait->Width());
    ASSERT_EQ(wide->Height(), portrait->Height());

    // Half scale: a cell's centre is at half its layout point.
    const engine::Vector2 cell = harness.CellScreenPoint(1, 1) * 0.5f;
    EXPECT_GT(Distance(portrait->GetPixel(static_cast<int>(cell.x), static_cast<int>(cell.y)),
                       Backdrop()),
              0.2f)
        << "the frame shows the grid";
    EXPECT_TRUE(
        std::equal(portrait->Pixels().begin(), portrait->Pixels().end(), wide->Pixels().begin()));
    const Color centre = portrait->GetPixel(270, 480);
    EXPECT_EQ(wide->GetPixel(270, 480), centre);
    EXPECT_EQ(whole->GetPixel(600, 480), centre);
    // Bars of 330 pixels each side.
    for (int y = 0; y < whole->Height(); y += 7) {
        for (int x : {0, 100, 329, 870, 1000, 1199}) {
            EXPECT_EQ(whole->GetPixel(x, y), Color::Black()) << x << ", " << y;
        }
    }
}

}  // namespace
