/*
 * Starts the game from one engine object and then drives it. Awake claims the single live slot,
 * builds the managers, enters the initialisation scene and starts two endless pumps, one for
 * loading and one for timers. After that the frame callbacks pass on to the managers, pausing and
 * quitting save the player data, and OnDestroy tears the managers down. Each callback after Awake
 * first checks that this driver holds the slot, because a rejected duplicate has null managers.
 */
#include "root/driver.h"

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "core/scene_wrapper.h"
#include "core/texture_manager.h"
#include "core/timer_heap.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "player/player_data.h"
#include "root/game_manager.h"
#include "root/init_scene_controller.h"
#include "ui/ui_manager.h"

#include <utility>

namespace {

constexpr int kTargetFrameRate = 30;
constexpr float kPumpIntervalSeconds = 0.02F;

engine::Ref<Driver>& LiveDriver() {
    static engine::Ref<Driver> instance;
    return instance;
}

}  // namespace

Driver::Driver() = default;
Driver::~Driver() = default;

Driver* Driver::Instance() {
    return LiveDriver().Get();
}

bool Driver::InCharge() const {
    return Instance() == this;
}

void Driver::DoDelayAction(float fDelaySec, std::function<void()> action) {
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(fDelaySec), 0,
                                    std::move(action));
}

engine::Routine Driver::WaitForRealSeconds(float delay) {
    co_await engine::WaitForRealSeconds{delay};
}

void Driver::Awake() {
    if (Instance()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // CGameManager::Init looks the driver up through Instance(), so the slot must be filled first.
    LiveDriver() = engine::Ref<Driver>(this);
    if (engine::Engine* running = engine::Engine::Current()) {
        running->SetRunInBackground(false);
        running->SetTargetFrameRate(kTargetFrameRate);
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());

    CGameManager::Instance().Init();

    m_loadingManager = std::make_unique<LoadingManager>();
    m_textureManager = std::make_unique<TextureManager>();
    m_uiManager = std::make_unique<UIManager>();
    m_uiManager->Init();

    // Comes after CGameManager::Init, which gives SceneWrapper its scene manager.
    SceneWrapper::Instance().EnterInitScene<InitSceneController>();

    StartRoutine(LoaderPump());
    StartRoutine(TimerPump());
}

engine::Routine Driver::LoaderPump() {
    for (;;) {
        LoadHelper::Update();
        co_await WaitForRealSeconds(kPumpIntervalSeconds);
    }
}

engine::Routine Driver::TimerPump() {
    for (;;) {
        Kest::Util::TimerHeap::Tick();
        co_await engine::WaitForSeconds{kPumpIntervalSeconds};
    }
}

void Driver::Update() {
    if (!InCharge()) {
        return;
    }
    m_loadingManager->Update();
    m_uiManager->Update();
    CGameManager::Instance().Update();
}

void Driver::FixedUpdate() {
    if (!InCharge()) {
        return;
    }
    m_uiManager->FixedUpdate();
    CGameManager::Instance().FixedUpdate();
}

// Saves for either value of the flag, so a call that reports resuming writes the data too.
void Driver::OnApplicationPause(bool /*paused*/) {
    if (InCharge()) {
        CPlayerData::Instance().SaveData();
    }
}

void Driver::OnApplicationQuit() {
    if (InCharge()) {
        CPlayerData::Instance().SaveData();
    }
}

// A duplicate leaves at the check, so its removal cannot dispose what the live driver uses. The
// slot is cleared last, so Driver::Instance() still answers while the managers are disposed.
void Driver::OnDestroy() {
    if (!InCharge()) {
        return;
    }
    m_textureManager->Dispose();
    m_uiManager->Dispose();
    CGameManager::Instance().Dispose();
    LiveDriver().Reset();
}
