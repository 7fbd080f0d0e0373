#pragma once

#include "engine/core/connection.h"
#include "engine/core/object.h"
#include "engine/event/guard.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Subscribers add and remove themselves by (subscriber, method); a method
// added twice is called once. Invoke walks a snapshot, so handlers may add or remove handlers
// (their own included) while it runs: the removed ones are skipped, the added ones wait for the
// next Invoke. A subscriber that is an engine Object or a Guarded is never called once it is
// gone, even if it forgot to remove itself.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() {
        if (m_core) {
            m_core->Clear();
        }
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, T*, Args...>
    void Add(T* subscriber, Method method) {
        if (!subscriber) {
            return;
        }
        Key key = MakeKey(subscriber, method);
        auto& core = Core();
        if (core.Find(key)) {
            return;
        }
        auto slot = std::make_shared<Slot>();
        slot->key = key;
        slot->call = [subscriber, method](Args... args) {
            std::invoke(method, subscriber, std::forward<Args>(args)...);
        };
        slot->alive = Liveness(subscriber);
        core.slots.push_back(std::move(slot));
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(T* subscriber, Method method) {
        if (!m_core || !subscriber) {
            return;
        }
        if (auto* slot = m_core->Find(MakeKey(subscriber, method))) {
            slot->removed = true;
            m_core->Erase(slot);
        }
    }

    // A handler whose subscription lasts as long as the returned connection.
    Connection Connect(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(handler);
        auto& core = Core();
        core.slots.push_back(slot);
        return Connection(m_core, slot);
    }

    void Invoke(Args... args) {
        if (!m_core || m_core->slots.empty()) {
            return;
        }
        // A handler may destroy this event: hold the core and never touch `this` again.
        std::shared_ptr<CoreImpl> core = m_core;
        auto snapshot = core->slots;
        for (auto& slot : snapshot) {
            if (slot->removed) {
                continue;
            }
            if (slot->alive && !slot->alive()) {
                slot->removed = true;
                continue;
            }
            slot->call(args...);
        }
        core->Prune();
    }

    [[nodiscard]] bool HasSubscribers() const {
        return m_core && std::any_of(m_core->slots.begin(), m_core->slots.end(), [](auto& slot) {
                   return !slot->removed && (!slot->alive || slot->alive());
               });
    }

    void Clear() {
        if (m_core) {
            m_core->Clear();
        }
    }

private:
    struct Key {
        const void* subscriber = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };

    struct Slot : detail::EventSlot {
        Key key;
        std::function<void(Args...)> call;
        std::function<bool()> alive;
    };

    struct CoreImpl : detail::EventCore {
        std::vector<std::shared_ptr<Slot>> slots;

        Slot* Find(const Key& key) {
            for (auto& slot : slots) {
                if (!slot->removed && slot->key.subscriber && slot->key == key) {
                    return slot.get();
                }
            }
            return nullptr;
        }
        void Erase(const detail::EventSlot* slot) override {
            std::erase_if(slots, [slot](auto& s) { return s.get() == slot; });
        }
        void Prune() {
            std::erase_if(slots, [](auto& s) { return s->removed; });
        }
        void Clear() {
            for (auto& slot : slots) {
                slot->removed = true;
            }
            slots.clear();
        }
    };

    template <class T, class Method>
    static Key MakeKey(T* subscriber, Method method) {
        static_assert(sizeof(Method) <= sizeof(Key::method), "unusual member pointer size");
        Key key;
        key.subscriber = subscriber;
        key.type = typeid(Method);
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }

    template <class T>
    static std::function<bool()> Liveness(T* subscriber) {
        if constexpr (std::derived_from<T, Object>) {
            return [id = subscriber->GetId()] { return Object::Find(id) != nullptr; };
        } else if constexpr (std::derived_from<T, Guarded>) {
            return [weak = subscriber->GetWeak()] { return weak.Alive(); };
        } else {
            return {};
        }
    }

    CoreImpl& Core() {
        if (!m_core) {
            m_core = std::make_shared<CoreImpl>();
        }
        return *m_core;
    }

    std::shared_ptr<CoreImpl> m_core;
};

}  // namespace engine
