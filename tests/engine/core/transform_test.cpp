/*
 * Checks how local and world placement are derived from each other in small parent and child
 * trees, and how reparenting, sibling order and path lookup behave. Nothing here runs a frame:
 * transforms answer as soon as a setter returns. Rotations are in degrees and, in these cases,
 * about the z axis, so the expected numbers can be worked out in the plane.
 */
#include "probe.h"

#include "engine/log/log_capture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Compares plain numbers on each axis, so Euler angles must be given in the form the engine
// returns: 0 and 360 would not match.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The parent must be declared before the child, whose initializer uses it.
struct TransformTest : CoreTest {
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child", &parent).transform();
};

TEST_F(TransformTest, WorldFollowsParentRotationAndScale) {
    struct Case {
        const char* name;
        Vector3 parentPosition;
        float parentTurn;
        Vector3 parentScale;
        Vector3 childLocal;
        Vector3 expectedWorld;
    };
    // Scale comes first, then rotation, then translation. In "scaled then turned", (1, 1) scales
    // by (2, 1) to (2, 1), a quarter turn makes it (-1, 2), and adding (5, 0) gives (4, 2).
    const Case cases[] = {
        {"plain offset", {1, 2, 0}, 0, {1, 1, 1}, {3, 0, 0}, {4, 2, 0}},
        {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
        {"scaled then turned", {5, 0, 0}, 90, {2, 1, 1}, {1, 1, 0}, {4, 2, 0}},
        {"half turn", {0, 0, 0}, 180, {1, 1, 1}, {0, 1, 2}, {0, -1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every parent value is set anew in each case, since the same two objects serve them all.
        parent.SetLocalPosition(c.parentPosition);
        parent.SetLocalEulerAngles({0, 0, c.parentTurn});
        parent.SetLocalScale(c.parentScale);
        child.SetLocalPosition(c.childLocal);
        ExpectNear(child.Position(), c.expectedWorld);
        ExpectNear(parent.TransformPoint(c.childLocal), c.expectedWorld);
        ExpectNear(parent.InverseTransformPoint(c.expectedWorld), c.childLocal);
    }
}

TEST_F(TransformTest, WorldSettersWriteTheMatchingLocalValues) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    // The offset from the parent is (0, 4); turning it back by 90 degrees gives (4, 0), and
    // dividing by the scale of 2 gives the local (2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    // The local angle is the rest after the parent's turn: 135 - 90 = 45.
    child.SetEulerAngles({0, 0, 135});
    ExpectNear(child.LocalEulerAngles(), {0, 0, 45});
    ExpectNear(child.EulerAngles(), {0, 0, 135});
    ExpectNear(child.LossyScale(), {2, 2, 1});
    // A direction is rotated but not scaled: the result keeps length 1 although the world scale is
    // 2.
    ExpectNear(child.TransformDirection({1, 0, 0}), {-0.70710678f, 0.70710678f, 0});
}

TEST_F(TransformTest, ChangingAnAncestorMovesTheCachedDescendants) {
    Transform& grandchild = GameObject::Create("Grandchild", &child).transform();
    child.SetLocalPosition({1, 0, 0});
    grandchild.SetLocalPosition({1, 0, 0});
    // This read comes before the ancestors change, so a world position kept from it would show up
    // as stale below.
    ExpectNear(grandchild.Position(), {2, 0, 0});
    parent.SetLocalPosition({0, 5, 0});
    ExpectNear(grandchild.Position(), {2, 5, 0});
    parent.SetLocalScale({3, 3, 3});
    // Both offsets of 1 lie under the parent's scale, so x becomes 3 * (1 + 1) = 6, while the
    // parent's own 5 in y is not scaled.
    ExpectNear(grandchild.Position(), {6, 5, 0});
    ExpectNear(grandchild.LossyScale(), {3, 3, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform& holder = GameObject::Create("Holder").transform();
    holder.SetPosition({3, 3, 0});
    holder.SetEulerAngles({0, 0, -90});
    holder.SetLocalScale({0.5f, 0.5f, 1});
    parent.SetPosition({1, 0, 0});
    child.SetLocalPosition({1, 1, 0});
    child.SetLocalEulerAngles({0, 0, 30});

    // By default the world placement stays and the local values are recomputed: a world scale of 1
    // under a holder of 0.5 needs a local scale of 2.
    child.SetParent(&holder);
    EXPECT_EQ(child.Parent(), &holder);
    ExpectNear(child.Position(), {2, 1, 0});
    ExpectNear(child.EulerAngles(), {0, 0, 30});
    ExpectNear(child.LossyScale(), {1, 1, 1});
    ExpectNear(child.LocalScale(), {2, 2, 1});

    // With false the local values stay and the world placement jumps: local (4, -2, 0), worked out
    // under the holder, now lies at (5, -2, 0).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalScale(), {2, 2, 1});
    ExpectNear(child.Position(), child.LocalPosition() + Vector3(1, 0, 0));

    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(&child.Root(), &child);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    LogCapture log;
    // The child already hangs below the parent, so this would close a loop; the call changes
    // nothing and logs an error.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent: \"Parent\" cannot go under itself"));
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    Transform& second = GameObject::Create("Second", &parent).transform();
    Transform& third = GameObject::Create("Third", &parent).transform();
    GameObject::Create("Icon", &second);
    auto order = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < parent.ChildCount(); ++i) {
            names.push_back(parent.GetChild(i).Name());
        }
        return names;
    };
    EXPECT_THAT(order(), ElementsAre("Child", "Second", "Third"));
    third.SetAsFirstSibling();
    EXPECT_THAT(order(), ElementsAre("Third", "Child", "Second"));
    third.SetAsLastSibling();
    EXPECT_THAT(order(), ElementsAre("Child", "Second", "Third"));
    // The index is the place after the move: Child leaves the front and ends up second.
    child.SetSiblingIndex(1);
    EXPECT_THAT(order(), ElementsAre("Second", "Child", "Third"));
    // Indices out of range are clamped: 99 becomes the last place, 2, and -4 becomes 0.
    child.SetSiblingIndex(99);
    EXPECT_EQ(child.GetSiblingIndex(), 2);
    second.SetSiblingIndex(-4);
    EXPECT_EQ(second.GetSiblingIndex(), 0);

    EXPECT_EQ(parent.Find("Second/Icon"), &second.GetChild(0));
    EXPECT_EQ(parent.Find("Third"), &third);
    EXPECT_EQ(parent.Find("Second/Missing"), nullptr);
    EXPECT_EQ(parent.Find("Icon"), nullptr);  // only direct children at each step
    EXPECT_EQ(parent.Find(""), nullptr);
    // Inactive children are found too.
    third.gameObject().SetActive(false);
    EXPECT_EQ(parent.Find("Third"), &third);
}

}  // namespace
}  // namespace engine::test
