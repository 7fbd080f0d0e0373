/*
 * Ties a grid cell's scene object to its type data and its state machine. SetData stores what the
 * cell needs, LoadObjectCompleted turns that into a placed and pictured object and then builds the
 * machine, and from there the public actions are requests for a state. The animation belongs to
 * the states, which reach the pictures through this class and run from Update. Until loading is
 * complete there is no machine, and requests are dropped.
 */
#include "gameplay/character.h"

#include "data/texture_dynamic.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

#include <fmt/format.h>

CCharacter::CCharacter() : CGameObject(std::string(RESOURCE_PATH)) {}

CCharacter::~CCharacter() {
    // The machine is null when the character goes away before its object has loaded.
    if (m_CFSMMotion) {
        m_CFSMMotion->Dispose();
    }
}

eCharacterState CCharacter::eState() const {
    return m_CFSMMotion ? m_CFSMMotion->GetCurState() : eCharacterState::None;
}

void CCharacter::SetData(engine::Transform* parent, std::shared_ptr<const CSV::CSVCharacter> data,
                         int index, engine::Vector3 pos) {
    // The values are only stored here; parenting, position, pictures and name are applied once, on
    // loading, so a later call does not change an object already made.
    m_pParent = parent;
    m_pData = std::move(data);
    m_iIndex = index;
    m_vPosOnGrid = pos;
}

void CCharacter::LoadObjectCompleted(const std::string& interim,
                                     std::shared_ptr<const engine::Asset> asset) {
    // The base goes first, because the object fetched on the next line is expected from it.
    CGameObject::LoadObjectCompleted(interim, std::move(asset));
    engine::GameObject* object = gameObject();
    if (!object) {
        return;
    }
    engine::Transform& transform = object->transform();
    transform.SetParent(m_pParent.Get(), false);
    transform.SetLocalPosition(m_vPosOnGrid);

    // A missing child or renderer gives null, and the users of these references test for that.
    const auto renderer = [&transform](std::string_view path) -> engine::SpriteRenderer* {
        engine::Transform* child = transform.Find(path);
        return child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    m_root = transform.Find("Root");
    m_background = renderer("Root/Background");
    m_icon = renderer("Root/Icon");
    m_hideMask = renderer("Root/HideMask");

    if (m_pData) {
        CTextureDynamic& textures = CTextureDynamic::Instance();
        if (engine::SpriteRenderer* background = m_background.Get()) {
            background->SetSprite(textures.GetSprite(m_pData->sDefaultBackground));
        }
        if (engine::SpriteRenderer* icon = m_icon.Get()) {
            icon->SetSprite(textures.GetSprite(m_pData->sIcon));
        }
        if (engine::SpriteRenderer* mask = m_hideMask.Get()) {
            mask->SetColor(m_pData->hideColor);
        }
        // For example, type 7 in cell 12 is named "7_12".
        SetName(fmt::format("{}_{}", m_pData->id, m_iIndex));
    }

    auto& actor = object->AddComponent<CCharacterActor>();
    // The actor gets a pointer back to this character, so a hit on the scene object can be traced
    // to it.
    actor.SetEntity(this);
    m_Actor = actor;

    // Built last, since states read the children found above, as CBlackHoleState does with
    // background and icon.
    m_CFSMMotion = std::make_unique<CFSMMotion>(*this);
    m_CFSMMotion->ChangeState(eCharacterState::Idle);
}

void CCharacter::DestroyObject(eObjectDestroyType type) {
    CGameObject::DestroyObject(type);
    if (m_CFSMMotion) {
        m_CFSMMotion->Dispose();
    }
}

void CCharacter::SetVisible(engine::SpriteRenderer* renderer, bool visible) {
    if (renderer) {
        renderer->SetEnabled(visible);
    }
}

void CCharacter::SetGrayScale(float value) const {
    for (engine::SpriteRenderer* renderer : {m_icon.Get(), m_background.Get()}) {
        if (renderer) {
            // The value is set on the materials and stays there until the next call, whatever
            // state follows.
            renderer->material().SetFloat(engine::Material::kGrayScale, value);
        }
    }
}

bool CCharacter::IsHide() const {
    // Before loading the state is None, so the character counts as not hidden.
    switch (eState()) {
        case eCharacterState::Hide:
        case eCharacterState::ShootingStar:
        case eCharacterState::BlackHole:
        case eCharacterState::Remove:
            return true;
        default:
            return false;
    }
}

void CCharacter::Idle() {
    ChangeState(eCharacterState::Idle);
}

void CCharacter::Show() {
    // The same request as Idle; undoing what a hidden state did to the pictures is left to the
    // states.
    ChangeState(eCharacterState::Idle);
}

void CCharacter::Hide() {
    if (engine::SpriteRenderer* mask = m_hideMask.Get(); mask && m_pData) {
        mask->SetColor(m_pData->hideColor);
    }
    ChangeState(eCharacterState::Hide);
}

void CCharacter::Remove() {
    ChangeState(eCharacterState::Remove);
}

void CCharacter::BlackHole() {
    ChangeState(eCharacterState::BlackHole);
}

void CCharacter::ColorGlass() {
    // Set before the state change, so the new state can already read it, and it is kept even when
    // the request is dropped for lack of a machine.
    m_bColorGlass = true;
    ChangeState(eCharacterState::ColorGlass);
}

void CCharacter::ShootingStar() {
    ChangeState(eCharacterState::ShootingStar);
}

void CCharacter::DoubtZeus() {
    ChangeState(eCharacterState::DoubtZeus);
}

void CCharacter::GrayScale() {
    ChangeState(eCharacterState::GrayScale);
}

void CCharacter::Reset() {
    ChangeState(eCharacterState::Reset);
}

void CCharacter::Update() {
    if (m_CFSMMotion) {
        m_CFSMMotion->Update();
    }
}

void CCharacter::ChangeState(eCharacterState state) {
    // A request made before loading is not saved for later: the machine starts in Idle regardless.
    if (m_CFSMMotion) {
        m_CFSMMotion->ChangeState(state, {});
    }
}
