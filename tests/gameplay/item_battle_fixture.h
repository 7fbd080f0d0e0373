#pragma once

#include "core/timer_heap.h"
#include "data/csv_item.h"
#include "data/texture_dynamic.h"
#include "effects/effect_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "player/player_data.h"
#include "screens/background_game.h"
#include "services/sound_manager.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/gameplay/grid_fixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace items_test {

// The battle as a test drives it: its clock and its playing flag are set by hand; a win ends
// play and is counted.
class FakeBattle : public IBattle {
public:
    [[nodiscard]] bool IsPlaying() const override { return playing; }
    [[nodiscard]] float TimeLeft() const override { return timeLeft; }
    void WinBattle() override {
        ++wins;
        playing = false;
    }
    [[nodiscard]] CCharacterMatrix* characterMatrix() const override { return matrix; }
    [[nodiscard]] CBackgroundGame* BackgroundScreen() const override { return background; }

    bool playing = true;
    float timeLeft = 60;
    int wins = 0;
    CCharacterMatrix* matrix = nullptr;
    CBackgroundGame* background = nullptr;
};

// The root's timer pump, once per frame.
class TimerPump : public engine::Behaviour {
public:
    void Update() override { Kest::Util::TimerHeap::Tick(); }
};

// The grid of the play field with what the items and obstacles need around it: the shipped
// character, star and effect templates, plain pictures under every name they use, the shipped
// item table, the effect pools, the timer pump, the background screen, and sound on the silent
// device with one short clip per effect number.
class ItemBattleTest : public grid_test::GridTest {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    ItemBattleTest() {
        Kest::Util::TimerHeap::ResetForTests();
        engine::AudioDevice::OpenSilent();
        CPlayerData::Instance().Init();
        CPlayerData::Instance().LoadData();
        for (const char* path :
             {"resources/prefab/character.x", "resources/prefab/ShootingStarItem.x",
              "resources/prefab/effects/Effect_C-01.x", "resources/prefab/effects/Effect_C-02.x",
              "resources/prefab/effects/Effect_C-03-Cutout.x",
              "resources/prefab/effects/Effect_C-03-OutLine.x",
              "resources/prefab/effects/Effect_Hole.x", "resources/prefab/effects/Effect_Zeus.x",
              "resources/prefab/effects/Effect_ShuffleChick.x",
              "resources/prefab/effects/Effect_ShuffleChicken.x"}) {
            ShipTemplate(path);
        }
        EXPECT_TRUE(DataMapManager::InstallTable("item", grid_test::ReadShipped("item")));
        for (const auto& row : *CSV::CSVCharacter::dataMap()) {
            for (const std::string* name :
                 {&row->sIcon, &row->sDefaultBackground, &row->sEffectRemoveIcon}) {
                Picture(*name);
            }
        }
        for (std::string_view name : CTextureDynamic::EFFECT_TEXTURES) {
            Picture(std::string(name));
        }
        for (const char* name :
             {"E_Hole", "E_Zeus", "E_Chick", "E_Chicken", "E_ShootingStar", "E_StarTrail",
              "I-1_item_01", "I-1_item_02", "I-1_item_03", "H-1_enemyitem_01", "H-1_enemyitem_02",
              "H-1_enemyitem_03", "H-1_enemyitem_04", "HI-01_01_01", "HI-01_02_01", "HI-01_03_02",
              "HI-02_02_03"}) {
            Picture(name);
        }
        for (int sound = 5; sound <= 15; ++sound) {
            WriteSound(fmt::format("SE-{:02}", sound));
        }
        WriteSound("SE_06_B");
        m_pump.AddComponent<TimerPump>();
        CEffectManager::Instance().Init(m_pump.transform());
        CEffectManager::Instance().LoadDynamic();
        CSoundManager::Instance().Init(&m_pump.transform());
        Loads();
        m_background.SetImageGrayScale(&engine::GameObject::Create("(Image)GrayCloud"));
        m_background.ImageGrayScale()->SetActive(false);
        m_battle.background = &m_background;
    }
    ~ItemBattleTest() override { engine::AudioDevice::Close(); }

    static void Picture(const std::string& name) {
        CTextureDynamic::Instance().AddSprite(
            name, engine::Texture::CreateFilled(name, 64, 64, engine::Color::White()));
    }

    void ShipTemplate(const std::string& path) const {
        WriteContainer(path, engine::AssetType::Template, ReadSource("assets/" + path + ".json"));
    }
    void WriteSound(const std::string& name) const {
        const auto wav = engine::test::SineWav(3.0);
        WriteContainer("resources/sound/" + name + ".x", engine::AssetType::Audio,
                       std::string(reinterpret_cast<const char*>(wav.data()), wav.size()));
    }
    void WriteContainer(const std::string& path, engine::AssetType type,
                        const std::string& payload) const {
        const auto file = m_data.Path() / engine::DataPaths::ContainerName(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << engine::EncodeContainer({{"asset", type, payload}});
    }
    static std::string ReadSource(const std::string& relative) {
        std::ifstream in(std::filesystem::path(LUMORA_SOURCE_DIR) / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Frames enough for every load asked for so far to be answered.
    void Loads() { m_engine.RunFrames(4); }

    // A grid of the given size built for the playing stage and handed to the battle.
    CCharacterMatrix& BuildBattle(int columns, int rows, int types) {
        PlayStage(columns, rows, types);
        CCharacterMatrix& matrix = Build();
        m_battle.matrix = &matrix;
        return matrix;
    }

    // One frame of the loop, then the grid's update, as the play controller runs it.
    void Frame() {
        m_engine.RunFrames(1);
        if (m_matrix) {
            m_matrix->Update();
        }
    }
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frame();
        }
    }

    // The clips the effect sources loop now, each marked with a "~".
    [[nodiscard]] std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (auto* source : m_pump.GetComponentsInChildren<engine::AudioSource>()) {
            if (source->IsPlaying() && source->Loop() && source->Clip() &&
                !source->Clip()->Name().starts_with("BGM")) {
                names.push_back(source->Clip()->Name() + "~");
            }
        }
        return names;
    }

    [[nodiscard]] std::vector<CCharacter*> All() const {
        std::vector<CCharacter*> found;
        for (const auto& group : m_matrix->GetAllGroup()) {
            for (const auto& c : group->Characters()) {
                found.push_back(c.get());
            }
        }
        return found;
    }
    [[nodiscard]] std::vector<CCharacter*> InState(eCharacterState state) const {
        std::vector<CCharacter*> found;
        for (CCharacter* c : All()) {
            if (c->eState() == state) {
                found.push_back(c);
            }
        }
        return found;
    }
    // The character placed in a cell (whatever it shows now).
    [[nodiscard]] CCharacter* AtCell(int row, int column) const {
        for (CCharacter* c : All()) {
            if (c->Index() == row * m_matrix->Column() + column) {
                return c;
            }
        }
        return nullptr;
    }

    FakeBattle m_battle;
    CBackgroundGame m_background;
};

}  // namespace items_test
