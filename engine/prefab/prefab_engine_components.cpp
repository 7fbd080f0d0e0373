/*
 * Adds the engine's own components to a template object and fills them from JSON. Each factory
 * wraps its node in a PrefabFields, adds the component, applies the fields and finally reports the
 * keys that were not read. Fields common to renderers, ribbons and colliders go through helpers
 * that take the factory's PrefabFields, so its record of read keys covers them too. An optional
 * field that is absent or malformed leaves the component's value as it was.
 */
#include "engine/prefab/prefab_engine_components.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/prefab/prefab_builder.h"
#include "engine/prefab/prefab_fields.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

#include <string>
#include <vector>

namespace engine::prefab_components {

namespace {

// Uses its own PrefabFields, labelled for example "LineRenderer material", so errors name the
// material and its unread keys are tracked apart from the renderer's. A bad map entry is logged
// and skipped while the others still apply.
Material ReadMaterial(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json,
                      const std::string& owner) {
    PrefabFields fields(object, json, owner + " material");
    Material material(fields.String("name").value_or("Sprites-Default"));
    if (const auto* floats = fields.Object("floats")) {
        for (const auto& [name, value] : floats->items()) {
            if (value.is_number()) {
                material.SetFloat(name, value.get<float>());
            } else {
                fields.Error("floats", "entry \"" + name + "\" is not a number");
            }
        }
    }
    if (const auto* colors = fields.Object("colors")) {
        for (const auto& [name, value] : colors->items()) {
            if (auto color = PrefabFields::ToColor(value)) {
                material.SetColor(name, *color);
            } else {
                fields.Error("colors", "entry \"" + name + "\" is not [r, g, b] or [r, g, b, a]");
            }
        }
    }
    if (const auto* textures = fields.Object("textures")) {
        for (const auto& [name, value] : textures->items()) {
            // Only a value that is not text is reported here. ResolveTexture logs a name it cannot
            // resolve, so a null texture needs no second message.
            if (!value.is_string()) {
                fields.Error("textures", "entry \"" + name + "\" is not a texture name");
            } else if (auto texture =
                           builder.ResolveTexture(fields, "textures", value.get<std::string>())) {
                material.SetTexture(name, std::move(texture));
            }
        }
    }
    fields.ReportUnread();
    return material;
}

// `type` only labels errors found inside the material.
void ReadRenderer(const PrefabBuilder& builder, PrefabFields& fields, Renderer& renderer,
                  const std::string& type) {
    // Tests whether a value was read, not the value itself: "enabled": false yields an optional
    // holding false, which passes the test and disables the renderer.
    if (auto enabled = fields.Bool("enabled")) {
        renderer.SetEnabled(*enabled);
    }
    if (auto order = fields.Int("sortingOrder")) {
        renderer.SetSortingOrder(*order);
    }
    // With no material object the renderer keeps its current material, but an empty one, {}, still
    // replaces it with "Sprites-Default".
    if (const auto* material = fields.Object("material")) {
        renderer.SetMaterial(ReadMaterial(builder, renderer.gameObject(), *material, type));
    }
}

// The fields every ribbon has, on a LineRenderer or a TrailRenderer.
template <class Ribbon>
void ReadRibbon(PrefabFields& fields, Ribbon& ribbon) {
    // The ribbon type needs only setters of these names, not a common base class that declares
    // them.
    if (auto width = fields.Float("startWidth")) {
        ribbon.SetStartWidth(*width);
    }
    if (auto width = fields.Float("endWidth")) {
        ribbon.SetEndWidth(*width);
    }
    if (auto color = fields.ColorValue("startColor")) {
        ribbon.SetStartColor(*color);
    }
    if (auto color = fields.ColorValue("endColor")) {
        ribbon.SetEndColor(*color);
    }
    if (auto caps = fields.Int("numCapVertices")) {
        ribbon.SetNumCapVertices(*caps);
    }
}

// Takes the base class, so the box and circle factories share it and add only their own shape
// field.
void ReadCollider(PrefabFields& fields, Collider2D& collider) {
    if (auto offset = fields.Vec2("offset")) {
        collider.SetOffset(*offset);
    }
    if (auto trigger = fields.Bool("isTrigger")) {
        collider.SetIsTrigger(*trigger);
    }
    if (auto enabled = fields.Bool("enabled")) {
        collider.SetEnabled(*enabled);
    }
}

}  // namespace

// Inside this namespace the function's name hides the component class of the same name, hence the
// engine:: in the AddComponent call. The same holds for the other factories.
void SpriteRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json) {
    PrefabFields fields(object, json, "SpriteRenderer");
    // The type name selects the factory and is not read here; without this mark ReportUnread would
    // log it as an unknown field.
    fields.Skip("type");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    ReadRenderer(builder, fields, renderer, "SpriteRenderer");
    // Set without a test, unlike the fields below, so a sprite that does not resolve is passed on
    // as null.
    renderer.SetSprite(builder.ResolveSprite(fields, "sprite"));
    if (auto color = fields.ColorValue("color")) {
        renderer.SetColor(*color);
    }
    if (auto flip = fields.Bool("flipX")) {
        renderer.SetFlipX(*flip);
    }
    if (auto flip = fields.Bool("flipY")) {
        renderer.SetFlipY(*flip);
    }
    fields.ReportUnread();
}

