/*
 * Checks that a scene loads step by step, places its configured objects and hands over to its
 * controller. The first fixture runs the real root on packed data and waits, frame by frame, for
 * the state of the game singletons to change. The second writes tiny containers to a temporary
 * folder and drives a loader of its own, whose controller does nothing but load the scene, so the
 * lists built along the way can be inspected. Both look up placed objects by path through the
 * loaded scenes.
 */
#include "core/base_scene_controller.h"
#include "core/base_scene_loading.h"
#include "core/game_scene_state.h"
#include "core/load_helper.h"
#include "core/loading_base.h"
#include "core/loading_manager.h"
#include "core/scene_object.h"
#include "core/scene_wrapper.h"
#include "core/url_constants.h"
#include "driver_run.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log_capture.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "gameplay/e_game_state.h"
#include "gameplay/game_play_controller.h"
#include "root/game_manager.h"
#include "root/game_scene_controller.h"
#include "root/home_scene_controller.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lumora::test::DriverRun;

// A cap on waiting, so a load that never ends fails its test instead of hanging it.
constexpr int kMaxFrames = 600;

// The object at `path` ("Root/Child/..."), searched from the roots of the loaded scenes.
engine::GameObject* FindPath(std::string_view path) {
    // For "Driver/Sound/BGM" the slash is at 6, so the root name is "Driver" and the rest,
    // "Sound/BGM", is looked up below it. Without a slash, npos makes substr return the whole path
    // as the root name.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            // When this root has no such child the loop goes on, because another loaded scene may
            // hold a root of the same name.
            if (engine::Transform* found = root->transform().Find(path.substr(slash + 1))) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

// The real root on the packed data, headless.
class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        // The data folder and the silent device are set before the driver is added, so they are in
        // place when it starts to load and play.
        engine::DataPaths::SetData(std::filesystem::path(LUMORA_BINARY_DIR) / "app" / "data");
        engine::AudioDevice::OpenSilent();
        run.AddDriver();
    }
    // The body of a destructor runs before the members are destroyed, so the device closes while
    // run still exists.
    ~SceneLoadingTest() override { engine::AudioDevice::Close(); }

    // Runs frames until `done`, at most kMaxFrames; whether it came.
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // call after the loop covers what the last frame brought about.
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (done()) {
                return true;
            }
            run.Engine().RunFrames(1);
        }
        return done();
    }
    bool ReachHome() {
        return RunUntil(
            [] { return CGameManager::Instance().gameState() == eGameSceneState::FloorScene; });
    }
    static bool BattleBegun() {
        return CGamePlayController::Instance().eState() == eGameState::Begin;
    }
    static LoadingBase* CurrentLoader() { return LoadingManager::Current()->loadingBase(); }

    DriverRun run;
};

TEST_F(SceneLoadingTest, TheHomeSceneReachesTheFloorStateAndPlaysMusicOne) {
    ASSERT_TRUE(ReachHome());
    EXPECT_NE(dynamic_cast<CHomeSceneController*>(SceneWrapper::Instance().GetCurrentScene()),
              nullptr);
    EXPECT_EQ(SceneWrapper::Instance().GetCurrentSceneName(), "HomeScene");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "HomeScene");
    ASSERT_NE(engine::Camera::Main(), nullptr);

    engine::GameObject* bgm = FindPath("Driver/Sound/BGM");
    ASSERT_NE(bgm, nullptr);
    auto* source = bgm->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // The clip may arrive after the floor state is reached, so the test waits for it before
    // reading its name.
    ASSERT_TRUE(RunUntil([&] { return source->Clip() != nullptr; }));
    EXPECT_EQ(source->Clip()->Name(), "BGM-01");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SceneLoadingTest, LeavingHomeStopsItsMusic) {
    ASSERT_TRUE(ReachHome());
    auto* source = FindPath("Driver/Sound/BGM")->GetComponent<engine::AudioSource>();
    // The music has to be heard first; otherwise the check after the switch would hold even if
    // nothing had been stopped.
    ASSERT_TRUE(RunUntil([&] { return source->IsPlaying(); }));
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    EXPECT_FALSE(source->IsPlaying());
}

// What the loader's batch reported each time one of its steps completed.
struct StepReport {
    std::string status;
    float progress;
};

