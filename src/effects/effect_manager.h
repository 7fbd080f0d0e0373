#pragma once

#include "core/c_game_object.h"
#include "core/pool_game_object.h"
#include "core/pool_manager.h"
#include "core/singleton.h"
#include "effects/effect.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Named effect objects and loose sprites, made on first need under the scene object
// "EffectRoot" and then only shown and hidden: hiding one puts it back in its pool. The manager
// owns every effect it made for the whole run. Main thread only.
class CEffectManager : public Singleton<CEffectManager> {
public:
    // The name of the pooled loose sprites.
    static constexpr std::string_view DYNAMIC_SPRITE = "DynamicSprite";

    // Makes the pools and "EffectRoot" under `root` (the root's object), once; the template
    // builder finds its sprites in the picture registry from now on.
    void Init(engine::Transform& root);
    // Loads the effect pictures, then makes every effect of EffectName::EffectList at the origin,
    // hidden, so that they are loaded and pooled before play.
    void LoadDynamic();

    // Takes a hidden pooled effect of that name and moves it to `position`, or makes a new one
    // there; then shows it, or hides it when `bHide`. `obj` is for the current call only: keep
    // it as a PoolManager::Entry, and forget it once it is hidden, for the pool hands it to the
    // next caller. An effect whose template is still loading has no scene object yet.
    void Create(std::string_view sName, engine::Vector3 position, CGameObject*& obj,
                bool bHide = false);
    // Hides the effect, which returns it to its pool. Null is ignored.
    void Hide(CGameObject* obj);
    // A shown loose sprite object with the named picture and sorting order, detached from any
    // parent, at scale 1 and no rotation; hide its object when done. Null before Init. For the
    // current call only.
    engine::SpriteRenderer* GetOrCreateSprite(std::string_view spriteName, int sortingOrder);

    // For the current call only; null before Init.
    [[nodiscard]] engine::GameObject* EffectRoot() const { return m_pEffectRoot.Get(); }

private:
    std::unique_ptr<PoolManager> m_PoolManager;
    std::unique_ptr<PoolGameObject> m_PoolGameObject;
    engine::Ref<engine::GameObject> m_pEffectRoot;
    std::vector<std::unique_ptr<CEffect>> m_Effects;
};
