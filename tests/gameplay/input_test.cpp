/*
 * Checks which CInput events a scripted press, move, release or cancel raises in each frame, and
 * which box each event names. A script is handed to the input module, every Frame() runs the
 * engine loop once, and handlers connected to the CInput events write what they receive into
 * lines, which the test compares in order. Screen points come from ScreenOf, so they match the
 * boxes only while the camera stands at x 0, y 0. Scripts are set before the first frame, so the
 * nth Frame() call of a test shows the events scripted for frame n.
 */
#include "gameplay/input.h"

#include "engine/core/connection.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default main camera shows 100 logical pixels per world unit, centred on the screen.
engine::Vector2 ScreenOf(engine::Vector2 world) {
    // World {-2, 3} gives 540 - 200 and 960 + 300, the screen point (340, 1260).
    return {540 + 100 * world.x, 960 + 100 * world.y};
}

const engine::Vector2 kA = ScreenOf({-2, 3});
const engine::Vector2 kB = ScreenOf({2, -3});
const engine::Vector2 kC = ScreenOf({0, 0});
// Screen (940, 1760), far from the three boxes, which reach only half a unit around their centres.
const engine::Vector2 kEmpty = ScreenOf({4, 8});

std::string Name(const engine::GameObject* object) {
    return object ? object->Name() : "null";
}

std::string At(engine::Vector3 p) {
    // A z other than 0 puts "z!" in front, so an event that carries a depth fails the plain text
    // comparison. The casts cut off fractions.
    return (p.z == 0 ? "" : "z!") + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
}

std::string At(engine::Vector2 p) {
    return At(engine::Vector3(p));
}

// The real loop on a virtual clock with scripted input, 2D physics, a main camera and three
// boxes A, B, C; every CInput event of a frame is written down as a line.
class InputTest : public ::testing::Test {
protected:
    // Members are built in the order written here: the virtual clock is installed before the
    // engine exists, the modules are added before the objects, and root must exist before
    // CInput::Create takes its transform.
    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;
    engine::InputModule& input = engine.AddModule<engine::InputModule>();
    engine::Physics2D& physics = engine.AddModule<engine::Physics2D>();
    engine::GameObject& root = engine::GameObject::Create("Driver");
    CInput& cinput = CInput::Create(root.transform());
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    engine::GameObject& boxA = AddBox("A", {-2, 3});
    engine::GameObject& boxB = AddBox("B", {2, -3});
    engine::GameObject& boxC = AddBox("C", {0, 0});
    std::vector<std::string> lines;
    // Declared after lines and therefore destroyed before it, since the handlers behind these
    // connections write into lines.
    std::vector<engine::Connection> connections;

    InputTest() {
        camera.SetTag("MainCamera");
        // x and y of 0 put world (0, 0) at the middle of the screen, which ScreenOf relies on.
        camera.transform().SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>();
        // The events are static members of CInput and not part of cinput. The handler captures
        // this, so the connection is kept with the fixture.
        connections.push_back(CInput::OnMouseDown.Connect([this](auto* go, engine::Vector3 p) {
            lines.push_back("down " + Name(go) + " " + At(p));
        }));
        connections.push_back(CInput::OnMouseMove.Connect([this](auto* go, engine::Vector3 p) {
            lines.push_back("move " + Name(go) + " " + At(p));
        }));
        connections.push_back(CInput::OnMouseUp.Connect([this](auto* go, engine::Vector3 p) {
            lines.push_back("up " + Name(go) + " " + At(p));
        }));
        connections.push_back(CInput::OnStationary.Connect(
            [this](engine::Vector3 p) { lines.push_back("still " + At(p)); }));
        connections.push_back(
            CInput::OnMultiTouch.Connect([this](int i, auto* go, engine::Vector3 p) {
                lines.push_back("multi " + std::to_string(i) + " " + Name(go) + " " + At(p));
            }));
    }

    // Static because the member initialisers call it while the fixture is still being built; it
    // touches no member.
    static engine::GameObject& AddBox(const std::string& name, engine::Vector2 at) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(engine::Vector3(at));
        object.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
        return object;
    }

    // The lines of the next frame.
    std::vector<std::string> Frame() {
        // Cleared first, so that the result holds one frame only and nothing left from setup or an
        // earlier frame.
        lines.clear();
        engine.RunFrames(1);
        return lines;
    }

    // The lines of the next frame that start with `kind`.
    std::vector<std::string> Frame(const std::string& kind) {
        std::vector<std::string> kept;
        // This still runs a whole frame, so a filtered call uses up one script frame just as the
        // plain one does.
        for (const std::string& line : Frame()) {
            if (line.starts_with(kind + " ")) {
                kept.push_back(line);
            }
        }
        return kept;
    }
};

