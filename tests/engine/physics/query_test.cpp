/*
 * Runs point, ray and line queries against box and circle colliders and checks which collider is
 * met, at what distance and in what order. The grid tests use a field of touching cells, where
 * shared edges and corners make the answer delicate; the others place a few colliders by hand.
 * Further tests move, scale, switch off or destroy objects between queries, to show that a query
 * answers for the current state. The last test queries with no physics module present.
 */
#include "physics_test.h"

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/circle_collider_2d.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

namespace engine::test {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// Keeps the order of the hits, so a comparison with the result checks the order along the line as
// well as the names.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const RaycastHit2D& hit : hits) {
        names.push_back(hit.collider->Name());
    }
    return names;
}

TEST_F(GridTest, EveryCellCentreFindsItsOwnCellByPointAndByTap) {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE(CellName(r, c));
            EXPECT_EQ(NameAt(Centre(r, c)), CellName(r, c));
            // A tap casts a ray with no direction and the largest distance.
            RaycastHit2D tap = Physics2D::Raycast(Centre(r, c), {0, 0}, Physics2D::kInfinity);
            ASSERT_TRUE(tap);
            EXPECT_EQ(tap.collider->Name(), CellName(r, c));
            // The ray starts inside the cell, so it is met at once, at distance 0.
            EXPECT_EQ(tap.distance, 0);
        }
    }
    // One spacing above the top row is 0.44 beyond that row's upper edge, so nothing is there. The
    // next point lies past the bottom right corner in the same way.
    EXPECT_EQ(NameAt(Centre(-1, 0)), "");
    EXPECT_EQ(NameAt(Centre(kRows, kColumns)), "");
}

TEST_F(GridTest, PointsOnSharedEdgesAndCornersFindANeighbourTheSameWayEachTime) {
    // Halfway between two neighbouring centres lies on their common edge, and halfway between
    // diagonal neighbours on the corner of four cells. Which cell wins is left open, but asking
    // again must give the same answer.
    Vector2 edge = (Centre(2, 2) + Centre(2, 3)) * 0.5f;
    Vector2 corner = (Centre(2, 2) + Centre(3, 3)) * 0.5f;
    std::string onEdge = NameAt(edge);
    std::string onCorner = NameAt(corner);
    EXPECT_THAT(onEdge, AnyOf("2,2", "2,3"));
    EXPECT_THAT(onCorner, AnyOf("2,2", "2,3", "3,2", "3,3"));
    EXPECT_EQ(NameAt(edge), onEdge);
    EXPECT_EQ(NameAt(corner), onCorner);
}

TEST_F(GridTest, LineCastsFromACellReportThatCell) {
    // As the shooting star's row, column and diagonal searches cast them.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE(CellName(r, c));
            // Column kColumns and row kRows lie one cell beyond the grid, so the line runs through
            // the rest of the row or column and ends in empty space.
            RaycastHit2D row = Physics2D::Linecast(Centre(r, c), Centre(r, kColumns));
            RaycastHit2D column = Physics2D::Linecast(Centre(r, c), Centre(kRows, c));
            ASSERT_TRUE(row && column);
            EXPECT_EQ(row.collider->Name(), CellName(r, c));
            EXPECT_EQ(column.collider->Name(), CellName(r, c));
            // A line that starts inside a collider meets it at its own start: fraction 0 and the
            // starting point itself.
            EXPECT_EQ(row.fraction, 0);
            EXPECT_EQ(row.point, Centre(r, c));
        }
    }
    RaycastHit2D diagonal = Physics2D::Linecast(Centre(1, 0), Centre(6, 5));
    ASSERT_TRUE(diagonal);
    EXPECT_EQ(diagonal.collider->Name(), "1,0");
}

// One line through the grid, given by the cells of its ends; an end may lie just outside the grid.
struct Line {
    const char* what;
    int fromRow, fromColumn, toRow, toColumn;
    const char* first;  // with the starting cell gone
    // Every cell along a row or column (diagonals also touch the neighbours at the corners).
    std::vector<std::string> all;
};

// GoogleTest finds this by argument lookup and prints the short name in messages, not the bytes of
// the struct.
void PrintTo(const Line& line, std::ostream* out) {
    *out << line.what;
}

class GridLineTest : public GridTest, public ::testing::WithParamInterface<Line> {};

