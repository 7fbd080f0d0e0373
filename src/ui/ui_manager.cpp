/*
 * Keeps two lists of mediators, one by panel name and one of those that are open, and pumps the
 * open ones. Each entry pairs a raw pointer with a weak guard, and the mediator is called or
 * handed out only while the guard holds. The current manager is held the same way in one static
 * slot, which Init fills and Dispose or destruction empties.
 */
#include "ui/ui_manager.h"

#include "ui/base_mediator.h"
#include "ui/loading_ui.h"

#include <algorithm>

namespace {

struct CurrentManager {
    UIManager* manager = nullptr;
    engine::Guarded::Weak alive;
};

CurrentManager& CurrentSlot() {
    static CurrentManager current;
    return current;
}

}  // namespace

UIManager::~UIManager() {
    // A manager initialised later may hold the slot by now, and its entry must stay.
    if (CurrentSlot().manager == this) {
        CurrentSlot() = {};
    }
}

UIManager* UIManager::Current() {
    const CurrentManager& current = CurrentSlot();
    return current.alive ? current.manager : nullptr;
}

void UIManager::Init() {
    CurrentSlot() = {this, GetWeak()};
    LoadingUI::Instance().Open();
}

BaseMediator* UIManager::Live(const Entry& entry) {
    return entry.alive ? entry.mediator : nullptr;
}

void UIManager::Update() {
    // An index stays usable when an Update opens another screen and the vector reallocates; the
    // newcomer is pumped in the same pass. If A in A, B, C closes itself, B moves to index 0 and
    // the next step reads C.
    for (std::size_t i = 0; i < m_openMediatorList.size(); ++i) {
        if (BaseMediator* mediator = Live(m_openMediatorList[i])) {
            mediator->Update();
        }
    }
}

void UIManager::FixedUpdate() {
    for (std::size_t i = 0; i < m_openMediatorList.size(); ++i) {
        if (BaseMediator* mediator = Live(m_openMediatorList[i])) {
            mediator->FixedUpdate();
        }
    }
}

void UIManager::LateUpdate() {
    for (std::size_t i = 0; i < m_openMediatorList.size(); ++i) {
        if (BaseMediator* mediator = Live(m_openMediatorList[i])) {
            mediator->LateUpdate();
        }
    }
}

void UIManager::Dispose() {
    m_openMediatorList.clear();
    m_BaseMediatorDict.clear();
    if (CurrentSlot().manager == this) {
        CurrentSlot() = {};
    }
}

void UIManager::CloseAllWnd() {
    LoadingUI& loading = LoadingUI::Instance();
    if (loading.IsOpen()) {
        loading.Close();
    }
    // Closing may change the registry: walk a copy.
    const auto registry = m_BaseMediatorDict;
    for (const auto& [name, entry] : registry) {
        // A screen that died during the walk reads as null here, since the copied guards still
        // follow it.
        BaseMediator* mediator = Live(entry);
        if (mediator && mediator->IsOpen()) {
            mediator->Close();
        }
    }
}

void UIManager::AddMediator(BaseMediator& mediator) {
    const std::string& name = mediator.PanelName();
    // GetMediator is also null for a registered mediator that has died, so its leftover entry is
    // erased before the name is taken again.
    if (GetMediator(name)) {
        return;
    }
    std::erase_if(m_BaseMediatorDict, [&name](const auto& item) { return item.first == name; });
    m_BaseMediatorDict.emplace_back(name, Entry{&mediator, mediator.GetWeak()});
}

void UIManager::RemoveMediator(std::string_view panelName) {
    std::erase_if(m_BaseMediatorDict,
                  [panelName](const auto& item) { return item.first == panelName; });
}

void UIManager::RemoveMediator(const BaseMediator& mediator) {
    std::erase_if(m_BaseMediatorDict,
                  [&mediator](const auto& item) { return item.second.mediator == &mediator; });
}

BaseMediator* UIManager::GetMediator(std::string_view panelName) const {
    for (const auto& [name, entry] : m_BaseMediatorDict) {
        if (name == panelName) {
            return Live(entry);
        }
    }
    return nullptr;
}

void UIManager::OpenWnd(BaseMediator& mediator) {
    if (!IsPumped(mediator)) {
        m_openMediatorList.push_back(Entry{&mediator, mediator.GetWeak()});
    }
}

void UIManager::CloseWnd(const BaseMediator& mediator) {
    std::erase_if(m_openMediatorList,
                  [&mediator](const Entry& entry) { return entry.mediator == &mediator; });
}

bool UIManager::IsPumped(const BaseMediator& mediator) const {
    // The guard check keeps a dead entry from standing in for a new mediator at the same address.
    return std::any_of(
        m_openMediatorList.begin(), m_openMediatorList.end(),
        [&mediator](const Entry& entry) { return entry.mediator == &mediator && Live(entry); });
}

void UIManager::Forget(const BaseMediator& mediator) {
    RemoveMediator(mediator);
    CloseWnd(mediator);
}
