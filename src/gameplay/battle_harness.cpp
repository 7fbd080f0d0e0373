/*
 * Sets up an engine on a virtual clock and drives battles by running frames on request; game time
 * stands still between calls. The constructor installs the clock, modules and services before it
 * loads the tables, and StartBattle builds on all of that. Input is written as a script for the
 * coming frames, which are then run at once. Waits are bounded by a frame count, so a load that
 * never finishes ends in a false answer instead of a hang.
 */
#include "gameplay/battle_harness.h"

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "core/timer_heap.h"
#include "data/csv_character.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"
#include "data/game_data_map_loader.h"
#include "data/texture_dynamic.h"
#include "effects/effect_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/data_paths.h"
#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_module.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween_module.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/input.h"
#include "gameplay/stage_manager.h"
#include "player/player_data.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr float kPumpSeconds = 0.02f;
// At 30 frames per second this is 4 s of game time.
constexpr int kLoadFrames = 120;
// The game scene starts the battle this long after its screens have loaded.
constexpr double kBeginDelaySeconds = 0.2;

// The root's duties for one frame: the loader pump, the game scene's tick, the screens; and its
// timer pump on game time.
class HarnessDriver : public engine::Behaviour {
public:
    void Start() override { StartRoutine(TimerPump()); }
    // Loads are pumped first, so the controller and the screens can use in this same frame what
    // has just arrived.
    void Update() override {
        LoadHelper::Update();
        CGamePlayController::Instance().Update();
        if (UIManager* ui = UIManager::Current()) {
            ui->Update();
        }
    }
    void FixedUpdate() override {
        if (UIManager* ui = UIManager::Current()) {
            ui->FixedUpdate();
        }
    }

private:
    static engine::Routine TimerPump() {
        for (;;) {
            // Ticks before the first wait. The wait is shorter than a frame of about 0.033 s, so
            // the heap is ticked about once a frame.
            Kest::Util::TimerHeap::Tick();
            co_await engine::WaitForSeconds{kPumpSeconds};
        }
    }
};

}  // namespace

// The clock member is declared before the engine, so the virtual clock is in place when the engine
// is built.
CBattleHarness::CBattleHarness(const std::filesystem::path& dataFolder, std::uint32_t seed,
                               eFrames frames)
    : m_clock(engine::VirtualClock::InstallNew()) {
    // The heap is shared by the whole process, so timers left by an earlier harness have to go.
    Kest::Util::TimerHeap::ResetForTests();
    m_engine.AddModule<engine::InputModule>();
    m_engine.AddModule<engine::Physics2D>();
    m_engine.AddModule<engine::TweenModule>();
    m_engine.AddModule<engine::RenderModule>(std::make_unique<engine::NullRenderBackend>(
        engine::NullRenderBackend::DefaultScreenSize(),
        frames == eFrames::Keep ? engine::NullRenderBackend::eFrames::Keep
                                : engine::NullRenderBackend::eFrames::Skip));
    // Must come before CPlayerData loads below, so that a run neither reads nor changes stored
    // preferences.
    engine::PlayerPrefs::UseInMemory();
    engine::DataPaths::SetData(dataFolder);
    engine::AssetContainer::SetSynchronous(true);
    LoadingManager::APACHE_CONNECT_NUM = 8;
    // Seeded once per harness, not per battle: a second battle continues the random sequence, so
    // repeating it exactly means repeating what ran before it.
    engine::Random::Seed(seed);
    engine::AudioDevice::OpenSilent();

    engine::GameObject& root = engine::GameObject::Create("Driver");
    m_root = &root;
    // LoadData at the end runs frames and relies on this component to pump the loader, so it has
    // to exist by then.
    root.AddComponent<HarnessDriver>();
    CInput::Create(root.transform());
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    // Camera::Main finds the camera by this tag; without one ScreenPoint answers zero and taps
    // miss their targets.
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(kCameraSize);
    m_ui.Init();

    CPlayerData& player = CPlayerData::Instance();
    player.Init();
    player.LoadData();
    CSoundManager::Instance().Init(&root.transform());
    CEffectManager::Instance().Init(root.transform());
    CAdManager::Instance().Init();
    LoadData();
}

// The battle ends first, because that may run a frame and needs the engine, screens and sound
// still working. The audio device closes after the sound manager that uses it.
CBattleHarness::~CBattleHarness() {
    EndBattle();
    m_ui.Dispose();
    CSoundManager::Instance().Dispose();
    engine::AudioDevice::Close();
}

void CBattleHarness::LoadData() {
    DataMapManager& tables = DataMapManager::Instance();
    // The loader and the text source must both be set before LoadFile uses them.
    tables.SetDataMapLoader(std::make_unique<CGameDataMapLoader>(false));
    tables.SetTextSource(DataMapManager::LoadThroughLoader);
    tables.LoadFile();
    CEffectManager::Instance().LoadDynamic();
    // The result is not looked at here: Ready is asked again below, and a failure is only logged.
    // The constructor still finishes, so callers should check Ready themselves.
    RunUntil([this] { return Ready(); }, kLoadFrames);
    CTextureDynamic::Instance().LoadAllCharacterTexture();
    RunFrames(2);
    if (!Ready()) {
        engine::Log::Error("CBattleHarness: the tables did not load from {}",
                           engine::DataPaths::Data().string());
    }
}

bool CBattleHarness::Ready() const {
    return CSV::CSVData<CSV::CSVStage>::dataMap() && CSV::CSVData<CSV::CSVCharacter>::dataMap();
}

