/*
 * Checks when objects and components die, and what refs and callbacks see of it. A deferred
 * Destroy() takes effect at the end of the frame, while DestroyImmediate() does so before it
 * returns, and in both cases refs to the dead turn null. Probes write their callbacks to the
 * fixture's journal, and Take() hands over the entries so far and empties it, so an expected list
 * covers just what happened since the previous Take().
 */
#include "probe.h"

#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Destroys its targets (itself by default) when its Update runs.
class Destroyer : public Behaviour {
public:
    std::vector<Ref<Object>> targets;
    bool immediate = false;
    int updates = 0;

    void Update() override {
        ++updates;
        if (targets.empty()) {
            Destroy(gameObject());
            return;
        }
        for (auto& target : targets) {
            // When an immediate target is this component's own object, the loop still goes on to
            // the next target. The engine must therefore keep the component's memory until
            // Update() has returned.
            immediate ? DestroyImmediate(target.Get()) : Destroy(target.Get());
        }
    }
};

TEST_F(CoreTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    GameObject& victim = GameObject::Create("Victim");
    Ref<Probe> probe = victim.AddComponent<Probe>(&journal, "v");
    Ref<GameObject> victimRef(victim);
    GameObject& killer = GameObject::Create("Killer");
    killer.AddComponent<Destroyer>().targets = {Ref<Object>(victim)};
    EXPECT_TRUE(victimRef);

    // The killer's Update asks; the victim still gets this frame's LateUpdate, then goes.
    engine.RunFrames(1);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
    // The killer is the one root left.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 1);
    EXPECT_THAT(Take(), ElementsAre("v.Awake", "v.OnEnable", "v.Start", "v.Update", "v.LateUpdate",
                                    "v.OnDisable", "v.OnDestroy"));
}

TEST_F(CoreTest, DestroyImmediateNullsRefsAtOnce) {
    GameObject& object = GameObject::Create("Object");
    GameObject& child = GameObject::Create("Child", &object.transform());
    child.AddComponent<Probe>(&journal, "child");
    object.AddComponent<Probe>(&journal, "parent");
    Ref<GameObject> objectRef(object);
    Ref<Transform> childTransform(child.transform());
    // Drops the entries from creation, so the list below holds the destruction alone.
    Take();

    Object::DestroyImmediate(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childTransform);
    // The child's probe gets both of its callbacks before the parent's gets its first.
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                                    "parent.OnDestroy"));
}

TEST_F(CoreTest, ABehaviourMayDestroyItselfAndOthersDuringItsCallbacks) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        GameObject& self = GameObject::Create("Self");
        GameObject& other = GameObject::Create("Other");
        Ref<Probe> otherProbe = other.AddComponent<Probe>(&journal, "o");
        auto& destroyer = self.AddComponent<Destroyer>();
        destroyer.immediate = immediate;
        // Self comes first on purpose: the other object must still be destroyed by a behaviour
        // whose own object has already been given up.
        destroyer.targets = {Ref<Object>(self), Ref<Object>(other)};
        Ref<Destroyer> destroyerRef(destroyer);
        engine.RunFrames(2);
        EXPECT_FALSE(destroyerRef);
        EXPECT_FALSE(otherProbe);
    }
    // Two objects were made in both rounds, and none of the four may remain.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("Object");
    Ref<Probe> probe = object.AddComponent<Probe>(&journal, "p");
    Take();
    Object::Destroy(probe.Get());
    // The request alone changes nothing yet; the ref holds until the frame below has run.
    EXPECT_TRUE(probe);
    engine.RunFrames(1);
    EXPECT_FALSE(probe);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    // What remains is the transform.
    EXPECT_EQ(object.Components().size(), 1u);

    LogCapture log;
    // An object cannot exist without its transform, so the request is refused with an error and
    // the component count stays at one.
    Object::DestroyImmediate(object.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The transform of \"Object\" goes only with its game object"));
    EXPECT_EQ(object.Components().size(), 1u);
}

// Destroys another object from its OnDestroy.
class Chain : public Behaviour {
public:
    Ref<GameObject> next;
    // This runs while the engine is already destroying things, so the new request arrives in the
    // middle of that phase.
    void OnDestroy() override { Destroy(next.Get()); }
};

TEST_F(CoreTest, DestroyRequestedDuringDestructionHappensInTheSamePhase) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    first.AddComponent<Chain>().next = second;
    Ref<GameObject> secondRef(second);
    Object::Destroy(first);
    // One frame only: if the second request were put off to the next frame, the ref would still be
    // set here.
    engine.RunFrames(1);
    EXPECT_FALSE(secondRef);
}

TEST_F(CoreTest, ARefToAReusedSlotStaysNull) {
    Ref<GameObject> gone(GameObject::Create("Gone"));
    Object::DestroyImmediate(gone.Get());
    // Created right after the other was destroyed, so it can take over the freed slot. A ref that
    // knew only its slot would then find Fresh through the old ref.
    Ref<GameObject> fresh(GameObject::Create("Fresh"));
    EXPECT_FALSE(gone);
    EXPECT_TRUE(fresh);
    EXPECT_NE(gone, fresh);
    EXPECT_EQ(fresh->Name(), "Fresh");
}

}  // namespace
}  // namespace engine::test