// A collider needs nothing from the builder, but the parameter keeps the signature equal to that
// of the other factories, so all can be registered the same way.
void BoxCollider2D(const PrefabBuilder& /*builder*/, GameObject& object,
                   const nlohmann::json& json) {
    PrefabFields fields(object, json, "BoxCollider2D");
    fields.Skip("type");
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    ReadCollider(fields, collider);
    if (auto size = fields.Vec2("size")) {
        collider.SetSize(*size);
    }
    fields.ReportUnread();
}

void CircleCollider2D(const PrefabBuilder& /*builder*/, GameObject& object,
                      const nlohmann::json& json) {
    PrefabFields fields(object, json, "CircleCollider2D");
    fields.Skip("type");
    auto& collider = object.AddComponent<engine::CircleCollider2D>();
    ReadCollider(fields, collider);
    if (auto radius = fields.Float("radius")) {
        collider.SetRadius(*radius);
    }
    fields.ReportUnread();
}

void TrailRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json) {
    PrefabFields fields(object, json, "TrailRenderer");
    fields.Skip("type");
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    ReadRenderer(builder, fields, trail, "TrailRenderer");
    ReadRibbon(fields, trail);
    if (auto time = fields.Float("time")) {
        trail.SetTime(*time);
    }
    if (auto distance = fields.Float("minVertexDistance")) {
        trail.SetMinVertexDistance(*distance);
    }
    if (auto emitting = fields.Bool("emitting")) {
        trail.SetEmitting(*emitting);
    }
    // Has to follow the helpers as well as the reads above, or their valid fields would be logged
    // as unknown.
    fields.ReportUnread();
}

void LineRenderer(const PrefabBuilder& builder, GameObject& object, const nlohmann::json& json) {
    PrefabFields fields(object, json, "LineRenderer");
    fields.Skip("type");
    auto& line = object.AddComponent<engine::LineRenderer>();
    ReadRenderer(builder, fields, line, "LineRenderer");
    ReadRibbon(fields, line);
    if (auto world = fields.Bool("useWorldSpace")) {
        line.SetUseWorldSpace(*world);
    }
    // An absent list leaves the line's points alone, while an empty list replaces them with none.
    if (const auto* positions = fields.Array("positions")) {
        std::vector<Vector3> points;
        for (const auto& entry : *positions) {
            // A bad entry is dropped and later points close the gap: [[0,0,0], "x", [2,0]] logs
            // one error and gives the two points (0,0,0) and (2,0,0).
            if (auto point = PrefabFields::ToVec3(entry)) {
                points.push_back(*point);
            } else {
                fields.Error("positions", "has an entry that is not [x, y, z]");
            }
        }
        line.SetPositions(std::move(points));
    }
    fields.ReportUnread();
}

}  // namespace engine::prefab_components
