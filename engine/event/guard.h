#pragma once

#include <memory>
#include <utility>

namespace engine {

// A liveness token for an object that is not an engine object: callbacks that must not outlive
// it hold a Weak and check it before running. Copies and moves of a Guarded get tokens of their
// own, so a token always speaks for exactly one object.
class Guarded {
public:
    Guarded() = default;
    Guarded(const Guarded&) {}
    Guarded& operator=(const Guarded&) { return *this; }
    virtual ~Guarded() = default;

    class Weak {
    public:
        Weak() = default;
        [[nodiscard]] bool Alive() const { return !m_token.expired(); }
        explicit operator bool() const { return Alive(); }

    private:
        friend class Guarded;
        explicit Weak(std::weak_ptr<const int> token) : m_token(std::move(token)) {}
        std::weak_ptr<const int> m_token;
    };

    [[nodiscard]] Weak GetWeak() const { return Weak(m_alive); }

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// Wraps `fn` so that it runs only while `self` lives; used for every delayed action, tween
// completion, load callback or routine that would otherwise capture a bare `this`.
template <class Fn>
auto Guard(const Guarded* self, Fn fn) {
    return [weak = self->GetWeak(), fn = std::move(fn)](auto&&... args) mutable {
        if (weak.Alive()) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace engine
