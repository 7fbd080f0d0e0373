/*
 * Drives the loader one Update pass at a time and checks which answers come, in which pass and
 * with which object. Record's callback tags each answer with the current pass number, and Pump
 * raises that number before each Update, so a request answered on the spot before any pump shows
 * pass 0. The cases cover shared and cached loads, retries, the connection bound, refused paths,
 * kept containers and scenes. The last test stands outside the fixture: it opens containers on
 * worker threads and pumps until no path is pending instead of counting passes.
 */
#include "core/load_helper.h"

#include "core/loading_manager.h"
#include "core/url_constants.h"
#include "engine/assets/asset_container.h"
#include "engine/log/log_capture.h"
#include "tests/core/loader_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;

// One call of a callback: the string given with the request, the object it received, which is null
// after a failure, and the pass number at that moment.
struct Answered {
    std::string interim;
    LoadedObject obj;
    int pass = 0;
};

class LoadHelperTest : public testing::Test {
protected:
    // The bound is static and some tests change it, so each test starts again from 8.
    LoadHelperTest() { LoadingManager::APACHE_CONNECT_NUM = 8; }

    // A callback recording each answer with the pass it came in (0: inside the request).
    AssetCallback Record() {
        // The shared pointers are copied into the callback, so one the loader still holds after
        // the fixture is gone writes to live storage. The pass is read when the answer comes, not
        // when the request is made.
        return [answers = m_answers, pass = m_pass](const std::string& interim, LoadedObject obj) {
            answers->push_back({interim, std::move(obj), *pass});
        };
    }

    void Request(const std::string& path, const std::string& interim = "", bool save = true,
                 bool deterministic = false) {
        // LoadObject takes the string before the path and the deterministic flag before the save
        // flag, the reverse of this helper's order.
        LoadHelper::LoadObject(interim, path, ThreadPriority::Normal, Record(), deterministic,
                               save);
    }

    void Pump(int passes) {
        for (int i = 0; i < passes; ++i) {
            ++*m_pass;
            LoadHelper::Update();
        }
    }

    [[nodiscard]] const std::vector<Answered>& Answers() const { return *m_answers; }
    void ClearAnswers() { m_answers->clear(); }
    // The number of the next pass.
    [[nodiscard]] int NextPass() const { return *m_pass + 1; }

    engine::LogCapture m_log;
    lumora::test::LoaderTestData m_data;

private:
    std::shared_ptr<std::vector<Answered>> m_answers = std::make_shared<std::vector<Answered>>();
    std::shared_ptr<int> m_pass = std::make_shared<int>(0);
};

const std::string kErrorDots(151, '.');

TEST_F(LoadHelperTest, LoadsTheFirstAssetOfTheContainerAndMovesOneStatePerPass) {
    m_data.WriteText("resources/prefab/Character.x", "the character");
    Request("resources/prefab/Character.x", "hero");
    EXPECT_TRUE(LoadHelper::IsExistSameUrl("resources/prefab/Character.x"));

    // READY -> DOING -> ENCRYPT -> INIT -> COMPLETE: the answer comes in the fourth pass.
    Pump(3);
    EXPECT_TRUE(Answers().empty());
    Pump(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].interim, "hero");
    ASSERT_NE(Answers()[0].obj, nullptr);
    // The answer is the asset inside the container, so it carries that asset's name and not the
    // file's.
    EXPECT_EQ(Answers()[0].obj->Name(), "main");
    ASSERT_NE(Answers()[0].obj->Text(), nullptr);
    EXPECT_EQ(*Answers()[0].obj->Text(), "the character");

    // Still served until the pass after it completed.
    EXPECT_TRUE(LoadHelper::IsExistSameUrl("resources/prefab/Character.x"));
    Pump(1);
    EXPECT_FALSE(LoadHelper::IsExistSameUrl("resources/prefab/Character.x"));
}

