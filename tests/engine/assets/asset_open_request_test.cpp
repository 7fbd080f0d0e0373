/*
 * Checks how an asynchronous container open looks to the code that polls it. The tests write
 * containers into a temporary folder, call AssetContainer::OpenAsync and watch the returned
 * request until it is done. A done request then holds either a container or an error text. Two
 * tests switch to synchronous mode, where the open runs inside the first call on the request.
 */
#include "engine/assets/asset_open_request.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/log/log_capture.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AssetContainer;
using engine::AssetOpenRequest;
using engine::AssetType;
using lumora::test::AssetFixtures;

class AssetOpenRequestTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = m_folder.Path() / name;
        AssetFixtures::WriteFile(path, bytes);
        return path;
    }

    // Polls like the loader does, checking at every poll what a poller may rely on.
    static void PollToCompletion(AssetOpenRequest& request) {
        float last = 0.0f;
        for (;;) {
            // Progress first: a request found not done afterwards was not done at that read.
            const float progress = request.Progress();
            if (request.IsDone()) {
                break;
            }
            // Progress may stand still between polls but must not fall, and 1.0 is kept for a
            // request that is done. The check after the loop wants 1.0 for failed opens too, as
            // the failure test polls through here.
            EXPECT_GE(progress, last);
            EXPECT_LT(progress, 1.0f);
            last = progress;
            std::this_thread::yield();
        }
        EXPECT_EQ(request.Progress(), 1.0f);
    }

    lumora::test::TempDir m_folder;
};

TEST_F(AssetOpenRequestTest, WorkersOpenManyContainersAtOnce) {
    std::vector<std::shared_ptr<AssetOpenRequest>> requests;
    for (int i = 0; i < 24; ++i) {
        // Name, width and note all carry the index, so a result delivered to the wrong request
        // shows up: request 5 must give tex5, 69 pixels wide, with the note tex5.
        const std::string name = "tex" + std::to_string(i);
        const auto path = Write(
            name + ".android",
            engine::EncodeContainer({{name, AssetType::Texture, AssetFixtures::Png(64 + i, 32)},
                                     {"note", AssetType::Text, name}}));
        // All 24 opens are started before the first poll, so they can overlap.
        requests.push_back(AssetContainer::OpenAsync(path));
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        PollToCompletion(*requests[i]);
        const auto container = requests[i]->Container();
        ASSERT_NE(container, nullptr) << requests[i]->Error();
        EXPECT_TRUE(requests[i]->Error().empty());
        EXPECT_EQ(container->MainAsset()->Name(), "tex" + std::to_string(i));
        EXPECT_EQ(container->MainAsset()->Texture()->width, 64 + static_cast<int>(i));
        EXPECT_EQ(*container->Get("note")->Text(), "tex" + std::to_string(i));
    }
}

TEST_F(AssetOpenRequestTest, FailedOpenIsDoneWithAnErrorAndNoContainer) {
    const engine::LogCapture log;
    // This container is well formed; the lone brace fails as JSON once the asset is decoded. The
    // second path in the loop fails earlier, as no such file exists.
    const auto bad =
        Write("bad.x.android", engine::EncodeContainer({{"bad", AssetType::Template, "{"}}));
    for (const auto& path : {bad, m_folder.Path() / "missing.android"}) {
        const auto request = AssetContainer::OpenAsync(path);
        PollToCompletion(*request);
        EXPECT_EQ(request->Container(), nullptr);
        EXPECT_NE(request->Error().find(path.string()), std::string::npos) << request->Error();
    }
    // One warning for each failed open, so two for the two paths.
    EXPECT_EQ(AssetFixtures::CountLogged(log, engine::LogLevel::Warning,
                                         "asset container failed to open: "),
              2);
}

TEST_F(AssetOpenRequestTest, SynchronousOpenHappensInsideTheFirstPoll) {
    AssetContainer::SetSynchronous(true);
    const auto path = m_folder.Path() / "later.android";
    // The file appears only after the request is made: a synchronous open reads it at the poll.
    const auto request = AssetContainer::OpenAsync(path);
    AssetFixtures::WriteFile(path, engine::EncodeContainer({{"later", AssetType::Text, "now"}}));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    ASSERT_NE(request->Container(), nullptr) << request->Error();
    EXPECT_EQ(*request->Container()->MainAsset()->Text(), "now");
}

TEST_F(AssetOpenRequestTest, SynchronousFailureIsAlsoDoneAtTheFirstPoll) {
    AssetContainer::SetSynchronous(true);
    const auto request = AssetContainer::OpenAsync(Write("short.android", "LMRC"));
    // Container() is the first call on this request, so the open has to run from this accessor as
    // well, not just from IsDone().
    EXPECT_EQ(request->Container(), nullptr);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(AssetOpenRequestTest, DroppingARequestEarlyIsHarmless) {
    const auto path =
        Write("big.android",
              engine::EncodeContainer({{"big", AssetType::Texture, AssetFixtures::Png(512, 512)}}));
    for (int i = 0; i < 8; ++i) {
        // std::ignore keeps no reference, so the request is dropped at the end of this statement,
        // quite possibly while the large texture is still being opened. The request kept
        // afterwards shows that later opens still finish.
        std::ignore = AssetContainer::OpenAsync(path);
    }
    const auto kept = AssetContainer::OpenAsync(path);
    PollToCompletion(*kept);
    EXPECT_NE(kept->Container(), nullptr);
}

}  // namespace
