/*
 * Gives every engine object an id that can be checked after the object is gone, and passes
 * destruction and copying on to the runtime. Constructors take a slot in one shared table and
 * ReleaseId gives it back, either early from the runtime or at the latest from the destructor.
 * Each release raises the slot's generation, so ids handed out before it no longer match. Lookups
 * go through Find, which compares both numbers.
 */
#include "engine/core/object.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <vector>

namespace engine {
namespace {

class ObjectTable {
public:
    ObjectId Register(Object* object) {
        std::uint32_t slot = 0;
        // Freed slots are reused before the table grows, the latest freed first. The generation
        // was already raised by Release, so the new owner's id differs from the old one.
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(m_entries.size());
            m_entries.push_back({});
        }
        m_entries[slot].object = object;
        return {slot, m_entries[slot].generation};
    }

    void Release(ObjectId id) {
        Entry& entry = m_entries[id.slot];
        entry.object = nullptr;
        // Generation 0 stands for "no object", so the counter skips it when it wraps.
        if (++entry.generation == 0) {
            entry.generation = 1;
        }
        m_free.push_back(id.slot);
    }

    // An object in slot 3 with generation 1 has the id {3, 1}. After its release the slot is at
    // generation 2, so {3, 1} finds null even when a new object lives there.
    Object* Find(ObjectId id) const {
        if (id.slot >= m_entries.size()) {
            return nullptr;
        }
        const Entry& entry = m_entries[id.slot];
        return entry.generation == id.generation ? entry.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_free;
};

// Never destroyed: objects held by other never-destroyed singletons may outlive any static.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();  // NOLINT(cppcoreguidelines-owning-memory)
    return *table;
}

}  // namespace

Object::Object() : m_id(Table().Register(this)) {}

// The source's id is deliberately not copied: two objects sharing a slot would release it twice.
Object::Object(const Object&) : m_id(Table().Register(this)) {}

Object::~Object() {
    ReleaseId();
}

void Object::ReleaseId() {
    // The runtime releases ids before the memory goes, so the destructor often finds a null id
    // here. Without the check the slot would enter the free list twice and be given to two
    // objects.
    if (!m_id.IsNull()) {
        Table().Release(m_id);
        m_id = {};
    }
}

Object* Object::Find(ObjectId id) {
    return id.IsNull() ? nullptr : Table().Find(id);
}

void Object::Destroy(Object& object) {
    // Only queues the request; the object stays findable until the runtime works through its
    // queue.
    detail::Runtime::RequestDestroy(object);
}

void Object::Destroy(Object* object) {
    if (object) {
        Destroy(*object);
    }
}

void Object::DestroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        detail::Runtime::DestroyNow(*gameObject, false);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        detail::Runtime::DestroyNow(*component);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object) {
        DestroyImmediate(*object);
    }
}

GameObject& Object::Instantiate(const GameObject& original, Transform* parent) {
    RefRemap remap;
    return detail::Runtime::InstantiateTree(original, parent, remap);
}

Component* Object::InstantiateComponent(const Component& original, Transform* parent) {
    RefRemap remap;
    detail::Runtime::InstantiateTree(original.gameObject(), parent, remap);
    // Map answers with the id it was given when no copy was recorded, so an unchanged id means
    // that this component was not cloned. The copied tree stays in place even then. Find can also
    // give null, when a callback during the copying has already destroyed the new component.
    ObjectId mapped = remap.Map(original.GetId());
    return mapped == original.GetId() ? nullptr : dynamic_cast<Component*>(Find(mapped));
}

}  // namespace engine
