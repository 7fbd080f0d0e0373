#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

#include <memory>
#include <vector>

namespace engine::detail {

// The bookkeeping behind the object model, private to engine/core: the behaviours that have
// been awoken (the loop's work list), the deferred destructions, and the graveyard that keeps
// destroyed objects' memory until the outermost engine dispatch returns.
class Runtime {
public:
    static Runtime& Get();

    // Marks a stretch in which user callbacks run; memory of objects destroyed inside it is
    // released only when the outermost one ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Brings a behaviour's callbacks in line with its state: Awake, OnEnable or OnDisable as due.
    static void Sync(Behaviour& behaviour);
    // Recomputes active-in-hierarchy below (and at) `root` and syncs the behaviours there.
    static void RefreshActive(GameObject& root);
    static void DestroyNow(GameObject& object, bool tearDown);
    static void DestroyNow(Component& component);
    static void TearDown(Scene& scene);
    static void RequestDestroy(Object& object);
    static void ProcessPendingDestroys();
    // Drops dead entries from the work list.
    static void Compact();
    // Forgets pending work after every scene is gone.
    static void Clear();

    static GameObject& InstantiateTree(const GameObject& original, Transform* parent,
                                       RefRemap& remap);

    // Pre-order list of `root` and its descendants.
    static std::vector<Ref<GameObject>> Subtree(GameObject& root);
    // Takes `object` from its parent or scene.
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    // Gives `object` to `parent`, or to `scene`'s roots when `parent` is null (neither: a template
    // root, returned to the caller).
    static std::unique_ptr<GameObject> Adopt(std::unique_ptr<GameObject> object, GameObject* parent,
                                             Scene* scene);
    static void Bury(std::unique_ptr<GameObject> object);
    static void Bury(std::unique_ptr<Component> component);
    static void Bury(std::unique_ptr<Scene> scene);

    std::vector<Ref<Behaviour>> behaviours;

private:
    static void SetScene(GameObject& root, Scene* scene);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, RefRemap& remap,
                                                std::vector<Component*>& copies);
    void FlushGraveyard();

    int m_depth = 0;
    std::vector<ObjectId> m_pending;
    std::vector<std::unique_ptr<GameObject>> m_deadObjects;
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    std::vector<std::unique_ptr<Scene>> m_deadScenes;
};

}  // namespace engine::detail
