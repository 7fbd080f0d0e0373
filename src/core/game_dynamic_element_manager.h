#pragma once

#include "core/i_dynamic_element_manager.h"

#include <string>

// The game's dynamic UI element templates. For now it loads none (the component template
// "Component_Item" arrives with the panel framework), so every instance it makes is an empty
// scene object with the asked-for name, and there is nothing to release.
class CGameDynamicElementManager final : public IDynamicElementManager {
public:
    void Init() override {}
    engine::GameObject& GetPrefabInstance(const std::string& name) override;
    void ReleaseResources() override {}
};