TEST_F(SceneLoadingTest, TheStepsRunInOrderAndTheProgressOnlyGrowsToOnePointOne) {
    ASSERT_TRUE(ReachHome());
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    LoadingBase* loader = CurrentLoader();
    ASSERT_NE(loader, nullptr);
    std::vector<StepReport> reports;
    engine::Connection watch = loader->OnLoadComplete.Connect([&] {
        // Status and progress are copied at the moment of completion, because the loader changes
        // both as it moves on to later steps.
        reports.push_back({loader->Status, loader->GetProgress()});
    });

    // Starts with the value before any frame has run, so a drop in the very first frame would show
    // as well.
    std::vector<float> seen{loader->GetProgress()};
    ASSERT_TRUE(RunUntil([&] {
        seen.push_back(loader->GetProgress());
        return loader->GetProgress() > 1.0f;
    }));
    // Compares each sample with the one before it; equal values are allowed, since many frames
    // pass without a step completing.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
    }
    // The progress ends above one: passing 1.0 is what ended the wait, and 1.1 is the exact value
    // the loader rests at.
    EXPECT_FLOAT_EQ(loader->GetProgress(), 1.1f);

    std::vector<std::string> order;
    for (const StepReport& report : reports) {
        // The scene step's own batch may complete too, but only the scene's arrival advances.
        if (report.status != "LoadScene") {
            order.push_back(report.status);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"LoadConfig", "LoadDynamicConfig", "LoadTexture",
                                               "LoadShader", "LoadMaterial", "LoadSceneFinish",
                                               "LoadDynamic", "LoadOtherData", "LoadOther"}));
    ASSERT_FALSE(reports.empty());
    // When the last batch reported, the progress had not yet passed 1.0, so the step to 1.1 comes
    // after that report.
    EXPECT_LE(reports.back().progress, 1.0f);
}

TEST_F(SceneLoadingTest, TheGameSceneLoadsAndPlacesItsObjectsAndBeginsTheBattle) {
    ASSERT_TRUE(ReachHome());
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    // Read before any frame runs, so the LOADING state must be set within LoadScene itself.
    EXPECT_EQ(CGameManager::Instance().gameState(), eGameSceneState::LOADING);
    ASSERT_TRUE(RunUntil(BattleBegun));

    EXPECT_EQ(CGameManager::Instance().gameState(), eGameSceneState::GameScene);
    EXPECT_EQ(SceneWrapper::Instance().GetCurrentSceneName(), "GameScene");
    EXPECT_NE(engine::Camera::Main(), nullptr);
    // The path names the scene root, the DynamicObject node, the group and then the object, so it
    // also proves which parent the object was given.
    engine::GameObject* anchor = FindPath("GameScene/DynamicObject/Other/stageanchor");
    ASSERT_NE(anchor, nullptr) << "the configured object is placed under its group";
    EXPECT_EQ(anchor->Layer(), 2);
    EXPECT_NE(CGamePlayController::Instance().characterMatrix(), nullptr);
}

TEST_F(SceneLoadingTest, TheBattleBeginsAFifthOfASecondAfterTheCountdownHasLoaded) {
    ASSERT_TRUE(ReachHome());
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    // The GameScene state comes before the battle begins, and the time read after this wait is the
    // start of the measured delay.
    ASSERT_TRUE(RunUntil(
        [] { return CGameManager::Instance().gameState() == eGameSceneState::GameScene; }));
    const double readyAt = engine::Time::GameTimeAsDouble();
    EXPECT_FALSE(BattleBegun());
    ASSERT_TRUE(RunUntil(BattleBegun));
    // Time moves in whole frames, so the battle may begin a little after 0.2 seconds but not
    // before. The upper bound of 0.3 leaves room for that overshoot while still catching a much
    // longer delay.
    EXPECT_GE(engine::Time::GameTimeAsDouble() - readyAt, 0.2 - 1e-6);
    EXPECT_LT(engine::Time::GameTimeAsDouble() - readyAt, 0.2 + 0.1);
}

TEST_F(SceneLoadingTest, ARetryDestroysTheOldSceneBeforeTheNewOneArrivesAndBeginsAgain) {
    ASSERT_TRUE(ReachHome());
    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    ASSERT_TRUE(RunUntil(BattleBegun));
    BaseSceneController* first = SceneWrapper::Instance().GetCurrentScene();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show; the
    // completion handler below relies on this.
    engine::Ref<engine::GameObject> oldScene = first->GetSceneObj();
    ASSERT_TRUE(oldScene);

    SceneWrapper::Instance().LoadScene(eSceneType::GAME);
    BaseSceneController* second = SceneWrapper::Instance().GetCurrentScene();
    ASSERT_NE(second, first);
    ASSERT_NE(dynamic_cast<CGameSceneController*>(second), nullptr);
    // No frame has run since the retry was asked for, so the old battle must be ended inside
    // LoadScene and not when the new scene arrives.
    EXPECT_EQ(CGamePlayController::Instance().characterMatrix(), nullptr)
        << "the old battle has ended";
    // Both flags are set inside the completion handler, so they record how things stood at the
    // moment of arrival. Looking after the wait could miss an old scene that was destroyed
    // slightly too late.
    bool oldGoneOnArrival = false;
    bool arrived = false;
    LoadingBase* loader = CurrentLoader();
    engine::Connection watch = loader->OnLoadComplete.Connect([&] {
        if (loader->Status == "LoadSceneFinish") {
            arrived = true;
            oldGoneOnArrival = !oldScene;
        }
    });
    ASSERT_TRUE(RunUntil([&] { return arrived; }));
    EXPECT_TRUE(oldGoneOnArrival);
    EXPECT_NE(second->GetSceneObj(), nullptr);
    ASSERT_TRUE(RunUntil(BattleBegun));
}

