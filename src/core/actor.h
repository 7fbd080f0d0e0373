#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/event/guard.h"

#include <concepts>

// The behaviour on a scene object that leads back to its owner: it forwards the object's
// per-frame, physics-step and trigger-contact callbacks as events.
class CActor : public engine::Behaviour {
public:
    CActor() = default;
    // A copy starts with no listeners.
    CActor(const CActor& other);

    // The object's transform, cached on first use.
    engine::Transform* pTransform();

    // The other collider's scene object, when a 2D trigger contact begins.
    engine::Event<engine::GameObject&> EventTriggerEnter;
    engine::Event<> EventUpdate;
    engine::Event<> EventFixedUpdate;

    virtual void wake();
    // Clears EventUpdate; the other two events keep their listeners.
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    engine::Ref<engine::Transform> m_Transform;
};

// A CActor that also leads to the game's entity behind the scene object (a character, an
// effect, a planet, the shooting star). The entity is only referenced: once it is gone,
// GetEntity answers null.
// T derives from engine::Guarded; it may still be incomplete where the actor type is named.
template <class T>
class CEntityActor : public CActor {
public:
    CEntityActor() = default;
    // A copy leads to no entity.
    CEntityActor(const CEntityActor& other) : CActor(other) {}

    virtual void SetEntity(T* entity) {
        static_assert(std::derived_from<T, engine::Guarded>, "an entity must be Guarded");
        m_Entity = entity;
        m_EntityAlive = entity ? entity->GetWeak() : engine::Guarded::Weak{};
    }
    // For the current call only.
    [[nodiscard]] virtual T* GetEntity() const { return m_EntityAlive ? m_Entity : nullptr; }

protected:
    T* m_Entity = nullptr;

private:
    engine::Guarded::Weak m_EntityAlive;
};