TEST_F(LoadHelperTest, DuplicateRequestsShareOneLoadAndAreAnsweredInOnePass) {
    m_data.WriteText("resources/sound/se-01.x", "beep");
    Request("resources/sound/se-01.x", "first", false);
    Request("resources/sound/se-01.x", "second", false);
    // Without a callback a duplicate has nobody to answer and is dropped.
    LoadHelper::LoadObject("", "resources/sound/se-01.x", ThreadPriority::Normal, nullptr, false,
                           false);

    // Four passes bring the answer and the fifth drops the path from the served list, which the
    // last check needs; the sixth is slack.
    Pump(6);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[0].interim, "first");
    EXPECT_EQ(Answers()[1].interim, "second");
    EXPECT_EQ(Answers()[0].pass, Answers()[1].pass);
    ASSERT_NE(Answers()[0].obj, nullptr);
    // Both callbacks hold the same object, which shows that the container was read once for the
    // two of them.
    EXPECT_EQ(Answers()[0].obj, Answers()[1].obj);
    EXPECT_FALSE(LoadHelper::IsExistSameUrl("resources/sound/se-01.x"));
}

TEST_F(LoadHelperTest, ACachedPathIsAnsweredInsideTheRequest) {
    struct Case {
        bool saveInMemory;
        bool answeredInside;
    };
    const Case cases[] = {{true, true}, {false, false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveInMemory);
        // Each case has its own path, so an object cached by the first cannot answer the second.
        const std::string path = "resources/textures/t" + std::to_string(index++) + ".tex";
        m_data.WriteText(path, "pixels");
        Request(path, "load", c.saveInMemory);
        // The fifth pass takes the finished load off the served list, so the IsExistSameUrl checks
        // below speak of the second request alone.
        Pump(5);
        ASSERT_EQ(Answers().size(), 1u);
        const LoadedObject first = Answers()[0].obj;

        Request(path, "again", c.saveInMemory);
        EXPECT_EQ(Answers().size() == 2u, c.answeredInside);
        if (c.answeredInside) {
            EXPECT_EQ(Answers()[1].interim, "again");
            EXPECT_EQ(Answers()[1].obj, first);
            EXPECT_FALSE(LoadHelper::IsExistSameUrl(path));
        } else {
            EXPECT_TRUE(LoadHelper::IsExistSameUrl(path));
            Pump(5);
            ASSERT_EQ(Answers().size(), 2u);
        }
        // Lets the second load leave the served list before the answers are emptied, so the next
        // case counts from zero.
        Pump(5);
        ClearAnswers();
    }
}

TEST_F(LoadHelperTest, AMissingContainerIsTriedThreeTimesThenAnsweredWithNull) {
    const std::string path = "resources/prefab/Missing.x";
    Request(path, "first");
    Request(path, "waiting");

    // Far more passes than the three attempts take, so a fourth attempt or a late second answer
    // would show up in the counts below.
    Pump(20);
    ASSERT_EQ(Answers().size(), 1u);
    // Only the request that began the load hears of the failure; the one that joined it gets no
    // answer.
    EXPECT_EQ(Answers()[0].interim, "first");
    EXPECT_EQ(Answers()[0].obj, nullptr);
    // One open per attempt, shared by both requests; each attempt is READY then DOING.
    EXPECT_EQ(Answers()[0].pass, 6);
    EXPECT_EQ(lumora::test::LoaderTestData::CountLines(m_log, LogLevel::Warning,
                                                       "asset container failed to open"),
              3);
    const std::string expected =
        "Load error" + kErrorDots + URLConstants::GetResourceFullPath(path);
    // The error is logged once, after the last attempt, while the warning above comes with each of
    // the three.
    EXPECT_EQ(m_log.Count(expected), 1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, expected));
    EXPECT_FALSE(LoadHelper::IsExistSameUrl(path));
}

