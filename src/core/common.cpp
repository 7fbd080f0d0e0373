/*
 * Applies a render layer down a transform hierarchy, parent before children, by recursion.
 */
#include "core/common.h"

#include "engine/core/game_object.h"

void Common::SetObjectAlllayer(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::GameObject& child = transform.GetChild(i).gameObject();
        // Tested for children only, so an inactive starting object is still set.
        if (child.ActiveSelf()) {
            SetObjectAlllayer(child, layer);
        }
    }
}
