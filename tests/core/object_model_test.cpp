/*
 * Checks CGameObject, the wrapper that loads a template by path and makes a scene object from it,
 * along with SceneObject, the actor components and the layer helpers. Settings such as name,
 * layer, position and activity may be given before the object exists and are applied when it is
 * made. LoadObject asks for the template, and ServeLoads lets the pending answers arrive; once the
 * template is cached, LoadObject makes the object at once. The wrapper and its scene object can
 * each die first, and many tests cover what the other then reports.
 */
#include "core/actor.h"
#include "core/c_game_object.h"
#include "core/common.h"
#include "core/scene_object.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/time/clock.h"
#include "tests/core/object_test_loader.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <optional>

namespace {

using nlohmann::json;

const std::string kCharacter = "resources/prefab/character.x";

// The nodes below the root give no layer and HideMask starts inactive; the layer tests depend on
// both.
json CharacterTree() {
    return json::parse(R"({
      "type": "template", "name": "character", "tag": "Character", "layer": 2,
      "components": [{"type": "BoxCollider2D", "size": [0.88, 0.88]}],
      "children": [{"name": "Root", "children": [
        {"name": "Background", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Icon", "components": [{"type": "SpriteRenderer"}]},
        {"name": "HideMask", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]
    })");
}

// What a callback saw when it ran.
struct Seen {
    // Holds copies taken during the callback, because the object may be changed, deactivated or
    // deleted by the time a test looks.
    int calls = 0;
    bool made = false;
    bool active = false;
    std::string name;
    engine::Vector3 position;
    std::vector<std::any> args;
};

class ObjectModelTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the virtual clock is installed before the Engine
    // is constructed.
    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;
    lumora::test::TempDir data;
    engine::LogCapture log;

    ObjectModelTest() {
        lumora::test::UseDataFolder(data.Path());
        lumora::test::WriteTemplate(data.Path(), kCharacter, CharacterTree());
    }

    // Captures seen by reference, so it must still exist when the callback runs. For a null object
    // only the call count, the null result and the arguments are recorded, and the other fields
    // keep their earlier values.
    static LoadedCallback Record(Seen& seen) {
        return [&seen](engine::GameObject* o, const std::vector<std::any>& args) {
            ++seen.calls;
            seen.made = o != nullptr;
            seen.args = args;
            if (o) {
                seen.active = o->ActiveSelf();
                seen.name = o->Name();
                seen.position = o->transform().Position();
            }
        };
    }
};

TEST_F(ObjectModelTest, HiddenBeforeMadeIsMadeInactiveAfterTheCallbackSawItActive) {
    CGameObject object(kCharacter);
    Seen seen;
    object.SetCallBack(Record(seen));
    object.SetArgs({std::any(7)});
    object.SetBornPosition({1, 2, 0});
    object.SetActive(false);
    object.LoadObject();
    // The first load of a path is not answered inside LoadObject, so there is no object yet.
    EXPECT_EQ(object.gameObject(), nullptr);

    lumora::test::ServeLoads();
    ASSERT_NE(object.gameObject(), nullptr);
    EXPECT_EQ(seen.calls, 1);
    // The requested hiding is applied after the callback: it sees an active object at its born
    // position, and the object is inactive once ServeLoads returns.
    EXPECT_TRUE(seen.active);
    EXPECT_FLOAT_EQ(seen.position.x, 1.0f);
    ASSERT_EQ(seen.args.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(seen.args[0]), 7);
    EXPECT_FALSE(object.gameObject()->ActiveSelf());
    EXPECT_FALSE(object.m_bActive());

    object.SetActive(true);
    EXPECT_TRUE(object.m_bActive());
}

TEST_F(ObjectModelTest, NameEmptyKeepsTheTemplatesNameAndALaterNameRenames) {
    struct Case {
        std::string before;
        std::string expected;
    };
    // An empty name means "keep the template's", so the first case gives "character" and the
    // second gives "3_14". In both, a later SetName renames the live object at once.
    for (const Case& c : {Case{"", "character"}, Case{"3_14", "3_14"}}) {
        CGameObject object(kCharacter);
        Seen seen;
        object.SetCallBack(Record(seen));
        object.SetName(c.before);
        object.LoadObject();
        lumora::test::ServeLoads();
        ASSERT_NE(object.gameObject(), nullptr);
        EXPECT_EQ(seen.name, c.expected);
        EXPECT_EQ(object.gameObject()->Name(), c.expected);

        object.SetName("5_2");
        EXPECT_EQ(object.gameObject()->Name(), "5_2");
    }
}

TEST_F(ObjectModelTest, TwoObjectsOfOnePathShareOneLoadAndGetTheirOwnCopies) {
    CGameObject first(kCharacter);
    CGameObject second(kCharacter);
    first.LoadObject();
    second.LoadObject();
    lumora::test::ServeLoads();
    ASSERT_NE(first.gameObject(), nullptr);
    ASSERT_NE(second.gameObject(), nullptr);
    EXPECT_NE(first.gameObject(), second.gameObject());
    EXPECT_EQ(second.gameObject()->Tag(), "Character");
    EXPECT_NE(second.gameObject()->transform().Find("Root/Icon"), nullptr);

    // The template is in memory now: a third object is made inside its own LoadObject, even
    // with its container gone.
    std::filesystem::remove_all(data.Path() / "resources");
    CGameObject third(kCharacter);
    third.LoadObject();
    // No ServeLoads comes before this, so the object must have been made from memory.
    ASSERT_NE(third.gameObject(), nullptr);
    third.gameObject()->transform().Find("Root/Icon")->gameObject().SetName("Changed");
    // Renaming the third object's Icon would break this lookup if the copies shared their
    // children.
    EXPECT_NE(first.gameObject()->transform().Find("Root/Icon"), nullptr);
}

TEST_F(ObjectModelTest, UnloadAllDropsTheCachedTemplateSoTheNextObjectLoadsAgain) {
    CGameObject first(kCharacter);
    first.LoadObject();
    lumora::test::ServeLoads();
    // The Ref watches the scene object separately from the wrapper, whose own pointer is cleared
    // as soon as it is destroyed.
    engine::Ref<engine::GameObject> made = first.gameObject();
    ASSERT_TRUE(made);
    ASSERT_TRUE(engine::PrefabCache::Contains(kCharacter));

    first.DestroyObject(eObjectDestroyType::UnloadAll);
    EXPECT_EQ(first.gameObject(), nullptr);
    EXPECT_EQ(first.Path(), "");
    EXPECT_FALSE(engine::PrefabCache::Contains(kCharacter));
    // The wrapper lets go immediately, but the scene object's end is checked after a frame has
    // run.
    engine.RunFrames(1);
    EXPECT_FALSE(made);

    CGameObject next(kCharacter);
    next.LoadObject();
    // Null again right after LoadObject shows that the template was really dropped and has to be
    // loaded anew.
    EXPECT_EQ(next.gameObject(), nullptr);
    lumora::test::ServeLoads();
    EXPECT_NE(next.gameObject(), nullptr);
}

// Both types clear the wrapper's name, path and object and leave the template cached. They differ
// in the scene object: Memory leaves it alive in the scene, while Normal destroys it.
TEST_F(ObjectModelTest, DestroyTypesDecideTheSceneObjectsFate) {
    struct Case {
        eObjectDestroyType type;
        bool survives;
    };
    for (const Case& c :
         {Case{eObjectDestroyType::Memory, true}, Case{eObjectDestroyType::Normal, false}}) {
        CGameObject object(kCharacter);
        object.SetName("named");
        object.LoadObject();
        lumora::test::ServeLoads();
        engine::Ref<engine::GameObject> made = object.gameObject();
        ASSERT_TRUE(made);

        object.DestroyObject(c.type);
        EXPECT_EQ(object.gameObject(), nullptr);
        EXPECT_EQ(object.Name(), "");
        EXPECT_EQ(object.Path(), "");
        engine.RunFrames(1);
        EXPECT_EQ(static_cast<bool>(made), c.survives);
        EXPECT_TRUE(engine::PrefabCache::Contains(kCharacter));
    }
}

// A failed load still calls back once, with a null object and a single false as its argument, so a
// caller can tell failure from success.
TEST_F(ObjectModelTest, MissingTemplateLogsAndCallsBackWithNullAndFalse) {
    const std::string path = "resources/prefab/missing.x";
    CGameObject object(path);
    Seen seen;
    object.SetCallBack(Record(seen));
    object.LoadObject();
    lumora::test::ServeLoads();
    EXPECT_EQ(object.gameObject(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not found " + path));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.made);
    ASSERT_EQ(seen.args.size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(seen.args[0]));
}

TEST_F(ObjectModelTest, ReleasedWhileLoadingIgnoresTheLateAnswer) {
    // The root count is taken first, so an object made by the late answer would show up even
    // though no wrapper points to it.
    const int roots = engine::SceneManager::GetActiveScene().RootCount();
    CGameObject object(kCharacter);
    Seen seen;
    object.SetCallBack(Record(seen));
    object.LoadObject();
    object.DestroyObject(eObjectDestroyType::Normal);

    lumora::test::ServeLoads();
    EXPECT_EQ(object.gameObject(), nullptr);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootCount(), roots);

    // Loading again after the release works as for a new object.
    object.SetPath(kCharacter);
    object.LoadObject();
    // The ignored answer still left the template in memory, so this load finishes without
    // ServeLoads. The path had to be set again because DestroyObject clears it, whereas the
    // callback survived the release and now runs for the first time.
    EXPECT_NE(object.gameObject(), nullptr);
    EXPECT_EQ(seen.calls, 1);
}

// Here the wrapper itself is gone when the answer arrives, so the answer must neither reach it nor
// leave a new root in the scene.
TEST_F(ObjectModelTest, ObjectDeletedWhileLoadingIgnoresTheLateAnswer) {
    const int roots = engine::SceneManager::GetActiveScene().RootCount();
    auto object = std::make_unique<CGameObject>(kCharacter);
    object->LoadObject();
    object.reset();
    lumora::test::ServeLoads();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootCount(), roots);
}

TEST_F(ObjectModelTest, CallbackMayDeleteItsObject) {
    auto object = std::make_unique<CGameObject>(kCharacter);
    // Hiding is applied after the callback, so this gives the wrapper work still to do at the
    // moment the callback deletes it.
    object->SetActive(false);
    object->SetCallBack([&object](engine::GameObject* o, const std::vector<std::any>&) {
        EXPECT_NE(o, nullptr);
        object.reset();
    });
    object->LoadObject();
    lumora::test::ServeLoads();
    EXPECT_EQ(object, nullptr);
}

TEST_F(ObjectModelTest, LayerReachesEveryDescendantInactiveOnesToo) {
    CGameObject object(kCharacter);
    object.SetLayer(5);
    object.LoadObject();
    lumora::test::ServeLoads();
    engine::GameObject* made = object.gameObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Layer(), 5);
    // HideMask is inactive, so this fails if the walk over the children skips inactive ones.
    EXPECT_EQ(made->transform().Find("Root/HideMask")->gameObject().Layer(), 5);

    // Without a layer the template's stay.
    CGameObject plain(kCharacter);
    plain.LoadObject();
    // The template is cached by the first load, so the object exists without ServeLoads and keeps
    // the template's layer 2.
    EXPECT_EQ(plain.gameObject()->Layer(), 2);
}

// The two helpers share a name but not a reach. Common's passes over inactive objects, so HideMask
// stays at 0 while Icon becomes 7; Utility's includes them, so HideMask becomes 8.
TEST_F(ObjectModelTest, CommonLayerSkipsInactiveBranches) {
    CGameObject object(kCharacter);
    object.LoadObject();
    lumora::test::ServeLoads();
    engine::GameObject& made = *object.gameObject();
    Common::SetObjectAlllayer(made, 7);
    EXPECT_EQ(made.transform().Find("Root/Icon")->gameObject().Layer(), 7);
    EXPECT_EQ(made.transform().Find("Root/HideMask")->gameObject().Layer(), 0);
    Utility::SetObjectAlllayer(made, 8);
    EXPECT_EQ(made.transform().Find("Root/HideMask")->gameObject().Layer(), 8);
}

TEST_F(ObjectModelTest, BornPlacementMovesTheLiveObject) {
    CGameObject object(kCharacter);
    object.SetTranform({1, 1, 0}, engine::Quaternion::Euler(0, 0, 90));
    object.LoadObject();
    lumora::test::ServeLoads();
    engine::Transform* t = object.transform();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->Position().x, 1.0f);
    // The angle goes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(t->EulerAngles().z, 90.0f, 1e-3f);

    object.SetBornPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(object.Position().x, 3.0f);
    // ChangePos adds to the current position: x goes from 3 to 3.5 and y from 0 to -1.
    object.ChangePos({0.5f, -1, 0});
    EXPECT_FLOAT_EQ(t->Position().x, 3.5f);
    EXPECT_FLOAT_EQ(t->Position().y, -1.0f);
}

// Loading another scene destroys the object without telling the wrapper. The wrapper must then
// read as if nothing had been made, and moving, activating or destroying it must do no harm;
// destroying still clears the path.
TEST_F(ObjectModelTest, SceneTeardownUnderTheObjectReadsAsUnmade) {
    CGameObject object(kCharacter);
    object.LoadObject();
    lumora::test::ServeLoads();
    ASSERT_NE(object.gameObject(), nullptr);

    engine::SceneManager::LoadScene("Home");
    EXPECT_EQ(object.gameObject(), nullptr);
    EXPECT_EQ(object.transform(), nullptr);
    EXPECT_FALSE(object.m_bActive());
    object.ChangePos({1, 0, 0});
    object.SetActive(true);
    object.DestroyObject(eObjectDestroyType::Normal);
    EXPECT_EQ(object.Path(), "");
}

TEST_F(ObjectModelTest, SceneObjectTakesTheLoadedScenesOwnRoot) {
    const std::string path = "resources/scenes/scene/home.scene";
    lumora::test::WriteTemplate(data.Path(), path, json{{"name", "home"}});
    // Stands in for the root that a loaded scene brings with it; its name matches the one in the
    // template.
    engine::GameObject& root = engine::GameObject::Create("home");
    lumora::test::UseSceneLayer();

    SceneObject scene(path);
    Seen seen;
    scene.SetCallBack(Record(seen));
    scene.LoadObject();
    lumora::test::ServeLoads();
    // Compares addresses: SceneObject adopts the existing root, where CGameObject would make a
    // copy.
    EXPECT_EQ(scene.gameObject(), &root);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(ObjectModelTest, ActorForwardsItsObjectsCallbacks) {
    // Needed for the trigger event, which comes from physics. Neither object is moved after
    // creation, so their colliders overlap from the start.
    engine.AddModule<engine::Physics2D>();
    engine::GameObject& sensor = engine::GameObject::Create("Telescope");
    sensor.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& actor = sensor.AddComponent<CActor>();
    engine::GameObject& planet = engine::GameObject::Create("Planet");
    planet.AddComponent<engine::BoxCollider2D>();

    int updates = 0;
    int steps = 0;
    std::vector<std::string> entered;
    auto onUpdate = actor.EventUpdate.Connect([&] { ++updates; });
    auto onStep = actor.EventFixedUpdate.Connect([&] { ++steps; });
    auto onEnter = actor.EventTriggerEnter.Connect(
        [&](engine::GameObject& other) { entered.push_back(other.Name()); });
    EXPECT_EQ(actor.pTransform(), &sensor.transform());

    engine.RunFrames(3);
    EXPECT_EQ(updates, 3);
    // The number of fixed steps in three frames depends on the step length, so it is only required
    // to be above zero, while updates come once per frame.
    EXPECT_GT(steps, 0);
    EXPECT_THAT(entered, ::testing::ElementsAre("Planet"));
}

TEST_F(ObjectModelTest, EntityActorLeadsToItsEntityWhileItLives) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto& actor = holder.AddComponent<CEntityActor<CGameObject>>();
    auto entity = std::make_unique<CGameObject>(kCharacter);
    actor.SetEntity(entity.get());
    EXPECT_EQ(actor.GetEntity(), entity.get());

    auto& copy = engine::Object::Instantiate(holder);
    // The link to the entity is not carried over to a copy, so two actors do not end up leading to
    // the same entity.
    EXPECT_EQ(copy.GetComponent<CEntityActor<CGameObject>>()->GetEntity(), nullptr);

    entity.reset();
    // Deleting the entity clears the link by itself; nobody calls SetEntity with null.
    EXPECT_EQ(actor.GetEntity(), nullptr);
}

}  // namespace
