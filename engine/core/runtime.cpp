/*
 * Drives the life of game objects and behaviours: waking, enabling, moving between owners, copying
 * and destroying. Callbacks may destroy anything, including their own caller, so dying objects
 * lose their ids at once while their memory waits in a graveyard until the outermost Scope closes.
 * That is why functions that run callbacks open a Scope, hold Refs instead of pointers and test
 * them again after each callback. Copies are built as templates outside any scene, then adopted,
 * and only then activated through RefreshActive and Sync. Deferred destruction stores ids and ends
 * in the same DestroyNow as the immediate kind.
 */
#include "engine/core/runtime.h"

#include "engine/core/scene_manager.h"
#include "engine/log/log.h"

#include <algorithm>

namespace engine::detail {

Runtime& Runtime::Get() {
    // Never destroyed, like the object table it points into.
    static Runtime* runtime = new Runtime();  // NOLINT(cppcoreguidelines-owning-memory)
    return *runtime;
}

Runtime::Scope::Scope() {
    ++Get().m_depth;
}

Runtime::Scope::~Scope() {
    Runtime& runtime = Get();
    // Only the outermost scope frees memory; inner ones may still have callers up the stack that
    // use a buried object.
    if (--runtime.m_depth == 0) {
        runtime.FlushGraveyard();
    }
}

void Runtime::FlushGraveyard() {
    // Destructors may destroy more (a routine frame's locals, say): keep going until empty.
    ++m_depth;
    while (!m_deadObjects.empty() || !m_deadComponents.empty() || !m_deadScenes.empty()) {
        // The lists are moved to locals that die at the end of each pass. Whatever their
        // destructors bury lands in the emptied members and is picked up by the next pass.
        auto objects = std::move(m_deadObjects);
        auto components = std::move(m_deadComponents);
        auto scenes = std::move(m_deadScenes);
        m_deadObjects.clear();
        m_deadComponents.clear();
        m_deadScenes.clear();
    }
    --m_depth;
}

void Runtime::Bury(std::unique_ptr<GameObject> object) {
    // When no dispatch is under way, this scope is the outermost one and the object is freed as
    // the function returns. Otherwise it waits for the callers' scopes.
    Scope scope;
    Get().m_deadObjects.push_back(std::move(object));
}

void Runtime::Bury(std::unique_ptr<Component> component) {
    Scope scope;
    Get().m_deadComponents.push_back(std::move(component));
}

void Runtime::Bury(std::unique_ptr<Scene> scene) {
    Scope scope;
    Get().m_deadScenes.push_back(std::move(scene));
}

namespace {

// Parents come before their children. RefreshActive depends on that order, and DestroyNow walks
// the list backwards to reach children first.
void CollectPreOrder(GameObject& object, std::vector<Ref<GameObject>>& list) {
    list.emplace_back(object);
    for (int i = 0; i < object.transform().ChildCount(); ++i) {
        CollectPreOrder(object.transform().GetChild(i).gameObject(), list);
    }
}

}  // namespace

std::vector<Ref<GameObject>> Runtime::Subtree(GameObject& root) {
    std::vector<Ref<GameObject>> list;
    CollectPreOrder(root, list);
    return list;
}

void Runtime::Sync(Behaviour& behaviour) {
    Scope scope;
    Ref<Behaviour> self(behaviour);
    // Evaluated anew after Awake, which may have deactivated or destroyed the object. Reading
    // `behaviour` stays valid even after its destruction, because the open Scope delays the
    // release of its memory.
    auto live = [&] {
        const GameObject& owner = behaviour.gameObject();
        return self && owner.m_scene && owner.m_activeInHierarchy && !owner.m_destroying &&
               !behaviour.m_destroying;
    };
    if (live() && !behaviour.m_awoken) {
        // Set before the callback: if Awake changes the active state and Sync is entered again,
        // the behaviour is not awoken twice.
        behaviour.m_awoken = true;
        if (!behaviour.m_registered) {
            behaviour.m_registered = true;
            Get().behaviours.push_back(self);
        }
        behaviour.Awake();
    }
    if (!self) {
        return;
    }
    // m_enableSent remembers which callback went out last, so OnEnable and OnDisable alternate and
    // a repeated Sync without a change sends nothing. It too is set before the call, for the same
    // reason.
    bool enable = live() && behaviour.m_enabled;
    if (enable && !behaviour.m_enableSent) {
        behaviour.m_enableSent = true;
        behaviour.OnEnable();
    } else if (!enable && behaviour.m_enableSent) {
        behaviour.m_enableSent = false;
        behaviour.OnDisable();
    }
    // Routines stop when the object is inactive in the hierarchy; disabling just the behaviour
    // leaves them running.
    if (self && !behaviour.gameObject().m_activeInHierarchy) {
        behaviour.StopAllRoutines();
    }
}

void Runtime::RefreshActive(GameObject& root) {
    Scope scope;
    auto subtree = Subtree(root);
    // All flags are settled before any callback runs, so callbacks see a consistent tree. Parents
    // come first, so each object reads its parent's new flag: under an inactive parent a child
    // with m_activeSelf true still gets false. No callback runs in this loop, hence no test for
    // null.
    for (auto& ref : subtree) {
        GameObject& object = *ref;
        bool parentActive = object.m_parent ? object.m_parent->m_activeInHierarchy : true;
        object.m_activeInHierarchy = object.m_activeSelf && parentActive;
    }
    // Templates keep correct flags but receive no callbacks.
    if (!root.m_scene) {
        return;
    }
    for (auto& ref : subtree) {
        if (!ref) {
            continue;
        }
        // A snapshot, since a callback may add or remove components and invalidate iterators into
        // m_components.
        std::vector<Ref<Behaviour>> behaviours;
        for (auto& component : ref->m_components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviours.emplace_back(*behaviour);
            }
        }
        for (auto& behaviour : behaviours) {
            if (behaviour) {
                Sync(*behaviour);
            }
        }
    }
}

