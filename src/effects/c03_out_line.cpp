/*
 * Draws a ring by placing dots on a circle and tweening them outward while they fade. Show first
 * gives back the previous ring, then takes an effect object from CEffectManager and lets
 * CreateDots fill it; Hide returns the object and drops the references. Effect objects are reused
 * through the pool, so the dots may carry the state of an earlier ring.
 */
#include "effects/c03_out_line.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"

#include <cmath>

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kMoveTime = 0.1f;
constexpr float kFadeTime = 0.1f;
constexpr float kFadeDelay = 0.05f;

// Restarts one dot. Old tweens are killed on both the renderer and the transform, because the fade
// runs on one and the move on the other, and a leftover tween would fight the new values. The move
// ends at 0.1 s; the fade runs from 0.05 s to 0.15 s.
void Burst(engine::SpriteRenderer& dot, engine::Color color, float angle) {
    engine::Transform& transform = dot.transform();
    engine::Tweens::Kill(dot);
    engine::Tweens::Kill(transform);
    dot.SetColor(color);
    transform.SetLocalPosition(CC03OutLine::GetLocalPos(angle, CC03OutLine::m_fMinDis));
    engine::Tweens::LocalMove(transform, CC03OutLine::GetLocalPos(angle, CC03OutLine::m_fMaxDis),
                              kMoveTime);
    engine::Tweens::ColorTo<engine::SpriteRenderer>(dot, &engine::SpriteRenderer::GetColor,
                                                    &engine::SpriteRenderer::SetColor,
                                                    color.WithAlpha(0), kFadeTime)
        .SetDelay(kFadeDelay);
}

}  // namespace

CC03OutLine::~CC03OutLine() {
    Dispose();
}

void CC03OutLine::Show(const CCharacter& owner) {
    Hide();
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_C_03_OutLine, owner.Position(), effect,
                                      false);
    m_pSubEffect = PoolManager::Entry(effect);
    CreateDots(owner);
}

void CC03OutLine::CreateDots(const CCharacter& owner) {
    m_listDots.clear();
    CGameObject* effect = m_pSubEffect.Get();
    engine::GameObject* object = effect ? effect->gameObject() : nullptr;
    m_pRoot = object ? object->transform().Find("Root") : nullptr;
    m_DotRoot = object ? object->transform().Find("Root/Dot") : nullptr;
    engine::Transform* root = m_pRoot.Get();
    engine::Transform* templateDot = m_DotRoot.Get();
    auto* templateRenderer =
        templateDot ? templateDot->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without the root or the template's renderer the ring stays empty, and Dots() returns an
    // empty list.
    if (!root || !templateRenderer) {
        return;
    }
    const engine::Color color =
        owner.pData() ? owner.pData()->C_02_Star_Color : engine::Color::White();
    Burst(*templateRenderer, color, 0);
    m_listDots.emplace_back(templateRenderer);
    // The template is dot 0 and has to be the root's first child, as the loop takes children from
    // index 1. Dot 1 sits at about 16.4 degrees, dot 21 at about 343.6.
    for (int index = 1; index < m_iMaxDot; ++index) {
        engine::Transform* dot = nullptr;
        // Copies are made on the first ring only; later rings reuse them.
        if (index < root->ChildCount()) {
            dot = &root->GetChild(index);
        } else {
            dot = &engine::Object::Instantiate(templateDot->gameObject(), root).transform();
            dot->SetLocalScale(engine::Vector3::One());
        }
        if (auto* renderer = dot->GetComponent<engine::SpriteRenderer>()) {
            Burst(*renderer, color, m_fAngle * static_cast<float>(index));
            m_listDots.emplace_back(renderer);
        }
    }
}

void CC03OutLine::Hide() {
    CEffectManager::Instance().Hide(m_pSubEffect.Get());
    // Back in the pool it belongs to the next ring: never touch it again.
    Dispose();
}

void CC03OutLine::Dispose() {
    m_pSubEffect = PoolManager::Entry(nullptr);
    m_listDots.clear();
    m_DotRoot.Reset();
    m_pRoot.Reset();
}

engine::Vector3 CC03OutLine::GetLocalPos(float angle, float radius) {
    return {std::cos(angle * kDegToRad) * radius, std::sin(angle * kDegToRad) * radius, 0};
}
