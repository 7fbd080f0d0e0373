/*
 * Checks a queue of key, value and priority that hands out the smallest priority first unless
 * IsHigher is overridden. The order is compared with fixed lists for ties and with a multimap
 * under random operations. The callback test records each change of the head's value, and the last
 * test uses values that can only be moved.
 */
#include "core/keyed_priority_queue.h"

#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace MS {
namespace {

using Queue = KeyedPriorityQueue<int, std::string, int>;

// Count ends the loop because Dequeue on an empty queue returns a default value, which could not
// be told from a stored empty string.
std::vector<std::string> Drain(Queue& queue) {
    std::vector<std::string> out;
    while (queue.Count() > 0) {
        out.push_back(queue.Dequeue());
    }
    return out;
}

TEST(KeyedPriorityQueue, EmptyQueueAnswersTheDefaultAndStaysEmpty) {
    Queue queue;
    int raised = 0;
    queue.FirstElementChanged = [&](const Queue&, const auto&) { ++raised; };
    EXPECT_EQ(queue.Peek(), "");
    EXPECT_EQ(queue.Dequeue(), "");
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(raised, 0);
    queue.Enqueue(1, "a", 5);
    EXPECT_EQ(queue.Dequeue(), "a");
    EXPECT_EQ(queue.Dequeue(), "");
    EXPECT_EQ(queue.Peek(), "");
}

// The newest of the equals comes out first, but the rest follow neither insertion order nor its
// reverse: with four, D is followed by B, then C, then A.
struct TieCase {
    int count;
    std::vector<std::string> order;
};
void PrintTo(const TieCase& c, std::ostream* os) {
    *os << c.count << " equal priorities";
}

class KeyedPriorityQueueTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(KeyedPriorityQueueTies, EqualPrioritiesComeOutInHeapOrder) {
    const auto& [count, order] = GetParam();
    Queue queue;
    for (int i = 0; i < count; ++i) {
        queue.Enqueue(i, std::string(1, static_cast<char>('A' + i)), 7);
    }
    EXPECT_EQ(Drain(queue), order);
}

INSTANTIATE_TEST_SUITE_P(AddedAlphabetically, KeyedPriorityQueueTies,
                         ::testing::Values(TieCase{1, {"A"}}, TieCase{2, {"B", "A"}},
                                           TieCase{3, {"C", "A", "B"}},
                                           TieCase{4, {"D", "B", "C", "A"}}));

TEST(KeyedPriorityQueue, MatchesAnOrderedReferenceUnderMixedOperations) {
    // The fixed seed makes every run repeat the same operations.
    engine::Random::Seed(42);
    Queue queue;
    std::multimap<int, std::string> reference;
    for (int step = 0; step < 2000; ++step) {
        // An empty reference forces an enqueue, so the other branch can read begin().
        if (reference.empty() || engine::Random::Range(0, 3) != 0) {
            // Distinct priorities, so the reference's order is the only right one.
            const int priority = engine::Random::Range(0, 1000) * 2000 + step;
            // As step stays below 2000, no two priorities meet: a draw of 3 gives 6007 at step 7
            // and 6008 at step 8.
            queue.Enqueue(step, std::to_string(priority), priority);
            reference.emplace(priority, std::to_string(priority));
        } else {
            ASSERT_EQ(queue.Peek(), reference.begin()->second);
            ASSERT_EQ(queue.Dequeue(), reference.begin()->second);
            reference.erase(reference.begin());
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
    }
}

TEST(KeyedPriorityQueue, ReportsEveryChangeOfHeadWithOldAndNewValues) {
    Queue queue;
    std::vector<std::pair<std::string, std::string>> changes;
    const Queue* sender = nullptr;
    queue.FirstElementChanged = [&](const Queue& from, const auto& args) {
        sender = &from;
        changes.emplace_back(args.oldFirstElement, args.newFirstElement);
    };
    queue.Enqueue(1, "a", 10);  // empty -> a
    queue.Enqueue(2, "b", 20);  // below the head: no change
    queue.Enqueue(3, "c", 5);   // a -> c
    queue.Enqueue(4, "c", 1);   // climbs to the head, but the head's value stays "c"
    queue.Dequeue();            // the old head is reported as the default
    queue.Dequeue();
    queue.Dequeue();
    queue.Dequeue();  // now empty: nothing to report
    // Four dequeues add three entries: removing priority 1 brings up "c" of 5, then "a" of 10,
    // then "b" of 20, and removing "b" leaves no head.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "a"}, {"a", "c"}, {"", "c"}, {"", "a"}, {"", "b"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(sender, &queue);
}

class MaxQueue : public KeyedPriorityQueue<int, int, int> {
protected:
    // Turns the order round so that the greatest comes first; an equal priority also answers true.
    [[nodiscard]] bool IsHigher(const int& p1, const int& p2) const override { return p1 >= p2; }
};

TEST(KeyedPriorityQueue, IsHigherDecidesTheOrder) {
    MaxQueue queue;
    for (int p : {3, 9, 1, 7}) {
        queue.Enqueue(p, p, p);
    }
    std::vector<int> out;
    while (queue.Count() > 0) {
        out.push_back(queue.Dequeue());
    }
    EXPECT_EQ(out, (std::vector<int>{9, 7, 3, 1}));
}

TEST(KeyedPriorityQueue, HoldsMoveOnlyValues) {
    KeyedPriorityQueue<int, std::unique_ptr<int>, int> queue;
    queue.Enqueue(1, std::make_unique<int>(10), 2);
    queue.Enqueue(2, std::make_unique<int>(20), 1);
    // Peek leaves the value in the queue, as the Dequeue after it still yields 20.
    EXPECT_EQ(*queue.Peek(), 20);
    EXPECT_EQ(*queue.Dequeue(), 20);
    EXPECT_EQ(*queue.Dequeue(), 10);
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

}  // namespace
}  // namespace MS
