/*
 * Checks that a CWorld hands out objects by string key only between Init and Dispose. The fixture
 * gives each test a new world and two distinct objects, so no entry carries over from one test to
 * the next. Results are compared by address: GetObject must return the very pointer that
 * EnterWorld was given, or null.
 */
#include "core/world.h"
#include "core/base_object.h"
#include "engine/log/log.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

namespace {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { engine::Log::SetConsole(false); }
    // An index other than 0 gives the second object.
    BaseObject* Object(int i) { return i == 0 ? &m_first : &m_second; }

    CWorld m_world;
    BaseObject m_first{"resources/prefab/first.x"};
    BaseObject m_second{"resources/prefab/second.x"};
};

TEST_F(WorldTest, DoesNothingBeforeInit) {
    m_world.EnterWorld("a", Object(0));
    EXPECT_EQ(m_world.GetObject("a"), nullptr);
    // Neither call has an expectation of its own; returning normally is the whole check.
    m_world.ExitWorld("a");
    m_world.Clear();
}

TEST_F(WorldTest, KeepsTheFirstObjectOfAKeyAndLogsTheSecond) {
    engine::LogCapture log;
    m_world.Init();
    m_world.EnterWorld("a", Object(0));
    m_world.EnterWorld("a", Object(1));
    EXPECT_EQ(m_world.GetObject("a"), Object(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "CWorld.EnterWorld error, the key is already taken: a"));
}

TEST_F(WorldTest, ExitClearAndDisposeForgetTheObjects) {
    m_world.Init();
    m_world.EnterWorld("a", Object(0));
    m_world.EnterWorld("b", Object(1));
    m_world.ExitWorld("a");
    EXPECT_EQ(m_world.GetObject("a"), nullptr);
    EXPECT_EQ(m_world.GetObject("b"), Object(1));

    m_world.Clear();
    EXPECT_EQ(m_world.GetObject("b"), nullptr);
    m_world.EnterWorld("b", Object(1));
    EXPECT_EQ(m_world.GetObject("b"), Object(1)) << "a cleared registry still takes entries";

    m_world.Dispose();
    EXPECT_EQ(m_world.GetObject("b"), nullptr);
    m_world.EnterWorld("b", Object(1));
    EXPECT_EQ(m_world.GetObject("b"), nullptr) << "a disposed registry takes none until Init";
}

TEST_F(WorldTest, InitClearsTheNextStageFlagOnly) {
    // Both flags are raised before Init, so a reset shows as false and an untouched flag stays
    // true.
    m_world.bPlayNext = true;
    m_world.bGrayScale = true;
    m_world.Init();
    EXPECT_FALSE(m_world.bPlayNext);
    EXPECT_TRUE(m_world.bGrayScale);
}

}  // namespace
