/*
 * Plays the burst of one removed character on an effect object borrowed from CEffectManager, then
 * flies its stars to the score. PlayExplosion has to come first: it finds the renderers and stores
 * the score position and end colour that MoveToScore reads. HideEffect gives the object back and
 * clears the renderer references, so a later MoveToScore finds no star to move. The time of the
 * last burst sound is shared by all bursts.
 */
#include "effects/explosion_star.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"
#include "screens/score_position.h"
#include "services/sound_manager.h"
#include "services/sound_name.h"

#include <fmt/format.h>

#include <string>

namespace {

// Local end positions, one for each dot in the order of the child names: dot1 goes up, dot2 right,
// dot3 down, dot4 left.
constexpr std::array<engine::Vector3, 4> kDotEnds = {
    {{0, 0.25f, 0}, {0.25f, 0, 0}, {0, -0.25f, 0}, {-0.25f, 0, 0}}};
// Clockwise from the top. The diagonal ends lie about 0.85 from the centre against 0.9 for the
// straight ones, so the ring looks nearly round.
constexpr std::array<engine::Vector3, 8> kStarEnds = {{{0, 0.9f, 0},
                                                       {0.6f, 0.6f, 0},
                                                       {0.9f, 0, 0},
                                                       {0.6f, -0.6f, 0},
                                                       {0, -0.9f, 0},
                                                       {-0.6f, -0.6f, 0},
                                                       {-0.9f, 0, 0},
                                                       {-0.6f, 0.6f, 0}}};
// Half of the 0.2 s spread passes before the fade begins.
constexpr float kFadeDelay = 0.1f;
constexpr float kFlightFadeDelay = 0.2f;

// Null both for a missing child and for a child without a sprite renderer; the loops below then
// skip that part, and the rest of the burst still plays.
engine::SpriteRenderer* FindRenderer(engine::Transform& root, const std::string& path) {
    engine::Transform* found = root.Find(path);
    return found ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void FadeTo(engine::SpriteRenderer& renderer, engine::Color end, float duration, float delay) {
    engine::Tweens::ColorTo<engine::SpriteRenderer>(renderer, &engine::SpriteRenderer::GetColor,
                                                    &engine::SpriteRenderer::SetColor, end,
                                                    duration)
        .SetDelay(delay);
}

}  // namespace

CExplosionStar::~CExplosionStar() {
    Dispose();
}

void CExplosionStar::PlayExplosion(const CCharacter& owner, std::function<void()> OnExplosionDone) {
    m_vScoreWorldPos = GetWorldPosOfScore();
    // A burst still shown is returned first; otherwise its entry would be overwritten and nothing
    // could hide it any more.
    HideEffect();
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_C_02, owner.Position(), effect, false);
    m_pSubEffect = PoolManager::Entry(effect);
    engine::GameObject* object = effect ? effect->gameObject() : nullptr;
    // Child names count from 1, so index 0 looks up "Root/Dots/dot1".
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        m_dots[i] = object
                        ? FindRenderer(object->transform(), fmt::format("Root/Dots/dot{}", i + 1))
                        : nullptr;
    }
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        m_stars[i] =
            object ? FindRenderer(object->transform(), fmt::format("Root/Stars/Star{}", i + 1))
                   : nullptr;
    }

    const engine::Color color =
        owner.pData() ? owner.pData()->C_02_Star_Color : engine::Color::White();
    // Same colour at zero alpha, so a fade changes only the transparency.
    m_EndColor = color.WithAlpha(0);
    // A pooled object comes back as its last burst left it. Colour tweens belong to the renderer
    // and moves to its transform, so both are killed before the reset; a leftover tween would go
    // on pulling the part away.
    const auto start = [color](engine::SpriteRenderer& renderer) {
        engine::Tweens::Kill(renderer);
        engine::Tweens::Kill(renderer.transform());
        renderer.SetColor(color);
        renderer.transform().SetLocalPosition(engine::Vector3());
    };
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        if (engine::SpriteRenderer* dot = m_dots[i].Get()) {
            start(*dot);
            engine::Tweens::LocalMove(dot->transform(), kDotEnds[i], m_fDurationExplosion);
            FadeTo(*dot, m_EndColor, m_fDurationExplosion, kFadeDelay);
        }
    }
    bool bDoneLater = false;
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (engine::SpriteRenderer* star = m_stars[i].Get()) {
            start(*star);
            auto move =
                engine::Tweens::LocalMove(star->transform(), kStarEnds[i], m_fDurationExplosion);
            // All moves take equally long, so the last star, index 7, can report for the whole
            // burst. An inactive tween would never complete, so that case is left to the direct
            // call at the end.
            if (i + 1 == m_stars.size() && move.IsActive()) {
                // The callback is copied into the closure, because the parameter is gone by the
                // time the tween ends.
                move.OnComplete(engine::Guard(this, [done = OnExplosionDone] {
                    if (done) {
                        done();
                    }
                }));
                bDoneLater = true;
            }
        }
    }

    const float now = engine::Time::GameTime();
    // A silent burst leaves the timer alone: after a sound at 10.0, a burst at 10.4 is silent and
    // one at 11.1 sounds again.
    if (now - m_TimerSound > 1.0f) {
        CSoundManager::Instance().PlaySound(Sound_Name::SE_06_B);
        m_TimerSound = now;
    }
    // Without its last star the burst never reports; a removal must not wait for it forever.
    if (!bDoneLater && OnExplosionDone) {
        OnExplosionDone();
    }
}

void CExplosionStar::MoveToScore() {
    for (const auto& ref : m_stars) {
        engine::SpriteRenderer* star = ref.Get();
        if (!star) {
            continue;
        }
        engine::Transform& transform = star->transform();
        // Constant speed, so a star 3 units away takes 0.5 s. The distance is measured to the
        // score itself, without the random shift of the end point.
        const float duration = (transform.Position() - m_vScoreWorldPos).Magnitude() / m_Velocity;
        // GetEndPos draws anew for each star, which spreads the landing points.
        engine::Tweens::Move(transform, GetEndPos(), duration);
        FadeTo(*star, m_EndColor, duration, kFlightFadeDelay);
    }
}

void CExplosionStar::HideEffect() {
    CEffectManager::Instance().Hide(m_pSubEffect.Get());
    // Back in the pool it belongs to the next burst: never touch it again.
    m_pSubEffect = PoolManager::Entry(nullptr);
    m_dots = {};
    m_stars = {};
}

void CExplosionStar::Dispose() {
    HideEffect();
}

engine::Vector3 CExplosionStar::GetEndPos() const {
    engine::Vector3 end = m_vScoreWorldPos;
    end.x += engine::Random::Range(-0.4f, 0.4f);
    return end;
}
