/*
 * Steps loading batches by hand through a LoadingManager and the LoadHelper pump, with containers
 * read from a temporary folder. A batch collects requests between StartAddUrl and EndAddUrl, waits
 * for their answers, and then raises OnLoadComplete from a later manager update. The manager
 * updates before the pump in each frame, so an answer the pump gives is noticed by the batch one
 * frame later. The connection limit and the current manager are static, so tests set the limit
 * themselves or create a manager where they depend on it.
 */
#include "core/loading_base.h"

#include "core/client_init_loading.h"
#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "tests/core/loader_test_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A batch that records which of its hooks ran, in order.
class ProbeBatch : public LoadingBase {
public:
    void Loading() override { calls.push_back("Loading"); }
    // The name is recorded before the base hook runs, because completion may delete the batch, as
    // one test does from OnLoadComplete, and a write to calls after that would touch freed memory.
    void LoadingCompleted() override {
        calls.push_back("LoadingCompleted");
        LoadingBase::LoadingCompleted();
    }
    void Update() override { calls.push_back("Update"); }

    // Counts the requests the batch accepted, which can be fewer than the LoadObject calls made.
    [[nodiscard]] std::size_t Registered() const { return m_rerquestList.size(); }
    [[nodiscard]] eLoadingState State() const { return m_state; }

    std::vector<std::string> calls;
};

class LoadingBaseTest : public testing::Test {
protected:
    // One frame: the root's batch update, then the loader pump.
    void Frame() {
        ++m_frame;
        // Swapping these two calls would let the batch see an answer in the frame that gave it,
        // and the frame arithmetic in the tests would be off by one.
        m_manager.Update();
        LoadHelper::Update();
    }

    // The callback holds the address of m_frame, so it stores the frame in which the answer
    // arrives, not the one in which the request was made. It ignores its arguments, so a failed
    // load is recorded too. The vector must outlive the request.
    AssetCallback Record(std::vector<int>* frames) {
        return [frames, frame = &m_frame](const std::string&, const LoadedObject&) {
            frames->push_back(*frame);
        };
    }

    lumora::test::LoaderTestData m_data;
    LoadingManager m_manager;
    // Frame() increments before it does anything else, so the first frame is 1 and 0 can mean "has
    // not happened yet".
    int m_frame = 0;
};

TEST_F(LoadingBaseTest, ABatchWithNoRequestCompletesOnTheNextFrame) {
    ClientInitLoading batch;
    int completions = 0;
    auto connection = batch.OnLoadComplete.Connect([&] { ++completions; });

    batch.StartLoading();
    EXPECT_EQ(LoadingManager::APACHE_CONNECT_NUM, 8);
    // The batch was not handed a manager; starting it is enough to make it current in the
    // fixture's one.
    EXPECT_EQ(m_manager.loadingBase(), &batch);
    batch.EndLoading();
    EXPECT_EQ(completions, 0);
    // With nothing to wait for, progress is already full, but the event is held back until the
    // next update.
    EXPECT_EQ(m_manager.GetProgress(), 1.0f);

    m_manager.Update();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(m_manager.GetProgress(), 0.0f);
    m_manager.Update();
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingBaseTest, HalfwayWhenOneOfTwoIsDoneAndNeverCompleteEarly) {
    m_data.WriteText("resources/staticdata/stage", "stage");
    m_data.WriteText("resources/staticdata/character", "character");
    ProbeBatch batch;
    int completedFrame = 0;
    auto connection = batch.OnLoadComplete.Connect([&] { completedFrame = m_frame; });
    std::vector<int> answered;

    // One at a time, so the second starts only after the first has finished.
    m_manager.StartAddUrl(&batch, 1, true);
    LoadHelper::LoadObject("", "resources/staticdata/stage", ThreadPriority::High,
                           Record(&answered), false, true);
    LoadHelper::LoadObject("", "resources/staticdata/character", ThreadPriority::High,
                           Record(&answered), false, true);
    m_manager.EndAddUrl();
    EXPECT_EQ(batch.Registered(), 2u);

    bool sawHalf = false;
    int completeStateFrame = 0;
    // The frame limit ends the test with a failure instead of a hang if the batch does not
    // complete.
    while (completedFrame == 0 && m_frame < 40) {
        Frame();
        if (completeStateFrame == 0 && batch.State() == eLoadingState::Completed) {
            completeStateFrame = m_frame;
        }
        const float progress = m_manager.GetProgress();
        // One finished request of two gives exactly 0.5, which a float holds without rounding, so
        // the equality is sound.
        sawHalf = sawHalf || progress == 0.5f;
        if (answered.size() < 2) {
            EXPECT_LT(progress, 1.0f) << "frame " << m_frame;
        }
    }
    EXPECT_TRUE(sawHalf);
    // Must be an ASSERT, since back() below is undefined on an empty vector.
    ASSERT_EQ(answered.size(), 2u);
    // Complete on the frame after the last answer; the event follows at the next update.
    EXPECT_EQ(completeStateFrame, answered.back() + 1);
    EXPECT_EQ(completedFrame, answered.back() + 2);
}

// No container is written for this path, so the load fails. The request still ends: its callback
// runs once, progress stays below 1 until then, and the batch completes afterwards.
TEST_F(LoadingBaseTest, AFailedAttemptIsNotReportedAsComplete) {
    ProbeBatch batch;
    bool completed = false;
    auto connection = batch.OnLoadComplete.Connect([&] { completed = true; });
    std::vector<int> answered;
    m_manager.StartAddUrl(&batch, 8, true);
    LoadHelper::LoadObject("", "resources/staticdata/missing", ThreadPriority::Normal,
                           Record(&answered), false, true);
    m_manager.EndAddUrl();

    while (!completed && m_frame < 40) {
        Frame();
        if (answered.empty()) {
            EXPECT_LT(m_manager.GetProgress(), 1.0f) << "frame " << m_frame;
        }
    }
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_TRUE(completed);
}

