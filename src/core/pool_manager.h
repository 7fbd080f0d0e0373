#pragma once

#include "engine/event/guard.h"

#include <map>
#include <string>
#include <vector>

class CGameObject;

// Pools of game objects by name, kept for reuse while their scene objects are hidden. Only
// references: an object deleted elsewhere is skipped, and Dispose destroys nothing.
class PoolManager {
public:
    // One pooled object; reads as null once the object is gone.
    class Entry {
    public:
        explicit Entry(CGameObject* object);
        // For the current call only.
        [[nodiscard]] CGameObject* Get() const;

    private:
        CGameObject* m_object;
        engine::Guarded::Weak m_alive;
    };
    using Pools = std::map<std::string, std::vector<Entry>>;

    PoolManager() = default;
    virtual ~PoolManager() = default;
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    [[nodiscard]] Pools& data() { return m_pool; }

    // Empties the pool map.
    virtual void Dispose();
    // Deactivates the scene object of every pooled object that has one.
    virtual void HideAll();
    // The first object of the pool, in order of addition, whose scene object exists and is not
    // active in the hierarchy; null when there is none. The caller reactivates it. For the
    // current call only.
    virtual CGameObject* GetNotActive(const std::string& name);
    // Appends to the pool, made on first use; the same object may be added twice.
    virtual void Add(const std::string& name, CGameObject* item);

protected:
    Pools m_pool;
};
