#pragma once

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/core/behaviour.h"
#include "engine/core/connection.h"
#include "engine/core/engine.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_module.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_module.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/stage_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace grid_test {

// The root's loader pump, once per frame.
class LoaderPump : public engine::Behaviour {
public:
    void Update() override { LoadHelper::Update(); }
};

inline std::string ReadShipped(const std::string& table) {
    std::ifstream in(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets/resources/staticdata" /
                     (table + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A character template as the grid needs it: tagged, with a collider inside its cell.
inline nlohmann::json CharacterTree() {
    return nlohmann::json::parse(R"({
      "type": "template", "name": "character", "tag": "Character",
      "components": [{"type": "BoxCollider2D", "size": [0.8, 0.8]}],
      "children": [{"name": "Root", "children": [
        {"name": "Background", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Icon", "components": [{"type": "SpriteRenderer"}]},
        {"name": "HideMask", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]
    })");
}

// The engine loop on a virtual clock with physics, tweens and a null renderer; preferences in
// memory; the shipped stage and character tables; a data folder holding the character
// template; a fixed seed.
class GridTest : public testing::Test {
protected:
    GridTest() {
        engine::PlayerPrefs::UseInMemory();
        m_engine.AddModule<engine::Physics2D>();
        m_engine.AddModule<engine::TweenModule>();
        m_engine.AddModule<engine::RenderModule>(std::make_unique<engine::NullRenderBackend>());
        engine::DataPaths::SetData(m_data.Path());
        engine::AssetContainer::SetSynchronous(true);
        LoadingManager::APACHE_CONNECT_NUM = 8;
        WriteCharacterTemplate();
        EXPECT_TRUE(DataMapManager::InstallTable("stage", ReadShipped("stage")));
        EXPECT_TRUE(DataMapManager::InstallTable("character", ReadShipped("character")));
        m_pump.AddComponent<LoaderPump>();
        engine::Random::Seed(20261224);
    }

    void WriteCharacterTemplate() const {
        const std::string path(CCharacter::RESOURCE_PATH);
        const auto file = m_data.Path() / engine::DataPaths::ContainerName(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << engine::EncodeContainer(
            {{"character", engine::AssetType::Template, CharacterTree().dump()}});
    }

    // A stage of `columns` x `rows` with `types` character types.
    static void PlayStage(int columns, int rows, int types, engine::Vector3 offset = {}) {
        auto stage = std::make_shared<CSV::CSVStage>();
        stage->id = 99;
        stage->fTime = 60;
        stage->vSize = {columns, rows};
        stage->iCharacterTypeMax = types;
        stage->vOffset = offset;
        CStageManager::Instance().SetStagePlaying(std::move(stage));
    }

    // Creates the grid for the playing stage and runs frames until every character has loaded.
    // A grid built before is disposed first.
    CCharacterMatrix& Build() {
        if (m_matrix) {
            m_matrix->Dispose();
            m_engine.RunFrames(1);
        }
        m_matrix = std::make_unique<CCharacterMatrix>();
        m_mistakes.clear();
        m_cleared.clear();
        m_onMistake =
            m_matrix->OnMistake.Connect([this](CCharacter& c) { m_mistakes.push_back(&c); });
        m_onClear =
            m_matrix->OnClearType.Connect([this](std::uint32_t id) { m_cleared.push_back(id); });
        m_matrix->Create();
        for (int frame = 0; frame < 120 && !AllLoaded(); ++frame) {
            m_engine.RunFrames(1);
        }
        EXPECT_TRUE(AllLoaded());
        return *m_matrix;
    }

    [[nodiscard]] bool AllLoaded() const {
        for (const auto& group : m_matrix->GetAllGroup()) {
            for (const auto& c : group->Characters()) {
                if (!c->GetFSM()) {
                    return false;
                }
            }
        }
        return true;
    }

    // The character a physics query finds under the centre of a cell, the way a tap finds one.
    [[nodiscard]] CCharacter* UnderCell(int row, int column) const {
        const engine::Vector3 centre = m_matrix->GetWorldPosAt(row, column);
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(engine::Vector2(centre.x, centre.y), engine::Vector2());
        if (!hit || !hit.collider->gameObject().CompareTag(TagName::Character)) {
            return nullptr;
        }
        auto* actor = hit.collider->gameObject().GetComponent<CCharacterActor>();
        return actor ? actor->GetEntity() : nullptr;
    }

    // A tap on a cell as the playing state delivers it.
    CCharacter* Tap(const CCharacter& target) {
        const int columns = m_matrix->Column();
        CCharacter* found = UnderCell(target.Index() / columns, target.Index() % columns);
        EXPECT_EQ(found, &target);
        if (found) {
            m_matrix->Delete(*found);
        }
        return found;
    }

    // A shooting star touching the character in a cell.
    void StarAt(int row, int column) {
        CCharacter* c = UnderCell(row, column);
        ASSERT_NE(c, nullptr);
        m_matrix->ShootingStar(*c);
    }

    // The characters of the n-th group created.
    [[nodiscard]] std::vector<CCharacter*> Of(std::size_t n) const {
        std::vector<CCharacter*> found;
        for (const auto& c : m_matrix->GetAllGroup().at(n)->Characters()) {
            found.push_back(c.get());
        }
        return found;
    }
    [[nodiscard]] CCharacterGroup& GroupAt(std::size_t n) const {
        return *m_matrix->GetAllGroup().at(n);
    }
    [[nodiscard]] static std::uint32_t TypeOf(const CCharacter& c) { return c.pData()->id; }

    void RunSeconds(double seconds) { m_engine.RunFrames(static_cast<int>(seconds * 30)); }

    lumora::test::TempDir m_data;
    engine::VirtualClock& m_clock = engine::VirtualClock::InstallNew();
    engine::Engine m_engine;
    engine::LogCapture m_log;
    engine::GameObject& m_pump = engine::GameObject::Create("Driver");
    std::unique_ptr<CCharacterMatrix> m_matrix;
    std::vector<CCharacter*> m_mistakes;
    std::vector<std::uint32_t> m_cleared;
    engine::Connection m_onMistake;
    engine::Connection m_onClear;
};

}  // namespace grid_test
