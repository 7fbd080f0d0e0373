/*
 * Ties a subscription to the life of a Connection through two weak pointers, one to the event's
 * list and one to the slot in it. Neither keeps its target alive, so Disconnect locks each before
 * use and does nothing for one that is gone.
 */
#pragma once

#include <memory>

namespace engine {

namespace detail {
struct EventSlot {
    bool removed = false;
    virtual ~EventSlot() = default;
};
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Erase(const EventSlot* slot) = 0;
};
}  // namespace detail

// A subscription to an Event made by Event::Connect; it disconnects when it goes. Outliving the
// event is harmless.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::EventSlot> slot)
        : m_core(std::move(core)), m_slot(std::move(slot)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            // Ends the subscription held so far, which would otherwise stay in its event with
            // nothing left to disconnect it.
            Disconnect();
            m_core = std::move(other.m_core);
            m_slot = std::move(other.m_slot);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto slot = m_slot.lock()) {
            // Marked as well as erased, because an Invoke under way walks a snapshot that still
            // holds the slot.
            slot->removed = true;
            if (auto core = m_core.lock()) {
                core->Erase(slot.get());
            }
        }
        m_slot.reset();
        m_core.reset();
    }
    [[nodiscard]] bool Connected() const {
        auto slot = m_slot.lock();
        return slot && !slot->removed;
    }

private:
    std::weak_ptr<detail::EventCore> m_core;
    std::weak_ptr<detail::EventSlot> m_slot;
};

}  // namespace engine
