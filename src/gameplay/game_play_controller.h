#pragma once

#include "core/singleton.h"
#include "data/e_item_kind.h"
#include "engine/core/event.h"
#include "engine/event/guard.h"
#include "gameplay/e_game_state.h"
#include "gameplay/game_state_manager.h"
#include "gameplay/i_battle.h"

#include <cstdint>
#include <memory>

class CCharacter;
class CCharacterMatrix;
class CItemController;
class CObstructiveManager;

// One battle from countdown to result: the clock, the grid and the state machine. The game
// scene's loading calls InitGamePlay, BeginBattle, Update every frame, and ExitBattle.
class CGamePlayController : public Singleton<CGamePlayController>,
                            public engine::Guarded,
                            public IBattle {
public:
    // Raised with false when the clock runs out, with true when the clear screen is to open.
    engine::Event<bool> EventGameEnd;
    // Raised when play resumes after a continue.
    engine::Event<> EventContinue;

    // Seconds left on the clock; 0 until the countdown starts.
    float fTimeLeft = 0;
    // Set once the player asked for the continue video in this battle.
    bool bViewAds = false;

    // Null before InitGamePlay and after ExitBattle; for the current call only.
    [[nodiscard]] CCharacterMatrix* characterMatrix() const override {
        return m_CharacterMatrix.get();
    }
    [[nodiscard]] CGameStateManager* GameStateManager() const { return m_GameStateManager.get(); }
    [[nodiscard]] CObstructiveManager* obstructiveManager() const {
        return m_ObstructiveManager.get();
    }
    // None without a state manager.
    [[nodiscard]] eGameState eState() const;

    // The state machine (and with it the result screens), then the grid of the playing stage.
    void InitGamePlay();
    void BeginBattle();
    void Update();
    void ChangeStatus(eGameState state);
    void WinBattle() override;
    void LoseBattle();
    void ContinueBattle(int sec);
    // true pauses; false resumes, or wins when the grid is already empty.
    void Pause(bool b);
    // Stores the best score and saves, then releases the battle.
    void ExitBattle();

    // False (nothing used) without a battle.
    bool UseItem(eItemKind kind);

    [[nodiscard]] bool IsPlaying() const override;
    [[nodiscard]] bool IsGamePause() const;
    // Also true when there is no battle.
    [[nodiscard]] bool IsGameOver() const;

    void OnMistake(CCharacter& character);
    void OnClearType(std::uint32_t charID);

    [[nodiscard]] float TimeLeft() const override { return fTimeLeft; }
    [[nodiscard]] CBackgroundGame* BackgroundScreen() const override;

private:
    friend class Singleton<CGamePlayController>;
    CGamePlayController();
    ~CGamePlayController() override;

    std::unique_ptr<CGameStateManager> m_GameStateManager;
    std::unique_ptr<CCharacterMatrix> m_CharacterMatrix;
    std::unique_ptr<CItemController> m_ItemController;
    std::unique_ptr<CObstructiveManager> m_ObstructiveManager;
};
