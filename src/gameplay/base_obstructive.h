#pragma once

#include "engine/event/guard.h"

#include <string_view>

class CCharacter;
class IBattle;

// A stage's obstacle, told by its manager when play begins, when a mistake happened and when a
// frame of play passed.
class CBaseObstructive : public engine::Guarded {
public:
    explicit CBaseObstructive(IBattle& battle) : m_pGameController(battle) {}
    ~CBaseObstructive() override = default;
    CBaseObstructive(const CBaseObstructive&) = delete;
    CBaseObstructive& operator=(const CBaseObstructive&) = delete;

    virtual void Dispose() {}
    // Logs "Mistake " and the class name.
    virtual void Mistake(CCharacter& character);
    virtual void BeginPlay() {}
    // Each frame of play.
    virtual void Update() {}

    [[nodiscard]] virtual std::string_view ClassName() const = 0;

protected:
    // The battle owns the obstacle's manager, so it outlives the obstacle.
    IBattle& m_pGameController;
};
