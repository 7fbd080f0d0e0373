/*
 * Checks how a JSON tree becomes a hierarchy of game objects with components, and what is logged
 * when parts of it are wrong. The fixture installs a clock, starts an engine and gives the builder
 * a resolver that knows a single sprite. Tests pass a tree to Build, walk the result with Find and
 * GetComponent, and search the captured log through Logged. Most of them start from CharacterTree,
 * which carries deliberate mistakes, so a successful build of it still leaves messages in the log.
 */
#include "engine/prefab/prefab_builder.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/log/log_capture.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/prefab/prefab_fields.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/clock.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The shape of the game's character: a collider over the cell, three pictures under "Root".
json CharacterTree() {
    // Three parts are wrong on purpose: "CCharacterActor" has no registered factory, the icon's
    // "sortingOrder" is text, and HideMask spells its field "colour". Tests below depend on these,
    // so correcting them here would break the log checks.
    return json::parse(R"({
      "type": "template",
      "name": "character",
      "tag": "Character",
      "components": [
        {"type": "BoxCollider2D", "size": [0.88, 0.88]},
        {"type": "CCharacterActor"}
      ],
      "children": [{
        "name": "Root",
        "children": [
          {"name": "Background", "position": [0, 0, 0.1],
           "components": [{"type": "SpriteRenderer", "sprite": "BG_01", "pixelsPerUnit": 200,
                           "sortingOrder": 1,
                           "material": {"name": "Sprites/GrayScale",
                                        "floats": {"_GrayScale": 0}}}]},
          {"name": "Icon", "rotation": [0, 0, 90], "scale": [0.5, 0.5, 1],
           "components": [{"type": "SpriteRenderer", "sprite": "BG_01", "sortingOrder": "two",
                           "color": [1, 0.5, 0]}]},
          {"name": "HideMask", "active": false,
           "components": [{"type": "SpriteRenderer", "colour": [1, 1, 1]}]}
        ]
      }]
    })");
}

class PrefabBuilderTest : public ::testing::Test {
protected:
    // Members are constructed in declaration order, which puts the clock in place before the
    // engine and the engine before any object is built.
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    LogCapture log;
    PrefabBuilder builder;
    // At 176 pixels and the default 100 pixels per unit this sprite measures 1.76 units; trees
    // that give "pixelsPerUnit" or "rect" get a different size from the same picture.
    std::shared_ptr<Sprite> registered =
        Sprite::Create(Texture::CreateFilled("BG_01", 176, 176, Color::White()));

    PrefabBuilderTest() {
        // The resolver captures this and reads registered at call time. Any other name yields
        // null, which the builder treats as an unresolved sprite.
        builder.SetSpriteResolver(
            [this](std::string_view name) { return name == "BG_01" ? registered : nullptr; });
    }

