#pragma once

#include "core/actor.h"
#include "core/c_game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "gameplay/sound_handle.h"

#include <string>
#include <string_view>
#include <vector>

class CCharacter;
class CShootingStarEntity;
class CShootingStarItem;

// Leads from the star's scene object back to its entity, and brings it its physics steps and
// trigger contacts.
class CShootingStarActor : public CEntityActor<CShootingStarEntity> {};

// One star of the shooting-star item: it flies from one cell's centre to another in the physics
// steps, taking every visible character it passes, then fades out.
class CShootingStarEntity : public CGameObject {
public:
    enum class eStatus {
        Idle = 0,
        Move = 1,
        Fadeout = 2,
        Done = 3,
    };

    static constexpr std::string_view RESOURCE_PATH = "resources/prefab/ShootingStarItem.x";
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr int kSound = 9;

    // Made inactive; loads its object at once.
    explicit CShootingStarEntity(CShootingStarItem& manager);
    ~CShootingStarEntity() override;

    // Finds "Star" and "Star/Trail" and adds the actor whose steps and contacts drive the star.
    void LoadObjectCompleted(const std::string& interim,
                             std::shared_ptr<const engine::Asset> asset) override;
    // The base, then lets go of the actor and stops the sound.
    void DestroyObject(eObjectDestroyType type) override;

    // The flight's world start and end; places the star at the start.
    void SetPos(engine::Vector3 start, engine::Vector3 end);
    // Shows the star and sends it off.
    void PlayStar();
    void ChangeStatus(eStatus status);
    [[nodiscard]] eStatus Status() const { return m_eStatus; }
    [[nodiscard]] engine::Vector3 EndPos() const { return m_vEndPos; }

    // For the current call only; null before the object is made.
    [[nodiscard]] engine::SpriteRenderer* icon() const { return m_icon.Get(); }
    [[nodiscard]] engine::TrailRenderer* trail() const { return m_trail.Get(); }

private:
    void OnFixedStep();
    void OnTriggerContact(engine::GameObject& go);
    // The star's centre lies inside the character's collider: the character is taken.
    bool TakeWhenInside(engine::GameObject& go);
    void Take(CCharacter& character);
    void SetColor(engine::Color color);

    engine::Ref<engine::SpriteRenderer> m_icon;
    engine::Ref<engine::TrailRenderer> m_trail;
    engine::Ref<CShootingStarActor> m_Actor;
    engine::Vector3 m_vStarPos;
    engine::Vector3 m_vEndPos;
    CShootingStarItem& m_Manager;
    eStatus m_eStatus = eStatus::Idle;
    double m_fLastTime = 0;
    engine::Color m_EndColor{1, 1, 1, 0};
    CSoundHandle m_Sound;
    // Characters whose colliders the star's trigger touches while its centre is still outside:
    // passing a corner on a diagonal touches all four cells there, but the star only ever
    // enters the cells on its line.
    std::vector<engine::Ref<engine::GameObject>> m_Touching;
};
