#pragma once

#include "engine/core/engine_module.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit_2d.h"

#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;

// The 2D physics of the engine, on one Box2D world without gravity. Every collider that takes
// part (enabled, on an object active in a scene) has a body of its own, made when first needed
// and dropped when the collider stops taking part or is destroyed. Before every step and every
// query the bodies are brought to their objects' current transforms, so a query answers for
// the scene as it is at that moment, inside or outside a step.
//
// Each physics step (OnFixedStep) moves nothing by itself: it finds the pairs that began to
// touch, one of them a trigger, and once the step is done calls OnTriggerEnter2D on the active
// and enabled behaviours of both objects, each with the other collider. Callbacks may destroy or
// deactivate anything; a pair whose collider is gone or no longer takes part is not reported on.
//
// Where several colliders lie under one point, the topmost is the one nearest the camera (the
// lowest world z); between equal z, the one made first. Points on an edge belong to the shape.
//
// Layer masks select objects by their layer (bit 1 << layer, layers 0 to 31).
class Physics2D final : public EngineModule {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::max();

    // Becomes the module the static queries use.
    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The module the queries use, or null.
    [[nodiscard]] static Physics2D* Current();

    void OnFixedStep(float dt) override;

    // Bodies there are now, after bringing them in line with the colliders.
    [[nodiscard]] int BodyCount();

    // The topmost collider containing `point`, or null.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // The first collider along the ray, up to `distance`. A ray that starts inside a collider
    // meets the topmost one there at distance 0; a zero direction (or a distance of 0 or less)
    // only asks what lies under `origin`.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layerMask = kAllLayers);
    // The first collider along the segment; one the segment starts inside comes first.
    [[nodiscard]] static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                               int layerMask = kAllLayers);
    // Every collider along the segment once, nearest first (those it starts inside at 0).
    [[nodiscard]] static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                               int layerMask = kAllLayers);

private:
    struct World;
    // The current module's world, in step with the colliders; null (logged) without a module.
    static World* Ready();

    std::unique_ptr<World> m_world;
};

}  // namespace engine
