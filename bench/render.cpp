// One battle-like frame at 1080 x 1920 on SDL's software renderer: a full-screen background, 42
// cells each with a character, 30 turned and tinted effect sprites, star dots, capped lines and
// two trails. Drawn through the render module and the SDL backend (sorting, batching, cached
// grey variants included), against a raw loop of SDL_RenderGeometry over the same quads with
// the same textures, one call per quad. Each frame ends by reading one pixel back, which makes
// SDL carry out its queued commands.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/clock.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using namespace engine;

// BM_RawGeometry flips y with kHeight, so the surface must keep being made from these same
// constants.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A soft-edged disc on a two-colour diagonal ramp: enough texture to defeat any trivial path.
std::shared_ptr<Texture> Picture(const char* name, int size, Color a, Color b, bool round) {
    auto texture = Texture::CreateFilled(name, size, size, a);
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Runs from 0 at pixel (0, 0) to just under 1 at the opposite corner: for size 80, 158
            // / 160 = 0.9875.
            float t = static_cast<float>(x + y) / static_cast<float>(2 * size);
            Color c = Color::Lerp(a, b, t);
            if (round) {
                float d = std::hypot(static_cast<float>(x) - half, static_cast<float>(y) - half);
                // Replaces the ramp's alpha with a rim four pixels wide. For size 80, half is 40:
                // a distance of 36 gives 1, 38 gives 0.5, and 40 or more gives 0.
                c.a = std::clamp((half - d) / 4.0f, 0.0f, 1.0f);
            }
            texture->SetPixel(x, y, c);
        }
    }
    return texture;
}

SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 position,
                          int order, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    // Sets the world position after parenting, so a cell's sprites are given the cell's own
    // position and land exactly on it, with no offset added.
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// The target, made before and freed after the engine whose backend draws into it.
struct Target {
    Target()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // The copy is a single pixel from the centre, four bytes wide, so the read-back itself adds
    // little to the time measured.
    void Finish() const {
        std::uint32_t pixel = 0;
        SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    // Must stay declared ahead of `renderer`, which the constructor makes from it: initialisation
    // follows declaration order.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The scene both drawing benchmarks share: 115 sprites (1 sky, 84 in cells, 30 effects), 24 lines
// and 2 trails. Having Target as a base gives the lifetime it needs, since a base is constructed
// before the members and destroyed after them.
struct Battle : Target {
    explicit Battle(bool greyCloud) {
        VirtualClock::InstallNew();
        engine = std::make_unique<Engine>();
        // Only borrowed: the engine owns the module, so this pointer is good for as long as the
        // engine is.
        render = &engine->AddModule<RenderModule>(std::make_unique<SdlRenderBackend>(renderer));

        GameObject& camera = GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        // Everything drawn lies at z = 0, so the camera stands ten units away from it.
        camera.transform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>();

        auto sky = Texture::CreateFilled("Sky", kWidth, kHeight, {0.05f, 0.05f, 0.2f, 1});
        // The sky has the same sorting order, 0, as the cell backgrounds; its queue is what sets
        // it apart from them.
        AddSprite("Background", Sprite::Create(sky), {0, 0, 0}, 0)
            .SetQueue(RenderQueue::Background);

        auto cell = Sprite::Create(
            Picture("Cell", 88, {0.3f, 0.3f, 0.5f, 1}, {0.5f, 0.5f, 0.8f, 1}, false));
        std::vector<std::shared_ptr<Sprite>> characters;
        for (int k = 0; k < 6; ++k) {
            float hue = static_cast<float>(k) / 6.0f;
            characters.push_back(Sprite::Create(
                Picture("Character", 80, {hue, 1 - hue, 0.5f, 1}, {1, 1, 1, 1}, true)));
        }
        GameObject& grid = GameObject::Create("Grid");
        for (int i = 0; i < 42; ++i) {
            // Integer division gives the row and the remainder the column. Subtracting 2.5 and 3
            // centres the 6 x 7 grid on the origin, with x from -2.425 to 2.425 and y from -2.91
            // to 2.91.
            Vector3 at{(static_cast<float>(i % 6) - 2.5f) * 0.97f,
                       (static_cast<float>(i / 6) - 3.0f) * 0.97f, 0};
            GameObject& root = GameObject::Create("Cell", &grid.transform());
            root.transform().SetPosition(at);
            auto& back = AddSprite("Background", cell, at, 0, &root.transform());
            // The same remainder picks column and picture, so a column repeats one character and
            // neighbours in a row differ in texture.
            auto& icon = AddSprite("Icon", characters[static_cast<std::size_t>(i % 6)], at, 1,
                                   &root.transform());
            // Turns all 84 cell sprites grey, which draw on 7 source textures: the cell and the
            // six characters.
            if (greyCloud) {
                back.material().SetFloat(Material::kGrayScale, 1);
                icon.material().SetFloat(Material::kGrayScale, 1);
            }
        }

        auto star =
            Sprite::Create(Picture("Sparkle", 170, {1, 1, 0.6f, 1}, {1, 0.6f, 0.2f, 1}, true));
        for (int i = 0; i < 30; ++i) {
            float a = static_cast<float>(i) * 0.7f;
            auto& effect =
                AddSprite("Effect", star, {std::cos(a) * 3.5f, std::sin(a) * 6.0f, 0}, 3);
            // Of these multiples of 37 degrees only the first, 0, leaves a sprite parallel to the
            // axes, so the other 29 cannot be drawn as upright rectangles.
            effect.transform().SetEulerAngles({0, 0, static_cast<float>(i) * 37.0f});
            effect.SetColor({1, 0.5f + 0.015f * static_cast<float>(i), 1, 0.8f});
        }

        for (int i = 0; i < 20; ++i) {
            auto& dot = GameObject::Create("Star").AddComponent<LineRenderer>();
            Vector3 p{static_cast<float>(i % 5) - 2.0f, 7.0f + static_cast<float>(i / 5) * 0.5f, 0};
            // Both ends coincide, so the line has no length and its rounded caps alone form a dot
            // 0.06 across.
            dot.SetPositions({p, p});
            dot.SetStartWidth(0.06f);
            dot.SetEndWidth(0.06f);
            dot.SetNumCapVertices(30);
        }
        for (int i = 0; i < 4; ++i) {
            auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
            float y = -6.0f - static_cast<float>(i) * 0.5f;
            line.SetPositions({{-4, y, 0}, {0, y + 0.3f, 0}, {4, y, 0}});
            line.SetStartWidth(0.1f);
            line.SetEndWidth(0.05f);
            line.SetNumCapVertices(8);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& flyer = GameObject::Create("ShootingStar");
            auto& trail = flyer.AddComponent<TrailRenderer>();
            trail.SetTime(0.5f);
            trail.SetStartWidth(0.3f);
            trail.SetEndWidth(0.05f);
            // Kept so that Frame can move them; a trail needs its object to move before there is
            // anything to draw.
            flyers.push_back(&flyer.transform());
        }
    }

    ~Battle() { engine.reset(); }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    void Frame() {
        ++frame;
        // One lap takes 90 frames, so frame 45 gives pi. The remainder keeps the angle below one
        // full turn however long the benchmark runs.
        float t = static_cast<float>(frame % 90) / 90.0f * 6.2831853f;
        for (std::size_t i = 0; i < flyers.size(); ++i) {
            // Mirrors the second flyer in x: they start a lap at x = 4 and x = -4 and cross at the
            // top and bottom of the circle.
            float s = i == 0 ? 1.0f : -1.0f;
            flyers[i]->SetPosition({std::cos(t) * 4 * s, std::sin(t) * 4, 0});
        }
        engine->RunFrames(1);
        Finish();
    }

    std::unique_ptr<Engine> engine;
    RenderModule* render = nullptr;
    std::vector<Transform*> flyers;
    int frame = 0;
};

void BM_RenderModuleFrame(benchmark::State& state) {
    Battle battle(state.range(0) != 0);
    // An untimed first frame, so that one-off work such as filling the texture caches stays out of
    // the loop.
    battle.Frame();
    for (auto _ : state) {
        battle.Frame();
    }
    state.SetLabel(state.range(0) ? "grey cloud: every cell through a cached grey variant"
                                  : "colour");
}
BENCHMARK(BM_RenderModuleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    Battle battle(false);
    battle.Frame();
    for (auto _ : state) {
        // No frame runs between calls, so each iteration rebuilds the list for an unchanged scene
        // and nothing is drawn.
        benchmark::DoNotOptimize(battle.render->BuildDrawList());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The same frame's triangles, projected once, drawn with one SDL_RenderGeometry per item.
// Argument 1 splits quads along the other diagonal, which the software renderer cannot turn
// back into a rectangle copy.
void BM_RawGeometry(benchmark::State& state) {
    Battle battle(false);
    battle.Frame();
    DrawList list = battle.render->BuildDrawList();
    struct Call {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // Keyed by texture id, so a texture that many items share is uploaded once.
    std::unordered_map<std::uint64_t, SDL_Texture*> textures;
    std::vector<Call> calls;
    for (const DrawItem& item : list.items) {
        Call call{nullptr, {}, {}};
        if (item.texture) {
            // Indexing inserts a null entry for a new id, and the reference lets the block below
            // fill it in place.
            auto& made = textures[item.texture->Id()];
            if (!made) {
                made = SDL_CreateTexture(battle.renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, item.texture->Width(),
                                         item.texture->Height());
                SDL_UpdateTexture(made, nullptr, item.texture->Pixels().data(),
                                  item.texture->Width() * 4);
                SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
            }
            call.texture = made;
        }
        for (const DrawVertex& v : item.vertices) {
            Vector3 s = list.view.WorldToScreenPoint(v.position);
            auto byte = [](float c) { return static_cast<Uint8>(std::lround(c * 255)); };
            // Screen points count y upwards and SDL counts it downwards, so y = 0 becomes 1920.
            // The texture's v coordinate is flipped for the same reason.
            call.vertices.push_back(
                {{s.x, kHeight - s.y},
                 {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                 {v.uv.x, 1 - v.uv.y}});
        }
        // Sprite quads get their indices here so that the argument can choose the diagonal; other
        // kinds keep the triangles they came with.
        if (item.kind == DrawKind::Sprite) {
            // Corners run bottom-left, bottom-right, top-right, top-left: 3 is the top-left.
            call.indices = state.range(0) ? std::vector<int>{0, 1, 2, 0, 2, 3}
                                          : std::vector<int>{3, 0, 1, 3, 1, 2};
        } else {
            call.indices = item.indices;
        }
        calls.push_back(std::move(call));
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(battle.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(battle.renderer, 0, 0, 0, 255);
        SDL_RenderClear(battle.renderer);
        // Geometry without a texture blends by this renderer setting, while textured calls use the
        // mode set on their texture.
        SDL_SetRenderDrawBlendMode(battle.renderer, SDL_BLENDMODE_BLEND);
        for (const Call& call : calls) {
            SDL_RenderGeometry(battle.renderer, call.texture, call.vertices.data(),
                               static_cast<int>(call.vertices.size()), call.indices.data(),
                               static_cast<int>(call.indices.size()));
        }
        // Ends the iteration as Battle::Frame does, so both benchmarks include SDL carrying out
        // its queue.
        battle.Finish();
    }
    // These belong to the battle's renderer, and destroying a renderer frees its textures, so this
    // has to happen before `battle` leaves scope.
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    state.SetLabel(state.range(0) ? "quads split along the other diagonal"
                                  : "quads split from the top-left corner");
}
BENCHMARK(BM_RawGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