TEST_F(LoadHelperTest, ServesAtMostTheConnectionBoundAtOnce) {
    struct Case {
        int bound;
        int thirdAnsweredInPass;
    };
    // The third request starts once the first two have left the served list (pass 5).
    const Case cases[] = {{3, 4}, {2, 9}, {1, 14}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        LoadingManager::APACHE_CONNECT_NUM = c.bound;
        const std::string prefix = "resources/r" + std::to_string(round++) + "/";
        for (const char* name : {"a.x", "b.x", "c.x"}) {
            m_data.WriteText(prefix + name, name);
            Request(prefix + name, name, false);
        }
        const int start = NextPass();
        // The slowest case answers in pass 14 and leaves the served list in pass 15, so 16 passes
        // finish each round before the next begins.
        Pump(16);
        const auto& answers = Answers();
        ASSERT_GE(answers.size(), 3u);
        // Answers pile up over the rounds, so this round's third is the last in the list.
        const Answered& third = answers.back();
        EXPECT_EQ(third.interim, "c.x");
        // Counts passes from 1 within the round. With a bound of 2 the round starts at pass 17 and
        // the third answer comes in pass 25, giving 9. Each wait for a free place costs five
        // passes, four to answer and one to leave the list: 4, then 9, then 14.
        EXPECT_EQ(third.pass - start + 1, c.thirdAnsweredInPass);
    }
}

TEST_F(LoadHelperTest, NoRequestIsServedBeforeABatchSetsTheBound) {
    LoadingManager::APACHE_CONNECT_NUM = 0;
    m_data.WriteText("resources/a.x", "a");
    Request("resources/a.x");
    Pump(10);
    EXPECT_TRUE(Answers().empty());
    LoadingManager::APACHE_CONNECT_NUM = 8;
    // Four passes are enough for a whole load, so the request was waiting under the zero bound and
    // had not been dropped.
    Pump(4);
    EXPECT_EQ(Answers().size(), 1u);
}

// None of these paths enters the served list. An empty path and "0" are passed over without an
// answer or a log line. An absolute path, or one with a ".." part, is answered with null inside
// the request and logged once as an error; this holds even for "resources/..", which only steps
// back to where it began.
TEST_F(LoadHelperTest, IgnoredAndRefusedPaths) {
    struct Case {
        std::string path;
        bool answered;
    };
    const Case cases[] = {
        {"", false},
        {"0", false},
        {"../outside.x", true},
        {"resources/../../outside.x", true},
        {"resources/..", true},
        {"/etc/passwd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The answers add up over the cases, so each case looks at the growth and not at the
        // total.
        const auto before = Answers().size();
        m_log.Clear();
        Request(c.path, "x");
        EXPECT_EQ(Answers().size() - before, c.answered ? 1u : 0u);
        if (c.answered) {
            EXPECT_EQ(Answers().back().obj, nullptr);
            EXPECT_EQ(Answers().back().pass, 0);
            EXPECT_EQ(lumora::test::LoaderTestData::CountLines(m_log, LogLevel::Error, c.path), 1);
        } else {
            EXPECT_TRUE(m_log.Lines().empty());
        }
        EXPECT_FALSE(LoadHelper::IsExistSameUrl(c.path));
    }
}

// The counterpart of the refused paths: two dots inside a longer name are not a ".." part, so the
// file loads as usual.
TEST_F(LoadHelperTest, ADotDotInsideANameIsNoEscape) {
    m_data.WriteText("resources/a..b.x", "dots");
    Request("resources/a..b.x");
    Pump(4);
    ASSERT_EQ(Answers().size(), 1u);
    ASSERT_NE(Answers()[0].obj, nullptr);
}

TEST_F(LoadHelperTest, ClearAllClosesContainersButKeepsTakenAndCachedObjects) {
    m_data.WriteText("resources/uiresources/config/home.config", "layout");
    Request("resources/uiresources/config/home.config", "", true);
    Pump(5);
    ASSERT_EQ(Answers().size(), 1u);
    // This shared pointer keeps the asset alive by itself, so its text can still be read after
    // ClearAll.
    const LoadedObject taken = Answers()[0].obj;

    auto kept = std::make_shared<engine::AssetContainer>(
        "kept", std::vector<std::shared_ptr<const engine::Asset>>{
                    std::make_shared<const engine::Asset>(engine::Asset::MakeText("k", "v"))});
    LoadHelper::KeepContainer("resources/scenes/texture/a.tex", kept);

    LoadHelper::ClearAll();
    EXPECT_TRUE(m_log.Contains(LogLevel::Info, "ClearAll"));
    EXPECT_FALSE(kept->IsOpen());
    ASSERT_NE(taken->Text(), nullptr);
    EXPECT_EQ(*taken->Text(), "layout");

    // No pass runs after this request, so the second answer can only come from the object cache,
    // which ClearAll left filled.
    Request("resources/uiresources/config/home.config", "again", true);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].obj, taken);
}

