/*
 * Owns one implementation and forwards calls to it, testing for null each time so that callers may
 * come before it is set.
 */
#include "core/dynamic_element_manager.h"

#include "engine/core/game_object.h"

#include <utility>

void CDynamicElementManager::SetDynamicElementManager(
    std::unique_ptr<IDynamicElementManager> impl) {
    // Replacing destroys the previous implementation without calling its ReleaseResources, and the
    // new one still needs Init.
    m_IDynamicElementManager = std::move(impl);
}

void CDynamicElementManager::Init() {
    if (m_IDynamicElementManager) {
        m_IDynamicElementManager->Init();
    }
}

engine::GameObject& CDynamicElementManager::GetPrefabInstance(const std::string& name) {
    if (m_IDynamicElementManager) {
        return m_IDynamicElementManager->GetPrefabInstance(name);
    }
    return engine::GameObject::Create(name);
}

void CDynamicElementManager::ReleaseResources() {
    if (m_IDynamicElementManager) {
        m_IDynamicElementManager->ReleaseResources();
    }
}