// A scene loader over a scene of the test's own, with a controller that only loads the scene.
class TestController final : public BaseSceneController {
public:
    void Init(unsigned /*sceneID*/) override {
        m_scene = std::make_unique<SceneObject>(URLConstants::GetScenePath("TestScene"));
        // The callback is set before LoadObject is called, so the arrival is reported even if the
        // load ends inside that call.
        m_scene->SetCallBack([this](engine::GameObject* /*o*/, const std::vector<std::any>&) {
            // Calling an empty std::function throws, so an arrival before anyone has registered is
            // passed over.
            if (arrived) {
                arrived();
            }
        });
        m_scene->LoadObject();
    }
    [[nodiscard]] engine::GameObject* GetSceneObj() const override {
        return m_scene ? m_scene->gameObject() : nullptr;
    }
    // Filled in by TestSceneLoading::SetSceneCallback and run when the scene object has loaded.
    std::function<void()> arrived;

private:
    std::unique_ptr<SceneObject> m_scene;
};

// Fills in the hooks of BaseSceneLoading: it names the scene, starts the controller and passes on
// the arrival callback. At the end it copies the lists the base class has gathered, so a test can
// read them.
class TestSceneLoading final : public BaseSceneLoading {
public:
    // Keeps a reference and does not own the controller, which therefore has to outlive the
    // loader; the fixture holds it as a member.
    explicit TestSceneLoading(TestController& controller) : m_controller(controller) {}

    BaseSceneController* InitScene() override {
        m_controller.Init(1);
        return &m_controller;
    }
    void LoadSceneCompleted() override {
        // Ends the loop in SceneStepsTest::Load, which pumps until this flag is set.
        loadedOver = true;
        for (const stSceneDynamicInfo& info : m_dynamicList) {
            templates.push_back({info.path, info.m_idList});
        }
        textures = m_textureList;
    }

    // One prefab to load, with the positions in the configuration's content list of the elements
    // made from it.
    struct Template {
        std::string path;
        std::vector<int> elements;
    };
    bool loadedOver = false;
    std::vector<Template> templates;
    std::vector<std::string> textures;

protected:
    // Gives the same name for any id, so the id passed to EnterScene does not select a scene here.
    [[nodiscard]] std::optional<std::string> FindScenePath(unsigned /*sceneID*/) const override {
        return "TestScene";
    }
    void SetSceneCallback(BaseSceneController& /*controller*/,
                          std::function<void()> arrived) override {
        // The callback is stored through m_controller because arrived is declared on
        // TestController, not reached through the base reference.
        m_controller.arrived = std::move(arrived);
    }

private:
    TestController& m_controller;
};

class SceneStepsTest : public ::testing::Test {
protected:
    SceneStepsTest() : clock(engine::VirtualClock::InstallNew()) {
        engine::DataPaths::SetData(data.Path());
        // Containers are opened synchronously, so the tests do not depend on the timing of
        // background reads.
        engine::AssetContainer::SetSynchronous(true);
    }

    // Writes a container with a single entry. The relative path is put in lower case and gets a
    // suffix, so "A/Rock.x" becomes "a/rock.x.android" below the data folder.
    void Write(const std::string& relative, engine::AssetType type, const std::string& payload) {
        std::string lower = relative;
        // The character goes through unsigned char because tolower is undefined for negative
        // values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::filesystem::path file = data.Path() / (lower + ".android");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything tries to load it.
        std::ofstream(file, std::ios::binary) << engine::EncodeContainer({{"main", type, payload}});
    }
    // The two groups under DynamicObject are the parents that the configuration refers to, there
    // in lower case, as "building" and "tree".
    void WriteScene() {
        Write(URLConstants::GetScenePath("TestScene"), engine::AssetType::Scene,
              R"({"name": "TestScene", "children": [{"name": "DynamicObject", "children": [
                  {"name": "Building"}, {"name": "Tree"}]}]})");
    }
    // The textures argument is pasted into the JSON as it stands, so it must be a complete array
    // such as ["0", "T1"].
    void WriteDependencies(const std::string& name, const std::string& textures) {
        Write(URLConstants::GetSceneDynamicPath(name), engine::AssetType::Config,
              R"({"sName": ")" + name + R"(", "textureList": )" + textures +
                  R"(, "shaderList": ["0"], "materialList": ["0"]})");
    }

    // Pumps the loader and the batch a frame at a time until the loader is over.
    bool Load(TestSceneLoading& loader) {
        // The loader is started and given its scene first; the loop then moves the loads, the
        // manager and the engine on once per frame. A false result means that 600 frames went by
        // without the loader finishing.
        loader.StartLoading();
        loader.EnterScene(1, true);
        for (int frame = 0; frame < kMaxFrames && !loader.loadedOver; ++frame) {
            LoadHelper::Update();
            manager.Update();
            engine.RunFrames(1);
        }
        return loader.loadedOver;
    }

    engine::LogCapture log;
    lumora::test::TempDir data;
    // Members are built in the order of declaration, so the virtual clock is installed before the
    // engine is made.
    engine::VirtualClock& clock;
    engine::Engine engine;
    LoadingManager manager;
    TestController controller;
};

