#pragma once

#include "core/i_dynamic_element_manager.h"
#include "core/singleton.h"

#include <memory>
#include <string>

// The registry of dynamic UI element templates; forwards to the implementation set at start-up.
class CDynamicElementManager : public Singleton<CDynamicElementManager> {
public:
    void SetDynamicElementManager(std::unique_ptr<IDynamicElementManager> impl);

    // Each does nothing (Init, ReleaseResources) until an implementation is set.
    void Init();
    // Without an implementation, a new empty scene object named `name`.
    engine::GameObject& GetPrefabInstance(const std::string& name);
    void ReleaseResources();

private:
    std::unique_ptr<IDynamicElementManager> m_IDynamicElementManager;
};
