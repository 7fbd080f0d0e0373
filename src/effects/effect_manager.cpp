/*
 * Hands out effect objects and plain sprites, reusing inactive ones before making new ones. Init
 * has to come first, since it makes the pools and the root and lets templates find their pictures.
 * m_Effects owns the effects while the pool refers to them by name, so hiding one is enough to
 * make it available again.
 */
#include "effects/effect_manager.h"

#include "data/texture_dynamic.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

#include <string>

// A repeated call keeps the existing pools and effect root, so a different root passed later has
// no effect.
void CEffectManager::Init(engine::Transform& root) {
    if (!m_PoolManager) {
        m_PoolManager = std::make_unique<PoolManager>();
    }
    if (!m_PoolGameObject) {
        m_PoolGameObject = std::make_unique<PoolGameObject>();
    }
    if (!m_pEffectRoot) {
        m_pEffectRoot = engine::GameObject::Create("EffectRoot", &root);
    }
    CTextureDynamic::UseAsSpriteResolver();
}

void CEffectManager::LoadDynamic() {
    // The templates take their pictures when first built, so the pictures come first.
    CTextureDynamic::Instance().LoadEffectTextures([] {
        for (std::string_view name : EffectName::EffectList) {
            CGameObject* obj = nullptr;
            // Created hidden to fill the pool, so the first real use of the name finds an object
            // already made.
            Instance().Create(name, engine::Vector3(), obj, true);
        }
    });
}

void CEffectManager::Create(std::string_view sName, engine::Vector3 position, CGameObject*& obj,
                            bool bHide) {
    const std::string name(sName);
    obj = m_PoolManager ? m_PoolManager->GetNotActive(name) : nullptr;
    if (obj) {
        obj->SetBornPosition(position);
    } else {
        auto& effect = m_Effects.emplace_back(std::make_unique<CEffect>(sName));
        effect->SetBornPosition(position);
        // Set before LoadObject, so the built object is moved under EffectRoot even if loading
        // finishes at once.
        effect->SetCallBack([](engine::GameObject* o, const std::vector<std::any>&) {
            engine::GameObject* root = Instance().EffectRoot();
            if (o && root) {
                o->transform().SetParent(&root->transform(), true);
            }
        });
        obj = effect.get();
        if (m_PoolManager) {
            m_PoolManager->Add(name, obj);
        }
        obj->LoadObject();
    }
    obj->SetActive(!bHide);
}

void CEffectManager::Hide(CGameObject* obj) {
    if (obj) {
        obj->SetActive(false);
    }
}

engine::SpriteRenderer* CEffectManager::GetOrCreateSprite(std::string_view spriteName,
                                                          int sortingOrder) {
    if (!m_PoolGameObject || !m_pEffectRoot) {
        return nullptr;
    }
    const std::string name(DYNAMIC_SPRITE);
    engine::GameObject* object = m_PoolGameObject->GetNotActive(name);
    if (object) {
        object->SetActive(true);
    } else {
        object = &engine::GameObject::Create(name, &m_pEffectRoot->transform());
        object->AddComponent<engine::SpriteRenderer>();
        m_PoolGameObject->Add(name, object);
    }
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    renderer->SetSprite(CTextureDynamic::Instance().GetSprite(spriteName));
    renderer->SetSortingOrder(sortingOrder);
    // A reused sprite may bring back the parent, scale and rotation of its last use, so these are
    // reset. Position is left alone, and the caller has to set it.
    object->transform().SetParent(nullptr, true);
    object->transform().SetLocalScale(engine::Vector3::One());
    object->transform().SetLocalRotation(engine::Quaternion::Identity());
    return renderer;
}
