/*
 * Lets hidden scene objects be used again: Add files them under a name, and GetNotActive searches
 * that name's list.
 */
#include "core/pool_game_object.h"

void PoolGameObject::Dispose() {
    m_pool.clear();
}

void PoolGameObject::HideAll() {
    for (auto& [name, items] : m_pool) {
        for (const auto& item : items) {
            if (engine::GameObject* object = item.Get()) {
                object->SetActive(false);
            }
        }
    }
}

engine::GameObject* PoolGameObject::GetNotActive(const std::string& name) {
    auto pool = m_pool.find(name);
    if (pool == m_pool.end()) {
        return nullptr;
    }
    for (const auto& item : pool->second) {
        engine::GameObject* object = item.Get();
        // Nothing marks the object as taken, so until the caller activates it the next call
        // returns it again.
        if (object && !object->ActiveInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

void PoolGameObject::Add(const std::string& name, engine::Ref<engine::GameObject> item) {
    m_pool[name].push_back(item);
}
