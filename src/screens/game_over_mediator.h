#pragma once

#include "ui/base_mediator.h"

// The screen of a lost stage; it leads home.
class CGameOverMediator : public BaseMediator {
public:
    CGameOverMediator() { m_sPanelName = "Panel_Game_Over"; }
};
