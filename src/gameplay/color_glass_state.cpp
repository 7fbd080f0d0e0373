/*
 * Marks a character with two sprites, a sparkle and a glass, and an endless pulse of its root.
 * Enter first runs Exit, then borrows the sprites from the effect manager, hangs them on the root
 * and starts the pulse; Update turns the sparkle each frame. Exit hands the sprites back and
 * restores the scale saved by Enter, while Dispose deals with the sprites alone.
 */
#include "gameplay/color_glass_state.h"

#include "core/constants.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"

#include <cstddef>

namespace {

// Sprite names in Constants::EFFECT_ACQUIRED_SPRITE.
constexpr std::size_t kSparkle = 1;
constexpr std::size_t kGlass = 3;

// A loose sprite on the character's root, shown in full colour.
engine::SpriteRenderer* PutOn(engine::Transform* root, std::string_view name, int sortingOrder,
                              engine::Vector3 position, engine::Vector3 scale,
                              engine::Vector3 rotation) {
    engine::SpriteRenderer* sprite =
        CEffectManager::Instance().GetOrCreateSprite(name, sortingOrder);
    if (!sprite) {
        return nullptr;
    }
    engine::Transform& transform = sprite->transform();
    if (root) {
        // Parented without keeping the world placement, and all three local values are then set,
        // so nothing remains from the sprite's earlier use.
        transform.SetParent(root, false);
    }
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
    transform.SetLocalEulerAngles(rotation);
    sprite->SetColor(engine::Color::White());
    return sprite;
}

// Clearing the reference makes a second call harmless, so Exit and Dispose can follow each other
// in either order.
void PutAway(engine::Ref<engine::SpriteRenderer>& sprite) {
    if (engine::SpriteRenderer* renderer = sprite.Get()) {
        renderer->gameObject().SetActive(false);
        // Back under the effects, so the character's end does not take the pooled sprite along.
        if (engine::GameObject* root = CEffectManager::Instance().EffectRoot()) {
            renderer->transform().SetParent(&root->transform(), false);
        }
    }
    sprite = nullptr;
}

}  // namespace

void CColorGlassState::Dispose() {
    PutAway(m_pEffect);
    PutAway(m_pGlass);
}

void CColorGlassState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    // Entered again while on (a second glass): the old sprites and pulse make way.
    Exit();
    engine::Transform* root = m_Owner.root();
    // Missing data or an id beyond the tables falls back to entry 0: id 12 is not below 10 and
    // becomes 0. That entry has zero scale, so the glass does not show.
    const std::size_t id =
        m_Owner.pData() && m_Owner.pData()->id < GlassPos.size() ? m_Owner.pData()->id : 0;
    m_pEffect = PutOn(root, Constants::EFFECT_ACQUIRED_SPRITE[kSparkle], kSparkleSortingOrder,
                      engine::Vector3(), engine::Vector3::One() * kSparkleScale, engine::Vector3());
    m_pGlass = PutOn(root, Constants::EFFECT_ACQUIRED_SPRITE[kGlass], kGlassSortingOrder,
                     GlassPos[id], GlassScale[id], GlassRotation[id]);
    if (root) {
        // Read after Exit has undone any running pulse; otherwise a scale from the middle of a
        // pulse would be saved as the normal one.
        startScale = root->LocalScale();
        // Each leg takes 0.2225 seconds, so shrinking or growing to 0.35 and returning takes
        // 0.445.
        engine::Tweens::Scale(*root, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo);
        m_bPulsing = true;
    }
}

void CColorGlassState::Update() {
    if (engine::SpriteRenderer* sparkle = m_pEffect.Get()) {
        engine::Transform& transform = sparkle->transform();
        // The turn follows frame time: at 60 frames per second it is -720 / 60 = -12 degrees per
        // frame about the z axis.
        transform.SetLocalRotation(
            transform.LocalRotation() *
            engine::Quaternion::AngleAxis(kSparkleSpin * engine::Time::DeltaTime(), {0, 0, 1}));
    }
}

void CColorGlassState::Exit() {
    PutAway(m_pEffect);
    PutAway(m_pGlass);
    // On a first Enter no pulse is running, and this check keeps the default start scale from
    // overwriting the root's own.
    if (m_bPulsing) {
        if (engine::Transform* root = m_Owner.root()) {
            // The tween must end before the scale is restored, or its next step would overwrite
            // it.
            engine::Tweens::Kill(*root);
            root->SetLocalScale(startScale);
        }
        m_bPulsing = false;
    }
}