    // True if a single log line contains all the parts, in any order. Parts spread over several
    // lines do not count: with the lines "a" and "b", asking for {"a", "b"} gives false. This ties
    // an object's name to the complaint about it.
    [[nodiscard]] bool Logged(std::initializer_list<std::string_view> parts) const {
        for (const auto& line : log.Texts()) {
            bool all = true;
            for (auto part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            if (all) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PrefabBuilderTest, CharacterTemplateBuildsPathsTagColliderAndMaterial) {
    auto root = builder.Build(CharacterTree());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(root->Name(), "character");
    EXPECT_EQ(root->Tag(), "Character");

    auto* collider = root->GetComponent<BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->Size().x, 0.88f);
    EXPECT_FLOAT_EQ(collider->Size().y, 0.88f);

    // Find takes paths below the object it is called on, so they begin with "Root". Log messages
    // instead put the root's own name first, as in "character/Root/Icon".
    Transform* background = root->transform().Find("Root/Background");
    Transform* icon = root->transform().Find("Root/Icon");
    Transform* mask = root->transform().Find("Root/HideMask");
    // Stops the test before the pointers are dereferenced. HideMask must be found although it is
    // inactive.
    ASSERT_TRUE(background && icon && mask);

    auto* back = background->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetSprite(), nullptr);
    EXPECT_EQ(back->GetSprite()->Name(), "BG_01");
    // A 176-pixel picture at 200 pixels per unit fills one 0.88 cell.
    EXPECT_FLOAT_EQ(back->GetSprite()->Size().x, 0.88f);
    EXPECT_EQ(back->SortingOrder(), 1);
    EXPECT_EQ(back->material().Name(), "Sprites/GrayScale");
    EXPECT_TRUE(back->material().HasFloat("_GrayScale"));
    EXPECT_FLOAT_EQ(background->LocalPosition().z, 0.1f);

    // The icon keeps the default of 100 pixels per unit, its transform and its colour.
    auto* iconRenderer = icon->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(iconRenderer, nullptr);
    // 176 / 100 = 1.76, against 176 / 200 = 0.88 for the background: one registered sprite serves
    // both sizes.
    EXPECT_FLOAT_EQ(iconRenderer->GetSprite()->Size().x, 1.76f);
    // The tree gives this colour as three numbers, without alpha.
    EXPECT_FLOAT_EQ(iconRenderer->GetColor().g, 0.5f);
    EXPECT_NEAR(icon->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.5f);

    EXPECT_FALSE(mask->gameObject().ActiveSelf());
    // Neither the inactive state nor the unknown "colour" field keeps the renderer from being
    // added.
    EXPECT_NE(mask->gameObject().GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(PrefabBuilderTest, BadPartsAreLoggedByObjectAndFieldAndSkipped) {
    auto root = builder.Build(CharacterTree());
    ASSERT_NE(root, nullptr);

    // The unregistered game behaviour is skipped; the rest of the root is built.
    EXPECT_TRUE(Logged({"\"character\"", "CCharacterActor", "unknown"}));
    EXPECT_EQ(root->Components().size(), 2u);  // transform and collider

    // A bad value keeps the default; a misspelt field is reported, not silently dropped.
    EXPECT_TRUE(Logged({"\"character/Root/Icon\"", "SpriteRenderer", "\"sortingOrder\""}));
    EXPECT_EQ(root->transform()
                  .Find("Root/Icon")
                  ->gameObject()
                  .GetComponent<SpriteRenderer>()
                  ->SortingOrder(),
              0);
    EXPECT_TRUE(Logged({"\"character/Root/HideMask\"", "\"colour\"", "unknown"}));
}

TEST_F(PrefabBuilderTest, RegisteredComponentGetsItsJson) {
    struct Marker : Behaviour {
        std::string label;
    };
    // The factory receives the object under construction and the JSON of its own component entry,
    // and adds the component itself.
    builder.RegisterComponent("CCharacterActor", [](GameObject& object, const json& data) {
        PrefabFields fields(object, data, "CCharacterActor");
        // "type" was already used to choose the factory. Marking it as handled keeps ReportUnread
        // from listing it as an unknown field.
        fields.Skip("type");
        // A missing label becomes "none", so "cell" below proves that the value came from the
        // JSON.
        object.AddComponent<Marker>().label = fields.String("label").value_or("none");
        // Has to come after the reads, because it reports the fields that are still untouched.
        fields.ReportUnread();
    });
    json tree = CharacterTree();
    // Index 1 is the CCharacterActor entry; index 0 is the box collider.
    tree["components"][1]["label"] = "cell";

    auto root = builder.Build(tree);
    ASSERT_NE(root, nullptr);
    auto* marker = root->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->label, "cell");
    // HideMask's "colour" is still logged as unknown, but that line does not mention
    // CCharacterActor, so the check holds.
    EXPECT_FALSE(Logged({"CCharacterActor", "unknown"}));
}

TEST_F(PrefabBuilderTest, CopiesOfTheTemplateCarryItsComponents) {
    auto root = builder.Build(CharacterTree());
    ASSERT_NE(root, nullptr);
    // The copy is an ordinary object even though its source is a template; tag, components,
    // children and the inactive flag carry over.
    GameObject& copy = Object::Instantiate(*root);
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(copy.Tag(), "Character");
    ASSERT_NE(copy.GetComponent<BoxCollider2D>(), nullptr);
    Transform* icon = copy.transform().Find("Root/Icon");
    ASSERT_NE(icon, nullptr);
    auto* renderer = icon->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSprite()->Name(), "BG_01");
    EXPECT_FALSE(copy.transform().Find("Root/HideMask")->gameObject().ActiveInHierarchy());
}

TEST_F(PrefabBuilderTest, SpriteCutFollowsRectPivotAndPixelsPerUnit) {
    // The cut is 88 by 44 pixels at 200 per unit, so its height is 44 / 200 = 0.22 units. The size
    // follows the rect, not the full 176-pixel picture.
    json tree = json::parse(R"({"name": "Star", "components": [
        {"type": "SpriteRenderer", "sprite": "BG_01", "rect": [0, 0, 88, 44],
         "pivot": [0, 1], "pixelsPerUnit": 200, "border": [1, 2, 3, 4]}]})");
    auto root = builder.Build(tree);
    ASSERT_NE(root, nullptr);
    const auto& sprite = root->GetComponent<SpriteRenderer>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 88, 44}));
    EXPECT_FLOAT_EQ(sprite->Pivot().y, 1.0f);
    EXPECT_FLOAT_EQ(sprite->Size().y, 0.22f);
    EXPECT_EQ(sprite->Border(), (SpriteBorder{1, 2, 3, 4}));
    // The cut refers to the registered sprite's texture, with its own rect, pivot and border on
    // top.
    EXPECT_EQ(sprite->GetTexture(), registered->GetTexture());
}

