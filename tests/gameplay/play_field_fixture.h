#pragma once

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "data/csv_character.h"
#include "data/texture_dynamic.h"
#include "effects/effect_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_module.h"
#include "gameplay/character.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace lumora::test {

// The engine loop at 30 frames per second on a virtual clock, with drawing, tweens and physics;
// the shipped character and effect templates in a data folder of their own; plain pictures
// under every name they and the character table use; the effect pools under a root object.
class PlayFieldTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;
    TempDir data;
    engine::GameObject& driver = engine::GameObject::Create("Driver");
    engine::GameObject& grid = engine::GameObject::Create("CharacterRoot");

    PlayFieldTest() {
        engine.AddModule<engine::RenderModule>(std::make_unique<engine::NullRenderBackend>());
        engine.AddModule<engine::TweenModule>();
        engine.AddModule<engine::Physics2D>();
        engine::DataPaths::SetData(data.Path());
        engine::AssetContainer::SetSynchronous(true);
        LoadingManager::APACHE_CONNECT_NUM = 8;
        for (const char* path :
             {"resources/prefab/character.x", "resources/prefab/effects/Effect_C-01.x",
              "resources/prefab/effects/Effect_C-02.x",
              "resources/prefab/effects/Effect_C-03-Cutout.x",
              "resources/prefab/effects/Effect_C-03-OutLine.x"}) {
            ShipTemplate(path);
        }
        CSV::CSVCharacter::InitDataMap(
            "id\tsName\tsIcon\tsDefaultBackground\tsEffectRemoveIcon\thideColor\tC_02_Star_Color"
            "\tC_03_Dot_Color\n"
            "1\tAries\tC_01_Aries\tC_00_Cell_Fire\tC_04_Remove_Aries\t7A3A33\tE8503A\tF6A596\n"
            "2\tTaurus\tC_02_Taurus\tC_00_Cell_Earth\tC_04_Remove_"
            "Taurus\t3E5C3D\t5DAE5B\tA8D8A6\n");
        for (const char* name : {"C_01_Aries", "C_00_Cell_Fire", "C_04_Remove_Aries", "C_02_Taurus",
                                 "C_00_Cell_Earth", "C_04_Remove_Taurus"}) {
            Picture(name);
        }
        for (std::string_view name : CTextureDynamic::EFFECT_TEXTURES) {
            Picture(std::string(name));
        }
        CEffectManager::Instance().Init(driver.transform());
        CEffectManager::Instance().LoadDynamic();
        ServeLoads();
        grid.transform().SetPosition({-2.19f, 2.92f, 0});
    }

    // A 176-pixel plain picture registered under `name`.
    static void Picture(const std::string& name) {
        CTextureDynamic::Instance().AddSprite(
            name, engine::Texture::CreateFilled(name, 176, 176, engine::Color::White()));
    }

    void ShipTemplate(const std::string& path) const {
        std::ifstream in(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / (path + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::path file = data.Path() / engine::DataPaths::ContainerName(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << engine::EncodeContainer({{"template", engine::AssetType::Template, text.str()}});
    }

    // Enough loader passes for every request so far to be answered.
    static void ServeLoads() {
        for (int pass = 0; pass < 12; ++pass) {
            LoadHelper::Update();
        }
    }

    // A loaded character of type `type` in cell `index`, idle.
    std::unique_ptr<CCharacter> MakeCharacter(std::uint32_t type = 1, int index = 0) {
        auto character = std::make_unique<CCharacter>();
        character->SetData(
            &grid.transform(), CSV::CSVCharacter::dataMap()->Find(type), index,
            {0.88f * static_cast<float>(index % 5), -0.88f * static_cast<float>(index / 5), 0});
        character->LoadObject();
        ServeLoads();
        return character;
    }

    // Frames of the loop, with the character's state machine updated in each, as its group does.
    void RunFrames(int count, CCharacter* character = nullptr) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrames(1);
            if (character) {
                character->Update();
            }
        }
    }
    void RunSeconds(double seconds, CCharacter* character = nullptr) {
        RunFrames(static_cast<int>(std::lround(seconds / kFrame)), character);
    }
};

}  // namespace lumora::test
