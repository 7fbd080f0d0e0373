#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <functional>
#include <memory>

class LoadingManager;
class TextureManager;
class UIManager;

// The root behaviour: the engine creates it on the start-up scene, and from then on the game's
// own logic runs only through what it starts and pumps. It owns the loading, texture and UI
// managers for the whole run. One per process: a second one removes its own object and does
// nothing else. Set bUseServerStorage before it wakes (add it to an inactive object).
class Driver final : public engine::Behaviour {
public:
    Driver();
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The driver in charge, or null; for the current call only.
    [[nodiscard]] static Driver* Instance();

    // The stage, character and configuration tables and their pictures come from the data
    // server instead of the packaged files.
    bool bUseServerStorage = false;

    // Null on a driver that is not in charge; for the current call only.
    [[nodiscard]] LoadingManager* loadingManager() const { return m_loadingManager.get(); }
    [[nodiscard]] TextureManager* textureManager() const { return m_textureManager.get(); }
    [[nodiscard]] UIManager* uiManager() const { return m_uiManager.get(); }

    // Runs `action` once, `fDelaySec` seconds from now (whole milliseconds, truncated; negative
    // or NaN is 0), at a timer pump: never inside this call, and never during a pause. It
    // cannot be cancelled: an action whose owner may be gone guards itself.
    void DoDelayAction(float fDelaySec, std::function<void()> action);

    // Ends once `delay` seconds of real time have passed; checked once per frame.
    static engine::Routine WaitForRealSeconds(float delay);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Feeds the resource loader every 0.02 s of real time, so loading goes on during a pause.
    engine::Routine LoaderPump();
    // Runs the due timers every 0.02 s of game time, so delayed actions wait during a pause.
    engine::Routine TimerPump();
    [[nodiscard]] bool InCharge() const;

    std::unique_ptr<LoadingManager> m_loadingManager;
    std::unique_ptr<TextureManager> m_textureManager;
    std::unique_ptr<UIManager> m_uiManager;
};