TEST_F(LoadHelperTest, RemoveObjectForgetsTheCachedObject) {
    m_data.WriteText("resources/prefab/star.x", "star");
    Request("resources/prefab/star.x", "", true);
    Pump(5);
    ASSERT_EQ(Answers().size(), 1u);
    const LoadedObject taken = Answers()[0].obj;

    LoadHelper::RemoveObject("resources/prefab/star.x", true);
    // Removing a path that was not cached changes nothing.
    LoadHelper::RemoveObject("resources/prefab/never.x", true);
    Request("resources/prefab/star.x", "reloaded", true);
    // The count stays at one because the request was not answered on the spot: the cached object
    // is forgotten and the file is loaded again.
    EXPECT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(LoadHelper::IsExistSameUrl("resources/prefab/star.x"));
    ASSERT_NE(taken->Text(), nullptr);
    Pump(4);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(*Answers()[1].obj->Text(), "star");
}

// Builds an open container with a single text asset; the text doubles as the container's name, so
// a test can tell by the content which container answered.
std::shared_ptr<engine::AssetContainer> MakeContainer(const std::string& text) {
    return std::make_shared<engine::AssetContainer>(
        text, std::vector<std::shared_ptr<const engine::Asset>>{
                  std::make_shared<const engine::Asset>(engine::Asset::MakeText("m", text))});
}

TEST_F(LoadHelperTest, KeptContainersAnswerDeterministicRequestsOnly) {
    const std::string path = "resources/scenes/texture/sky.tex";
    m_data.WriteText(path, "from file");
    auto kept = MakeContainer("kept");
    LoadHelper::KeepContainer(path, kept);

    Request(path, "det", true, true);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].pass, 0);
    EXPECT_EQ(*Answers()[0].obj->Text(), "kept");

    // The first request asked for saving too, yet this one is not answered on the spot: an object
    // taken from a kept container does not enter the ordinary cache, and a plain request for the
    // same path goes to the file.
    Request(path, "plain", true, false);
    EXPECT_EQ(Answers().size(), 1u);
    Pump(4);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(*Answers()[1].obj->Text(), "from file");
}

TEST_F(LoadHelperTest, DeterministicRequestWithoutAKeptContainerLoadsNormally) {
    m_data.WriteText("resources/scenes/shader/a.shader", "shader");
    Request("resources/scenes/shader/a.shader", "", true, true);
    EXPECT_TRUE(Answers().empty());
    Pump(4);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(*Answers()[0].obj->Text(), "shader");
}

