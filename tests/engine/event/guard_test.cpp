/*
 * Checks that a callback wrapped by Guard does nothing once its object is destroyed, and that each
 * object has a lifetime mark of its own.
 */
#include "engine/event/guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine {

struct Counter : Guarded {
    int calls = 0;
};

TEST(Guard, RunsOnlyWhileTheObjectLives) {
    auto counter = std::make_unique<Counter>();
    std::function<void(int)> later =
        Guard(counter.get(), [c = counter.get()](int n) { c->calls += n; });
    later(2);
    EXPECT_EQ(counter->calls, 2);
    counter.reset();
    later(5);  // must not touch freed memory (ASan would see it)
}

TEST(Guard, ACopySpeaksOnlyForItself) {
    auto original = std::make_unique<Counter>();
    Counter copy = *original;
    // Taken from the copy, so destroying the original must not expire it.
    auto weak = copy.GetWeak();
    original.reset();
    EXPECT_TRUE(weak.Alive());
}

}  // namespace engine