TEST_P(GridLineTest, FindsTheNextCellOnTheLineOnceTheFirstIsGone) {
    const Line& line = GetParam();
    Vector2 from = Centre(line.fromRow, line.fromColumn);
    Vector2 to = Centre(line.toRow, line.toColumn);
    // An empty list means the full set is not checked, as for the diagonals, which also touch
    // cells beside the line.
    if (!line.all.empty()) {
        EXPECT_EQ(Names(Physics2D::LinecastAll(from, to)), line.all);
    }

    // The line still starts at the centre of this cell, but with the cell inactive the start lies
    // in free space and the next cell is the first one met.
    Cell(line.fromRow, line.fromColumn).SetActive(false);
    RaycastHit2D hit = Physics2D::Linecast(from, to);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Name(), line.first);
    float length = Vector2::Distance(from, to);
    // The fraction is a share of the whole line, so multiplied by the line's length it must give
    // the distance.
    EXPECT_THAT(hit.distance, FloatNear(hit.fraction * length, 1e-5f));
    // Half a cell along a row or column, half a diagonal across a cell on a diagonal.
    float step = line.fromRow == line.toRow || line.fromColumn == line.toColumn
                     ? kSpacing / 2
                     : kSpacing / std::sqrt(2.0f);
    // With cells of 0.88 that is 0.44 to the edge of the next cell, or about 0.622 to the corner.
    EXPECT_THAT(hit.distance, FloatNear(step, 1e-4f));
}

// Diagonals through cell corners touch the neighbours at the corner; the cell the line goes on
// into is the one met.
INSTANTIATE_TEST_SUITE_P(
    Lines, GridLineTest,
    ::testing::Values(
        Line{"row", 3, 0, 3, kColumns, "3,1", {"3,0", "3,1", "3,2", "3,3", "3,4", "3,5"}},
        Line{"row from the middle", 0, 3, 0, kColumns, "0,4", {"0,3", "0,4", "0,5"}},
        Line{"column", 0, 2, kRows, 2, "1,2", {"0,2", "1,2", "2,2", "3,2", "4,2", "5,2", "6,2"}},
        Line{"diagonal", 1, 0, 6, 5, "2,1", {}}, Line{"short diagonal", 4, 0, 6, 2, "5,1", {}}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in parameter names, so "row from the
        // middle" becomes "row_from_the_middle".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(GridTest, ADiagonalMeetsEveryCellOnItOnceAndInOrder) {
    auto hits = Physics2D::LinecastAll(Centre(1, 0), Centre(6, 5));
    std::vector<std::string> onLine;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const std::string& name = hits[i].collider->Name();
        // Row and column are single digits here, so they sit at positions 0 and 2 of the name. The
        // line runs through cells whose row is one more than their column: "3,2" gives 2 and 2 and
        // stays, while "2,0" gives 1 and 0 and is left out.
        if (name[0] - '1' == name[2] - '0') {
            onLine.push_back(name);
        }
        if (i > 0) {
            // Cells touched at the same corner may share a fraction, so equal neighbours are
            // allowed.
            EXPECT_LE(hits[i - 1].fraction, hits[i].fraction);
        }
    }
    EXPECT_THAT(onLine, ElementsAre("1,0", "2,1", "3,2", "4,3", "5,4", "6,5"));
}

TEST_F(GridTest, ARayFromOutsideMeetsTheEdgeOfTheFirstCell) {
    // Three cells left of column 0; the near edge of "2,0" is therefore 2.5 cells away, which is
    // 2.2.
    Vector2 origin = Centre(2, -3);
    RaycastHit2D hit = Physics2D::Raycast(origin, {5, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Name(), "2,0");
    // The direction has length 5, yet the distance is in world units: the direction gives only the
    // way, not a scale.
    EXPECT_THAT(hit.distance, FloatNear(2.5f * kSpacing, 1e-4f));
    // For a ray the fraction is the share of its maximum distance, here 2.2 / 100 = 0.022.
    EXPECT_THAT(hit.fraction, FloatNear(2.5f * kSpacing / 100, 1e-6f));
    EXPECT_THAT(hit.point.x, FloatNear(Centre(2, 0).x - kSpacing / 2, 1e-4f));
    EXPECT_THAT(hit.normal.x, FloatNear(-1, 1e-5f));

    // A reach of two cells, 1.76, ends before the edge at 2.2, and a ray to the left points away
    // from the grid.
    EXPECT_FALSE(Physics2D::Raycast(origin, {1, 0}, 2 * kSpacing));
    EXPECT_FALSE(Physics2D::Raycast(origin, {-1, 0}));
    RaycastHit2D far = Physics2D::Raycast(origin, {1, 0}, Physics2D::kInfinity);
    ASSERT_TRUE(far);
    EXPECT_EQ(far.collider->Name(), "2,0");
}

TEST_F(PhysicsTest, OnASharedEdgeTheNearestToTheCameraAndThenTheFirstMadeIsOnTop) {
    BoxCollider2D& first = AddBox("first", {0, 0}, {0.88f, 0.88f});
    BoxCollider2D& second = AddBox("second", {0.88f, 0}, {0.88f, 0.88f});
    // The right edge of the first box, 0 + 0.44, and the left edge of the second, 0.88 - 0.44.
    Vector2 edge{0.44f, 0};
    EXPECT_EQ(NameAt(edge), "first");
    EXPECT_EQ(Physics2D::Raycast(edge, {0, 0}).collider, &first);

    // A smaller z is nearer to the camera, so this outranks the order in which the boxes were
    // made.
    second.transform().SetPosition({0.88f, 0, -1});
    EXPECT_EQ(NameAt(edge), "second");
    first.transform().SetPosition({0, 0, -2});
    EXPECT_EQ(NameAt(edge), "first");
}

// No frame runs in this test, so a query itself has to take up changes made to transforms and
// shapes since the last one.
TEST_F(PhysicsTest, CollidersFollowTheirObjectsWithoutAStep) {
    BoxCollider2D& box = AddBox("box", {0, 0}, {1, 1});
    EXPECT_EQ(NameAt({0, 0}), "box");
    box.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "");
    EXPECT_EQ(NameAt({5.4f, 0.4f}), "box");

    box.SetSize({3, 1});
    // Three wide around x = 5, the box reaches 6.5.
    EXPECT_EQ(NameAt({6.4f, 0}), "box");
    box.SetOffset({-1, 0});
    // The offset moves the middle to x = 4, so the box now spans 2.5 to 5.5: 6.4 falls outside and
    // 3.6 inside.
    EXPECT_EQ(NameAt({6.4f, 0}), "");
    EXPECT_EQ(NameAt({3.6f, 0}), "box");
}

