/*
 * Runs the clock during play and turns touches into deletions on the grid. The touch handler is
 * attached only between Enter and Exit, so taps do nothing in other phases. Running out of time
 * loses the battle and an emptied grid wins it; both go through the controller, which then leaves
 * this state.
 */
#include "gameplay/game_playing_state.h"

#include "core/utility.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/input.h"
#include "gameplay/obstructive_manager.h"

CGamePlayingState::~CGamePlayingState() {
    CInput::OnMultiTouch.Remove(this, &CGamePlayingState::OnMouseDown);
}

void CGamePlayingState::Dispose() {
    // Needed besides Exit, because the state manager's Dispose does not call Exit and the input
    // event is static.
    CInput::OnMultiTouch.Remove(this, &CGamePlayingState::OnMouseDown);
}

void CGamePlayingState::Enter(const Args& /*args*/) {
    CInput::OnMultiTouch.Add(this, &CGamePlayingState::OnMouseDown);
}

void CGamePlayingState::Exit() {
    CInput::OnMultiTouch.Remove(this, &CGamePlayingState::OnMouseDown);
}

void CGamePlayingState::Update() {
    CGamePlayController& controller = CGamePlayController::Instance();
    controller.fTimeLeft -= engine::Time::DeltaTime();
    // With 0.010 s left and a frame of 0.016 s the clock reaches -0.006 and the battle is lost.
    // The obstructives are not updated in that frame.
    if (controller.fTimeLeft <= 0) {
        controller.LoseBattle();
    } else if (CObstructiveManager* obstructive = controller.obstructiveManager()) {
        obstructive->Update();
    }
}

void CGamePlayingState::OnMouseDown(int touchID, engine::GameObject* go, engine::Vector3 /*pos*/) {
    // The null test stands before CompareTag, so a touch that hit no object ends here.
    if (Utility::IsPointerOverUIObject(touchID) || !go || !go->CompareTag(TagName::Character)) {
        return;
    }
    auto* actor = go->GetComponent<CCharacterActor>();
    CCharacter* character = actor ? actor->GetEntity() : nullptr;
    CGamePlayController& controller = CGamePlayController::Instance();
    CCharacterMatrix* matrix = controller.characterMatrix();
    if (!character || !matrix) {
        return;
    }
    matrix->Delete(*character);
    // Checked right after each deletion, so the tap that empties the grid wins at once.
    if (matrix->IsNoCharacter()) {
        controller.WinBattle();
    }
}
