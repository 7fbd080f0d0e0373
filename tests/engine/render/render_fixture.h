#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_module.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/time/clock.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>

namespace engine::test {

// A fresh virtual clock and engine, a main camera at (0, 0, -10) and helpers to make sprites.
class RenderTest : public ::testing::Test {
protected:
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    GameObject& cameraObject = MakeCamera();

    static GameObject& MakeCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0, 0, -10});
        object.AddComponent<Camera>();
        return object;
    }

    static std::shared_ptr<Sprite> SolidSprite(const std::string& name, Color color, int pixels) {
        auto sprite = Sprite::Create(Texture::CreateFilled(name, pixels, pixels, color));
        sprite->SetName(name);
        return sprite;
    }

    static SpriteRenderer& AddSprite(const std::string& name, Vector3 position,
                                     std::shared_ptr<Sprite> sprite, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }
};

// A software renderer on a 216 x 384 surface; made before and freed after the engine that draws
// into it (a backend must go before its renderer).
struct SoftwareTarget {
    static constexpr int kWidth = 216;
    static constexpr int kHeight = 384;

    SoftwareTarget()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// RenderTest drawing through the SDL backend into a SoftwareTarget: 20 pixels per world unit
// with the default camera, the origin at pixel (108, 192).
class SdlRenderTest : public SoftwareTarget, public RenderTest {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        auto made = std::make_unique<SdlRenderBackend>(renderer);
        backend = made.get();
        render = &engine.AddModule<RenderModule>(std::move(made));
    }

    // Renders one frame and reads it back.
    std::shared_ptr<Texture> Frame() {
        engine.RunFrames(1);
        return backend->ReadFrame();
    }

    // The frame's pixel at a world point (x, y).
    static Color At(const Texture& frame, float x, float y) {
        CameraView view;
        view.screenWidth = kWidth;
        view.screenHeight = kHeight;
        Vector3 screen = view.WorldToScreenPoint({x, y, 0});
        return frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    SdlRenderBackend* backend = nullptr;
    RenderModule* render = nullptr;
};

// Colour components compared to 8-bit precision.
MATCHER_P(NearColor, expected, "") {
    auto close = [](float a, float b) { return std::abs(a - b) <= 2.5f / 255.0f; };
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b) &&
           close(arg.a, expected.a);
}

}  // namespace engine::test
