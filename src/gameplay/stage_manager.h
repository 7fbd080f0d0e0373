#pragma once

#include "core/singleton.h"
#include "data/csv_stage.h"

#include <memory>

// Remembers the stage being played, or about to be; it outlives battles, so a retry plays the
// same stage again.
class CStageManager : public Singleton<CStageManager> {
public:
    void Init() {}
    void Dispose() {}

    // Null until a stage has been chosen.
    [[nodiscard]] const std::shared_ptr<const CSV::CSVStage>& playingStage() const {
        return m_playingStage;
    }
    // Also records the stage as the player's last selected one; a null stage is refused.
    void SetStagePlaying(std::shared_ptr<const CSV::CSVStage> stage);

private:
    std::shared_ptr<const CSV::CSVStage> m_playingStage;
};
