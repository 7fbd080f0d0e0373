/*
 * Takes the colour out of the grid for a limited time whenever the stage's timer fires. Trigger
 * starts a chain in ChangeState, where a state enters the next one itself or leaves that to the
 * end of the cloud's tween: place the cloud, cross, grey the grid, hide the cloud. CWorld's
 * bGrayScale is up for the whole effect, blocks a second start and is also read by characters
 * turning idle. Update ends the effect by the battle clock, which counts down, so the time gone is
 * the start value minus the present one.
 */
#include "gameplay/gray_cloud.h"

#include "core/constants.h"
#include "core/world.h"
#include "data/e_obstructive_type.h"
#include "effects/effect_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "screens/background_game.h"
#include "services/sound_manager.h"

#include <cstddef>

CGrayCloud::CGrayCloud(IBattle& battle) : CTimerObstructive(battle) {
    // The flag lives in a singleton and could still be up from an earlier battle, which would
    // block the first firing.
    CWorld::Instance().bGrayScale = false;
    if (!m_fTimeList.empty()) {
        // The first entry sets the first duration, the gap between the first two sets the later
        // ones: a list of {10, 25} gives 10 here and 15 from the first Trigger on.
        m_fDuration = m_fTimeList[0];
    }
}

void CGrayCloud::Trigger() {
    if (m_fTimeList.size() >= 2) {
        // Set before the grey test below, so a firing without effect still gets the new duration.
        m_fDuration = m_fTimeList[1] - m_fTimeList[0];
    }
    if (CWorld::Instance().bGrayScale) {
        return;
    }
    if (!m_ImageGrayCloud) {
        if (CBackgroundGame* background = m_pGameController.BackgroundScreen()) {
            m_ImageGrayCloud = background->ImageGrayScale();
        }
    }
    // Raised before the cloud sets off, so a character that turns idle during the crossing is grey
    // already.
    CWorld::Instance().bGrayScale = true;
    ChangeState(eState::CreateCloud);
}

void CGrayCloud::Update() {
    CTimerObstructive::Update();
    // The comparison is strict: a grey begun at 40 s left lasts through 35 and ends at the first
    // update below it.
    if (CWorld::Instance().bGrayScale &&
        m_fStarTimeGrayScale - m_pGameController.TimeLeft() > kGrayTime) {
        if (CCharacterMatrix* matrix = m_pGameController.characterMatrix()) {
            matrix->GrayCloud(false);
        }
        CWorld::Instance().bGrayScale = false;
        if (engine::GameObject* image = m_ImageGrayCloud.Get()) {
            image->SetActive(false);
        }
    }
}

void CGrayCloud::Dispose() {
    CTimerObstructive::Dispose();
    if (engine::SpriteRenderer* cloud = m_Cloud.Get()) {
        // The tween is stopped before the reference is dropped, as nothing here could reach it
        // afterwards.
        engine::Tweens::Kill(cloud->transform());
        // Loose sprites outlive the battle: a cloud caught mid-crossing would stay on screen.
        cloud->gameObject().SetActive(false);
    }
    m_Cloud = nullptr;
    if (engine::GameObject* image = m_ImageGrayCloud.Get()) {
        engine::Tweens::Kill(image->transform());
        image->SetActive(false);
    }
    m_ImageGrayCloud = nullptr;
}

void CGrayCloud::ChangeState(eState state) {
    m_eState = state;
    switch (state) {
        case eState::CreateCloud:
            // The flag is already up, so Update tests this value during the crossing. A stale 60
            // from an earlier firing, with 40 s left, would give 20 > 5 and end the effect at
            // once.
            m_fStarTimeGrayScale = m_pGameController.TimeLeft();
            if (!m_Cloud) {
                m_Cloud = CEffectManager::Instance().GetOrCreateSprite(
                    Constants::OBSTRUCTIVE_ICON[static_cast<std::size_t>(
                        eObstructiveType::GrayCloud)],
                    kCloudSortingOrder);
            }
            if (engine::SpriteRenderer* cloud = m_Cloud.Get()) {
                engine::Transform& transform = cloud->transform();
                // A tween still running on this sprite would fight the new position, so it is
                // stopped before the sprite is placed.
                engine::Tweens::Kill(transform);
                cloud->gameObject().SetActive(true);
                transform.SetPosition(m_vStartPos);
                transform.SetLocalScale(engine::Vector3::One() * kCloudScale);
                cloud->SetColor(engine::Color::White());
            }
            ChangeState(eState::MoveIn);
            break;
        case eState::MoveIn: {
            CSoundManager::Instance().PlaySound(kSound);
            bool crossing = false;
            if (engine::SpriteRenderer* cloud = m_Cloud.Get()) {
                auto move = engine::Tweens::Move(cloud->transform(), m_vEndPos, kCrossTime)
                                .SetEase(engine::Ease::Linear);
                // Tells whether a crossing really began; if not, no completion would come and the
                // chain would stop here.
                crossing = move.IsActive();
                move.OnComplete(engine::Guard(this, [this] {
                    // A completion that comes after the chain has moved on is ignored.
                    if (m_eState == eState::MoveIn) {
                        ChangeState(eState::GrayScale);
                    }
                }));
            }
            if (engine::GameObject* image = m_ImageGrayCloud.Get()) {
                engine::Transform& transform = image->transform();
                image->SetActive(true);
                engine::Tweens::Kill(transform);
                transform.SetLocalPosition(kLayerStart);
                // Delay and slide take 0.3 + 0.6 = 0.9 s, so the layer is in place just before the
                // cloud's 1 s crossing ends and the grid turns grey.
                engine::Tweens::LocalMove(transform, engine::Vector3(), kLayerTime)
                    .SetDelay(kLayerDelay)
                    .SetEase(engine::Ease::Linear);
            }
            if (!crossing) {
                // No cloud to watch: the grid greys at once.
                ChangeState(eState::GrayScale);
            }
            break;
        }
        case eState::GrayScale:
            if (CCharacterMatrix* matrix = m_pGameController.characterMatrix()) {
                matrix->GrayCloud(true);
            }
            // Taken again so that the crossing does not count: the 5 s run from the moment the
            // grid turns grey.
            m_fStarTimeGrayScale = m_pGameController.TimeLeft();
            ChangeState(eState::Done);
            break;
        case eState::Done:
            if (engine::SpriteRenderer* cloud = m_Cloud.Get()) {
                cloud->gameObject().SetActive(false);
            }
            // With the reference gone, the next firing asks the effect manager for a sprite again.
            m_Cloud = nullptr;
            break;
        case eState::MoveOut:
            break;
    }
}
