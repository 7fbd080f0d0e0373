/*
 * Forwards a component's transform, name and tag to its owner, and copies it through a stored
 * function. The forwarding needs an owner: m_gameObject is dereferenced unchecked.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <typeinfo>

namespace engine {

// The cloner is carried over so that a copy can be copied in turn.
Component::Component(const Component& other) : Object(other), m_cloner(other.m_cloner) {}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

const std::string& Component::Name() const {
    return m_gameObject->Name();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

std::unique_ptr<Component> Component::Clone() const {
    if (!m_cloner) {
        Log::Error("Component {} cannot be copied: it needs a Clone()", typeid(*this).name());
        return nullptr;
    }
    return m_cloner(*this);
}

void Component::RemapRefs(const RefRemap& /*remap*/) {}

}  // namespace engine
