#pragma once

namespace engine {
class GameObject;
}

// Class-wide helpers of the UI side.
class Common {
public:
    Common() = delete;

    // Sets the render layer of the object and of its active descendants; an inactive child and
    // everything below it keep theirs.
    static void SetObjectAlllayer(engine::GameObject& object, int layer);
};
