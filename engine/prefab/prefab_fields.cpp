/*
 * Reads typed values from one JSON node and logs those of the wrong shape. The readers share a
 * lookup that records the requested key before searching, then they check the JSON type and return
 * nothing on a mismatch. The unread report compares the node's keys with that record, so it
 * belongs after the last read. The node is held by reference and must outlive the reader.
 */
#include "engine/prefab/prefab_fields.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <vector>

namespace engine {

// The path is worked out once, here, so renaming or moving the object later does not change what
// the errors say.
PrefabFields::PrefabFields(const GameObject& object, const nlohmann::json& node,
                           std::string component)
    : m_objectPath(PathOf(object)), m_node(node), m_component(std::move(component)) {}

// Walks up the parents and puts each name in front: Icon under Panel under Root grows from "Icon"
// to "Panel/Icon" to "Root/Panel/Icon".
std::string PrefabFields::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (Transform* at = object.transform().Parent(); at; at = at->Parent()) {
        path = at->gameObject().Name() + "/" + path;
    }
    return path;
}

// Does not record the key, so a field that is only tested with this is still reported as unread.
bool PrefabFields::Has(std::string_view key) const {
    return m_node.is_object() && m_node.contains(key);
}

const nlohmann::json* PrefabFields::Find(std::string_view key) {
    // Recorded before the outcome is known, so a malformed field gets one error about its shape
    // and not another for being unknown.
    m_read.emplace(key);
    if (!m_node.is_object()) {
        return nullptr;
    }
    auto found = m_node.find(key);
    // A JSON null counts as present: it comes back as a value, fails the reader's type check and
    // is logged. The pointer refers into the node and lives no longer than it.
    return found == m_node.end() ? nullptr : &*found;
}

void PrefabFields::Skip(std::string_view key) {
    m_read.emplace(key);
}

void PrefabFields::Error(std::string_view key, std::string_view what) const {
    if (m_component.empty()) {
        Log::Error("Template object \"{}\": field \"{}\" {}", m_objectPath, key, what);
    } else {
        Log::Error("Template object \"{}\": {} field \"{}\" {}", m_objectPath, m_component, key,
                   what);
    }
}

// Looks at the node's own keys only. Nested objects need a PrefabFields of their own to have
// theirs checked.
void PrefabFields::ReportUnread() const {
    if (!m_node.is_object()) {
        return;
    }
    for (const auto& [key, value] : m_node.items()) {
        if (!m_read.contains(key)) {
            Error(key, "is unknown and was ignored");
        }
    }
}

std::optional<bool> PrefabFields::Bool(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Error(key, "is not true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<int> PrefabFields::Int(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    // Goes by how the number is stored, so 3 is accepted but 3.0 is refused.
    if (!value->is_number_integer()) {
        Error(key, "is not an integer");
        return std::nullopt;
    }
    return value->get<int>();
}

std::optional<float> PrefabFields::Float(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    // Integers pass as well, so 2 reads as 2.0f.
    if (!value->is_number()) {
        Error(key, "is not a number");
        return std::nullopt;
    }
    return value->get<float>();
}

std::optional<std::string> PrefabFields::String(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Error(key, "is not a text");
        return std::nullopt;
    }
    return value->get<std::string>();
}

namespace {

// The numbers of a JSON array of `min` to `max` numbers, or null.
std::optional<std::vector<float>> NumbersOf(const nlohmann::json& value, std::size_t min,
                                            std::size_t max) {
    // The size check lets callers index the first `min` numbers without testing again. A single
    // entry that is not a number rejects the whole array.
    if (!value.is_array() || value.size() < min || value.size() > max) {
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const auto& item : value) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

}  // namespace

// Silent when the key is absent. When the shape is wrong, `what` becomes the end of the error
// sentence.
std::optional<std::vector<float>> PrefabFields::Numbers(std::string_view key, std::size_t min,
                                                        std::size_t max, std::string_view what) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    auto numbers = NumbersOf(*value, min, max);
    if (!numbers) {
        Error(key, what);
    }
    return numbers;
}

std::optional<Vector2> PrefabFields::Vec2(std::string_view key) {
    auto n = Numbers(key, 2, 2, "is not [x, y]");
    if (!n) {
        return std::nullopt;
    }
    return Vector2{(*n)[0], (*n)[1]};
}

std::optional<std::array<float, 4>> PrefabFields::Vec4(std::string_view key) {
    auto n = Numbers(key, 4, 4, "is not a list of four numbers");
    if (!n) {
        return std::nullopt;
    }
    return std::array<float, 4>{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// Logs nothing itself, because a nested value has no key of its own; the caller words the error.
std::optional<Vector3> PrefabFields::ToVec3(const nlohmann::json& value) {
    auto n = NumbersOf(value, 2, 3);
    if (!n) {
        return std::nullopt;
    }
    // [1, 2] gives (1, 2, 0).
    return Vector3{(*n)[0], (*n)[1], n->size() == 3 ? (*n)[2] : 0.0f};
}

std::optional<Color> PrefabFields::ToColor(const nlohmann::json& value) {
    auto n = NumbersOf(value, 3, 4);
    if (!n) {
        return std::nullopt;
    }
    // [1, 0, 0] gives opaque red. Values are not clamped to 0..1 here.
    return Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f};
}

// Goes through ToVec3 instead of Numbers, so a field and a list entry accept the same shapes.
std::optional<Vector3> PrefabFields::Vec3(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    auto vector = ToVec3(*value);
    if (!vector) {
        Error(key, "is not [x, y, z]");
    }
    return vector;
}

std::optional<Color> PrefabFields::ColorValue(std::string_view key) {
    const auto* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    auto color = ToColor(*value);
    if (!color) {
        Error(key, "is not [r, g, b] or [r, g, b, a]");
    }
    return color;
}

// Null means either absent or of the wrong kind, and only the second is logged, so callers need a
// single test.
const nlohmann::json* PrefabFields::Object(std::string_view key) {
    const auto* value = Find(key);
    if (value && !value->is_object()) {
        Error(key, "is not an object");
        return nullptr;
    }
    return value;
}

const nlohmann::json* PrefabFields::Array(std::string_view key) {
    const auto* value = Find(key);
    if (value && !value->is_array()) {
        Error(key, "is not a list");
        return nullptr;
    }
    return value;
}

}  // namespace engine
