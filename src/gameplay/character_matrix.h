#pragma once

#include "data/csv_stage.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/event/guard.h"
#include "engine/math/vector.h"
#include "gameplay/character.h"

#include <cstdint>
#include <memory>
#include <vector>

// Every character of one type on the grid. Characters stay in the list after they have left the
// grid; the count of those hidden or gone says how many are left.
class CCharacterGroup {
public:
    explicit CCharacterGroup(std::uint32_t characterID);
    CCharacterGroup(const CCharacterGroup&) = delete;
    CCharacterGroup& operator=(const CCharacterGroup&) = delete;

    [[nodiscard]] std::uint32_t iCharacterID() const { return m_iCharacterID; }
    // How many characters of the type the grid was given.
    [[nodiscard]] int iNodeCount() const { return m_iNodeCount; }
    void SetNodeCount(int count) { m_iNodeCount = count; }
    // True once a colour glass has marked the type; never cleared in the battle.
    [[nodiscard]] bool bColorGlass() const { return m_bColorGlass; }

    void AddCharacter(std::unique_ptr<CCharacter> c);
    // The state machines of the characters whose objects are active in the scene.
    void Update();
    // True when this completes the type.
    bool Hide(CCharacter& c);
    // The hidden characters leave the grid.
    void RemoveAll();
    // The hidden characters come back.
    void Reset();
    [[nodiscard]] int GetCharacterLeft() const;
    // The characters not hidden, in list order; for the current call only.
    [[nodiscard]] std::vector<CCharacter*> GetActiveCharacter() const;
    // Swallows the whole type; those hit by a shooting star finish their own animation.
    void BlackHole();
    void ColorGlass();
    void ShootingStar(CCharacter& c);
    // The whole type comes back.
    void DoubtZeus();
    // Greys (or un-greys) the characters not hidden.
    void GrayCloud(bool b);
    // Destroys every character's object with full unloading and forgets the characters.
    void Dispose();

    [[nodiscard]] const std::vector<std::unique_ptr<CCharacter>>& Characters() const {
        return m_Characters;
    }

private:
    std::uint32_t m_iCharacterID;
    int m_iNodeCount = 0;
    bool m_bColorGlass = false;
    std::vector<std::unique_ptr<CCharacter>> m_Characters;
    int m_iCharacterRemove = 0;
};

// The grid of one battle: one character per cell, split into groups by type, and the rule of
// play. Cells are numbered row by row; cell c is at row c / columns, column c % columns.
class CCharacterMatrix {
public:
    // The groups by type id, in the order they were created.
    using GroupMap = std::vector<std::unique_ptr<CCharacterGroup>>;

    static constexpr engine::Vector3 OFFSET{-2.19f, 2.92f, 0};
    static constexpr engine::Vector2 SPACING{0.88f, -0.88f};

    CCharacterMatrix();
    ~CCharacterMatrix();
    CCharacterMatrix(const CCharacterMatrix&) = delete;
    CCharacterMatrix& operator=(const CCharacterMatrix&) = delete;

    // Raised with the tapped character when a tap is a mistake.
    engine::Event<CCharacter&> OnMistake;
    // Raised with the type id when a type has cleared.
    engine::Event<std::uint32_t> OnClearType;

    // True while a colour glass is in effect on some type.
    [[nodiscard]] bool bColorGlass() const { return m_bColorGlass; }

    // Builds the grid for the playing stage; a stage it cannot fill is logged and built as far
    // as it goes.
    void Create();
    void Dispose();
    void Update();

    // A tap that reached `character`.
    void Delete(CCharacter& character);
    [[nodiscard]] bool IsNoCharacter() const;
    void ClearGroup(CCharacterGroup& group);

    bool BlackHole();
    // False when no type can be marked.
    bool ColorGlass();
    void ShootingStar(CCharacter& character);
    // Revives the last cleared type.
    void DoubtZeus();
    void GrayCloud(bool b);

    // A random visible character of a random type other than `iExceptType`, or null; for the
    // current call only.
    [[nodiscard]] CCharacter* GetRamdomCharacterExcept(std::uint32_t iExceptType);
    // A row (or column) that still shows a character, drawn with a weight of one per cell whose
    // cast finds a visible character; -1 when none.
    [[nodiscard]] int GetRowHasCharacter();
    [[nodiscard]] int GetColumHasCharacter();
    // The first diagonal from the top that shows a character: one or two segments from start
    // to end cell, a vector's x being the row and y the column.
    [[nodiscard]] bool GetDiagonalHasCharacter(int& iCount, engine::Vector2& start1,
                                               engine::Vector2& end1, engine::Vector2& start2,
                                               engine::Vector2& end2);
    [[nodiscard]] const GroupMap& GetAllGroup() const { return m_CharacterGroup; }
    // The group of a type, or null; for the current call only.
    [[nodiscard]] CCharacterGroup* GetGroup(std::uint32_t characterID) const;

    [[nodiscard]] engine::Vector3 GetWorldPosAt(int row, int colum) const;
    [[nodiscard]] static engine::Vector3 GetLocalPosAt(int row, int colum);

    // The continue forgets the half-done selection and shows the grid again.
    void ResetLastCharacterDeleted() { m_pLastCharacterDeleted = Selection{}; }
    void ShowRoot();

    [[nodiscard]] engine::Transform* Root() const { return m_pRoot.Get(); }
    [[nodiscard]] int Column() const { return m_iColumn; }
    [[nodiscard]] int Row() const { return m_iRow; }
    // The half-done selection, or null; for the current call only.
    [[nodiscard]] CCharacter* LastCharacterDeleted() const { return m_pLastCharacterDeleted.Get(); }
    [[nodiscard]] int LastCharacterDone() const { return m_iLastCharacterDone; }

private:
    // A character kept between taps, read as null once it is gone.
    class Selection {
    public:
        Selection() = default;
        explicit Selection(CCharacter& c) : m_pCharacter(&c), m_Alive(c.GetWeak()) {}
        [[nodiscard]] CCharacter* Get() const { return m_Alive ? m_pCharacter : nullptr; }

    private:
        CCharacter* m_pCharacter = nullptr;
        engine::Guarded::Weak m_Alive;
    };

    void InitCharacterGroup();
    void CreateAllCharacter();
    [[nodiscard]] CCharacterGroup* GroupOf(const CCharacter& character) const;
    [[nodiscard]] CCharacterGroup* SelectedGroup() const;
    void Swallow(CCharacterGroup& group);
    // The visible character behind the first collider along the segment between two cells'
    // centres, or null.
    [[nodiscard]] CCharacter* VisibleCharacterOnLine(int fromRow, int fromColumn, int toRow,
                                                     int toColumn) const;
    [[nodiscard]] int DrawLine(bool rowsOuter);

    GroupMap m_CharacterGroup;
    bool m_bColorGlass = false;
    engine::Ref<engine::Transform> m_pRoot;
    std::shared_ptr<const CSV::CSVStage> m_pStage;
    int m_iColumn = 0;
    int m_iRow = 0;
    Selection m_pLastCharacterDeleted;
    int m_iLastCharacterDone = -1;
};