TEST_F(InputTest, ATapOnABoxNamesItOnceAtItsScreenPoint) {
    // The last argument is the finger. The touch lands in frame 1, rests in frame 2 and lifts in
    // frame 3, so frame 4 has nothing to report.
    input.SetScript(engine::InputScript().Press(1, kA, 1).Release(3, kA, 1));
    const std::string a = "A " + At(kA);
    EXPECT_THAT(Frame(), ElementsAre("down " + a, "multi 0 " + a));
    EXPECT_THAT(Frame(), ElementsAre("still " + At(kA)));
    EXPECT_THAT(Frame(), ElementsAre("up " + a));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(InputTest, ATouchOnNothingPassesNull) {
    input.SetScript(engine::InputScript().Press(1, kEmpty));
    EXPECT_THAT(Frame(), ElementsAre("down null " + At(kEmpty), "multi 0 null " + At(kEmpty)));
}

TEST_F(InputTest, WithoutAMainCameraEveryTouchPassesNull) {
    // With the camera gone the screen point is still reported unchanged; only the object becomes
    // null.
    engine::Object::DestroyImmediate(camera);
    input.SetScript(engine::InputScript().Press(1, kA));
    EXPECT_THAT(Frame(), ElementsAre("down null " + At(kA), "multi 0 null " + At(kA)));
    EXPECT_EQ(CInput::GetRayCastObject(engine::Vector3(kA)), nullptr);
}

TEST_F(InputTest, TheCastFollowsTheCamera) {
    camera.transform().SetPosition({4, 8, -10});
    EXPECT_EQ(CInput::GetRayCastObject(engine::Vector3(kC)), nullptr);
    // ScreenOf now takes the offset from the camera: box C at (0, 0) minus (4, 8) is (-4, -8).
    EXPECT_EQ(CInput::GetRayCastObject(engine::Vector3(ScreenOf({-4, -8}))), &boxC);
    // Box B at (2, -3) minus (4, 8) is (-2, -11). Its screen y is 960 - 1100 = -140, so a point
    // below the screen edge must still hit.
    EXPECT_EQ(CInput::GetRayCastObject(engine::Vector3(ScreenOf({-2, -11}))), &boxB);
}

TEST_F(InputTest, FingersLandingTogetherTapInIndexOrderAndALaterOneTakesItsIndex) {
    // The number in a multi line is the place in the touch list, not the finger. Finger 1 lands
    // twice here: first at index 0, then in frame 5 at index 2, behind fingers 2 and 3.
    input.SetScript(engine::InputScript()
                        .Press(1, kA, 1)
                        .Press(1, kB, 2)
                        .Press(3, kC, 3)
                        .Release(4, kA, 1)
                        .Press(5, kEmpty, 1));
    EXPECT_THAT(Frame("multi"), ElementsAre("multi 0 A " + At(kA), "multi 1 B " + At(kB)));
    EXPECT_THAT(Frame("multi"), IsEmpty());
    // Only the primary touch makes down events.
    EXPECT_THAT(Frame(), ElementsAre("still " + At(kA), "multi 2 C " + At(kC)));
    // In the frame where the primary touch ends, B is not yet reported as resting; it takes over
    // one frame later.
    EXPECT_THAT(Frame(), ElementsAre("up A " + At(kA)));
    // The ended touch has left the list: B is primary now, the new finger comes last.
    EXPECT_THAT(Frame(), ElementsAre("still " + At(kB), "multi 2 null " + At(kEmpty)));
}

TEST_F(InputTest, SlidingOverOtherBoxesTapsNothingMore) {
    // Move and up lines name the box under the finger at that moment, not the one first pressed,
    // while the multi line comes with the landing alone.
    input.SetScript(
        engine::InputScript().Press(1, kA, 1).Move(2, kC, 1).Move(3, kB, 1).Release(4, kB, 1));
    EXPECT_THAT(Frame(), ElementsAre("down A " + At(kA), "multi 0 A " + At(kA)));
    EXPECT_THAT(Frame(), ElementsAre("move C " + At(kC)));
    EXPECT_THAT(Frame(), ElementsAre("move B " + At(kB)));
    EXPECT_THAT(Frame(), ElementsAre("up B " + At(kB)));
}

TEST_F(InputTest, ATouchCancelledBySystemRaisesNothing) {
    // Cancel takes only a frame number and ends both touches: frame 2 brings neither an up line
    // nor a still line.
    input.SetScript(engine::InputScript().Press(1, kA, 1).Press(1, kB, 2).Cancel(2));
    EXPECT_THAT(Frame(),
                ElementsAre("down A " + At(kA), "multi 0 A " + At(kA), "multi 1 B " + At(kB)));
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Frame(), IsEmpty());
}

// The editor path: CInput's own frame call stays off and the test calls EditorUpdate after each
// frame, so only the mouse button speaks.
TEST_F(InputTest, TheEditorPathTurnsTheLeftButtonIntoTheSameEvents) {
    cinput.SetEnabled(false);
    input.SetScript(engine::InputScript().Press(1, kA).Move(2, kC).Release(3, kB).Add(
        4, engine::InputEvent::MouseDown(engine::Input::kRightButton, kA)));
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // Drops whatever the loop itself wrote, so that the lines kept come from EditorUpdate
        // alone.
        lines.clear();
        cinput.EditorUpdate();
        frames.push_back(lines);
    }
    // Unlike a touch, the button also raises a move in the frame it goes down, between the down
    // and multi lines. The right button in frame 4 raises nothing.
    EXPECT_THAT(frames, ElementsAre(ElementsAre("down A " + At(kA), "move A " + At(kA),
                                                "multi 0 A " + At(kA)),
                                    ElementsAre("move C " + At(kC)), ElementsAre("up B " + At(kB)),
                                    IsEmpty(), IsEmpty()));
}

TEST(InputCreateTest, MakesOneCInputManagerUnderTheParent) {
    engine::VirtualClock::InstallNew();
    engine::Engine engine;
    EXPECT_EQ(CInput::Instance(), nullptr);
    engine::GameObject& root = engine::GameObject::Create("Driver");
    CInput& input = CInput::Create(root.transform());
    // A second Create hands back the existing object, and the child count below shows that no
    // second manager was added.
    EXPECT_EQ(&CInput::Create(root.transform()), &input);
    EXPECT_EQ(CInput::Instance(), &input);
    ASSERT_EQ(root.transform().ChildCount(), 1);
    EXPECT_EQ(root.transform().GetChild(0).gameObject().Name(), "CInputManager");
    EXPECT_EQ(input.gameObject().GetComponent<CInput>(), &input);
    // Destroying the parent takes the manager with it, and Instance must then return null instead
    // of the old address. The reference input is dead from here on.
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(CInput::Instance(), nullptr);
}

}  // namespace
