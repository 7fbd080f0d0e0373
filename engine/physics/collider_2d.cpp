#include "engine/physics/collider_2d.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t g_nextSerial = 0;

// Without a physics module nobody drops dead entries, so registering does it now and then.
std::size_t g_compactAt = 64;

}  // namespace

Collider2D::Collider2D() {
    Register();
}

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      m_offset(other.m_offset),
      m_isTrigger(other.m_isTrigger),
      m_enabled(other.m_enabled) {
    Register();
}

bool Collider2D::IsActiveInScene() const {
    const GameObject& owner = gameObject();
    return m_enabled && owner.ActiveInHierarchy() && !owner.IsTemplate();
}

std::vector<Ref<Collider2D>>& Collider2D::Registry() {
    // Never destroyed: colliders held by never-destroyed singletons may outlive any static.
    using List = std::vector<Ref<Collider2D>>;
    static List* registry = new List();  // NOLINT(cppcoreguidelines-owning-memory)
    return *registry;
}

void Collider2D::Register() {
    m_serial = ++g_nextSerial;
    auto& registry = Registry();
    if (registry.size() >= g_compactAt) {
        std::erase_if(registry, [](const Ref<Collider2D>& ref) { return !ref; });
        g_compactAt = std::max<std::size_t>(64, registry.size() * 2);
    }
    registry.emplace_back(this);
}

}  // namespace engine
