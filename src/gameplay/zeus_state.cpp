/*
 * Brings a character back in a chain of steps: Enter makes its sprites transparent and turns it
 * round, a pooled picture grows on its back, and two quarter turns replace the picture with the
 * face. The end of a tween starts the next step; where no tween runs, the next step follows at
 * once, so the character still becomes idle. Enter and Exit both raise m_iEntry, which cuts off
 * callbacks from an entry that is over.
 */
#include "gameplay/zeus_state.h"

#include "core/constants.h"
#include "data/e_obstructive_type.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"

#include <cstddef>
#include <initializer_list>

namespace {

// Two of these turns take the character from 180 degrees to 90, where it is edge-on, and then to
// 0, face on.
constexpr float kQuarterTurn = -90.0f;

}  // namespace

std::string_view CZeusState::Name(eState state) {
    switch (state) {
        case eState::CreateZeus:
            return "CreateZeus";
        case eState::Scale:
            return "Scale";
        case eState::Rotate:
            return "Rotate";
        case eState::Done:
            return "Done";
    }
    // Reached only by a value outside the enum.
    return "";
}

void CZeusState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    ++m_iEntry;
    HideZeus();
    if (engine::GameObject* object = m_Owner.gameObject()) {
        object->SetActive(true);
    }
    // The object is active again but its own sprites have alpha 0, so the picture shows alone
    // until the first quarter turn ends.
    SetColor(engine::Color(1, 1, 1, 0));
    ChangeState(eState::CreateZeus);
}

void CZeusState::Exit() {
    // Raised before the tweens are killed, so a callback that still arrives finds another entry
    // number and does nothing.
    ++m_iEntry;
    // Set directly, because ChangeState(eState::Done) would call Idle on the owner while this
    // state is being left.
    m_eState = eState::Done;
    HideZeus();
    SetColor(engine::Color::White());
    // Left mid-flip (a tap on the returning character): it must not stay edge-on.
    if (engine::Transform* transform = m_Owner.transform()) {
        // A turn still running would overwrite the rotation set below.
        engine::Tweens::Kill(*transform);
        transform->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void CZeusState::ChangeState(eState state) {
    m_eState = state;
    engine::Log::Info("ChangeState {}", Name(state));
    engine::Transform* transform = m_Owner.transform();
    switch (state) {
        case eState::CreateZeus:
            if (transform) {
                transform->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
            }
            if (engine::SpriteRenderer* zeus = CEffectManager::Instance().GetOrCreateSprite(
                    Constants::OBSTRUCTIVE_ICON[static_cast<std::size_t>(
                        eObstructiveType::DoubtZeus)],
                    kSortingOrder)) {
                if (transform) {
                    zeus->transform().SetParent(transform, false);
                }
                // These values are local to the character and replace what an earlier use may have
                // left on the pooled sprite.
                zeus->transform().SetLocalPosition(ZUES_OFFSET);
                zeus->transform().SetLocalScale(engine::Vector3::One() * kStartScale);
                zeus->transform().SetLocalRotation(engine::Quaternion::Identity());
                zeus->SetColor(engine::Color::White());
                m_pZeus = zeus;
            }
            ChangeState(eState::Scale);
            break;
        case eState::Scale: {
            engine::SpriteRenderer* zeus = m_pZeus.Get();
            auto grow = zeus ? engine::Tweens::Scale(zeus->transform(), ZUES_SCALE, kStepTime)
                                   .SetEase(engine::Ease::Linear)
                             : engine::TweenHandle();
            if (grow.IsActive()) {
                grow.OnComplete(engine::Guard(this, [this, entry = m_iEntry] {
                    if (entry == m_iEntry) {
                        ChangeState(eState::Rotate);
                    }
                }));
            } else {
                ChangeState(eState::Rotate);
            }
            break;
        }
        case eState::Rotate:
            // Edge-on after the first quarter: the god goes, the face comes.
            Turn([this] {
                HideZeus();
                SetColor(engine::Color::White());
                Turn([this] { ChangeState(eState::Done); });
            });
            break;
        case eState::Done:
            m_Owner.Idle();
            break;
    }
}

void CZeusState::Turn(const std::function<void()>& then) {
    engine::Transform* transform = m_Owner.transform();
    auto turn = transform ? engine::Tweens::RotateBy(*transform, {0, 1, 0}, kQuarterTurn, kStepTime)
                                .SetEase(engine::Ease::Linear)
                          : engine::TweenHandle();
    if (!turn.IsActive()) {
        then();
        return;
    }
    // `then` is copied into the callback, since the caller's function object is gone by the time
    // the turn ends. The entry number is the one at the start of the turn.
    turn.OnComplete(engine::Guard(this, [this, then, entry = m_iEntry] {
        if (entry == m_iEntry) {
            then();
        }
    }));
}

void CZeusState::SetColor(engine::Color color) const {
    for (engine::SpriteRenderer* sprite : {m_Owner.background(), m_Owner.icon()}) {
        if (sprite) {
            sprite->SetColor(color);
        }
    }
}

void CZeusState::HideZeus() {
    if (engine::SpriteRenderer* zeus = m_pZeus.Get()) {
        // The growth is ended first, or it would go on scaling a sprite that may already serve
        // another user.
        engine::Tweens::Kill(zeus->transform());
        zeus->gameObject().SetActive(false);
        // Back under the effects, so the character's end does not take the pooled sprite along.
        if (engine::GameObject* root = CEffectManager::Instance().EffectRoot()) {
            zeus->transform().SetParent(&root->transform(), false);
        }
    }
    // With the ref empty, Zeus() gives null and a second call does nothing.
    m_pZeus = nullptr;
}
