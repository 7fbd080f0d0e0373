/*
 * Requests the template stored at m_path, then turns the answer into a scene object by
 * instantiating the cached prefab before the base completes the load.
 */
#include "core/c_game_object.h"

#include "core/load_helper.h"
#include "engine/log/log.h"
#include "engine/prefab/prefab_cache.h"

CGameObject::CGameObject(std::string sPath) : BaseObject(std::move(sPath)) {}

void CGameObject::LoadObject() {
    LoadHelper::LoadObject(m_path, m_path, ThreadPriority::Normal, GuardedAnswer(), false, true);
}

void CGameObject::LoadObjectCompleted(const std::string& interim,
                                      std::shared_ptr<const engine::Asset> asset) {
    if (!asset) {
        engine::Log::Error("Not found " + interim);
    } else if (const engine::GameObject* prefab = engine::PrefabCache::Get(m_path, asset)) {
        SetGameObject(&engine::Object::Instantiate(*prefab));
    }
    // Runs last because it gives up the asset, which the cache lookup above still needs.
    BaseObject::LoadObjectCompleted(interim, std::move(asset));
}

void CGameObject::DestroyObject(eObjectDestroyType type) {
    BaseObject::DestroyObject(type);
}

void CGameObject::SetTranform(engine::Vector3 vPos, engine::Quaternion qRotation) {
    SetBornPosition(vPos);
    SetBornRotation(qRotation);
}

// Set the path before LoadObject: m_path is read for the request and again as the cache key on
// completion.
void CGameObject::SetPath(std::string sPath) {
    m_path = std::move(sPath);
}
