/*
 * Keeps CGameObject pointers by name for reuse, without owning them. Each entry pairs the raw
 * pointer with a weak guard, and readers go through Entry::Get, so an object destroyed elsewhere
 * is skipped.
 */
#include "core/pool_manager.h"

#include "core/c_game_object.h"

PoolManager::Entry::Entry(CGameObject* object)
    : m_object(object), m_alive(object ? object->GetWeak() : engine::Guarded::Weak{}) {}

CGameObject* PoolManager::Entry::Get() const {
    return m_alive ? m_object : nullptr;
}

void PoolManager::Dispose() {
    m_pool.clear();
}

void PoolManager::HideAll() {
    for (auto& [name, entries] : m_pool) {
        for (const Entry& entry : entries) {
            CGameObject* item = entry.Get();
            if (engine::GameObject* object = item ? item->gameObject() : nullptr) {
                object->SetActive(false);
            }
        }
    }
}

CGameObject* PoolManager::GetNotActive(const std::string& name) {
    auto pool = m_pool.find(name);
    if (pool == m_pool.end()) {
        return nullptr;
    }
    for (const Entry& entry : pool->second) {
        CGameObject* item = entry.Get();
        engine::GameObject* object = item ? item->gameObject() : nullptr;
        // A live item whose gameObject() is null is passed over, as is one that is active in the
        // hierarchy.
        if (object && !object->ActiveInHierarchy()) {
            return item;
        }
    }
    return nullptr;
}

void PoolManager::Add(const std::string& name, CGameObject* item) {
    m_pool[name].emplace_back(item);
}
