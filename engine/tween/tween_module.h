#pragma once

#include "engine/core/engine_module.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Owns every running tween and advances each once per frame, after the routines: scaled tweens
// by the frame's game time, unscaled ones by its real time. A tween started earlier in the frame
// (in an Update, say) gets its first tick in that frame, with the whole frame's time; one started
// during the pass (from a tween's callback) or after it gets its first tick in the next frame.
class TweenModule final : public EngineModule {
public:
    // The module of the current engine, or null.
    [[nodiscard]] static TweenModule* Current();

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Advance(float scaledSeconds, float unscaledSeconds);
    // Kills every tween of the object with `target` id; returns how many there were.
    int Kill(ObjectId target, bool complete);
    int KillAll(bool complete);
    [[nodiscard]] int ActiveCount() const;

    void OnAfterRoutines() override;
    // Tweens end with the engine, without completing.
    void OnShutdown() override;

private:
    // Kills the tweens `tweens` holds when it is called; completions may add more to it meanwhile
    // (the list itself must stay where it is).
    int KillEach(std::vector<std::shared_ptr<Tween>>& tweens, bool complete);
    void Compact();
    // Drops a finished tween from its target's list.
    void Forget(const Tween& tween);

    std::vector<std::shared_ptr<Tween>> m_tweens;
    // The same tweens by target, each list in the order of m_tweens: killing by target is what
    // effects do many times a frame, and it need not walk everyone else's tweens.
    std::unordered_map<ObjectId, std::vector<std::shared_ptr<Tween>>> m_byTarget;
    // Walks in progress: finished tweens are dropped only when none is.
    int m_walks = 0;
};

}  // namespace engine