// Of the four kept containers, those under the shader and panel paths stay open and go on
// answering, while the texture and material are closed and forgotten. The material is closed
// beforehand, to show that an already closed container is logged and removed like the rest.
TEST_F(LoadHelperTest, ClearDeterministicListKeepsShadersAndPanels) {
    struct Entry {
        std::string key;
        bool closedBefore;
        bool survives;
    };
    const std::vector<Entry> entries = {
        {"resources/scenes/texture/a.tex", false, false},
        {"resources/scenes/fbx/materials/m.mat", true, false},
        {"resources/scenes/shader/s.shader", false, true},
        {"resources/uiresources/panel/panel_home.x", false, true},
    };
    std::vector<std::shared_ptr<engine::AssetContainer>> containers;
    for (const Entry& e : entries) {
        containers.push_back(MakeContainer(e.key));
        if (e.closedBefore) {
            containers.back()->Close();
        }
        LoadHelper::KeepContainer(e.key, containers.back());
    }

    LoadHelper::ClearDeterministicList();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        SCOPED_TRACE(e.key);
        EXPECT_EQ(containers[i]->IsOpen(), e.survives);
        EXPECT_EQ(m_log.Count("assetbundle has already released!:" + e.key),
                  e.closedBefore ? 1 : 0);
        const auto before = Answers().size();
        // A deterministic request is answered on the spot only while its container is kept. No
        // pass follows, so for a forgotten entry the request stays pending and the count does not
        // grow.
        Request(e.key, "", false, true);
        EXPECT_EQ(Answers().size() - before, e.survives ? 1u : 0u);
    }
}

TEST_F(LoadHelperTest, RemoveDeterministicClosesAndForgetsOneEntry) {
    auto panel = MakeContainer("panel");
    auto other = MakeContainer("other");
    LoadHelper::KeepContainer("resources/uiresources/panel/panel_a.x", panel);
    LoadHelper::KeepContainer("resources/uiresources/panel/panel_b.x", other);

    LoadHelper::RemoveDeterministic("resources/uiresources/panel/panel_a.x");
    // A path that is not kept is ignored.
    LoadHelper::RemoveDeterministic("resources/uiresources/panel/none.x");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(other->IsOpen());
    // Nothing is pumped after these two requests, so the forgotten panel_a stays pending and the
    // one answer belongs to panel_b.
    Request("resources/uiresources/panel/panel_a.x", "", false, true);
    Request("resources/uiresources/panel/panel_b.x", "", false, true);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(*Answers()[0].obj->Text(), "other");
}

TEST_F(LoadHelperTest, ACallbackMayRequestMoreWhileThePassRuns) {
    m_data.WriteText("resources/a.x", "a");
    m_data.WriteText("resources/b.x", "b");
    auto answers = std::make_shared<std::vector<std::string>>();
    // Enough requests that one more moves the served list's storage.
    for (int i = 0; i < 31; ++i) {
        // The fillers have no files, so their three attempts last until pass 6. They are all still
        // in the served list when "a" is answered in pass 4 and its callback adds "b" as the 33rd
        // entry.
        LoadHelper::LoadObject("", "resources/filler" + std::to_string(i) + ".x",
                               ThreadPriority::Normal, nullptr, false, false);
    }
    LoadHelper::LoadObject(
        "a", "resources/a.x", ThreadPriority::Normal,
        [answers](const std::string& interim, const LoadedObject&) {
            answers->push_back(interim);
            LoadHelper::LoadObject(
                "b", "resources/b.x", ThreadPriority::Normal,
                [answers](const std::string& inner, const LoadedObject& obj) {
                    // The sign records whether an object came, so "b+" shows that the request made
                    // inside the callback was loaded and not just answered.
                    answers->push_back(inner + (obj ? "+" : "-"));
                },
                false, false);
        },
        false, false);
    // Above the 33 requests, so that all of them are served at the same time and the list reaches
    // its full length.
    LoadingManager::APACHE_CONNECT_NUM = 64;
    Pump(40);
    EXPECT_EQ(*answers, (std::vector<std::string>{"a", "b+"}));
}

