#pragma once

#include "core/object_types.h"
#include "core/resource_info.h"
#include "engine/assets/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/event/guard.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// A loadable thing of the game: knows the relative path of its template (or scene), loads it,
// makes its scene object, places it and tears it down. The scene object is only referenced: a
// scene teardown may destroy it, after which it reads as null.
class BaseObject : public engine::Guarded {
public:
    explicit BaseObject(std::string path);
    ~BaseObject() override;
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // The scene object, or null while unmade, after release, or once destroyed.
    [[nodiscard]] engine::GameObject* gameObject() const { return m_pGameObject.Get(); }
    void SetGameObject(engine::GameObject* object) { m_pGameObject = object; }
    // The scene object's transform, kept when the object is made; null before.
    [[nodiscard]] engine::Transform* transform() const { return m_pTranform.Get(); }

    [[nodiscard]] engine::Vector3 BornPosition() const { return m_BornPosition; }
    // Also moves the live object.
    void SetBornPosition(engine::Vector3 position);
    [[nodiscard]] engine::Quaternion BornRotation() const { return m_BornRotation; }
    // Also turns the live object.
    void SetBornRotation(engine::Quaternion rotation);
    // The live transform's world position; needs a made object (reads zero and ignores writes
    // without one).
    [[nodiscard]] engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position);

    // Render layer given to the object and all its descendants when made; 0 keeps the
    // template's layers.
    [[nodiscard]] int Layer() const { return m_nLayer; }
    void SetLayer(int layer) { m_nLayer = layer; }
    // Name given to the scene object when made ("" keeps the template's); renames the live
    // object too.
    [[nodiscard]] const std::string& Name() const { return m_sName; }
    void SetName(std::string name);
    void SetArgs(std::vector<std::any> args) { m_args = std::move(args); }
    void SetObjectType(eObjectType type) { m_ObjectType = type; }
    void SetCallBack(LoadedCallback callback) { m_pCallback = std::move(callback); }
    // The scene object exists and is active in the hierarchy.
    [[nodiscard]] bool m_bActive() const;

    // The template or scene has arrived (`asset` is null when it could not be loaded).
    virtual void LoadObjectCompleted(const std::string& interim,
                                     std::shared_ptr<const engine::Asset> asset);
    virtual void LoadObject();
    virtual void DestroyObject(eObjectDestroyType type);
    // Shows or hides the scene object, and remembers the wish for when it is made.
    virtual void SetActive(bool b);
    virtual void ChangePos(engine::Vector3 delta);
    virtual void Refresh();

protected:
    // Places, names and layers the new scene object, then calls the callback.
    void InitObject();
    // Drops the scene object and the args, clears path and name, and ignores any answer of a
    // load still under way.
    void Release();
    // The loader's answer for this object: runs LoadObjectCompleted unless this object has been
    // released or destroyed since.
    [[nodiscard]] AssetCallback GuardedAnswer();

    std::string m_path;
    engine::Ref<engine::GameObject> m_pGameObject;
    engine::Ref<engine::Transform> m_pTranform;
    engine::Vector3 m_BornPosition;
    engine::Quaternion m_BornRotation;
    int m_nLayer = 0;
    std::string m_sName;
    std::vector<std::any> m_args;
    eObjectType m_ObjectType = eObjectType::None;
    LoadedCallback m_pCallback;
    bool m_bShow = true;

private:
    // Lives from one release to the next; the loads asked for meanwhile answer through it.
    std::unique_ptr<engine::Guarded> m_loadTicket;
};
