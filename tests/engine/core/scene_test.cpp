/*
 * Checks what a scene load destroys, what it carries over and where new objects go. LoadScene does
 * its teardown before it returns, so the journal, the Ref handles and the scene lists are examined
 * right after the call. A last test covers the order of root objects.
 */
#include "probe.h"

#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST_F(CoreTest, LoadingASceneTearsTheOldOneDownAndKeepsDontDestroyOnLoad) {
    GameObject& driver = GameObject::Create("Driver");
    driver.AddComponent<Probe>(&journal, "driver");
    GameObject& driverChild = GameObject::Create("Input", &driver.transform());
    SceneManager::DontDestroyOnLoad(driverChild);  // keeps its root, the driver

    GameObject& stage = GameObject::Create("Stage");
    GameObject& cell = GameObject::Create("Cell", &stage.transform());
    cell.AddComponent<Probe>(&journal, "cell");
    stage.AddComponent<Probe>(&journal, "stage");
    // A Ref turns false when its object is destroyed, whereas the plain reference would dangle
    // after the load.
    Ref<GameObject> stageRef(stage);
    Ref<GameObject> driverRef(driver);
    engine.RunFrames(1);
    Take();

    Scene& home = SceneManager::LoadScene("Home");
    EXPECT_EQ(&SceneManager::GetActiveScene(), &home);
    EXPECT_EQ(home.Name(), "Home");
    // The surviving driver is kept in a scene of its own and does not count as a root here.
    EXPECT_EQ(home.RootCount(), 0);
    EXPECT_FALSE(stageRef);
    // Teardown is its own phase: OnDestroy only, children first.
    EXPECT_THAT(Take(), ElementsAre("cell.OnDestroy", "stage.OnDestroy"));

    // An assertion, because the lines below dereference the handle.
    ASSERT_TRUE(driverRef);
    EXPECT_EQ(driverRef->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(driverRef->transform().Find("Input"), &driverChild.transform());
    engine.RunFrames(1);
    EXPECT_THAT(Take(), testing::Contains("driver.Update"));

    GameObject& fresh = GameObject::Create("Fresh");
    // New objects join the active scene, not the one that holds the survivors.
    EXPECT_EQ(fresh.GetScene(), &home);
    std::vector<std::string> names;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        names.push_back(scene->Name());
    }
    EXPECT_THAT(names, ElementsAre("Home", "DontDestroyOnLoad"));
}

// Creates an object and loads a scene from its OnDestroy, as a careless game might.
class Restless : public Behaviour {
public:
    // Written through in OnDestroy without a null check, so it must be set before the object is
    // destroyed, and its target must still exist then.
    Ref<GameObject>* made = nullptr;
    void OnDestroy() override { *made = GameObject::Create("Late"); }
};

TEST_F(CoreTest, ObjectsMadeDuringATeardownLandInTheNewScene) {
    Ref<GameObject> late;
    GameObject::Create("Old").AddComponent<Restless>().made = &late;
    // Old's OnDestroy runs inside this call and creates Late, which must not be swept away with
    // the old scene.
    Scene& next = SceneManager::LoadScene("Next");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->GetScene(), &next);
    EXPECT_FALSE(SceneManager::IsTearingDown());
}

TEST_F(CoreTest, RootsKeepTheirOrderInTheScene) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    c.transform().SetAsFirstSibling();
    EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(), ElementsAre(&c, &a, &b));
    // For a root, the sibling index is its place in the scene's root list: C, A, B.
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(),
                UnorderedElementsAre(&a, &b, &c));
}

}  // namespace
}  // namespace engine::test
