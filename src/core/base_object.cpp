/*
 * Keeps the placement, name and visibility wished for a scene object and applies them once that
 * object exists. Setters store the value and also change the live object if there is one, so they
 * work before and after loading. A load answers through GuardedAnswer, which leads to
 * LoadObjectCompleted and from there to InitObject and the callback. Release ends that cycle by
 * replacing the ticket the answers depend on.
 */
#include "core/base_object.h"

#include "core/load_helper.h"
#include "core/utility.h"

BaseObject::BaseObject(std::string path)
    : m_path(std::move(path)), m_loadTicket(std::make_unique<engine::Guarded>()) {}

BaseObject::~BaseObject() = default;

void BaseObject::SetBornPosition(engine::Vector3 position) {
    m_BornPosition = position;
    if (auto* t = transform()) {
        t->SetPosition(position);
    }
}

void BaseObject::SetBornRotation(engine::Quaternion rotation) {
    m_BornRotation = rotation;
    if (auto* t = transform()) {
        t->SetRotation(rotation);
    }
}

engine::Vector3 BaseObject::Position() const {
    auto* t = transform();
    return t ? t->Position() : engine::Vector3{};
}

void BaseObject::SetPosition(engine::Vector3 position) {
    if (auto* t = transform()) {
        t->SetPosition(position);
    }
}

void BaseObject::SetName(std::string name) {
    m_sName = std::move(name);
    if (auto* object = gameObject()) {
        object->SetName(m_sName);
    }
}

bool BaseObject::m_bActive() const {
    auto* object = gameObject();
    return object && object->ActiveInHierarchy();
}

void BaseObject::LoadObjectCompleted(const std::string& /*interim*/,
                                     std::shared_ptr<const engine::Asset> /*asset*/) {
    // The callback may release or even delete this object.
    auto alive = GetWeak();
    InitObject();
    if (!alive) {
        return;
    }
    // SetActive(false) before the object was made could only record the wish. It is carried out
    // after the callback, so the callback still gets the object before it is hidden.
    if (!m_bShow) {
        if (auto* object = gameObject()) {
            object->SetActive(false);
        }
    }
}

// Needs the scene object to be set already. Without one the callback still runs, with a null
// object and a single false in place of the stored args.
void BaseObject::InitObject() {
    engine::GameObject* object = gameObject();
    if (!object) {
        if (m_pCallback) {
            m_pCallback(nullptr, {std::any(false)});
        }
        return;
    }
    engine::Transform& t = object->transform();
    m_pTranform = t;
    t.SetPosition(m_BornPosition);
    t.SetRotation(m_BornRotation);
    t.SetLocalScale(engine::Vector3::One());
    if (!m_sName.empty()) {
        object->SetName(m_sName);
    }
    if (m_nLayer != 0) {
        Utility::SetObjectAlllayer(*object, m_nLayer);
    }
    if (m_pCallback) {
        // A copy: the callback may replace the callback or the args.
        LoadedCallback callback = m_pCallback;
        std::vector<std::any> args = m_args;
        callback(object, args);
    }
}

void BaseObject::LoadObject() {}

void BaseObject::DestroyObject(eObjectDestroyType type) {
    switch (type) {
        case eObjectDestroyType::UnloadAll:
            engine::Object::Destroy(gameObject());
            // Uses m_path, so it must come before Release, which clears the path.
            LoadHelper::RemoveObject(m_path, true);
            break;
        case eObjectDestroyType::Normal:
            engine::Object::Destroy(gameObject());
            break;
        // The scene object is not destroyed here; Release only drops the reference to it.
        case eObjectDestroyType::Memory:
            break;
    }
    Release();
}

void BaseObject::Release() {
    m_pGameObject.Reset();
    m_args.clear();
    m_path.clear();
    m_sName.clear();
    // Destroying the old ticket silences the answers still under way; the new one serves loads
    // asked for from now on.
    m_loadTicket = std::make_unique<engine::Guarded>();
}

void BaseObject::SetActive(bool b) {
    if (auto* object = gameObject()) {
        object->SetActive(b);
    }
    m_bShow = b;
}

void BaseObject::ChangePos(engine::Vector3 delta) {
    SetPosition(Position() + delta);
}

void BaseObject::Refresh() {}

AssetCallback BaseObject::GuardedAnswer() {
    // The ticket belongs to this object, so while it lives so does `this`.
    return engine::Guard(m_loadTicket.get(), [this](const std::string& interim,
                                                    std::shared_ptr<const engine::Asset> asset) {
        LoadObjectCompleted(interim, std::move(asset));
    });
}
