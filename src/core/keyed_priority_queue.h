#pragma once

#include <compare>
#include <functional>
#include <utility>
#include <vector>

namespace MS {

template <class K, class V, class P>
struct HeapNode {
    K Key{};
    V Value{};
    P Priority{};

    HeapNode() = default;
    HeapNode(K key, V value, P priority)
        : Key(std::move(key)), Value(std::move(value)), Priority(std::move(priority)) {}
};

// The values are lent for the duration of the notification only.
template <class T>
struct KeyedPriorityQueueHeadChangedEventArgs {
    const T& oldFirstElement;
    const T& newFirstElement;
};

// A min-heap kept 1-based in a list that only grows. Equal priorities count as higher, so a new
// node climbs past equal ancestors and a sinking node swaps with an equal child (the right one
// when both are equal): equal priorities do not come out in the order they went in.
template <class K, class V, class P>
class KeyedPriorityQueue {
public:
    using Node = HeapNode<K, V, P>;
    using HeadChangedHandler = std::function<void(
        const KeyedPriorityQueue&, const KeyedPriorityQueueHeadChangedEventArgs<V>&)>;

    KeyedPriorityQueue() { heap.emplace_back(); }
    KeyedPriorityQueue(const KeyedPriorityQueue&) = default;
    KeyedPriorityQueue(KeyedPriorityQueue&&) noexcept = default;
    KeyedPriorityQueue& operator=(const KeyedPriorityQueue&) = default;
    KeyedPriorityQueue& operator=(KeyedPriorityQueue&&) noexcept = default;
    virtual ~KeyedPriorityQueue() = default;

    // Raised with (old head, new head) whenever the head changes; the game installs none.
    HeadChangedHandler FirstElementChanged;

    void Enqueue(K key, V value, P priority) {
        // Slot 0 holds the default value, which stands for the head of an empty queue.
        int oldHeadSlot = size == 0 ? 0 : 1;
        ++size;
        if (size == static_cast<int>(heap.size())) {
            heap.emplace_back();
        }
        int i = size;
        while (i > 1 && IsHigher(priority, heap[i / 2].Priority)) {
            heap[i] = std::move(heap[i / 2]);
            if (i / 2 == oldHeadSlot) {
                oldHeadSlot = i;
            }
            i /= 2;
        }
        heap[i] = Node(std::move(key), std::move(value), std::move(priority));
        if (!(heap[oldHeadSlot].Value == heap[1].Value)) {
            RaiseHeadChangedEvent(heap[oldHeadSlot].Value, heap[1].Value);
        }
    }

    // The head's value, or the default value when the queue is empty.
    V Dequeue() {
        if (size < 1) {
            return V{};
        }
        V result = DequeueImpl();
        if (size >= 1) {
            RaiseHeadChangedEvent(placeHolder.Value, heap[1].Value);
        }
        return result;
    }

    // The head's value, or the default value when the queue is empty.
    [[nodiscard]] const V& Peek() const { return size >= 1 ? heap[1].Value : placeHolder.Value; }

    [[nodiscard]] int Count() const { return size; }

protected:
    [[nodiscard]] virtual bool IsHigher(const P& p1, const P& p2) const {
        return std::is_lteq(priorityComparer(p1, p2));
    }

private:
    V DequeueImpl() {
        V result = std::move(heap[1].Value);
        if (size > 1) {
            heap[1] = std::move(heap[size]);
        }
        heap[size] = Node();
        --size;
        Heapify(1);
        return result;
    }

    void Heapify(int i) {
        for (;;) {
            int best = i;
            const int left = 2 * i;
            const int right = left + 1;
            if (left <= size && IsHigher(heap[left].Priority, heap[i].Priority)) {
                best = left;
            }
            if (right <= size && IsHigher(heap[right].Priority, heap[best].Priority)) {
                best = right;
            }
            if (best == i) {
                return;
            }
            Swap(i, best);
            i = best;
        }
    }

    void Swap(int i, int j) { std::swap(heap[i], heap[j]); }

    void RaiseHeadChangedEvent(const V& oldHead, const V& newHead) const {
        if (FirstElementChanged) {
            FirstElementChanged(*this, KeyedPriorityQueueHeadChangedEventArgs<V>{oldHead, newHead});
        }
    }

    std::vector<Node> heap;
    Node placeHolder;
    std::compare_three_way priorityComparer;
    int size = 0;
};

}  // namespace MS