// Takes the object out of its owner's list and hands the ownership to the caller. Its children
// stay attached to it, and m_scene is left unchanged.
std::unique_ptr<GameObject> Runtime::Detach(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* owners = nullptr;
    if (object.m_parent) {
        owners = &object.m_parent->m_children;
    } else if (object.m_scene) {
        owners = &object.m_scene->m_roots;
    } else {
        return nullptr;  // a template root belongs to whoever holds it
    }
    auto found = std::find_if(owners->begin(), owners->end(),
                              [&](auto& owned) { return owned.get() == &object; });
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> taken = std::move(*found);
    owners->erase(found);
    object.m_parent = nullptr;
    return taken;
}

void Runtime::SetScene(GameObject& root, Scene* scene) {
    root.m_scene = scene;
    for (auto& child : root.m_children) {
        SetScene(*child, scene);
    }
}

// Gives the object to `parent`, or else to the roots of `scene`; a parent's own scene wins over
// the argument. The result is null once ownership has passed on, and the object itself when both
// are null.
std::unique_ptr<GameObject> Runtime::Adopt(std::unique_ptr<GameObject> object, GameObject* parent,
                                           Scene* scene) {
    GameObject& adopted = *object;
    adopted.m_parent = parent;
    if (parent) {
        SetScene(adopted, parent->m_scene);
        parent->m_children.push_back(std::move(object));
    } else if (scene) {
        SetScene(adopted, scene);
        scene->m_roots.push_back(std::move(object));
    }
    adopted.transform().MarkDirty();
    return object;
}

void Runtime::DestroyNow(GameObject& object, bool tearDown) {
    // Stops a second entry, for example when an OnDestroy destroys its own object again.
    if (object.m_destroying) {
        return;
    }
    if (!object.m_parent && !object.m_scene) {
        Log::Error("Template \"{}\" is destroyed by releasing its owner", object.m_name);
        return;
    }
    Scope scope;
    auto subtree = Subtree(object);
    // The whole tree is marked before the first callback, so Sync neither wakes nor enables
    // anything in it from here on.
    for (auto& ref : subtree) {
        ref->m_destroying = true;
    }
    // Children first, so a parent's OnDestroy still finds its children's last words done.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (!*it) {
            continue;
        }
        std::vector<Ref<Behaviour>> behaviours;
        for (auto& component : (*it)->m_components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviours.emplace_back(*behaviour);
            }
        }
        for (auto& ref : behaviours) {
            if (Behaviour* behaviour = ref.Get()) {
                if (behaviour->m_enableSent) {
                    behaviour->m_enableSent = false;
                    // On a scene teardown OnDisable is left out, but the flag is still cleared.
                    if (!tearDown) {
                        behaviour->OnDisable();
                    }
                }
            }
            // Looked up again because OnDisable may have destroyed the behaviour. OnDestroy goes
            // only to behaviours that were awoken, so one on an object that was never active gets
            // none.
            if (Behaviour* behaviour = ref.Get()) {
                behaviour->StopAllRoutines();
                if (behaviour->m_awoken) {
                    behaviour->OnDestroy();
                }
            }
        }
    }
    // Ids are released after all callbacks: during OnDestroy, Refs into the tree still work, and
    // afterwards they all read null although the memory may remain for a while.
    for (auto& ref : subtree) {
        if (GameObject* at = ref.Get()) {
            for (auto& component : at->m_components) {
                component->ReleaseId();
            }
            at->ReleaseId();
        }
    }
    // The root takes its children along, since each object owns its child list.
    Bury(Detach(object));
}

