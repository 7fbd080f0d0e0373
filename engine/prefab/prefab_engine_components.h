#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class PrefabBuilder;

// Factories of the engine's own components, registered by every PrefabBuilder under their type
// names.
namespace prefab_components {

void SpriteRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json);
void BoxCollider2D(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json);
void CircleCollider2D(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json);
void TrailRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json);
void LineRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json);

}  // namespace prefab_components

}  // namespace engine
