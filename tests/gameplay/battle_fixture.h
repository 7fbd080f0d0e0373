#pragma once

#include "engine/core/connection.h"
#include "engine/log/log_capture.h"
#include "gameplay/battle_harness.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace battle_test {

// A battle on the shipped data, and every EventGameEnd and EventContinue it raises.
class BattleTest : public testing::Test {
protected:
    static constexpr int kFramesPerSecond = 30;

    BattleTest() {
        CGamePlayController& controller = CGamePlayController::Instance();
        m_onContinue = controller.EventContinue.Connect([this] { ++m_continues; });
    }

    // Starts the stage and skips the countdown when asked to.
    void Start(std::uint32_t stage, bool skipCountdown = true) {
        ASSERT_TRUE(harness.Ready());
        ASSERT_TRUE(harness.StartBattle(stage));
        // The scene loading subscribes in the same way, and ExitBattle clears it.
        m_onGameEnd =
            Controller().EventGameEnd.Connect([this](bool win) { m_ends.push_back(win); });
        if (skipCountdown) {
            harness.RunFrames(1);
            ASSERT_NE(harness.Countdown(), nullptr);
            harness.Countdown()->OnButtonSkip();
            ASSERT_EQ(Controller().eState(), eGameState::Playing);
        }
    }

    static CGamePlayController& Controller() { return CGamePlayController::Instance(); }
    static CCharacterMatrix& Matrix() { return *Controller().characterMatrix(); }

    // Taps every character of the n-th group, at its cell.
    void TapGroup(std::size_t n) {
        CCharacterMatrix& matrix = Matrix();
        for (const auto& c : matrix.GetAllGroup().at(n)->Characters()) {
            TapIndex(c->Index());
        }
    }
    void TapIndex(int index) {
        const int columns = Matrix().Column();
        harness.TapCell(index / columns, index % columns);
    }
    [[nodiscard]] static int FirstIndexOf(std::size_t n) {
        return Matrix().GetAllGroup().at(n)->Characters().front()->Index();
    }

    static int Seconds(double s) { return static_cast<int>(s * kFramesPerSecond); }

    engine::LogCapture log;
    CBattleHarness harness{std::filesystem::path(LUMORA_BINARY_DIR) / "app" / "data"};
    std::vector<bool> m_ends;
    int m_continues = 0;
    engine::Connection m_onGameEnd;
    engine::Connection m_onContinue;
};

}  // namespace battle_test
