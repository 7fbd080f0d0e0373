/*
 * Flips two characters into each other's places through a chain of states in which ChangeState
 * either goes straight on or waits for Turn. Exchanging places and pictures together leaves the
 * screen unchanged, and the real pictures return at 90 degrees, where the cards are edge-on.
 * Characters are looked up again through Kept at each step, so one that has gone is passed over.
 */
#include "gameplay/chacter_swap.h"

#include "data/texture_dynamic.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"

#include <initializer_list>
#include <utility>

namespace {

void SwapSprites(engine::SpriteRenderer* a, engine::SpriteRenderer* b) {
    if (a && b) {
        auto sprite = a->GetSprite();
        a->SetSprite(b->GetSprite());
        b->SetSprite(std::move(sprite));
    }
}

void ShowOwnPictures(CCharacter& c) {
    if (!c.pData()) {
        return;
    }
    CTextureDynamic& textures = CTextureDynamic::Instance();
    if (engine::SpriteRenderer* icon = c.icon()) {
        icon->SetSprite(textures.GetSprite(c.pData()->sIcon));
    }
    if (engine::SpriteRenderer* background = c.background()) {
        background->SetSprite(textures.GetSprite(c.pData()->sDefaultBackground));
    }
}

}  // namespace

// The raw pointer alone cannot tell that its character has gone; the weak token taken here is what
// Get tests before handing it out.
ChacterSwap::Kept::Kept(CCharacter& c) : m_pCharacter(&c), m_Alive(c.GetWeak()) {}

ChacterSwap::ChacterSwap(CCharacter& char1, CCharacter& char2) : m_Char1(char1), m_Char2(char2) {}

void ChacterSwap::Swap() {
    ChangeState(eState::ChangePos);
}

void ChacterSwap::ChangeState(eState state) {
    m_eState = state;
    CCharacter* c1 = m_Char1.Get();
    CCharacter* c2 = m_Char2.Get();
    switch (state) {
        case eState::ChangePos:
            // The exchange needs both characters; with one missing, the other still flips in
            // place.
            if (c1 && c2 && c1->transform() && c2->transform()) {
                engine::Transform& t1 = *c1->transform();
                engine::Transform& t2 = *c2->transform();
                const engine::Vector3 position = t1.Position();
                t1.SetPosition(t2.Position());
                t2.SetPosition(position);
                SwapSprites(c1->icon(), c2->icon());
                SwapSprites(c1->background(), c2->background());
            }
            ChangeState(eState::Rotate90);
            break;
        case eState::Rotate90:
            Turn(-90.0f, eState::ChangeImage);
            break;
        case eState::ChangeImage:
            for (CCharacter* c : {c1, c2}) {
                if (c) {
                    // Drawn from the character's own data rather than swapped back, so it works
                    // with one character left.
                    ShowOwnPictures(*c);
                }
            }
            ChangeState(eState::Revert);
            break;
        case eState::Revert:
            Turn(90.0f, eState::Done);
            break;
        case eState::Done:
            for (CCharacter* c : {c1, c2}) {
                if (c && c->transform()) {
                    // Two opposite quarter turns should cancel out; setting the rotation outright
                    // removes any remainder.
                    c->transform()->SetRotation(engine::Quaternion::Identity());
                }
            }
            break;
        case eState::None:
            break;
    }
}

void ChacterSwap::Turn(float degrees, eState next) {
    m_iTurning = 0;
    for (CCharacter* c : {m_Char1.Get(), m_Char2.Get()}) {
        if (!c || !c->transform()) {
            continue;
        }
        auto turn = engine::Tweens::RotateBy(*c->transform(), {0, 1, 0}, degrees, kTurnTime)
                        .SetUpdate(true);
        // Only running tweens are counted. With two, the callbacks take the count from 2 to 1 to
        // 0, and the last one starts the next state.
        if (turn.IsActive()) {
            ++m_iTurning;
            turn.OnComplete(engine::Guard(this, [this, next] {
                if (--m_iTurning == 0) {
                    ChangeState(next);
                }
            }));
        }
    }
    // With both characters gone, this runs the chain from ChangePos to Done within a single Swap
    // call.
    if (m_iTurning == 0) {
        // Nobody left to turn: the flip ends where it is.
        ChangeState(next);
    }
}