bool CBattleHarness::GridLoaded() {
    CCharacterMatrix* matrix = CGamePlayController::Instance().characterMatrix();
    if (!matrix) {
        return false;
    }
    for (const auto& group : matrix->GetAllGroup()) {
        for (const auto& character : group->Characters()) {
            // A character gets its state machine once it has loaded, so a missing one means the
            // grid is still on its way. A matrix without characters counts as loaded.
            if (!character->GetFSM()) {
                return false;
            }
        }
    }
    return true;
}

bool CBattleHarness::StartBattle(std::uint32_t stageId) {
    // Done before the stage is looked up, so the old battle is gone even when the new stage id is
    // unknown.
    EndBattle();
    auto stage = CSV::CSVStage::GetStage(static_cast<int>(stageId));
    if (!stage) {
        return false;
    }
    CStageManager::Instance().SetStagePlaying(std::move(stage));
    m_Countdown = std::make_unique<CCountdownMediator>();
    m_TimeUp = std::make_unique<CTimeUpMediator>();
    CGamePlayController::Instance().InitGamePlay();
    m_Countdown->PreloadUI();
    m_TimeUp->PreloadUI();
    // On failure the half-built battle stays in place; the next StartBattle or the destructor
    // clears it through EndBattle.
    if (!RunUntil(GridLoaded, kLoadFrames)) {
        engine::Log::Error("CBattleHarness: the grid of stage {} did not load", stageId);
        return false;
    }
    RunSeconds(kBeginDelaySeconds);
    CGamePlayController::Instance().BeginBattle();
    return true;
}

void CBattleHarness::EndBattle() {
    CGamePlayController& controller = CGamePlayController::Instance();
    // Either one is enough, so a battle that was set up but never begun is left properly too.
    if (controller.GameStateManager() || controller.characterMatrix()) {
        controller.ExitBattle();
        // Destroyed objects go at the end of a frame.
        RunFrames(1);
    }
    if (m_Countdown) {
        m_Countdown->DestroyAll();
        m_Countdown.reset();
    }
    if (m_TimeUp) {
        m_TimeUp->DestroyAll();
        m_TimeUp.reset();
    }
}

void CBattleHarness::RunFrames(int count) {
    m_engine.RunFrames(count);
}

void CBattleHarness::RunSeconds(double seconds) {
    // Rounds to the nearest frame: 0.2 s comes to 6 frames, even if the division gives slightly
    // less than 6.
    RunFrames(static_cast<int>(seconds / FRAME_SECONDS + 0.5));
}

bool CBattleHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before each frame, so one that already holds costs no frame. It is
    // asked once more at the end and should therefore have no side effects.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
        RunFrames(1);
    }
    return done();
}

bool CBattleHarness::RunUntilState(eGameState state, int maxFrames) {
    // The state is read between frames, so one entered and left within a single frame goes unseen.
    return RunUntil([state] { return CGamePlayController::Instance().eState() == state; },
                    maxFrames);
}

void CBattleHarness::Tap(engine::Vector2 screenPoint) {
    auto* input = m_engine.GetModule<engine::InputModule>();
    // Script frames are absolute: at frame 100 the press falls on 101 and the release on 102, and
    // the two frames run below play both.
    const std::int64_t next = engine::Time::FrameCount() + 1;
    input->SetScript(engine::InputScript().Press(next, screenPoint).Release(next + 1, screenPoint));
    RunFrames(2);
}

void CBattleHarness::TapTogether(const std::vector<engine::Vector2>& screenPoints) {
    auto* input = m_engine.GetModule<engine::InputModule>();
    const std::int64_t next = engine::Time::FrameCount() + 1;
    engine::InputScript script;
    // Pointer 0 is the mouse; fingers count from 1.
    int pointer = 1;
    for (const engine::Vector2 point : screenPoints) {
        // Every finger shares the same two frames and differs only in its index. An empty list
        // still runs both frames.
        script.Press(next, point, pointer).Release(next + 1, point, pointer);
        ++pointer;
    }
    input->SetScript(script);
    RunFrames(2);
}

void CBattleHarness::Slide(const std::vector<engine::Vector2>& screenPoints) {
    if (screenPoints.empty()) {
        return;
    }
    auto* input = m_engine.GetModule<engine::InputModule>();
    std::int64_t frame = engine::Time::FrameCount() + 1;
    engine::InputScript script;
    script.Press(frame, screenPoints.front());
    // Three points from frame 100 give a press on 101, moves on 102 and 103, and a release on 104:
    // one frame more than there are points.
    for (std::size_t i = 1; i < screenPoints.size(); ++i) {
        script.Move(++frame, screenPoints[i]);
    }
    script.Release(++frame, screenPoints.back());
    input->SetScript(script);
    RunFrames(static_cast<int>(screenPoints.size()) + 1);
}

void CBattleHarness::TapCell(int row, int column) {
    Tap(CellScreenPoint(row, column));
}

void CBattleHarness::TapCharacter(const CCharacter& character) {
    // Without a scene object there is no tap and no frame runs, so a caller looping on the frame
    // count must not rely on this to advance it.
    if (const engine::GameObject* object = character.gameObject()) {
        Tap(ScreenPoint(object->transform().Position()));
    }
}

engine::Vector2 CBattleHarness::ScreenPoint(engine::Vector3 world) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return {};
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

engine::Vector2 CBattleHarness::CellScreenPoint(int row, int column) const {
    const CCharacterMatrix* matrix = CGamePlayController::Instance().characterMatrix();
    // Without a battle this is the zero point, the same answer ScreenPoint gives without a camera.
    return matrix ? ScreenPoint(matrix->GetWorldPosAt(row, column)) : engine::Vector2{};
}
