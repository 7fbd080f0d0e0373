#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <map>
#include <string>
#include <vector>

// Pools of loose scene objects by name, kept for reuse while hidden. Only references: a
// destroyed object reads as null and is skipped, and Dispose destroys nothing.
class PoolGameObject {
public:
    using Pools = std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>;

    PoolGameObject() = default;
    virtual ~PoolGameObject() = default;
    PoolGameObject(const PoolGameObject&) = delete;
    PoolGameObject& operator=(const PoolGameObject&) = delete;

    [[nodiscard]] Pools& data() { return m_pool; }

    // Empties the pool map.
    virtual void Dispose();
    // Deactivates every pooled scene object that still exists.
    virtual void HideAll();
    // The first object of the pool, in order of addition, that exists and is not active in the
    // hierarchy; null when there is none. The caller reactivates it. For the current call only.
    virtual engine::GameObject* GetNotActive(const std::string& name);
    // Appends to the pool, made on first use; the same object may be added twice.
    virtual void Add(const std::string& name, engine::Ref<engine::GameObject> item);

protected:
    Pools m_pool;
};
