/*
 * Answers each template request by logging a warning and creating an empty object of that name.
 */
#include "core/game_dynamic_element_manager.h"

#include "core/my_log.h"
#include "engine/core/game_object.h"

engine::GameObject& CGameDynamicElementManager::GetPrefabInstance(const std::string& name) {
    MyLog::LogWarning("GetPrefabInstance: no template named " + name);
    return engine::GameObject::Create(name);
}
