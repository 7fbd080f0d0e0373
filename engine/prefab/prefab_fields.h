#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Reads the fields of one JSON object of a template (an object node or one of its components).
// A field that is absent reads as nothing; a field of the wrong shape logs an error naming the
// object's path in its template, the component and the field, and also reads as nothing, so the
// caller keeps its default and the rest of the template still builds.
class PrefabFields {
public:
    // `component` is the component's type name, or "" for the object node itself.
    PrefabFields(const GameObject& object, const nlohmann::json& node, std::string component);

    [[nodiscard]] bool Has(std::string_view key) const;

    [[nodiscard]] std::optional<bool> Bool(std::string_view key);
    [[nodiscard]] std::optional<int> Int(std::string_view key);
    [[nodiscard]] std::optional<float> Float(std::string_view key);
    [[nodiscard]] std::optional<std::string> String(std::string_view key);
    // [x, y].
    [[nodiscard]] std::optional<Vector2> Vec2(std::string_view key);
    // [x, y, z]; [x, y] leaves z at 0.
    [[nodiscard]] std::optional<Vector3> Vec3(std::string_view key);
    // [a, b, c, d] (a rectangle's x, y, width, height; a border's left, bottom, right, top).
    [[nodiscard]] std::optional<std::array<float, 4>> Vec4(std::string_view key);
    // [r, g, b] or [r, g, b, a], components 0..1 (alpha 1 when left out).
    [[nodiscard]] std::optional<Color> ColorValue(std::string_view key);
    // The raw JSON object or array under `key`, or null (logged when it is something else).
    [[nodiscard]] const nlohmann::json* Object(std::string_view key);
    [[nodiscard]] const nlohmann::json* Array(std::string_view key);
    // Marks a field as known without reading it.
    void Skip(std::string_view key);

    // Logs "<what>" for `key` in the same form as a bad field.
    void Error(std::string_view key, std::string_view what) const;
    // Logs every field no read asked for (a misspelt or unsupported field).
    void ReportUnread() const;

    // A JSON value read as the shapes above; null when it is not one. For values nested inside
    // a field (the entries of a list or a map).
    [[nodiscard]] static std::optional<Vector3> ToVec3(const nlohmann::json& value);
    [[nodiscard]] static std::optional<Color> ToColor(const nlohmann::json& value);

    // "Root/Icon"-style path of `object` from its template root (the root's own name first).
    [[nodiscard]] static std::string PathOf(const GameObject& object);

private:
    const nlohmann::json* Find(std::string_view key);
    std::optional<std::vector<float>> Numbers(std::string_view key, std::size_t min,
                                              std::size_t max, std::string_view what);

    std::string m_objectPath;
    const nlohmann::json& m_node;
    std::string m_component;
    std::set<std::string, std::less<>> m_read;
};

}  // namespace engine
