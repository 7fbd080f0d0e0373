/*
 * Flies one star along a straight line and takes the characters whose colliders its centre enters.
 * The caller sets the ends with SetPos and then calls PlayStar; from there OnFixedStep drives
 * Move, Fadeout and Done by the time since the last ChangeStatus. Trigger contacts only name
 * candidates: one whose collider does not yet hold the star's centre waits in m_Touching and is
 * tested again after each move. Done hides the star and reports to the manager, which may then use
 * it for another flight.
 */
#include "gameplay/shooting_star_entity.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "gameplay/shooting_star_item.h"
#include "gameplay/state_clock.h"

#include <cmath>
#include <numbers>

namespace {

// How far inside a collider's outline a point must lie to count as inside: a point on the
// corner shared by four cells lies in none of them.
constexpr float kInside = 1e-4f;

// Whether `point` lies strictly inside the collider's shape, as the physics sees it (turned
// about z, scaled by its object's lossy scale).
bool Contains(const engine::Collider2D& collider, engine::Vector3 point) {
    // The point is brought into the collider's own frame by turning the offset back by the
    // object's z angle. With the object turned 90 degrees, an offset of (0, 1) becomes (1, 0). The
    // shape's centre is subtracted only after that, since it is given in the unturned frame.
    const engine::Transform& transform = collider.gameObject().transform();
    const engine::Vector3 scale = transform.LossyScale();
    const engine::Collider2D::Shape shape = collider.BodyShape({scale.x, scale.y});
    const engine::Vector3 offset = point - transform.Position();
    const float angle = -transform.EulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float x = offset.x * std::cos(angle) - offset.y * std::sin(angle) - shape.center.x;
    const float y = offset.x * std::sin(angle) + offset.y * std::cos(angle) - shape.center.y;
    if (shape.kind == engine::Collider2D::Shape::Kind::Box) {
        return std::abs(x) < shape.halfSize.x - kInside && std::abs(y) < shape.halfSize.y - kInside;
    }
    // A circle smaller than the margin gets a negative radius here, whose square would be positive
    // again; the test for radius > 0 makes such a circle contain nothing.
    const float radius = shape.radius - kInside;
    return radius > 0 && x * x + y * y < radius * radius;
}

}  // namespace

CShootingStarEntity::CShootingStarEntity(CShootingStarItem& manager)
    : CGameObject(std::string(RESOURCE_PATH)), m_Manager(manager) {
    SetActive(false);
    LoadObject();
}

CShootingStarEntity::~CShootingStarEntity() = default;

void CShootingStarEntity::LoadObjectCompleted(const std::string& interim,
                                              std::shared_ptr<const engine::Asset> asset) {
    // The base goes first: the scene object read on the next line is expected to be in place once
    // it returns.
    CGameObject::LoadObjectCompleted(interim, std::move(asset));
    engine::GameObject* object = gameObject();
    if (!object) {
        return;
    }
    if (engine::Transform* star = object->transform().Find("Star")) {
        m_icon = star->GetComponent<engine::SpriteRenderer>();
    }
    if (engine::Transform* trail = object->transform().Find("Star/Trail")) {
        m_trail = trail->GetComponent<engine::TrailRenderer>();
    }
    auto& actor = object->AddComponent<CShootingStarActor>();
    actor.SetEntity(this);
    actor.EventTriggerEnter.Add(this, &CShootingStarEntity::OnTriggerContact);
    actor.EventFixedUpdate.Add(this, &CShootingStarEntity::OnFixedStep);
    m_Actor = actor;
}

void CShootingStarEntity::DestroyObject(eObjectDestroyType type) {
    // The handlers come off before the base destroys the object, so no physics step or contact
    // reaches this entity during or after the teardown.
    if (CShootingStarActor* actor = m_Actor.Get()) {
        actor->EventTriggerEnter.Remove(this, &CShootingStarEntity::OnTriggerContact);
        actor->EventFixedUpdate.Remove(this, &CShootingStarEntity::OnFixedStep);
        actor->SetEntity(nullptr);
    }
    m_Actor = nullptr;
    CGameObject::DestroyObject(type);
    m_Sound.Stop();
    m_Touching.clear();
}

void CShootingStarEntity::SetPos(engine::Vector3 start, engine::Vector3 end) {
    m_vStarPos = start;
    m_vEndPos = end;
    SetBornPosition(start);
}