TEST_F(PrefabBuilderTest, UnresolvedSpriteLeavesTheRendererEmpty) {
    json tree = json::parse(
        R"({"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "Missing"}]})");
    auto root = builder.Build(tree);
    ASSERT_NE(root, nullptr);
    auto* renderer = root->GetComponent<SpriteRenderer>();
    // A missing sprite costs the renderer its picture, not its existence.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_TRUE(Logged({"\"Star\"", "\"sprite\"", "Missing"}));
}

TEST_F(PrefabBuilderTest, RibbonsAndCirclesReadTheirFields) {
    // The last position has two numbers where the others have three, and is still accepted as a
    // point. Its y of 4 is checked through index 2.
    json tree = json::parse(R"({"name": "ShootingStarItem", "layer": 5, "components": [
        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true, "offset": [0.1, 0]}],
      "children": [
        {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.5,
          "startWidth": 0.2, "endColor": [1, 1, 1, 0], "emitting": false,
          "material": {"colors": {"_Color": [1, 0, 0]}}}]},
        {"name": "Line", "components": [{"type": "LineRenderer", "useWorldSpace": false,
          "positions": [[0, 0, 0], [1, 2, 0], [3, 4]], "numCapVertices": 4}]}]})");
    auto root = builder.Build(tree);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Layer(), 5);
    auto* circle = root->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.3f);
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_FLOAT_EQ(circle->Offset().x, 0.1f);

    auto* trail = root->transform().Find("Trail")->gameObject().GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->Time(), 0.5f);
    EXPECT_FLOAT_EQ(trail->StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(trail->EndColor().a, 0.0f);
    EXPECT_FALSE(trail->Emitting());
    // The tint is read from the material's "_Color" entry, whose green is 0.
    EXPECT_FLOAT_EQ(trail->material().GetTint().g, 0.0f);

    auto* line = root->transform().Find("Line")->gameObject().GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->UseWorldSpace());
    ASSERT_EQ(line->PositionCount(), 3);
    EXPECT_FLOAT_EQ(line->GetPosition(2).y, 4.0f);
    EXPECT_EQ(line->NumCapVertices(), 4);
    // An empty log shows that no field in this tree was rejected or left unread.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PrefabBuilderTest, TreeThatIsNoObjectBuildsNothing) {
    // The root must be a JSON object; an array gives null and a log message.
    EXPECT_EQ(builder.Build(json::array()), nullptr);
    EXPECT_FALSE(log.Texts().empty());
}

}  // namespace
}  // namespace engine
