/*
 * Builds small object trees, runs whole frames and compares the exact callback sequence that Probe
 * components write to the fixture's shared journal. Take empties that journal, so each expectation
 * covers just what happened since the previous Take. Without removes the physics entries where
 * their number is not the point. The remaining checks read activity flags and component lookups
 * directly, without running a frame.
 */
#include "probe.h"

#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The dot is part of the match, so filtering "Update" would remove "a.Update" but keep
// "a.FixedUpdate". The list comes by value, so the result of Take can be edited in place.
std::vector<std::string> Without(std::vector<std::string> entries, const std::string& what) {
    std::erase_if(entries, [&](const std::string& e) { return e.ends_with("." + what); });
    return entries;
}

TEST_F(CoreTest, CallbacksRunInTheDocumentedOrder) {
    GameObject& object = GameObject::Create("Hero");
    object.AddComponent<Probe>(&journal, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    // Frame 1 (1/30 s): one physics step is due, but Start comes before any FixedUpdate.
    engine.RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    // Frame 2 (2/30 s): the steps at 0.04 s and 0.06 s are due.
    engine.RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    // Destroy is deferred: the object still gets its Update and LateUpdate in the coming frame,
    // and OnDisable and OnDestroy follow them.
    Object::Destroy(object);
    engine.RunFrames(1);
    // This frame ends at 3/30 = 0.1 s, a multiple of the 0.02 s step, and the filter keeps the
    // expectation free of how many steps fall in it.
    EXPECT_THAT(Without(Take(), "FixedUpdate"),
                ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(CoreTest, InactiveObjectsWakeOnlyWhenActivated) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // The parent goes inactive before the component is added, so AddComponent runs neither Awake
    // nor OnEnable.
    parent.SetActive(false);
    child.AddComponent<Probe>(&journal, "c");
    engine.RunFrames(2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the child's own flag, which the parent's state leaves alone.
    EXPECT_TRUE(child.ActiveSelf());

    // Awake and OnEnable run inside SetActive; no frame is needed.
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
    // Awake is not repeated on a second activation. Start is still owed, since no frame has run
    // while the object was active.
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.OnEnable"));
    engine.RunFrames(1);
    EXPECT_THAT(Without(Take(), "FixedUpdate"), ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(CoreTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    GameObject& object = GameObject::Create("Object");
    Probe& probe = object.AddComponent<Probe>(&journal, "p");
    // AddComponent has already run Awake and OnEnable by now, so disabling adds an OnDisable
    // instead of preventing the first two.
    probe.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    engine.RunFrames(3);
    EXPECT_THAT(Take(), IsEmpty());

    // Start was only postponed by the disabled frames; it comes in the first enabled one, before
    // Update.
    probe.SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_THAT(Without(Take(), "FixedUpdate"),
                ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

TEST_F(CoreTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root.transform());
    GameObject& leaf = GameObject::Create("Leaf", &middle.transform());
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(middle.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Under an inactive root this changes just the middle's own flag; the effect shows once the
    // root is active again.
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());

    // Moving under an active parent activates.
    leaf.transform().SetParent(&root.transform());
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(CoreTest, ComponentLookupsSkipInactiveUnlessAsked) {
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    GameObject& shown = GameObject::Create("Shown", &root.transform());
    hidden.SetActive(false);
    Probe& inHidden = hidden.AddComponent<Probe>(&journal, "h");
    Probe& inShown = shown.AddComponent<Probe>(&journal, "s");

    // GetComponent looks at the object itself, and the root carries no Probe.
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &inShown);
    // Passing true includes inactive objects, and Hidden was created before Shown, so its probe is
    // found first.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &inHidden);
    EXPECT_THAT(root.GetComponentsInChildren<Probe>(), ElementsAre(&inShown));
    EXPECT_THAT(root.GetComponentsInChildren<Probe>(true), ElementsAre(&inHidden, &inShown));
    // The search upwards begins at the object itself, so its own Transform wins over the root's.
    EXPECT_EQ(shown.GetComponentInParent<Transform>(), &shown.transform());
    EXPECT_EQ(inShown.GetComponent<Transform>(), &shown.transform());
    // A base type matches derived components; the Transform is absent because it is no Behaviour.
    EXPECT_THAT(shown.GetComponents<Behaviour>(), ElementsAre(&inShown));
}

TEST_F(CoreTest, ApplicationNotificationsReachLiveBehaviours) {
    GameObject& live = GameObject::Create("Live");
    live.AddComponent<Probe>(&journal, "live");
    GameObject& asleep = GameObject::Create("Asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Probe>(&journal, "asleep");
    auto prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<Probe>(&journal, "prefab");
    // Drops the entries from setting up, so that the list below holds notifications and shutdown
    // alone.
    Take();

    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyFocus(false);
    engine.NotifyFocus(true);
    // Quit comes before the teardown, which gives OnDestroy without an OnDisable.
    engine.Shutdown();
    EXPECT_THAT(Take(), ElementsAre("live.Pause", "live.Resume", "live.Blur", "live.Focus",
                                    "live.Quit", "live.OnDestroy"));
}

TEST_F(CoreTest, TemplatesNeverRunTheirBehaviours) {
    auto prefab = GameObject::CreateTemplate("Prefab");
    // A child created under a template becomes one too, so the probe added to it must stay silent.
    GameObject& child = GameObject::Create("Child", &prefab->transform());
    child.AddComponent<Probe>(&journal, "t");
    // On an ordinary object this pair of calls would run OnDisable and OnEnable.
    prefab->SetActive(false);
    prefab->SetActive(true);
    engine.RunFrames(3);
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_TRUE(child.IsTemplate());
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace engine::test
