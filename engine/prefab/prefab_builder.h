#pragma once

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefabFields;

// Turns a template or scene JSON tree (docs/containers.md, "Template trees") into an inert
// engine template (GameObject::CreateTemplate). Components are made by factories keyed by their
// type name: the engine's own (SpriteRenderer, BoxCollider2D, CircleCollider2D, TrailRenderer,
// LineRenderer) are registered from the start, and the game registers its behaviours. An unknown
// component type or a bad field logs an error naming the object and the field; the rest of the
// template is still built.
class PrefabBuilder {
public:
    // Adds the component described by the JSON object (which also holds its "type") to the
    // object. Read fields with PrefabFields to get the same error reports.
    using ComponentFactory = std::function<void(GameObject&, const nlohmann::json&)>;
    // The sprite registered under a texture name, or null.
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(std::string_view name)>;

    PrefabBuilder();
    PrefabBuilder(const PrefabBuilder&) = delete;
    PrefabBuilder& operator=(const PrefabBuilder&) = delete;

    // The builder the template cache uses; the game registers its components and its sprite
    // registry here.
    [[nodiscard]] static PrefabBuilder& Default();

    // Replaces any factory of that name.
    void RegisterComponent(std::string type, ComponentFactory factory);
    [[nodiscard]] bool HasComponent(std::string_view type) const;
    void SetSpriteResolver(SpriteResolver resolver) { m_spriteResolver = std::move(resolver); }

    // The template of the tree's root object; null (logged) when the tree is not an object.
    [[nodiscard]] std::unique_ptr<GameObject> Build(const nlohmann::json& tree) const;

    // The sprite for a renderer's "sprite" field: the registered sprite of that texture name,
    // cut again with the given rectangle, pivot, pixels per unit and border where they are set
    // (the registered ones otherwise, and 100 pixels per unit). Null with a logged error when
    // nothing is registered under the name.
    [[nodiscard]] std::shared_ptr<Sprite> ResolveSprite(PrefabFields& fields,
                                                        std::string_view key) const;
    // The texture behind a registered sprite, for material texture properties; null (logged)
    // when there is none.
    [[nodiscard]] std::shared_ptr<Texture> ResolveTexture(PrefabFields& fields,
                                                          std::string_view key,
                                                          std::string_view name) const;

private:
    using Factory = std::function<void(const PrefabBuilder&, GameObject&, const nlohmann::json&)>;

    void RegisterEngineComponents();
    void BuildNode(GameObject& object, const nlohmann::json& node, bool isRoot) const;
    void BuildComponent(GameObject& object, const nlohmann::json& component) const;

    std::map<std::string, Factory, std::less<>> m_factories;
    SpriteResolver m_spriteResolver;
};

}  // namespace engine
