#pragma once

#include "engine/event/guard.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BaseMediator;

// The screens' registry, owned by the root: mediators by panel name, and the open ones, pumped
// every frame in the order they opened. It only references the mediators; a mediator leaves it
// when it is destroyed. Game code that cannot see the root reaches it through Current().
class UIManager : public engine::Guarded {
public:
    UIManager() = default;
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The manager that was initialised last and is not disposed, or null; for the current call
    // only.
    [[nodiscard]] static UIManager* Current();

    // Becomes the current manager and opens the loading screen.
    void Init();
    // Update of every open mediator, by index, re-reading the count at each step, so a mediator
    // may close itself while it is pumped.
    void Update();
    void FixedUpdate();
    void LateUpdate();
    // Forgets every mediator and stops being the current manager.
    void Dispose();
    // Closes every open screen, the loading screen included, in registry order.
    void CloseAllWnd();

    // Registers under the mediator's panel name unless the name is taken: the first stays.
    void AddMediator(BaseMediator& mediator);
    // Removes the name; a name that is not registered is ignored.
    void RemoveMediator(std::string_view panelName);
    // Removes the mediator's registration, if it is the one under its name.
    void RemoveMediator(const BaseMediator& mediator);
    // Null for a name that is not registered; for the current call only.
    [[nodiscard]] BaseMediator* GetMediator(std::string_view panelName) const;
    // The mediator joins the open list when absent / leaves it when present.
    void OpenWnd(BaseMediator& mediator);
    void CloseWnd(const BaseMediator& mediator);
    [[nodiscard]] bool IsPumped(const BaseMediator& mediator) const;
    // Drops every trace of a mediator that is going away.
    void Forget(const BaseMediator& mediator);

private:
    struct Entry {
        BaseMediator* mediator = nullptr;
        engine::Guarded::Weak alive;
    };
    [[nodiscard]] static BaseMediator* Live(const Entry& entry);

    std::vector<std::pair<std::string, Entry>> m_BaseMediatorDict;
    std::vector<Entry> m_openMediatorList;
};