TEST_F(PhysicsTest, ShapesTakeTheWorldScaleAndTurnOfTheirObject) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalScale({2, 2, 1});
    BoxCollider2D& box = AddBox("box", {0, 0}, {1, 0.2f}, &parent.transform());
    box.SetOffset({0.5f, 0});
    // The 1 x 0.2 bar, doubled, turned to stand upright, its offset turned with it.
    box.transform().SetLocalEulerAngles({0, 0, 90});
    // The bar is now 0.4 wide and 2 high, and its offset of 1 points up. It spans x from -0.2 to
    // 0.2 and y from 0 to 2, which decides the four points here.
    EXPECT_EQ(NameAt({0, 1.9f}), "box");
    EXPECT_EQ(NameAt({0.15f, 1}), "box");
    EXPECT_EQ(NameAt({0.25f, 1}), "");
    EXPECT_EQ(NameAt({0, -0.1f}), "");

    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({10, 0, 0});
    ball.transform().SetLocalScale({3, 1, 1});
    auto& circle = ball.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    // Uneven scale: the larger factor for the radius.
    EXPECT_EQ(NameAt({10, 1.4f}), "ball");
    // This point is about 1.56 from the centre, outside the circle but inside a square of the same
    // half-width.
    EXPECT_EQ(NameAt({11.1f, 1.1f}), "");
    EXPECT_EQ(NameAt({11.4f, 0}), "ball");

    // Scaled to nothing, the box cannot be hit; a usable scale must bring it back.
    box.transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(NameAt({0, 0.5f}), "");
    box.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(NameAt({0, 0.5f}), "box");
}

TEST_F(PhysicsTest, LayerMasksPickByTheObjectsLayer) {
    BoxCollider2D& low = AddBox("low", {0, 0}, {1, 1});
    BoxCollider2D& high = AddBox("high", {0, 0}, {1, 1});
    high.gameObject().SetLayer(5);
    high.transform().SetPosition({0, 0, -1});
    EXPECT_EQ(NameAt({0, 0}), "high");
    // A mask has one bit per layer. The nearer box on layer 5 is filtered out before the choice of
    // the top one, so "low" is found behind it.
    EXPECT_EQ(NameAt({0, 0}, 1 << 0), "low");
    EXPECT_EQ(NameAt({0, 0}, 1 << 5), "high");
    EXPECT_EQ(NameAt({0, 0}, 1 << 4), "");
    EXPECT_EQ(Physics2D::Linecast({-3, 0}, {3, 0}, 1 << 0).collider, &low);
    EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}, 10, 1 << 5).collider, &high);
    EXPECT_THAT(Names(Physics2D::LinecastAll({-3, 0}, {3, 0}, 1 << 5)), ElementsAre("high"));
}

// The ways in which a collider can drop out of the physics world; each one runs the same test.
enum class Gone { Inactive, InactiveParent, Disabled, DestroyedNow, DestroyedAtFrameEnd };

class GoneTest : public PhysicsTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(GoneTest, IsNeverHitAndLosesItsBody) {
    GameObject& parent = GameObject::Create("parent");
    BoxCollider2D& box = AddBox("box", {0, 0}, {1, 1}, &parent.transform());
    // Lies on the same line further right, so the line casts can show that they pass through the
    // place of the missing box.
    AddBox("behind", {3, 0}, {1, 1});
    ASSERT_EQ(NameAt({0, 0}), "box");
    // The parent has no collider and so no body: the count covers the two boxes.
    ASSERT_EQ(physics.BodyCount(), 2);

