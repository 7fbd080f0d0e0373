/*
 * Keeps raw object pointers under string keys in a map that exists only from Init to Dispose;
 * outside that span lookups give null and changes do nothing.
 */
#include "core/world.h"

#include "engine/log/log.h"

void CWorld::Init() {
    m_pObjectDict = std::make_unique<std::map<std::string, BaseObject*>>();
    bPlayNext = false;
}

void CWorld::Clear() {
    if (m_pObjectDict) {
        m_pObjectDict->clear();
    }
}

void CWorld::Dispose() {
    Clear();
    m_pObjectDict.reset();
}

void CWorld::EnterWorld(const std::string& key, BaseObject* obj) {
    if (!m_pObjectDict) {
        return;
    }
    // emplace leaves an existing entry untouched and reports false in second, which is how a
    // duplicate key is noticed.
    if (!m_pObjectDict->emplace(key, obj).second) {
        engine::Log::Error("CWorld.EnterWorld error, the key is already taken: {}", key);
    }
}

void CWorld::ExitWorld(const std::string& key) {
    if (m_pObjectDict) {
        m_pObjectDict->erase(key);
    }
}

BaseObject* CWorld::GetObject(const std::string& key) const {
    if (!m_pObjectDict) {
        return nullptr;
    }
    auto found = m_pObjectDict->find(key);
    return found == m_pObjectDict->end() ? nullptr : found->second;
}
