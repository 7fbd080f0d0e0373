/*
 * Checks how mediators are registered, opened, pumped and closed, using a fake screen that logs
 * its calls into a vector owned by the fixture. Fixture tests start with an initialised manager
 * and build their screens as locals, so the screens are gone before the manager and the log they
 * refer to. The last test stands outside the fixture because it has to start with no current
 * manager.
 */
#include "ui/ui_manager.h"

#include "ui/base_mediator.h"
#include "ui/loading_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using State = BaseMediator::eBaseMediatorState;
using ::testing::ElementsAre;

// A screen that writes down its InitComponent and Update calls, and can close itself while it
// is pumped.
class Screen : public BaseMediator {
public:
    Screen(std::string name, std::vector<std::string>& calls) : m_calls(calls) {
        // name is moved from here, so the tag is copied from m_sPanelName and not from name.
        m_sPanelName = std::move(name);
        m_sTag = m_sPanelName;
    }
    void InitComponent() override {
        BaseMediator::InitComponent();
        m_calls.push_back("init " + m_sTag);
    }
    void Update() override {
        // Logged before closing, so the pass in which a screen closes itself still leaves an
        // entry.
        m_calls.push_back("update " + m_sTag);
        if (bCloseInUpdate) {
            Close();
        }
    }
    bool bCloseInUpdate = false;

private:
    // A reference, so entries stay readable after the screen that wrote them is destroyed.
    std::vector<std::string>& m_calls;
    std::string m_sTag;
};

class UIManagerTest : public testing::Test {
protected:
    UIManagerTest() { ui.Init(); }
    ~UIManagerTest() override { ui.Dispose(); }

    std::unique_ptr<Screen> Make(const std::string& name) {
        return std::make_unique<Screen>(name, calls);
    }

    UIManager ui;
    std::vector<std::string> calls;
};

TEST_F(UIManagerTest, APreloadedScreenIsLoadedClosedAndRegisteredUnderItsPanelName) {
    auto screen = Make("Panel_A");
    EXPECT_EQ(screen->State(), State::NotLoad);
    screen->PreloadUI();
    EXPECT_TRUE(screen->bLoaded);
    EXPECT_EQ(screen->State(), State::Close);
    EXPECT_EQ(ui.GetMediator("Panel_A"), screen.get());
    EXPECT_EQ(ui.GetMediator("Panel_B"), nullptr);
    // Preloading runs InitComponent once and pumps nothing.
    EXPECT_THAT(calls, ElementsAre("init Panel_A"));
}

TEST_F(UIManagerTest, AnOpenBeforeThePanelLoadedOpensOnceLoaded) {
    auto screen = Make("Panel_A");
    screen->Open();
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(screen->bLoaded);
    EXPECT_TRUE(ui.IsPumped(*screen));
    // Opening an open screen again must neither initialise it twice nor pump it twice: the single
    // Update below logs one entry.
    screen->Open();
    ui.Update();
    EXPECT_THAT(calls, ElementsAre("init Panel_A", "update Panel_A"));
}

TEST_F(UIManagerTest, TheFirstRegistrationOfANameStays) {
    auto first = Make("Panel_A");
    auto second = Make("Panel_A");
    first->PreloadUI();
    second->PreloadUI();
    EXPECT_EQ(ui.GetMediator("Panel_A"), first.get());
    // Destroying the screen that lost the name must not unregister the one that holds it.
    second.reset();
    EXPECT_EQ(ui.GetMediator("Panel_A"), first.get());
}

TEST_F(UIManagerTest, OpenScreensArePumpedInOpeningOrderAndMayCloseThemselves) {
    auto a = Make("Panel_A");
    auto b = Make("Panel_B");
    auto c = Make("Panel_C");
    for (auto* s : {a.get(), b.get(), c.get()}) {
        s->PreloadUI();
    }
    // Drops the three init entries, leaving only the pump order to compare.
    calls.clear();
    c->Open();
    a->Open();
    b->Open();
    // The open list is C, A, B. In the first pass A closes at index 1, B slides into its place and
    // index 2 is past the end; the second pass then reaches C and B.
    a->bCloseInUpdate = true;
    ui.Update();
    ui.Update();
    // The pump walks by index: the screen after one that closed itself waits for the next pass.
    EXPECT_THAT(
        calls, ElementsAre("update Panel_C", "update Panel_A", "update Panel_C", "update Panel_B"));
    EXPECT_EQ(a->State(), State::Close);
    EXPECT_TRUE(a->bClosing());
}

TEST_F(UIManagerTest, CloseAllWndClosesOnlyOpenScreensAndTheLoadingScreen) {
    auto open = Make("Panel_A");
    auto closed = Make("Panel_B");
    open->Open();
    closed->PreloadUI();
    // A precondition: were the loading screen not open here, finding it closed below would prove
    // nothing.
    ASSERT_TRUE(LoadingUI::Instance().IsOpen());
    ui.CloseAllWnd();
    EXPECT_EQ(open->State(), State::Close);
    EXPECT_EQ(closed->State(), State::Close);
    EXPECT_FALSE(LoadingUI::Instance().IsOpen());
    EXPECT_FALSE(ui.IsPumped(*open));
}

TEST_F(UIManagerTest, ADestroyedScreenIsNeitherRegisteredNorPumpedNorLoadable) {
    auto screen = Make("Panel_A");
    screen->Open();
    screen->DestroyAll();
    EXPECT_EQ(screen->State(), State::NotLoad);
    EXPECT_FALSE(screen->bLoaded);
    EXPECT_EQ(ui.GetMediator("Panel_A"), nullptr);
    EXPECT_FALSE(ui.IsPumped(*screen));
    // Preloading after DestroyAll has no effect, so the state stays NotLoad.
    screen->PreloadUI();
    EXPECT_EQ(screen->State(), State::NotLoad);
    EXPECT_EQ(ui.GetMediator(""), nullptr);
}

TEST_F(UIManagerTest, AScreenThatGoesAwayLeavesTheRegistryAndTheOpenList) {
    auto screen = Make("Panel_A");
    screen->Open();
    screen.reset();
    EXPECT_EQ(ui.GetMediator("Panel_A"), nullptr);
    // A pointer left in the open list would be called here; the log holding only the init entry
    // shows that none was.
    ui.Update();
    EXPECT_THAT(calls, ElementsAre("init Panel_A"));
}

TEST(UIManagerCurrentTest, IsTheInitialisedManagerUntilDisposedOrGone) {
    EXPECT_EQ(UIManager::Current(), nullptr);
    {
        UIManager ui;
        EXPECT_EQ(UIManager::Current(), nullptr);
        ui.Init();
        EXPECT_EQ(UIManager::Current(), &ui);
    }
    EXPECT_EQ(UIManager::Current(), nullptr);
    UIManager other;
    other.Init();
    other.Dispose();
    EXPECT_EQ(UIManager::Current(), nullptr);
}

}  // namespace
