/*
 * Keeps the chosen stage and notes its id in the player data.
 */
#include "gameplay/stage_manager.h"

#include "engine/log/log.h"
#include "player/player_data.h"

#include <utility>

void CStageManager::SetStagePlaying(std::shared_ptr<const CSV::CSVStage> stage) {
    if (!stage) {
        engine::Log::Error("SetStagePlaying: no stage");
        return;
    }
    // The id is read before the move below, which leaves `stage` null.
    CPlayerData::Instance().iLastStageSelected = stage->id;
    m_playingStage = std::move(stage);
}
