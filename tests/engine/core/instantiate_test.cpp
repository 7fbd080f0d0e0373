/*
 * Checks how templates and live objects are copied: the tree, its settings and components, and the
 * refs inside it. The fixture builds one template in which Glow sits under Icon under Star, with
 * probes and a component whose refs point both into the tree and out of it. Refs into the tree
 * must lead to the matching parts of the copy, and those out of it must stay as they are. The
 * journal shows which objects came to life.
 */
#include "probe.h"

#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds references inside and outside its own tree.
class Linker : public Behaviour {
public:
    Ref<GameObject> inside;
    Ref<Probe> insideProbe;
    Ref<GameObject> outside;
    int value = 0;

    // The outside ref is offered as well: the remap decides by whether the target was copied. A
    // ref left out here would go on pointing into the original tree.
    void RemapRefs(const RefRemap& remap) override {
        remap.Remap(inside);
        remap.Remap(insideProbe);
        remap.Remap(outside);
    }
};

// Not copyable, and says so by having no Clone().
class Unique : public Component {
public:
    // Declaring any constructor, even the deleted copy below, takes away the implicit default one,
    // which AddComponent() needs.
    Unique() = default;
    Unique(const Unique&) = delete;
};

// The members are built in the order written, and that order matters: Icon needs the template's
// transform as its parent, and Glow needs Icon's. The fixture owns the template alone; World is an
// ordinary root in the scene.
struct PrefabTest : CoreTest {
    std::unique_ptr<GameObject> prefab = GameObject::CreateTemplate("Star");
    GameObject& icon = GameObject::Create("Icon", &prefab->transform());
    GameObject& glow = GameObject::Create("Glow", &icon.transform());
    GameObject& world = GameObject::Create("World");

    void SetUp() override {
        prefab->SetTag("Character");
        prefab->SetLayer(5);
        icon.transform().SetLocalPosition({1, 2, 0});
        icon.transform().SetLocalScale({2, 2, 1});
        // Inactive, so the tests can see that its probe stays quiet in a live copy.
        glow.SetActive(false);
        glow.AddComponent<Probe>(&journal, "glow");
        icon.AddComponent<Probe>(&journal, "icon");
        auto& linker = prefab->AddComponent<Linker>();
        linker.inside = glow;
        linker.insideProbe = *icon.GetComponent<Probe>();
        linker.outside = world;
        linker.value = 7;
    }
};

TEST_F(PrefabTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    // Clears the journal, so what follows comes from the copy.
    Take();
    GameObject& copy = Object::Instantiate(*prefab, &world.transform());
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(copy.transform().Parent(), &world.transform());
    EXPECT_EQ(copy.Name(), "Star");
    EXPECT_TRUE(copy.CompareTag("Character"));
    EXPECT_EQ(copy.Layer(), 5);

    Transform* copiedIcon = copy.transform().Find("Icon");
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_NE(copiedIcon, &icon.transform());
    EXPECT_EQ(copiedIcon->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(copiedIcon->LocalScale(), Vector3(2, 2, 1));
    Transform* copiedGlow = copy.transform().Find("Icon/Glow");
    ASSERT_NE(copiedGlow, nullptr);
    EXPECT_FALSE(copiedGlow->gameObject().ActiveSelf());

    auto* linker = copy.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->value, 7);
    // The ref leads to the copy's own Glow, found by its path, and not to the template's.
    EXPECT_EQ(linker->inside.Get(), &copiedGlow->gameObject());
    EXPECT_EQ(linker->insideProbe.Get(), copiedIcon->GetComponent<Probe>());
    EXPECT_EQ(linker->outside.Get(), &world);
    // The template's own references are untouched.
    EXPECT_EQ(prefab->GetComponent<Linker>()->inside.Get(), &glow);

    // Only the copy comes to life, and only where it is active.
    EXPECT_THAT(Take(), ElementsAre("icon.Awake", "icon.OnEnable"));
    engine.RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("icon.Start", "icon.Update", "icon.LateUpdate"));
}

TEST_F(PrefabTest, ACopyOfACopyIsIndependent) {
    GameObject& first = Object::Instantiate(*prefab);
    GameObject& second = Object::Instantiate(first);
    // The three roots are World and the two copies. The template does not count as part of the
    // scene.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 3);
    EXPECT_EQ(second.GetComponent<Linker>()->inside.Get(),
              &second.transform().Find("Icon/Glow")->gameObject());
    // If the second copy's ref still led into the first, it would turn null here.
    Object::DestroyImmediate(first);
    EXPECT_TRUE(second.GetComponent<Linker>()->inside);
}

TEST_F(PrefabTest, InstantiatingAComponentAnswersItsCopy) {
    // The whole tree is copied, and the answer is the component in the new tree that matches the
    // one given.
    Linker* linker = Object::Instantiate(*prefab->GetComponent<Linker>());
    ASSERT_NE(linker, nullptr);
    EXPECT_NE(linker, prefab->GetComponent<Linker>());
    EXPECT_FALSE(linker->gameObject().IsTemplate());
}

TEST_F(PrefabTest, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    icon.AddComponent<Unique>();
    LogCapture log;
    GameObject& copy = Object::Instantiate(*prefab);
    // One error line for the one component left out. The copying goes on, so the probe on the same
    // object is still copied.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(copy.transform().Find("Icon")->GetComponent<Unique>(), nullptr);
    EXPECT_NE(copy.transform().Find("Icon")->GetComponent<Probe>(), nullptr);
}

TEST_F(PrefabTest, InstantiateUnderATemplateStaysInert) {
    auto holder = GameObject::CreateTemplate("Holder");
    Take();
    GameObject& copy = Object::Instantiate(*prefab, &holder->transform());
    // Being placed under a template makes the copy part of one, so its probes get no callbacks,
    // neither at once nor in the frame below.
    EXPECT_TRUE(copy.IsTemplate());
    engine.RunFrames(1);
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace engine::test
