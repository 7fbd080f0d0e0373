/*
 * Checks which renderers enter the draw list, in what order and with what values. Tests add named
 * sprites or lines through the fixture, then compare the names returned by Drawn() or inspect the
 * list itself. Most of them call BuildDrawList() directly and need no frame; one runs a frame to
 * see the same sorted list arrive at the null backend. Items are ordered by queue first, and the
 * later keys depend on the queue.
 */
#include "render_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/render/line_renderer.h"

#include <gmock/gmock.h>

#include <vector>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DrawListTest : public RenderTest {
protected:
    RenderModule& render = engine.AddModule<RenderModule>(std::make_unique<NullRenderBackend>());
    std::shared_ptr<Sprite> white = SolidSprite("White", Color::White(), 4);

    // Builds a new list at each call, so a test can change a renderer and call this again to see
    // the effect.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const DrawItem& item : render.BuildDrawList().items) {
            names.push_back(item.name);
        }
        return names;
    }

    // Each renderer gets its own sprite over the shared white texture, because SetName on one
    // shared sprite would rename it for every user. Object and sprite carry the same name, so the
    // tests can identify an item by it.
    SpriteRenderer& Add(const std::string& name, Vector3 position = {}, int order = 0,
                        RenderQueue queue = RenderQueue::World, Transform* parent = nullptr) {
        auto sprite = Sprite::Create(white->GetTexture());
        sprite->SetName(name);
        SpriteRenderer& renderer = AddSprite(name, position, sprite, parent);
        renderer.SetSortingOrder(order);
        renderer.SetQueue(queue);
        return renderer;
    }
};

// The sorting orders work against the queues: sorted by order alone, the result would be
// Interface, Overlay, Background, World.
TEST_F(DrawListTest, QueuesDrawInTheirOrderWhateverTheSortingOrder) {
    Add("Overlay", {}, -5, RenderQueue::Overlay);
    Add("World", {}, 100);
    Add("Interface", {}, -100, RenderQueue::Interface);
    Add("Background", {}, 50, RenderQueue::Background);
    EXPECT_THAT(Drawn(), ElementsAre("Background", "World", "Interface", "Overlay"));
}

// The camera looks from z -10, so a larger z is farther away. Below (-1) and OnTop (2) are placed
// by order despite their depths; among those of order 0, Far at z 3 comes first, the pair at z 0
// keeps creation order, and Near at z -1 comes last.
TEST_F(DrawListTest, TheWorldSortsByOrderThenFartherFirstThenHierarchy) {
    Add("Near", {0, 0, -1});
    Add("Far", {0, 0, 3});
    Add("OnTop", {0, 0, 5}, 2);
    Add("Below", {0, 0, -5}, -1);
    Add("SameDepthFirst", {1, 0, 0});
    Add("SameDepthSecond", {2, 0, 0});
    EXPECT_THAT(Drawn(),
                ElementsAre("Below", "Far", "SameDepthFirst", "SameDepthSecond", "Near", "OnTop"));
}

// Sorting farther first, as in the World queue, would put Button (z 3) before Panel (z -3) and
// hide it behind its panel.
TEST_F(DrawListTest, CanvasesKeepHierarchyOrderRegardlessOfDepth) {
    GameObject& canvas = GameObject::Create("CanvasUI");
    Add("Panel", {0, 0, -3}, 0, RenderQueue::Interface, &canvas.transform());
    Add("Button", {0, 0, 3}, 0, RenderQueue::Interface, &canvas.transform());
    EXPECT_THAT(Drawn(), ElementsAre("Panel", "Button"));
}

// Sibling is created before Child but drawn after it, so the tie is settled by the walk through
// the hierarchy and not by creation time.
TEST_F(DrawListTest, HierarchyOrderIsDepthFirstParentBeforeChildren) {
    SpriteRenderer& parent = Add("Parent");
    Add("Sibling");
    Add("Child", {}, 0, RenderQueue::World, &parent.transform());
    EXPECT_THAT(Drawn(), ElementsAre("Parent", "Child", "Sibling"));
}

TEST_F(DrawListTest, InactiveObjectsDisabledRenderersAndTemplatesAreSkipped) {
    SpriteRenderer& hiddenParent = Add("HiddenParent");
    // This object stays active itself and is skipped only because its parent is inactive.
    Add("ChildOfHidden", {}, 0, RenderQueue::World, &hiddenParent.transform());
    hiddenParent.gameObject().SetActive(false);
    Add("Disabled").SetEnabled(false);
    Add("Shown");
    auto prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<SpriteRenderer>().SetSprite(white);
    Add("NoSprite").SetSprite(nullptr);
    EXPECT_THAT(Drawn(), ElementsAre("Shown"));
}