TEST_F(LoadingBaseTest, OnlyNewRequestsMadeWhileCollectingCount) {
    m_data.WriteText("resources/cached.x", "cached");
    m_data.WriteText("resources/a.x", "a");
    // Set by hand because no StartAddUrl has run yet in this test and the static value may be left
    // over from another one.
    LoadingManager::APACHE_CONNECT_NUM = 8;
    LoadingBase::AddAsset("resources/cached.x");
    LoadHelper::LoadObject("", "resources/early.x", ThreadPriority::Normal, nullptr, false, true);
    for (int i = 0; i < 5; ++i) {
        LoadHelper::Update();
    }

    ProbeBatch batch;
    m_manager.StartAddUrl(&batch, 8, true);
    std::vector<int> answered;
    LoadHelper::LoadObject("", "resources/cached.x", ThreadPriority::Normal, Record(&answered),
                           false, true);
    // Answered inside LoadObject itself, without a pump, because the asset is already loaded.
    EXPECT_EQ(answered.size(), 1u);
    LoadHelper::LoadObject("", "resources/a.x", ThreadPriority::Normal, nullptr, false, true);
    LoadHelper::LoadObject("", "resources/a.x", ThreadPriority::Normal, Record(&answered), false,
                           true);
    // Three requests leave one entry: cached.x had nothing to load, and the second a.x joins the
    // first.
    EXPECT_EQ(batch.Registered(), 1u);
    m_manager.EndAddUrl();
    LoadHelper::LoadObject("", "resources/late.x", ThreadPriority::Normal, nullptr, false, true);
    EXPECT_EQ(batch.Registered(), 1u);
}

TEST_F(LoadingBaseTest, HooksRunInTheirOrder) {
    m_data.WriteText("resources/a.x", "a");
    ProbeBatch batch;
    m_manager.StartAddUrl(&batch, 8, true);
    m_manager.Update();
    EXPECT_EQ(batch.calls, std::vector<std::string>{"Update"});

    LoadingBase::AddAsset("resources/a.x");
    batch.calls.clear();
    m_manager.EndAddUrl();
    // EndAddUrl runs both hooks itself, with no manager update in between.
    EXPECT_EQ(batch.calls, (std::vector<std::string>{"Loading", "Update"}));

    while (batch.State() != eLoadingState::Completed && m_frame < 20) {
        Frame();
    }
    batch.calls.clear();
    m_manager.Update();
    EXPECT_EQ(batch.calls, (std::vector<std::string>{"LoadingCompleted", "Update"}));
    EXPECT_EQ(batch.State(), eLoadingState::None);
}

// An update normally calls Update after LoadingCompleted, so the manager has to notice that the
// batch was deleted in between and drop its pointer. The second update checks that nothing stale
// is left.
TEST_F(LoadingBaseTest, ABatchDisposedByItsCompletionIsLeftAlone) {
    auto batch = std::make_unique<ProbeBatch>();
    auto connection = batch->OnLoadComplete.Connect([&] { batch.reset(); });
    m_manager.StartAddUrl(batch.get(), 8, true);
    m_manager.EndAddUrl();
    m_manager.Update();
    EXPECT_EQ(batch, nullptr);
    EXPECT_EQ(m_manager.loadingBase(), nullptr);
    EXPECT_EQ(m_manager.GetProgress(), 0.0f);
    m_manager.Update();
}

TEST_F(LoadingBaseTest, ANewBatchReplacesTheCurrentOne) {
    ProbeBatch first;
    ProbeBatch second;
    m_manager.StartAddUrl(&first, 20, true);
    m_manager.StartAddUrl(&second, 50, false);
    EXPECT_EQ(LoadingManager::APACHE_CONNECT_NUM, 50);
    EXPECT_EQ(m_manager.loadingBase(), &second);
    // The replaced batch is not reset; it keeps its collecting state but receives no further
    // requests.
    EXPECT_EQ(first.State(), eLoadingState::AddUrl);
    LoadingBase::AddAsset("resources/x.x");
    EXPECT_EQ(first.Registered(), 0u);
    EXPECT_EQ(second.Registered(), 1u);

    m_manager.Release();
    EXPECT_EQ(m_manager.loadingBase(), nullptr);
    EXPECT_EQ(m_manager.GetProgress(), 0.0f);
}

TEST_F(LoadingBaseTest, DisposeAndResetForgetTheRequests) {
    ProbeBatch batch;
    m_manager.StartAddUrl(&batch, 8, true);
    LoadingBase::AddAsset("resources/x.x");
    m_manager.EndAddUrl();
    batch.Dispose();
    EXPECT_EQ(batch.Registered(), 0u);
    EXPECT_EQ(batch.State(), eLoadingState::None);
    // An empty list alone does not mean full progress: a disposed batch reads 0.
    EXPECT_EQ(batch.GetProgress(), 0.0f);
}

// Uses no fixture, because LoadingBaseTest would already hold a live manager. Without one, a batch
// can still be started and ended, and its progress stays 0.
TEST(LoadingManagerTest, OnlyTheLiveManagerIsCurrent) {
    EXPECT_EQ(LoadingManager::Current(), nullptr);
    {
        LoadingManager manager;
        EXPECT_EQ(LoadingManager::Current(), &manager);
    }
    EXPECT_EQ(LoadingManager::Current(), nullptr);
    ClientInitLoading batch;
    batch.StartLoading();
    batch.EndLoading();
    EXPECT_EQ(batch.GetProgress(), 0.0f);
}

}  // namespace
