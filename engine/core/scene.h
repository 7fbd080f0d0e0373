#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
class Runtime;
}

// A loaded scene: a name and its root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int RootCount() const { return static_cast<int>(m_roots.size()); }
    // In sibling order; `index` must be in [0, RootCount()).
    [[nodiscard]] GameObject& GetRoot(int index) const {
        return *m_roots[static_cast<std::size_t>(index)];
    }
    // For the current call only, like any raw pointer.
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class detail::Runtime;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