TEST_F(SceneStepsTest, ElementsOfOneTemplateShareItsLoadAndDependenciesAreAskedForOnce) {
    WriteScene();
    // Elements 0 and 2 both use the template Rock under different real names, and element 1 uses
    // Bush. That gives three placed objects but two templates.
    Write(URLConstants::GetSceneConfigPath("TestScene"), engine::AssetType::Config,
          R"({"content": [
              {"sName": "Rock", "sRealName": "Rock_A", "sParentName": "building",
               "position": [1, 2, 0], "scale": [2, 2, 1]},
              {"sName": "Bush", "sRealName": "Bush", "sParentName": "tree"},
              {"sName": "Rock", "sRealName": "Rock_B", "sParentName": "building",
               "position": [3, 0, 0]}]})");
    WriteDependencies("Rock", R"(["0", "T1"])");
    // T1 is named by both templates and "0" appears in both lists. The gathered list must still
    // hold just T1 and T2, each once.
    WriteDependencies("Bush", R"(["T1", "T2", "0"])");
    Write(URLConstants::GetSceneTexturePath("T1"), engine::AssetType::Text, "t1");
    Write(URLConstants::GetSceneTexturePath("T2"), engine::AssetType::Text, "t2");
    Write(URLConstants::GetScenePrefabPath("building", "Rock"), engine::AssetType::Template,
          R"({"name": "Rock"})");
    Write(URLConstants::GetScenePrefabPath("tree", "Bush"), engine::AssetType::Template,
          R"({"name": "Bush"})");

    TestSceneLoading loader(controller);
    ASSERT_TRUE(Load(loader));

    ASSERT_EQ(loader.templates.size(), 2u);
    EXPECT_EQ(loader.templates[0].path, "resources/scenes/prefab/building/Rock.x");
    // These are indices into the content list, so one load of Rock serves both elements.
    EXPECT_EQ(loader.templates[0].elements, (std::vector<int>{0, 2}));
    EXPECT_EQ(loader.templates[1].elements, (std::vector<int>{1}));
    std::vector<std::string> textures = loader.textures;
    // Sorted because the order in which the textures are gathered is not part of what is checked.
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(textures, (std::vector<std::string>{"T1", "T2"}));

    engine::GameObject* building = FindPath("TestScene/DynamicObject/Building");
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->transform().ChildCount(), 2);
    // The placed object takes its name from sRealName in lower case, so "Rock_A" is found as
    // "rock_a".
    engine::Transform* rockA = building->transform().Find("rock_a");
    ASSERT_NE(rockA, nullptr);
    EXPECT_EQ(rockA->LocalPosition(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(rockA->LocalScale(), (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(rockA->gameObject().Layer(), 2);
    EXPECT_NE(building->transform().Find("rock_b"), nullptr);
    EXPECT_NE(FindPath("TestScene/DynamicObject/Tree/bush"), nullptr);
    EXPECT_FLOAT_EQ(loader.GetProgress(), 1.1f);
}

TEST_F(SceneStepsTest, AMissingConfigurationStopsAtTheDependencyStep) {
    WriteScene();
    TestSceneLoading loader(controller);
    // With no configuration written the loader cannot finish, so this runs through all the frames
    // before it returns false.
    EXPECT_FALSE(Load(loader));
    EXPECT_EQ(log.Count("LoadDynamicConfig error:TestScene"), 1);
    // The status stays at the failed step, which shows that the loader did not move on despite the
    // many frames that followed.
    EXPECT_EQ(loader.Status, "LoadDynamicConfig");
    EXPECT_EQ(FindPath("TestScene"), nullptr) << "the scene itself is never asked for";
}

}  // namespace