void CShootingStarEntity::PlayStar() {
    SetActive(true);
    // Without a scene object there are no physics steps to end the flight, so the star goes
    // straight to Done and the manager's count still comes down.
    if (!gameObject()) {
        engine::Log::Error("Shooting star without its object: {}", Path());
        ChangeStatus(eStatus::Done);
        return;
    }
    ChangeStatus(eStatus::Move);
}

void CShootingStarEntity::ChangeStatus(eStatus status) {
    m_eStatus = status;
    m_fLastTime = StateClock::Now();
    switch (status) {
        case eStatus::Move:
            SetColor(engine::Color::White());
            // SetPos has already moved the star to its new start; points left from an earlier
            // flight would otherwise still be drawn.
            if (engine::TrailRenderer* trail = m_trail.Get()) {
                trail->Clear();
            }
            m_Touching.clear();
            m_Sound.Play(kSound, true);
            break;
        case eStatus::Fadeout:
            m_Sound.Stop();
            break;
        case eStatus::Done:
            m_Sound.Stop();
            m_Touching.clear();
            SetActive(false);
            // Comes last: by now the star is hidden and its status is Done, so the manager can
            // count it as free.
            m_Manager.OnStarDone();
            break;
        case eStatus::Idle:
            break;
    }
}

void CShootingStarEntity::OnFixedStep() {
    engine::Transform* transform = this->transform();
    if (!transform) {
        return;
    }
    const auto elapsed = static_cast<float>(StateClock::Since(m_fLastTime));
    switch (m_eStatus) {
        case eStatus::Move:
            // The fraction is taken of the way still left, not of the whole flight. With steps of
            // 0.02 s and 10 units to go, the first step covers 0.2 and the second, at 0.04 s,
            // covers 0.392 of the remaining 9.8.
            if (elapsed < kMoveTime) {
                // Eases in on the end: the star rushes off and slows down as it arrives.
                transform->SetPosition(
                    engine::Vector3::Lerp(transform->Position(), m_vEndPos, elapsed));
                // Runs after the move, so the test uses the new position. Objects destroyed in the
                // meantime are dropped along with those just dealt with.
                std::erase_if(m_Touching, [this](const engine::Ref<engine::GameObject>& touching) {
                    engine::GameObject* go = touching.Get();
                    return !go || TakeWhenInside(*go);
                });
            } else {
                ChangeStatus(eStatus::Fadeout);
            }
            break;
        case eStatus::Fadeout:
            if (elapsed < kFadeTime) {
                // The factor 2 is 1 / kFadeTime and has to change with it: 0.25 s into the fade
                // gives 0.5, half transparent.
                SetColor(engine::Color::Lerp(engine::Color::White(), m_EndColor, elapsed * 2));
            } else {
                ChangeStatus(eStatus::Done);
            }
            break;
        default:
            break;
    }
}

void CShootingStarEntity::OnTriggerContact(engine::GameObject& go) {
    if (!go.CompareTag(TagName::Character)) {
        return;
    }
    if (!TakeWhenInside(go)) {
        m_Touching.emplace_back(go);
    }
}

// True means that the object needs no further test, not that a character was taken: an object
// without a collider or without an entity also answers true, so it does not linger in m_Touching.
bool CShootingStarEntity::TakeWhenInside(engine::GameObject& go) {
    const engine::Transform* transform = this->transform();
    const auto* collider = go.GetComponent<engine::Collider2D>();
    if (transform && collider && !Contains(*collider, transform->Position())) {
        return false;
    }
    const auto* actor = go.GetComponent<CCharacterActor>();
    if (CCharacter* character = actor ? actor->GetEntity() : nullptr) {
        Take(*character);
    }
    return true;
}

void CShootingStarEntity::Take(CCharacter& character) {
    IBattle& battle = m_Manager.Battle();
    CCharacterMatrix* matrix = battle.characterMatrix();
    if (!matrix) {
        return;
    }
    matrix->ShootingStar(character);
    // The star may have taken the last character, so the win is checked after each one. IsPlaying
    // keeps a battle that is no longer being played from being won here.
    if (battle.IsPlaying() && matrix->IsNoCharacter()) {
        battle.WinBattle();
    }
}

void CShootingStarEntity::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* icon = m_icon.Get()) {
        icon->SetColor(color);
    }
    if (engine::TrailRenderer* trail = m_trail.Get()) {
        trail->material().SetColor(engine::Material::kColor, color);
    }
}
