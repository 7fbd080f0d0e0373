#pragma once

#include "core/actor.h"
#include "core/c_game_object.h"
#include "data/csv_character.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/e_character_state.h"
#include "gameplay/fsm_motion.h"

#include <memory>
#include <string>
#include <string_view>

// The scene tags the game tests.
struct TagName {
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Character = "Character";
};

class CCharacter;

// Leads from a character's scene object (a tap, a line cast) back to its character.
class CCharacterActor : public CEntityActor<CCharacter> {};

// One cell of the grid: a character picture on a background, with its state machine. The
// matrix and its groups only change states; each state animates itself from Update.
class CCharacter : public CGameObject {
public:
    static constexpr std::string_view RESOURCE_PATH = "resources/prefab/character.x";

    CCharacter();
    ~CCharacter() override;

    // The character's type: its id, pictures and colours; null before SetData.
    [[nodiscard]] const std::shared_ptr<const CSV::CSVCharacter>& pData() const { return m_pData; }
    // The children of the made object; null before it is made (and once it is gone). For the
    // current call only.
    [[nodiscard]] engine::SpriteRenderer* hideMask() const { return m_hideMask.Get(); }
    [[nodiscard]] engine::SpriteRenderer* background() const { return m_background.Get(); }
    [[nodiscard]] engine::SpriteRenderer* icon() const { return m_icon.Get(); }
    [[nodiscard]] engine::Transform* root() const { return m_root.Get(); }
    // True once a colour glass has marked this character; never cleared in the battle.
    [[nodiscard]] bool bColorGlass() const { return m_bColorGlass; }

    // The grid's root, the cell's local position and the cell number, as SetData stored them.
    [[nodiscard]] engine::Transform* Parent() const { return m_pParent.Get(); }
    [[nodiscard]] engine::Vector3 PosOnGrid() const { return m_vPosOnGrid; }
    [[nodiscard]] int Index() const { return m_iIndex; }

    // The current state; None until the object has loaded.
    [[nodiscard]] eCharacterState eState() const;
    // Null until the object has loaded, and after DestroyObject. For the current call only.
    [[nodiscard]] CFSMMotion* GetFSM() const { return m_CFSMMotion.get(); }

    // Set before loading: the grid's root, the type, the cell number and its local position.
    void SetData(engine::Transform* parent, std::shared_ptr<const CSV::CSVCharacter> data,
                 int index, engine::Vector3 pos);

    // Places the object in its cell, finds its children and pictures, names it "<type>_<cell>",
    // adds its actor, then builds the state machine and goes Idle.
    void LoadObjectCompleted(const std::string& interim,
                             std::shared_ptr<const engine::Asset> asset) override;
    // The base, then the state machine's Dispose.
    void DestroyObject(eObjectDestroyType type) override;

    // Shows or hides a child's picture; null is ignored.
    static void SetVisible(engine::SpriteRenderer* renderer, bool visible);
    // Sets "_GrayScale" on the icon's and the background's materials (1 grey, 0 colour).
    void SetGrayScale(float value) const;

    // In Hide, ShootingStar, BlackHole or Remove.
    [[nodiscard]] bool IsHide() const;

    // Each asks the state machine for a state (nothing before the object has loaded).
    void Idle();
    void Show();
    // Tints the hide mask with the type's hide colour first.
    void Hide();
    void Remove();
    void BlackHole();
    // Marks the character first.
    void ColorGlass();
    void ShootingStar();
    void DoubtZeus();
    void GrayScale();
    void Reset();
    // The state machine's Update.
    void Update();

private:
    void ChangeState(eCharacterState state);

    std::shared_ptr<const CSV::CSVCharacter> m_pData;
    engine::Ref<engine::SpriteRenderer> m_hideMask;
    engine::Ref<engine::SpriteRenderer> m_background;
    engine::Ref<engine::SpriteRenderer> m_icon;
    engine::Ref<engine::Transform> m_root;
    bool m_bColorGlass = false;
    engine::Ref<engine::Transform> m_pParent;
    engine::Vector3 m_vPosOnGrid;
    int m_iIndex = 0;
    engine::Ref<CCharacterActor> m_Actor;
    std::unique_ptr<CFSMMotion> m_CFSMMotion;
};
