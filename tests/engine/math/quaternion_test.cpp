/*
 * Checks quaternions against hand-worked turns: rotating vectors, converting to and from Euler
 * angles in degrees, composing, inverting, comparing and interpolating. Vectors are compared per
 * component within a tolerance, quaternions through their own equality or Approximately.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, RotatesVectorsByTheRightHandRule) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, -90}, {0, 1, 0}, {1, 0, 0}},
        // z first, then x, then y: x -> y (z 90) -> z (x 90) -> x (y 90).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},    {0, 0, 45}, {10, 20, 30}, {350, 0, 270},
                              {45, 300, 5}, {90, 0, 0}, {0, 180, 0},  {80, 120, 200}};
    for (Vector3 in : angles) {
        Quaternion q = Quaternion::Euler(in);
        // The rotations are compared, not the angles, because different Euler triples can mean the
        // same turn, above all with x at 90.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_TRUE(Quaternion::Approximately(q, back)) << in.x << " " << in.y << " " << in.z;
        Vector3 out = q.EulerAngles();
        for (float v : {out.x, out.y, out.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30});
    // Angles come back in the range from 0 up to 360, so -30 reads as 330.
    ExpectNear(Quaternion::Euler(0, 0, -30).EulerAngles(), {0, 0, 330});
}

TEST(Quaternion, ComposesAndInverts) {
    Quaternion a = Quaternion::AngleAxis(30, {0, 0, 1});
    Quaternion b = Quaternion::AngleAxis(60, {0, 0, 1});
    // The axis of length 2 must give the same turn as a unit axis.
    EXPECT_EQ(a * b, Quaternion::AngleAxis(90, {0, 0, 2}));
    EXPECT_EQ(a * a.Inverse(), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(a, b), 30.0f, 1e-3f);
    // q and -q are one rotation; a tenth of a degree is not "equal".
    Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_EQ(a, negated);
    EXPECT_FALSE(a == Quaternion::AngleAxis(30.1f, {0, 0, 1}));
    // The tolerance is in degrees: 0.2 covers the 0.1 between the two turns.
    EXPECT_TRUE(Quaternion::Approximately(a, Quaternion::AngleAxis(30.1f, {0, 0, 1}), 0.2f));
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    Quaternion from = Quaternion::Euler(0, 0, 350);
    Quaternion to = Quaternion::Euler(0, 0, 10);
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is no turn; the long way
    // would give 180.
    EXPECT_EQ(Quaternion::Slerp(from, to, 0.5f), Quaternion::Identity());
    // A factor above 1 stops at the end and does not turn further.
    EXPECT_EQ(Quaternion::Slerp(from, to, 2.0f), to);
}

}  // namespace
}  // namespace engine
