/*
 * Swaps two random characters of different types at a firing and marks both with a chick sprite
 * for a second. Trigger picks the pair, starts the swap, hangs the sprites on the characters and
 * sets a timer that clears them again. m_iFiring ties that timer to its own firing. Trigger, the
 * timer and Dispose share HideChicks, which takes the sprites off the characters.
 */
#include "gameplay/shuffle_chick.h"

#include "core/constants.h"
#include "core/timer_heap.h"
#include "data/e_obstructive_type.h"
#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"

#include <cstddef>

CShuffleChick::CShuffleChick(IBattle& battle) : CTimerObstructive(battle) {
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_ShuffleChick, engine::Vector3(), effect,
                                      true);
    m_EffectShuffleChick = PoolManager::Entry(effect);
}

void CShuffleChick::Trigger() {
    CCharacterMatrix* matrix = m_pGameController.characterMatrix();
    if (!matrix) {
        return;
    }
    // kAnyType shuts out no type, so the first draw is open; the second leaves out the first one's
    // type, so two equal characters are never swapped. If either draw fails, or the first has no
    // data, nothing happens here, yet the base class still counts the firing.
    CCharacter* c1 = matrix->GetRamdomCharacterExcept(kAnyType);
    CCharacter* c2 =
        c1 && c1->pData() ? matrix->GetRamdomCharacterExcept(c1->pData()->id) : nullptr;
    if (!c1 || !c2) {
        return;
    }
    if (CGameObject* effect = m_EffectShuffleChick.Get()) {
        effect->SetActive(true);
    }
    m_Sound.Play(kSound, false);

    // Finished swaps are dropped here; one that is still flipping from an earlier firing stays in
    // the list beside the new one.
    std::erase_if(m_Swaps, [](const std::unique_ptr<ChacterSwap>& swap) {
        return swap->State() == ChacterSwap::eState::Done;
    });
    m_Swaps.push_back(std::make_unique<ChacterSwap>(*c1, *c2));
    m_Swaps.back()->Swap();

    // Must come before the refs are set again below, or chicks that still show from the last
    // firing would stay on their characters with nothing left to hide them.
    HideChicks();
    const std::string_view name =
        Constants::OBSTRUCTIVE_ICON[static_cast<std::size_t>(eObstructiveType::ShuffleChick)];
    const auto mark = [name](CCharacter& c) -> engine::SpriteRenderer* {
        engine::SpriteRenderer* chick = CEffectManager::Instance().GetOrCreateSprite(name, 0);
        if (chick && c.transform()) {
            chick->transform().SetParent(c.transform(), false);
            // The sprite may carry the place, scale and colour of an earlier use, so they are set
            // anew, after parenting because they are local to the character.
            chick->transform().SetLocalPosition(engine::Vector3());
            chick->transform().SetLocalScale(engine::Vector3::One() * kChickScale);
            chick->SetSortingOrder(kChickSortingOrder);
            chick->SetColor(engine::Color::White());
        }
        return chick;
    };
    m_ShuffleChick1 = mark(*c1);
    m_ShuffleChick2 = mark(*c2);

    // If firing 2 comes 0.6 s after firing 1, the first timer finds 1 != 2 and leaves all as it
    // is; the second clears the chicks, effect and sound 1 s after firing 2.
    const int firing = ++m_iFiring;
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(kChickTime), 0,
                                    engine::Guard(this, [this, firing] {
                                        // A later firing's chicks stay their own second.
                                        if (firing != m_iFiring) {
                                            return;
                                        }
                                        HideChicks();
                                        CEffectManager::Instance().Hide(m_EffectShuffleChick.Get());
                                        m_Sound.Stop();
                                    }));
}

void CShuffleChick::Dispose() {
    CTimerObstructive::Dispose();
    m_Sound.Stop();
    HideChicks();
    CEffectManager::Instance().Hide(m_EffectShuffleChick.Get());
    m_EffectShuffleChick = PoolManager::Entry(nullptr);
}

void CShuffleChick::HideChicks() {
    // An empty ref is skipped and a used one is emptied, so a second call in a row does nothing.
    for (engine::Ref<engine::SpriteRenderer>* chick : {&m_ShuffleChick1, &m_ShuffleChick2}) {
        if (engine::SpriteRenderer* sprite = chick->Get()) {
            sprite->gameObject().SetActive(false);
            // Back under the effects, so a character's end does not take the pooled sprite.
            if (engine::GameObject* root = CEffectManager::Instance().EffectRoot()) {
                sprite->transform().SetParent(&root->transform(), false);
            }
        }
        *chick = nullptr;
    }
}