TEST_F(LoadHelperTest, ScenesComeFromTheSceneLayer) {
    const std::string path = "resources/scenes/scene/Home.scene";
    m_data.Write(path, {{"Home", engine::AssetType::Scene, R"({"name":"Home"})"}});
    // Stands in for the scene layer. The hook's functions share it by pointer, so the test can
    // flip done between passes and see what was started or destroyed.
    struct Fake {
        std::vector<std::string> started;
        bool done = false;
        std::vector<std::string> destroyed;
    };
    auto fake = std::make_shared<Fake>();
    auto root = std::make_shared<const engine::Asset>(
        engine::Asset::MakeJson("Home", engine::AssetType::Scene, nlohmann::json::object()));
    // The three functions in order: start loading a scene and return a function that tells whether
    // it is done, find a scene's root by name, and destroy a scene by name.
    LoadHelper::SetSceneHook({
        [fake](const std::string& name) {
            fake->started.push_back(name);
            return std::function<bool()>([fake] { return fake->done; });
        },
        [root](const std::string& name) { return name == "Home" ? root : nullptr; },
        [fake](const std::string& name) { fake->destroyed.push_back(name); },
    });

    // Not kept in memory by the request, yet a scene is cached all the same.
    Request(path, "scene", false);
    Pump(10);
    // Ten passes with done still false start the scene once and then only ask whether it has
    // finished.
    EXPECT_EQ(fake->started, std::vector<std::string>{"Home"});
    EXPECT_TRUE(Answers().empty());
    fake->done = true;
    Pump(3);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].obj, root);

    // A cached scene is loaded again by name and answered once that load is done.
    fake->done = false;
    Request(path, "again", false);
    // The second start happens inside the request, before any pass, while the answer still waits
    // for done.
    EXPECT_EQ(fake->started.size(), 2u);
    Pump(3);
    EXPECT_EQ(Answers().size(), 1u);
    fake->done = true;
    Pump(1);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].interim, "again");
    EXPECT_EQ(Answers()[1].obj, root);

    LoadHelper::RemoveObject(path, true);
    // For a scene, removing the cached object also calls the hook's destroy function with the
    // scene's name, not its path.
    EXPECT_EQ(fake->destroyed, std::vector<std::string>{"Home"});
    Request(path, "third", false);
    // With the cache entry gone the path goes through the served list again, like a first request.
    EXPECT_TRUE(LoadHelper::IsExistSameUrl(path));
}

TEST_F(LoadHelperTest, WithoutASceneLayerASceneIsAnsweredWithNull) {
    const std::string path = "resources/scenes/scene/Game.scene";
    m_data.Write(path, {{"Game", engine::AssetType::Scene, "{}"}});
    Request(path, "scene");
    // The scene's container exists, but this test sets no hook, so the request ends in a null
    // answer and an error that names the scene.
    Pump(8);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].obj, nullptr);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "no scene layer to load the scene Game"));
}

TEST(LoadHelperWorkerTest, WorkerThreadOpensAnswerEveryRequest) {
    lumora::test::LoaderTestData data(false);
    LoadingManager::APACHE_CONNECT_NUM = 8;
    const std::vector<std::string> paths = {"resources/textures/a.tex", "resources/textures/b.tex",
                                            "resources/sound/se-02.x"};
    for (const auto& path : paths) {
        data.WriteText(path, path);
    }
    auto answers = std::make_shared<std::vector<std::pair<std::string, LoadedObject>>>();
    for (const auto& path : paths) {
        // The path serves as both the string and the file's text, so the final check can match
        // each answer to its own file in whatever order the opens finish.
        LoadHelper::LoadObject(
            path, path, ThreadPriority::High,
            [answers](const std::string& interim, LoadedObject obj) {
                answers->emplace_back(interim, std::move(obj));
            },
            false, true);
    }
    // A path stays listed until after its answer, so once none is listed every callback has run.
    // The yield gives the workers time between passes.
    while (std::any_of(paths.begin(), paths.end(), LoadHelper::IsExistSameUrl)) {
        LoadHelper::Update();
        std::this_thread::yield();
    }
    ASSERT_EQ(answers->size(), paths.size());
    for (const auto& [interim, obj] : *answers) {
        ASSERT_NE(obj, nullptr) << interim;
        EXPECT_EQ(*obj->Text(), interim);
    }
}

}  // namespace
