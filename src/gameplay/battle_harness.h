#pragma once

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/time/clock.h"
#include "gameplay/e_game_state.h"
#include "screens/countdown_mediator.h"
#include "screens/time_up_mediator.h"
#include "ui/ui_manager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
class CCharacter;

// A battle without the program around it, for tests and benchmarks: the engine loop at 30
// frames per second on a virtual clock (physics, tweens, scripted input, a null renderer, a main
// camera), the shipped tables, pictures and templates from a packed data folder, preferences
// in memory, a seeded generator, the root's pumps and the game scene's loading duties (the
// countdown and time-up screens, the frame tick). One harness at a time; battles on it follow
// each other as retries do.
class CBattleHarness {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 30.0;
    // The game scene's camera (assets/resources/scenes/scene/GameScene.scene.json): the portrait
    // screen is 10 units tall, so a 6-column grid of 0.88 cells spans nearly its whole width.
    static constexpr float kCameraSize = 5;

    // Whether the null renderer gets a draw list every frame. Nothing reads it in a battle
    // (RenderModule::BuildDrawList still answers on demand), so benchmarks leave it out.
    enum class eFrames { Keep, Skip };

    // `dataFolder` holds the packed containers (<build>/app/data).
    explicit CBattleHarness(const std::filesystem::path& dataFolder, std::uint32_t seed = 20260101,
                            eFrames frames = eFrames::Keep);
    ~CBattleHarness();
    CBattleHarness(const CBattleHarness&) = delete;
    CBattleHarness& operator=(const CBattleHarness&) = delete;

    // True once the tables and pictures have loaded.
    [[nodiscard]] bool Ready() const;

    // Ends any battle still running, then sets the stage up as the game scene does: the stage
    // becomes the playing one, the screens are preloaded, InitGamePlay, every character loaded,
    // 0.2 s, BeginBattle. False (logged) for a stage that is not in the table or a grid that
    // does not load.
    bool StartBattle(std::uint32_t stageId);
    // The game scene being left: ExitBattle, and the scene's screens destroyed.
    void EndBattle();

    void RunFrames(int count);
    void RunSeconds(double seconds);
    // Frames until `done` holds, `maxFrames` at most; answers `done()`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    bool RunUntilState(eGameState state, int maxFrames);

    // A press at a screen point on the next frame and its release on the frame after, through
    // the input module, CInput's ray cast and the game; runs both frames.
    void Tap(engine::Vector2 screenPoint);
    void TapCell(int row, int column);
    void TapCharacter(const CCharacter& character);
    // Fingers landing together on the next frame (touch indices in the order given) and lifting
    // on the frame after; runs both frames.
    void TapTogether(const std::vector<engine::Vector2>& screenPoints);
    // One finger pressed at the first point on the next frame, moved to each later point a frame
    // apart, and lifted at the last one a frame after that; runs every frame of it.
    void Slide(const std::vector<engine::Vector2>& screenPoints);

    // Where the main camera shows a world point / the centre of a cell.
    [[nodiscard]] engine::Vector2 ScreenPoint(engine::Vector3 world) const;
    [[nodiscard]] engine::Vector2 CellScreenPoint(int row, int column) const;

    [[nodiscard]] engine::Engine& Engine() { return m_engine; }
    [[nodiscard]] engine::VirtualClock& Clock() { return m_clock; }
    [[nodiscard]] UIManager& UI() { return m_ui; }
    // Null between battles; for the current call only.
    [[nodiscard]] CCountdownMediator* Countdown() const { return m_Countdown.get(); }
    [[nodiscard]] CTimeUpMediator* TimeUp() const { return m_TimeUp.get(); }

private:
    void LoadData();
    [[nodiscard]] static bool GridLoaded();

    engine::VirtualClock& m_clock;
    engine::Engine m_engine;
    UIManager m_ui;
    engine::Ref<engine::GameObject> m_root;
    std::unique_ptr<CCountdownMediator> m_Countdown;
    std::unique_ptr<CTimeUpMediator> m_TimeUp;
};