    switch (GetParam()) {
        case Gone::Inactive:
            box.gameObject().SetActive(false);
            break;
        case Gone::InactiveParent:
            parent.SetActive(false);
            break;
        case Gone::Disabled:
            box.SetEnabled(false);
            break;
        case Gone::DestroyedNow:
            Object::DestroyImmediate(box.gameObject());
            break;
        case Gone::DestroyedAtFrameEnd:
            Object::Destroy(box.gameObject());
            // Destroy waits for the end of the frame, so one frame has to run before the box is
            // gone.
            engine.RunFrames(1);
            break;
    }
    EXPECT_EQ(NameAt({0, 0}), "");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_EQ(Physics2D::Linecast({-3, 0}, {5, 0}).collider->Name(), "behind");
    EXPECT_THAT(Names(Physics2D::LinecastAll({-3, 0}, {5, 0})), ElementsAre("behind"));
    EXPECT_EQ(physics.BodyCount(), 1);
}

// Turns the enumerator into the last part of the test's name, so a failure tells which way broke.
std::string WayName(const ::testing::TestParamInfo<Gone>& info) {
    switch (info.param) {
        case Gone::Inactive:
            return "Inactive";
        case Gone::InactiveParent:
            return "InactiveParent";
        case Gone::Disabled:
            return "Disabled";
        case Gone::DestroyedNow:
            return "DestroyedNow";
        case Gone::DestroyedAtFrameEnd:
            return "DestroyedAtFrameEnd";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneTest,
                         ::testing::Values(Gone::Inactive, Gone::InactiveParent, Gone::Disabled,
                                           Gone::DestroyedNow, Gone::DestroyedAtFrameEnd),
                         WayName);

TEST_F(PhysicsTest, ASwitchedOffColliderIsHitAgainWhenSwitchedBackOn) {
    BoxCollider2D& box = AddBox("box", {0, 0}, {1, 1});
    box.gameObject().SetActive(false);
    box.SetEnabled(false);
    EXPECT_EQ(NameAt({0, 0}), "");
    box.gameObject().SetActive(true);
    // The object's active state and the collider's enabled flag are separate switches, and both
    // must be on for a hit.
    EXPECT_EQ(NameAt({0, 0}), "");
    box.SetEnabled(true);
    EXPECT_EQ(NameAt({0, 0}), "box");
}

TEST_F(PhysicsTest, TemplatesAreNeverHitButTheirCopiesAre) {
    std::unique_ptr<GameObject> original = GameObject::CreateTemplate("Character");
    original->AddComponent<BoxCollider2D>().SetSize({2, 2});
    EXPECT_EQ(NameAt({0, 0}), "");
    // The template's collider gets no body at all, so there is nothing for a query to filter out.
    EXPECT_EQ(physics.BodyCount(), 0);

    GameObject& copy = Object::Instantiate(*original);
    copy.transform().SetPosition({4, 0, 0});
    // The copied box is 2 wide around x = 4 and reaches 5, so its size came over from the
    // template.
    Collider2D* hit = Physics2D::OverlapPoint({4.9f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &copy);
    EXPECT_EQ(NameAt({0, 0}), "");
}

TEST_F(PhysicsTest, OddQueriesAreSafe) {
    AddBox("box", {0, 0}, {1, 1});
    float nan = std::nanf("");
    EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, nan}));
    // The line ends at -4, well short of the box's left edge at -0.5.
    EXPECT_FALSE(Physics2D::Linecast({-5, 0}, {-4, 0}));
    EXPECT_FALSE(Physics2D::Linecast({-5, 0}, {-5, 0}));
    // With both ends on one point inside the box, the line acts as a point test and still hits.
    EXPECT_TRUE(Physics2D::Linecast({0.2f, 0}, {0.2f, 0}));
    // The square of 3e38 does not fit in a float, so the direction must be brought to unit length
    // without overflowing.
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {3e38f, 0}, Physics2D::kInfinity));
}

// Uses no fixture, as PhysicsTest would add the module: without it there is no current physics,
// and the queries return null, no hit or an empty list.
TEST(PhysicsWithoutModule, QueriesAnswerNothing) {
    VirtualClock::InstallNew();
    GameObject& box = GameObject::Create("box");
    box.AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::Current(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Linecast({-1, 0}, {1, 0}));
    EXPECT_TRUE(Physics2D::LinecastAll({-1, 0}, {1, 0}).empty());
    Object::DestroyImmediate(box);
}

}  // namespace
}  // namespace engine::test