// KeptSprite is older than New yet drawn after it: the active scene's objects come first, then
// those kept across loads. Kept goes away with the old scene.
TEST_F(DrawListTest, ObjectsKeptAcrossLoadsAreDrawnWithTheActiveScene) {
    Add("Kept");
    SceneManager::DontDestroyOnLoad(Add("KeptSprite").gameObject());
    SceneManager::LoadScene("Next");
    Add("New");
    EXPECT_THAT(Drawn(), ElementsAre("New", "KeptSprite"));
}

TEST_F(DrawListTest, OnRenderHandsTheSortedListToTheBackend) {
    Add("Second", {}, 1);
    Add("First");
    engine.RunFrames(1);
    // The downcast is valid because the fixture installs a NullRenderBackend.
    const auto& backend = static_cast<const NullRenderBackend&>(render.Backend());
    ASSERT_EQ(backend.FramesDrawn(), 1);
    ASSERT_EQ(backend.LastFrame().items.size(), 2u);
    EXPECT_EQ(backend.LastFrame().items[0].name, "First");
    EXPECT_EQ(backend.LastFrame().items[1].name, "Second");
}

TEST_F(DrawListTest, ItemsCarryColourAndMaterialValues) {
    SpriteRenderer& renderer = Add("Icon");
    renderer.SetColor({1, 0.5f, 0.5f, 0.8f});
    renderer.material().SetTint({0.5f, 1, 1, 0.5f});
    renderer.material().SetFloat(Material::kGrayScale, 1);
    renderer.material().SetFloat(Material::kCutout, 0.25f);
    auto own = Texture::CreateFilled("Noise", 2, 2, Color::White());
    SpriteRenderer& second = Add("Mask");
    second.material().SetFloat(Material::kCutout, 0.5f);
    second.material().SetTexture(Material::kDissolveTex, own);

    DrawList list = render.BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& item = list.items[0];
    // Renderer colour and material tint multiply per component, alpha included: 1 * 0.5, 0.5 * 1,
    // 0.5 * 1 and 0.8 * 0.5 = 0.4.
    EXPECT_EQ(item.color, Color(0.5f, 0.5f, 0.5f, 0.4f));
    EXPECT_EQ(item.vertices[0].color, item.color);
    EXPECT_FLOAT_EQ(item.grayScale, 1);
    EXPECT_FLOAT_EQ(item.cutout, 0.25f);
    // Icon sets no dissolve texture and so carries the module's default, while Mask carries its
    // own.
    EXPECT_EQ(item.dissolve, render.DefaultDissolveTexture());
    EXPECT_EQ(list.items[1].dissolve, own);
}

TEST_F(DrawListTest, ACopiedRendererOwnsACopyOfTheMaterial) {
    SpriteRenderer& original = Add("Icon");
    original.material().SetFloat(Material::kGrayScale, 1);
    auto* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // With a shared material this write would also reset the original's value to 0. The sprite, in
    // contrast, stays shared between the two.
    copy->material().SetFloat(Material::kGrayScale, 0);
    EXPECT_FLOAT_EQ(original.material().GetFloat(Material::kGrayScale), 1);
    EXPECT_EQ(copy->GetSprite(), original.GetSprite());
}

TEST_F(DrawListTest, TheMainCameraGivesTheViewAndTheBackendTheScreen) {
    auto& camera = *cameraObject.GetComponent<Camera>();
    camera.SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    camera.SetOrthographicSize(5);
    cameraObject.transform().SetPosition({1, 2, -10});
    DrawList list = render.BuildDrawList();
    EXPECT_EQ(list.background, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(list.view.orthographicSize, 5);
    EXPECT_EQ(list.view.position, Vector3(1, 2, -10));
    // No frame has run, so the screen size comes from the backend's default of 1080 x 1920 at the
    // time the list is built.
    EXPECT_FLOAT_EQ(list.view.screenWidth, 1080);
    EXPECT_FLOAT_EQ(list.view.screenHeight, 1920);
}

TEST_F(DrawListTest, WithoutAMainCameraTheDefaultViewIsUsed) {
    // Losing the tag leaves no main camera even though the component is still enabled. The sprite
    // must still be listed.
    cameraObject.SetTag("Untagged");
    Add("Icon");
    DrawList list = render.BuildDrawList();
    EXPECT_EQ(list.view.position, Vector3(0, 0, -10));
    EXPECT_FLOAT_EQ(list.view.orthographicSize, 9.6f);
    EXPECT_EQ(list.items.size(), 1u);
}

TEST_F(DrawListTest, LinesAreDrawnInTheirQueueLikeSprites) {
    auto& line = GameObject::Create("Star").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    line.SetSortingOrder(1);
    Add("Sprite");
    EXPECT_THAT(Drawn(), ElementsAre("Sprite", "Star"));
    // A line without points yields no item, just as a sprite renderer without a sprite yields
    // none.
    line.SetPositions({});
    EXPECT_THAT(Drawn(), ElementsAre("Sprite"));
}

}  // namespace
}  // namespace engine::test
