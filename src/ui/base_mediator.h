#pragma once

#include "engine/event/guard.h"

#include <any>
#include <string>
#include <vector>

// One screen over one panel, with the lifecycle every screen shares: preload, open, close,
// destroy. The panels themselves (templates, elements, layouts) are not built yet: a preload
// finishes at once, so a screen is loaded as soon as it is preloaded, and an open or close
// takes effect at once. The UI manager only references a mediator; its owner (the scene
// loading or a game state) destroys it.
class BaseMediator : public engine::Guarded {
public:
    enum class eMediatorLayer { UI = 0, Layer1 = 1, Layer2 = 2 };
    enum class eBaseMediatorState {
        Open = 0,
        Close = 1,
        Loading = 2,
        NotLoad = 3,
        Closing = 4,
        Opening = 5,
    };

    BaseMediator();
    ~BaseMediator() override;
    BaseMediator(const BaseMediator&) = delete;
    BaseMediator& operator=(const BaseMediator&) = delete;

    // True once the panel has loaded and InitComponent has run.
    bool bLoaded = false;

    [[nodiscard]] eBaseMediatorState State() const { return m_eState; }
    // Opening and Closing count as not open.
    [[nodiscard]] bool IsOpen() const { return m_eState == eBaseMediatorState::Open; }
    // From Close/ForceClose until the next Open/ForceOpen.
    [[nodiscard]] bool bClosing() const { return m_bClosing; }
    [[nodiscard]] const std::string& PanelName() const { return m_sPanelName; }
    void SetPanelName(std::string name) { m_sPanelName = std::move(name); }
    [[nodiscard]] eMediatorLayer Layer() const { return m_eMediatorLayer; }

    // Loads the panel (nothing once destroyed) and registers the screen with the UI manager.
    virtual void PreloadUI();
    // An open before the panel has loaded is remembered and happens when the load completes.
    virtual void Open();
    virtual void Close();
    virtual void ForceOpen();
    virtual void ForceClose();
    // Unregisters the screen and drops its panel for good: it cannot be loaded again.
    virtual void DestroyAll();
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnableChanged(bool /*b*/) {}
    // Binds the panel's elements; overrides run the base first.
    virtual void InitComponent() { m_bInitComponent = true; }
    virtual void OnLoadPanelDone();

    void ChangeState(eBaseMediatorState state, const std::vector<std::any>& args = {});

protected:
    eMediatorLayer m_eMediatorLayer = eMediatorLayer::UI;
    std::string m_sPanelName;

private:
    void OpenState();
    void CloseState(const std::vector<std::any>& args);
    void LoadPanelState();
    void LoadPanelComplete();

    eBaseMediatorState m_eState = eBaseMediatorState::NotLoad;
    bool m_bPanel = false;
    bool m_bOpen = false;
    bool m_bInitComponent = false;
    bool m_bClosing = false;
};

// A screen kept between calls: reads as null once the screen is gone.
template <class T>
class MediatorRef {
public:
    MediatorRef() = default;
    explicit MediatorRef(T* mediator)
        : m_pMediator(mediator),
          m_Alive(mediator ? mediator->GetWeak() : engine::Guarded::Weak{}) {}
    [[nodiscard]] T* Get() const { return m_Alive ? m_pMediator : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* m_pMediator = nullptr;
    engine::Guarded::Weak m_Alive;
};
