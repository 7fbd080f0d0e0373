/*
 * Relays the engine's callbacks to the actor's events. The copy constructor hands on only the base
 * part, so a copy's events and cached transform start empty.
 */
#include "core/actor.h"

#include "engine/physics/collider_2d.h"

CActor::CActor(const CActor& other) : engine::Behaviour(other) {}

engine::Transform* CActor::pTransform() {
    if (!m_Transform) {
        m_Transform = transform();
    }
    return m_Transform.Get();
}

void CActor::wake() {}

void CActor::OnDestroy() {
    EventUpdate.Clear();
}

void CActor::Update() {
    EventUpdate.Invoke();
}

void CActor::FixedUpdate() {
    EventFixedUpdate.Invoke();
}

void CActor::OnTriggerEnter2D(engine::Collider2D& other) {
    EventTriggerEnter.Invoke(other.gameObject());
}
