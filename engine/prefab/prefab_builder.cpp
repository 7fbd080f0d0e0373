/*
 * Turns a JSON template tree into a tree of GameObjects. Build makes the root, BuildNode fills in
 * one object and recurses into its children, and BuildComponent looks up a factory by type name
 * and lets it do the rest. A bad entry is reported and skipped while its siblings are still built;
 * only a root that is not an object makes Build return null. The sprite and texture lookups go
 * through m_spriteResolver, which may be unset.
 */
#include "engine/prefab/prefab_builder.h"

#include "engine/log/log.h"
#include "engine/prefab/prefab_engine_components.h"
#include "engine/prefab/prefab_fields.h"

#include <string>
#include <utility>

namespace engine {

PrefabBuilder::PrefabBuilder() {
    RegisterEngineComponents();
}

// One shared builder, made on first use. A component registered on it is known to everyone who
// uses it afterwards.
PrefabBuilder& PrefabBuilder::Default() {
    static PrefabBuilder builder;
    return builder;
}

void PrefabBuilder::RegisterEngineComponents() {
    m_factories["SpriteRenderer"] = prefab_components::SpriteRenderer;
    m_factories["BoxCollider2D"] = prefab_components::BoxCollider2D;
    m_factories["CircleCollider2D"] = prefab_components::CircleCollider2D;
    m_factories["TrailRenderer"] = prefab_components::TrailRenderer;
    m_factories["LineRenderer"] = prefab_components::LineRenderer;
}

// Wraps the two-argument factory to fit the table's signature, dropping the builder argument.
// Registering a name again replaces the earlier factory, including an engine component's.
void PrefabBuilder::RegisterComponent(std::string type, ComponentFactory factory) {
    m_factories[std::move(type)] = [factory = std::move(factory)](
                                       const PrefabBuilder&, GameObject& object,
                                       const nlohmann::json& json) { factory(object, json); };
}

bool PrefabBuilder::HasComponent(std::string_view type) const {
    return m_factories.find(type) != m_factories.end();
}

std::unique_ptr<GameObject> PrefabBuilder::Build(const nlohmann::json& tree) const {
    if (!tree.is_object()) {
        Log::Error("Template tree is not an object");
        return nullptr;
    }
    // The name is needed before the object exists, so it is read directly here; BuildNode asks for
    // it again through PrefabFields to report a missing one.
    auto name = tree.find("name");
    auto root = GameObject::CreateTemplate(
        name != tree.end() && name->is_string() ? name->get<std::string>() : "GameObject");
    BuildNode(*root, tree, true);
    return root;
}

// The root arrives already made by CreateTemplate; children are made here with this object's
// transform as parent and then filled by the same method. A child's "type" gets no Skip, as that
// key is expected on the root alone.
void PrefabBuilder::BuildNode(GameObject& object, const nlohmann::json& node, bool isRoot) const {
    PrefabFields fields(object, node, "");
    if (isRoot) {
        // The packer's asset type, kept in the tree as written.
        fields.Skip("type");
    }
    if (!fields.String("name")) {
        fields.Error("name", "is missing; the object is called \"" + object.Name() + "\"");
    }
    if (auto tag = fields.String("tag")) {
        object.SetTag(*tag);
    }
    if (auto layer = fields.Int("layer")) {
        object.SetLayer(*layer);
    }
    Transform& transform = object.transform();
    if (auto position = fields.Vec3("position")) {
        transform.SetLocalPosition(*position);
    }
    if (auto rotation = fields.Vec3("rotation")) {
        transform.SetLocalEulerAngles(*rotation);
    }
    if (auto scale = fields.Vec3("scale")) {
        transform.SetLocalScale(*scale);
    }
    if (const auto* components = fields.Array("components")) {
        for (const auto& component : *components) {
            BuildComponent(object, component);
        }
    }
    if (const auto* children = fields.Array("children")) {
        for (const auto& child : *children) {
            if (!child.is_object()) {
                fields.Error("children", "has an entry that is not an object; it was skipped");
                continue;
            }
            auto name = child.find("name");
            GameObject& made = GameObject::Create(
                name != child.end() && name->is_string() ? name->get<std::string>() : "GameObject",
                &transform);
            BuildNode(made, child, false);
        }
    }
    // Applied after the components and children are in place, so the object is switched only once
    // it is complete.
    if (auto active = fields.Bool("active")) {
        object.SetActive(*active);
    }
    // Must stay last: a key read after this call would not yet have been asked for.
    fields.ReportUnread();
}

void PrefabBuilder::BuildComponent(GameObject& object, const nlohmann::json& component) const {
    // Used here only for error messages; the factory receives the raw JSON and reads the
    // component's fields itself.
    PrefabFields fields(object, component, "");
    if (!component.is_object()) {
        fields.Error("components", "has an entry that is not an object; it was skipped");
        return;
    }
    auto type = component.find("type");
    if (type == component.end() || !type->is_string()) {
        fields.Error("components", "has an entry without a \"type\" text; it was skipped");
        return;
    }
    auto factory = m_factories.find(type->get<std::string>());
    if (factory == m_factories.end()) {
        Log::Error("Template object \"{}\": component type \"{}\" is unknown and was skipped",
                   PrefabFields::PathOf(object), type->get<std::string>());
        return;
    }
    factory->second(*this, object, component);
}

std::shared_ptr<Sprite> PrefabBuilder::ResolveSprite(PrefabFields& fields,
                                                     std::string_view key) const {
    // Read before the early returns, so these keys have been asked for even when no sprite comes
    // of them.
    auto rect = fields.Vec4("rect");
    auto pivot = fields.Vec2("pivot");
    auto pixelsPerUnit = fields.Float("pixelsPerUnit");
    auto border = fields.Vec4("border");
    // An absent key is a valid "no sprite" and returns null without an error.
    if (!fields.Has(key)) {
        return nullptr;
    }
    auto name = fields.String(key);
    if (!name) {
        return nullptr;
    }
    if (!m_spriteResolver) {
        fields.Error(key, "names \"" + *name + "\" but no sprite registry is installed");
        return nullptr;
    }
    auto registered = m_spriteResolver(*name);
    if (!registered) {
        fields.Error(key, "names \"" + *name + "\", which is not a registered sprite");
        return nullptr;
    }
    // The registered sprite supplies what the template leaves out: with just a "pivot" given, its
    // rectangle and border are kept. A missing pixelsPerUnit is different and takes
    // Sprite::kDefaultPixelsPerUnit.
    PixelRect cut = registered->Rect();
    if (rect) {
        cut = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
    }
    SpriteBorder edges = registered->Border();
    if (border) {
        edges = {(*border)[0], (*border)[1], (*border)[2], (*border)[3]};
    }
    // A new sprite is created on the same texture, so the cut and the name set below do not touch
    // the registered one.
    auto sprite = Sprite::Create(registered->GetTexture(), cut, pivot.value_or(registered->Pivot()),
                                 pixelsPerUnit.value_or(Sprite::kDefaultPixelsPerUnit), edges);
    if (!sprite) {
        fields.Error(key, "\"" + *name + "\" could not be cut as asked");
        return nullptr;
    }
    sprite->SetName(*name);
    return sprite;
}

std::shared_ptr<Texture> PrefabBuilder::ResolveTexture(PrefabFields& fields, std::string_view key,
                                                       std::string_view name) const {
    // A missing resolver and an unknown name end in the same error here, unlike in ResolveSprite.
    // `key` serves the message only, as the caller has already read the name. The result is the
    // sprite's whole texture, without its rectangle.
    auto registered = m_spriteResolver ? m_spriteResolver(name) : nullptr;
    if (!registered) {
        fields.Error(key, "names \"" + std::string(name) + "\", which is not a registered sprite");
        return nullptr;
    }
    return registered->GetTexture();
}

}  // namespace engine
