#pragma once

#include "data/e_obstructive_type.h"
#include "gameplay/base_obstructive.h"

#include <memory>

class CCharacter;
class IBattle;

// The playing stage's obstacle, made when the battle is set up; the battle's four events reach
// it through here.
class CObstructiveManager {
public:
    // Makes the obstructive the playing stage names; an unknown value (or no stage) is logged
    // and the battle plays without one.
    explicit CObstructiveManager(IBattle& battle);
    CObstructiveManager(const CObstructiveManager&) = delete;
    CObstructiveManager& operator=(const CObstructiveManager&) = delete;

    // When the countdown ends.
    void BeginPlay();
    // After the score's mistake handling.
    void Mistake(CCharacter& character);
    // Each frame of Playing only.
    void Update();
    // At the end of the battle.
    void Dispose();

    [[nodiscard]] eObstructiveType ObstructiveType() const { return m_eObstructiveType; }
    // Null once disposed. For the current call only.
    [[nodiscard]] CBaseObstructive* ObstructiveHandle() const { return m_ObstructiveHandle.get(); }

private:
    eObstructiveType m_eObstructiveType = eObstructiveType::None;
    std::unique_ptr<CBaseObstructive> m_ObstructiveHandle;
};
