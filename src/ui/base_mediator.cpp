/*
 * Moves a screen between its states through ChangeState, which stores the state and then does that
 * state's work. Opening a screen that has no panel turns into a load, and LoadPanelComplete goes
 * back into ChangeState with the remembered open flag, so the whole chain runs inside one call.
 * The UI manager is fetched anew at each use and skipped when there is none.
 */
#include "ui/base_mediator.h"

#include "ui/ui_manager.h"

BaseMediator::BaseMediator() = default;

BaseMediator::~BaseMediator() {
    if (UIManager* ui = UIManager::Current()) {
        ui->Forget(*this);
    }
}

void BaseMediator::PreloadUI() {
    if (m_sPanelName.empty()) {
        return;
    }
    // With m_bOpen false the load ends in Close, so a preload also calls OnEnableChanged(false).
    ChangeState(eBaseMediatorState::Loading);
}

void BaseMediator::Open() {
    ChangeState(eBaseMediatorState::Opening);
    m_bClosing = false;
    // The default style: open at once.
    ChangeState(eBaseMediatorState::Open);
}

void BaseMediator::Close() {
    ChangeState(eBaseMediatorState::Closing);
    m_bClosing = true;
    ChangeState(eBaseMediatorState::Close);
}

void BaseMediator::ForceOpen() {
    m_bClosing = false;
    ChangeState(eBaseMediatorState::Open);
}

void BaseMediator::ForceClose() {
    m_bClosing = true;
    ChangeState(eBaseMediatorState::Close);
}

void BaseMediator::DestroyAll() {
    if (UIManager* ui = UIManager::Current()) {
        ui->RemoveMediator(*this);
        ui->CloseWnd(*this);
    }
    // With the name empty LoadPanelState returns early, so a later Open stays in Loading.
    m_sPanelName.clear();
    m_bPanel = false;
    bLoaded = false;
    ChangeState(eBaseMediatorState::NotLoad);
}

void BaseMediator::OnLoadPanelDone() {
    // A repeated preload comes through here again; the flag keeps the components from being bound
    // twice.
    if (!m_bInitComponent) {
        InitComponent();
    }
    bLoaded = true;
}

void BaseMediator::ChangeState(eBaseMediatorState state, const std::vector<std::any>& args) {
    m_eState = state;
    switch (state) {
        case eBaseMediatorState::Open:
            m_bOpen = true;
            if (m_bPanel) {
                OpenState();
            } else {
                m_eState = eBaseMediatorState::Loading;
                LoadPanelState();
            }
            break;
        case eBaseMediatorState::Close:
            CloseState(args);
            break;
        case eBaseMediatorState::Loading:
            LoadPanelState();
            break;
        case eBaseMediatorState::NotLoad:
            m_bOpen = false;
            m_bInitComponent = false;
            break;
        case eBaseMediatorState::Opening:
        case eBaseMediatorState::Closing:
            break;
    }
}

void BaseMediator::OpenState() {
    OnEnableChanged(true);
    if (UIManager* ui = UIManager::Current()) {
        ui->OpenWnd(*this);
    }
}

void BaseMediator::CloseState(const std::vector<std::any>& args) {
    // A first argument of true leaves the panel shown while the screen still counts as closed; no
    // argument, or a first one that is not a bool, passes false to OnEnableChanged.
    const bool keepShown =
        !args.empty() && args.front().type() == typeid(bool) && std::any_cast<bool>(args.front());
    m_bOpen = false;
    if (m_bPanel) {
        OnEnableChanged(keepShown);
    }
    if (UIManager* ui = UIManager::Current()) {
        ui->CloseWnd(*this);
    }
}

void BaseMediator::LoadPanelState() {
    if (m_sPanelName.empty()) {
        return;
    }
    LoadPanelComplete();
}

void BaseMediator::LoadPanelComplete() {
    m_bPanel = true;
    if (UIManager* ui = UIManager::Current()) {
        ui->AddMediator(*this);
    }
    OnLoadPanelDone();
    ChangeState(m_bOpen ? eBaseMediatorState::Open : eBaseMediatorState::Close);
}