void Runtime::DestroyNow(Component& component) {
    if (component.m_destroying) {
        return;
    }
    GameObject& owner = component.gameObject();
    if (&component == &owner.transform()) {
        Log::Error("The transform of \"{}\" goes only with its game object", owner.m_name);
        return;
    }
    Scope scope;
    component.m_destroying = true;
    Ref<Component> self(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->m_enableSent) {
            behaviour->m_enableSent = false;
            behaviour->OnDisable();
        }
        // OnDisable may have destroyed the whole game object, which already ran the remaining
        // steps for this component.
        if (self) {
            behaviour->StopAllRoutines();
            if (behaviour->m_awoken) {
                behaviour->OnDestroy();
            }
        }
    }
    if (!self) {
        return;  // its game object went meanwhile, and the component with it
    }
    component.ReleaseId();
    auto& list = owner.m_components;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](auto& owned) { return owned.get() == &component; });
    std::unique_ptr<Component> taken = std::move(*found);
    list.erase(found);
    Bury(std::move(taken));
}

void Runtime::TearDown(Scene& scene) {
    Scope scope;
    // Callbacks may change the scene's root list, so the loop runs over Refs collected beforehand.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : scene.m_roots) {
        roots.emplace_back(*root);
    }
    for (auto& root : roots) {
        if (root) {
            DestroyNow(*root, true);
        }
    }
    // Objects a dying behaviour parented under this scene go without callbacks.
    while (!scene.m_roots.empty()) {
        auto root = std::move(scene.m_roots.back());
        scene.m_roots.pop_back();
        Bury(std::move(root));
    }
}

void Runtime::RequestDestroy(Object& object) {
    // Stores the id instead of a pointer. An object queued twice, or destroyed before its turn, is
    // looked up as null and ignored.
    Get().m_pending.push_back(object.GetId());
}

void Runtime::ProcessPendingDestroys() {
    Scope scope;
    Runtime& runtime = Get();
    // Callbacks can queue further objects while a batch is handled. Those go into the emptied list
    // and are destroyed in the same call, so two behaviours that keep creating and queueing
    // objects would never let it end.
    while (!runtime.m_pending.empty()) {
        auto pending = std::move(runtime.m_pending);
        runtime.m_pending.clear();
        for (ObjectId id : pending) {
            Object::DestroyImmediate(Object::Find(id));
        }
    }
}

void Runtime::Compact() {
    std::erase_if(Get().behaviours, [](const Ref<Behaviour>& ref) { return !ref; });
}

void Runtime::Clear() {
    Runtime& runtime = Get();
    runtime.behaviours.clear();
    runtime.m_pending.clear();
}

GameObject& Runtime::InstantiateTree(const GameObject& original, Transform* parent,
                                     RefRemap& remap) {
    Scope scope;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> copy = CopyTree(original, remap, copies);
    // References are remapped only after the whole tree is copied, because a component may point
    // to an object that is copied later than itself.
    for (Component* component : copies) {
        component->RemapRefs(remap);
    }
    GameObject& placed = *copy;
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // The copy comes to life only once it is complete and in place.
    Adopt(std::move(copy), parentObject,
          parentObject ? parentObject->m_scene : &SceneManager::GetActiveScene());
    // Wakes the copy, parents before children. Under a template parent the scene is null, so only
    // the flags are set.
    RefreshActive(placed);
    return placed;
}

std::unique_ptr<GameObject> Runtime::CopyTree(const GameObject& original, RefRemap& remap,
                                              std::vector<Component*>& copies) {
    // Building the copy as a template keeps it outside every scene, so attaching behaviours below
    // runs no callbacks on a half-finished tree.
    auto copy = GameObject::CreateTemplate(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    remap.Add(original.GetId(), copy->GetId());
    Transform& from = original.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    remap.Add(from.GetId(), to.GetId());
    copy->SetActive(original.ActiveSelf());
    for (auto& component : original.Components()) {
        // The new object already has its own transform, whose values and id mapping were handled
        // above.
        if (component.get() == &from) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        // A component that cannot be cloned is left out and gets no mapping, so copied references
        // to it keep pointing to the original.
        if (!cloned) {
            continue;
        }
        remap.Add(component->GetId(), cloned->GetId());
        copies.push_back(cloned.get());
        copy->Attach(std::move(cloned));
    }
    for (int i = 0; i < from.ChildCount(); ++i) {
        auto child = CopyTree(from.GetChild(i).gameObject(), remap, copies);
        // With a null scene argument the child takes the scene of its new parent, which is null
        // too until the finished tree is adopted.
        Adopt(std::move(child), copy.get(), nullptr);
    }
    return copy;
}

}  // namespace engine::detail
