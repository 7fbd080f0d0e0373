/*
 * Builds the battle grid for the playing stage and applies taps and boosts to it. Create places
 * the root, then has the character types drawn and shared out over the cells, and last fills the
 * cells with characters at random. From then on taps, black holes and shooting stars each raise a
 * group's removed count, and a group whose count reaches its size goes through ClearGroup, which
 * settles the music, takes the hidden characters off and raises OnClearType. The selection kept
 * between taps decides whether the next tap continues a type or is a mistake, and it also steers
 * which type the black hole and the colour glass pick.
 */
#include "gameplay/character_matrix.h"

#include "core/object_types.h"
#include "core/utility.h"
#include "data/csv_character.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/material.h"
#include "gameplay/stage_manager.h"
#include "services/sound_manager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace {

// PlayMusic gets this number when a clear leaves no unfinished marked type, and the next one when
// a glass is placed.
constexpr int kMusicPlay = 2;
constexpr int kMusicColorGlass = 3;

// Sizes become signed here, so that subtracting the removed count or comparing with an index
// cannot wrap around as it would with size_t.
int Count(std::size_t size) {
    return static_cast<int>(size);
}

// A missing renderer is skipped, so callers can pass icon and background unchecked.
void SetGrayScale(engine::SpriteRenderer* renderer, float value) {
    if (renderer) {
        renderer->material().SetFloat(engine::Material::kGrayScale, value);
    }
}

}  // namespace

CCharacterGroup::CCharacterGroup(std::uint32_t characterID) : m_iCharacterID(characterID) {}

// Null is dropped here, which lets the loops below dereference each entry without a check.
void CCharacterGroup::AddCharacter(std::unique_ptr<CCharacter> c) {
    if (c) {
        m_Characters.push_back(std::move(c));
    }
}

void CCharacterGroup::Update() {
    for (auto& c : m_Characters) {
        if (c->m_bActive() && c->GetFSM()) {
            c->Update();
        }
    }
}

// Counts without looking at the character's state, so hiding the same one twice would complete the
// type too early; Delete turns hidden characters away first. In a type of 4 with none removed, the
// fourth call gives 4 >= 4 and returns true.
bool CCharacterGroup::Hide(CCharacter& c) {
    c.Hide();
    ++m_iCharacterRemove;
    return m_iCharacterRemove >= Count(m_Characters.size());
}

void CCharacterGroup::RemoveAll() {
    for (auto& c : m_Characters) {
        // Characters in another state, such as those struck by a shooting star, are left to
        // themselves.
        if (c->eState() == eCharacterState::Hide) {
            c->Remove();
        }
    }
}

void CCharacterGroup::Reset() {
    int reset = 0;
    for (auto& c : m_Characters) {
        if (c->eState() == eCharacterState::Hide) {
            c->Reset();
            ++reset;
        }
    }
    // The count drops by those brought back and not to zero, because characters lost in other ways
    // stay lost. With one of 4 struck by a star and one tapped, the count goes from 2 to 1 and 3
    // are left.
    m_iCharacterRemove -= reset;
}

int CCharacterGroup::GetCharacterLeft() const {
    return Count(m_Characters.size()) - m_iCharacterRemove;
}

std::vector<CCharacter*> CCharacterGroup::GetActiveCharacter() const {
    std::vector<CCharacter*> active;
    for (const auto& c : m_Characters) {
        if (!c->IsHide()) {
            active.push_back(c.get());
        }
    }
    return active;
}

void CCharacterGroup::BlackHole() {
    for (auto& c : m_Characters) {
        if (c->eState() != eCharacterState::ShootingStar) {
            c->BlackHole();
        }
    }
    // Set to the full size instead of being raised per character, so those already hidden or
    // struck are not counted twice.
    m_iCharacterRemove = Count(m_Characters.size());
}

void CCharacterGroup::ColorGlass() {
    // The mark belongs to the type and is set even though hidden characters get no glass;
    // ClearGroup and the next ColorGlass draw both read it.
    m_bColorGlass = true;
    for (auto& c : m_Characters) {
        if (!c->IsHide()) {
            c->ColorGlass();
        }
    }
}

void CCharacterGroup::ShootingStar(CCharacter& c) {
    c.ShootingStar();
    ++m_iCharacterRemove;
}

void CCharacterGroup::DoubtZeus() {
    for (auto& c : m_Characters) {
        c->DoubtZeus();
    }
    // Every character was just asked to come back, whatever had removed it, so the count restarts
    // at zero.
    m_iCharacterRemove = 0;
}

void CCharacterGroup::GrayCloud(bool b) {
    const float value = b ? 1.0f : 0.0f;
    for (auto& c : m_Characters) {
        if (!c->IsHide()) {
            SetGrayScale(c->icon(), value);
            SetGrayScale(c->background(), value);
        }
    }
}

// Objects are destroyed while their characters still exist, then the characters go. The removed
// count is not reset, so a disposed group is not meant for reuse; the matrix drops its groups
// right afterwards.
void CCharacterGroup::Dispose() {
    for (auto& c : m_Characters) {
        c->DestroyObject(eObjectDestroyType::UnloadAll);
    }
    m_Characters.clear();
}

CCharacterMatrix::CCharacterMatrix() = default;

CCharacterMatrix::~CCharacterMatrix() = default;

void CCharacterMatrix::Create() {
    engine::GameObject& root = engine::GameObject::Create("CharacterRoot");
    // The root is made before any check, so it exists and has a position even when the stage turns
    // out to be unusable.
    m_pRoot = &root.transform();
    m_pStage = CStageManager::Instance().playingStage();
    if (!m_pStage) {
        engine::Log::Error("CCharacterMatrix.Create: no stage is playing");
        root.transform().SetPosition(OFFSET);
        return;
    }
    const engine::Vector3 offset = m_pStage->vOffset;
    // A zero offset counts as not set and gives way to OFFSET, so a stage cannot place its grid
    // exactly at the origin.
    root.transform().SetPosition(offset == engine::Vector3() ? OFFSET : offset);

    const auto& size = m_pStage->vSize;
    // Negative sizes stop here, while a zero passes: it gives no cells, so the groups are created
    // with a node count of 0 and stay empty.
    if (size.size() < 2 || size[0] < 0 || size[1] < 0) {
        engine::Log::Error("CCharacterMatrix.Create: stage {} has no usable size", m_pStage->id);
        return;
    }
    m_iColumn = size[0];
    m_iRow = size[1];
    // The order matters: the groups need the column and row counts set above, and the placement
    // needs the groups with their node counts.
    InitCharacterGroup();
    CreateAllCharacter();
}

// Draws the types without repetition and shares the cells among them, so that the node counts add
// up to the number of cells. It leaves no groups when the table is empty or the stage asks for no
// types.
void CCharacterMatrix::InitCharacterGroup() {
    std::vector<std::uint32_t> ids;
    if (auto table = CSV::CSVData<CSV::CSVCharacter>::dataMap()) {
        for (const auto& row : *table) {
            ids.push_back(row->id);
        }
    }
    const int cells = m_iColumn * m_iRow;
    int types = m_pStage->iCharacterTypeMax;
    if (types <= 0) {
        engine::Log::Error("CCharacterMatrix.Create: stage {} asks for {} character types",
                           m_pStage->id, types);
        return;
    }
    if (types > Count(ids.size())) {
        engine::Log::Error(
            "CCharacterMatrix.Create: stage {} asks for {} character types, the table has {}",
            m_pStage->id, types, ids.size());
        // Capping at the table size keeps the draw below from running out of ids, at the price of
        // larger groups.
        types = Count(ids.size());
        if (types == 0) {
            return;
        }
    }
    // The types drawn first take the cells left over by the division. For 56 cells and 9 types the
    // base is 6 and the remainder 2, so two types get 7 and seven get 6: 14 + 42 = 56. With more
    // types than cells the base is 0 and the later groups stay empty.
    const int base = static_cast<int>(static_cast<float>(cells) / static_cast<float>(types));
    int remainder = cells - types * base;
    for (int t = 0; t < types; ++t) {
        const int index = engine::Random::Range(0, Count(ids.size()));
        auto group = std::make_unique<CCharacterGroup>(ids[static_cast<std::size_t>(index)]);
        if (remainder > 0) {
            group->SetNodeCount(base + 1);
            --remainder;
        } else {
            group->SetNodeCount(base);
        }
        m_CharacterGroup.push_back(std::move(group));
        // Taking the id out keeps each type to one group, which GetGroup relies on when it returns
        // the first match.
        ids.erase(ids.begin() + index);
    }
}

// Gives each character a random cell from those still free. The table is used unchecked because a
// missing one yields no ids and so no groups to loop over.
void CCharacterMatrix::CreateAllCharacter() {
    auto table = CSV::CSVData<CSV::CSVCharacter>::dataMap();
    std::vector<int> freeCells(static_cast<std::size_t>(m_iColumn * m_iRow));
    for (std::size_t cell = 0; cell < freeCells.size(); ++cell) {
        freeCells[cell] = Count(cell);
    }
    for (auto& group : m_CharacterGroup) {
        auto data = table->Find(group->iCharacterID());
        for (int k = 0; k < group->iNodeCount() && !freeCells.empty(); ++k) {
            const int index = engine::Random::Range(0, Count(freeCells.size()));
            const int cell = freeCells[static_cast<std::size_t>(index)];
            auto character = std::make_unique<CCharacter>();
            // The cell number is split into row and column: with 7 columns, cell 17 is row 2,
            // column 3, which puts the character at (2.64, -1.76) under the root.
            character->SetData(m_pRoot.Get(), data, cell,
                               GetLocalPosAt(cell / m_iColumn, cell % m_iColumn));
            // The reference stays valid after the move, since only ownership passes to the group
            // and the character keeps its address.
            CCharacter& placed = *character;
            group->AddCharacter(std::move(character));
            placed.LoadObject();
            // Without this a cell could be drawn again and hold two characters.
            freeCells.erase(freeCells.begin() + index);
        }
    }
}

void CCharacterMatrix::Dispose() {
    for (auto& group : m_CharacterGroup) {
        group->Dispose();
    }
    m_CharacterGroup.clear();
    m_pStage.reset();
    m_pRoot = nullptr;
    m_pLastCharacterDeleted = Selection{};
}

void CCharacterMatrix::Update() {
    for (auto& group : m_CharacterGroup) {
        group->Update();
    }
}

// The first tap hides a character and remembers it, and further taps on the same type hide more
// until the type is complete. A tap on another type brings back what was hidden and reports the
// mistake; the tapped character itself stays visible.
void CCharacterMatrix::Delete(CCharacter& character) {
    if (character.IsHide()) {
        return;
    }
    CCharacterGroup* group = GroupOf(character);
    if (!group) {
        return;
    }
    // A remembered character that no longer exists reads as null, and the tap then counts as the
    // first of a new selection.
    if (CCharacter* selected = m_pLastCharacterDeleted.Get()) {
        CCharacterGroup* selectedGroup = GroupOf(*selected);
        if (selectedGroup != group) {
            if (selectedGroup) {
                selectedGroup->Reset();
            }
            // The selection is emptied before the event, so OnMistake handlers already find none.
            m_pLastCharacterDeleted = Selection{};
            OnMistake.Invoke(character);
            return;
        }
    }
    if (group->Hide(character)) {
        // The id is copied first, so the group is not read again after the OnClearType handlers
        // have run. During those handlers LastCharacterDone still gives the earlier type.
        const std::uint32_t id = group->iCharacterID();
        ClearGroup(*group);
        m_iLastCharacterDone = static_cast<int>(id);
        m_pLastCharacterDeleted = Selection{};
    } else {
        m_pLastCharacterDeleted = Selection(character);
    }
}

bool CCharacterMatrix::IsNoCharacter() const {
    int left = 0;
    for (const auto& group : m_CharacterGroup) {
        left += group->GetCharacterLeft();
    }
    return left <= 0;
}

// Expects a group with nothing left; Delete, Swallow and ShootingStar see to that before calling.
// The event comes last, so its handlers find the music, the flag and the hidden characters already
// dealt with.
void CCharacterMatrix::ClearGroup(CCharacterGroup& group) {
    // Several types can be marked at once, so the glass music goes on while another marked type
    // still has characters. If none has, the play music is requested, even when no glass was in
    // effect.
    const bool otherMarked =
        std::any_of(m_CharacterGroup.begin(), m_CharacterGroup.end(), [&group](const auto& g) {
            return g.get() != &group && g->GetCharacterLeft() > 0 && g->bColorGlass();
        });
    if (!otherMarked) {
        CSoundManager::Instance().PlayMusic(kMusicPlay);
        m_bColorGlass = false;
    }
    group.RemoveAll();
    OnClearType.Invoke(group.iCharacterID());
}

// Emptying the group must come before ClearGroup. The type is then recorded as the last one done,
// so DoubtZeus can revive it.
void CCharacterMatrix::Swallow(CCharacterGroup& group) {
    const std::uint32_t id = group.iCharacterID();
    group.BlackHole();
    ClearGroup(group);
    m_iLastCharacterDone = static_cast<int>(id);
}

// Prefers a random type other than the half-done selection, which is taken only when no other has
// characters left. The result is true even when nothing was left to swallow.
bool CCharacterMatrix::BlackHole() {
    CCharacterGroup* selected = SelectedGroup();
    std::vector<CCharacterGroup*> candidates;
    for (auto& group : m_CharacterGroup) {
        if (group->GetCharacterLeft() > 0 && group.get() != selected) {
            candidates.push_back(group.get());
        }
    }
    if (candidates.empty()) {
        // A selection whose type shooting stars have finished has nothing left to swallow, and
        // swallowing it again would score its clear twice.
        if (selected && selected->GetCharacterLeft() > 0) {
            Swallow(*selected);
        }
        return true;
    }
    const int index = engine::Random::Range(0, std::max(1, Count(candidates.size())));
    Swallow(*candidates[static_cast<std::size_t>(index)]);
    return true;
}

bool CCharacterMatrix::ColorGlass() {
    CCharacterGroup* selected = SelectedGroup();
    std::vector<CCharacterGroup*> candidates;
    for (auto& group : m_CharacterGroup) {
        // Marked types stay marked, so each can take the glass once. With three types left, one
        // marked and one selected, the third is certain to be chosen.
        if (group->GetCharacterLeft() > 0 && !group->bColorGlass() && group.get() != selected) {
            candidates.push_back(group.get());
        }
    }
    CCharacterGroup* chosen = nullptr;
    if (candidates.empty()) {
        // As for the black hole, a selection with nothing left cannot take the glass.
        if (!selected || selected->bColorGlass() || selected->GetCharacterLeft() <= 0) {
            return false;
        }
        chosen = selected;
    } else {
        const int index = engine::Random::Range(0, Count(candidates.size()));
        engine::Log::Info("ColorGlass {}", index);
        chosen = candidates[static_cast<std::size_t>(index)];
    }
    chosen->ColorGlass();
    CSoundManager::Instance().PlayMusic(kMusicColorGlass);
    // Stays true until ClearGroup finds no other marked type with characters left.
    m_bColorGlass = true;
    return true;
}

// Unlike a tap, a star neither reads nor changes the selection and cannot be a mistake. Hidden
// characters are refused so that they are not counted twice. A type finished here is not recorded
// as the last one done.
void CCharacterMatrix::ShootingStar(CCharacter& character) {
    if (character.IsHide()) {
        return;
    }
    CCharacterGroup* group = GroupOf(character);
    if (!group) {
        return;
    }
    group->ShootingStar(character);
    // Taps and stars share the count: in a type of 4 with one hidden by a tap, the third star
    // brings the number left to 0 and clears it.
    if (group->GetCharacterLeft() <= 0) {
        ClearGroup(*group);
    }
}

void CCharacterMatrix::DoubtZeus() {
    if (m_iLastCharacterDone == -1) {
        return;
    }
    if (CCharacterGroup* group = GetGroup(static_cast<std::uint32_t>(m_iLastCharacterDone))) {
        group->DoubtZeus();
    }
    // Forgetting the type means one clear can be undone once; a second call does nothing until
    // another type is recorded.
    m_iLastCharacterDone = -1;
}

void CCharacterMatrix::GrayCloud(bool b) {
    for (auto& group : m_CharacterGroup) {
        if (group->GetCharacterLeft() > 0) {
            group->GrayCloud(b);
        }
    }
}

// Draws the type first and the character second, so a type with one character left is as likely to
// be chosen as a type with six.
CCharacter* CCharacterMatrix::GetRamdomCharacterExcept(std::uint32_t iExceptType) {
    std::vector<CCharacterGroup*> candidates;
    for (auto& group : m_CharacterGroup) {
        if (group->iCharacterID() != iExceptType && group->GetCharacterLeft() > 0) {
            candidates.push_back(group.get());
        }
    }
    const int index = engine::Random::Range(0, Count(candidates.size()));
    // With no candidates the list is empty and any index from 0 up is out of range, so this is
    // where the empty case ends in null.
    if (index >= Count(candidates.size())) {
        engine::Log::Info("******GetRamdomCharacterExcept");
        return nullptr;
    }
    auto active = candidates[static_cast<std::size_t>(index)]->GetActiveCharacter();
    if (active.empty()) {
        return nullptr;
    }
    return active[static_cast<std::size_t>(engine::Random::Range(0, Count(active.size())))];
}

// The first collider on the segment decides: if it is not a visible character the result is null,
// even when one stands further along.
CCharacter* CCharacterMatrix::VisibleCharacterOnLine(int fromRow, int fromColumn, int toRow,
                                                     int toColumn) const {
    const engine::Vector3 from = GetWorldPosAt(fromRow, fromColumn);
    const engine::Vector3 to = GetWorldPosAt(toRow, toColumn);
    const engine::RaycastHit2D hit =
        engine::Physics2D::Linecast(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y));
    if (!hit) {
        return nullptr;
    }
    engine::GameObject& object = hit.collider->gameObject();
    if (!object.CompareTag(TagName::Character)) {
        return nullptr;
    }
    // The collider belongs to a scene object, and its actor component leads back to the character,
    // which may be missing.
    auto* actor = object.GetComponent<CCharacterActor>();
    CCharacter* character = actor ? actor->GetEntity() : nullptr;
    return character && !character->IsHide() ? character : nullptr;
}

// Casts from every cell to a point one cell past the last column or row. If the only character of
// a row is in column 3 and its collider fits its cell, casts from columns 0 to 3 can find it and
// later ones cannot.
int CCharacterMatrix::DrawLine(bool rowsOuter) {
    std::vector<int> candidates;
    const int outer = rowsOuter ? m_iRow : m_iColumn;
    const int inner = rowsOuter ? m_iColumn : m_iRow;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            const bool hit = rowsOuter ? VisibleCharacterOnLine(a, b, a, m_iColumn) != nullptr
                                       : VisibleCharacterOnLine(b, a, m_iRow, a) != nullptr;
            if (hit) {
                candidates.push_back(a);
            }
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    // Repeated entries are kept on purpose of the weighting: a line entered four times is four
    // times as likely as one entered once.
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, Count(candidates.size())))];
}

int CCharacterMatrix::GetRowHasCharacter() {
    return DrawLine(true);
}

int CCharacterMatrix::GetColumHasCharacter() {
    return DrawLine(false);
}

// Tries one step per row and stops at the first that shows a character. On false the outputs are
// left as the last step set them, so they mean something only after a true result.
bool CCharacterMatrix::GetDiagonalHasCharacter(int& iCount, engine::Vector2& start1,
                                               engine::Vector2& end1, engine::Vector2& start2,
                                               engine::Vector2& end2) {
    iCount = 0;
    start1 = end1 = start2 = end2 = engine::Vector2();
    const int maxRow = m_iRow - 1;
    const int maxCol = m_iColumn - 1;
    const auto cast = [this](engine::Vector2 start, engine::Vector2 end) {
        return VisibleCharacterOnLine(static_cast<int>(start.x), static_cast<int>(start.y),
                                      static_cast<int>(end.x), static_cast<int>(end.y));
    };
    for (int i = 0; i < m_iRow; ++i) {
        Utility::CalculatorShootingStar(maxRow, maxCol, i, iCount, start1, end1, start2, end2);
        if (CCharacter* hit = cast(start1, end1)) {
            engine::Log::Info("Diagonal 1: {} - {}", i, hit->gameObject()->Name());
            return true;
        }
        // The second segment is tested only when the step produced two; on a hit here both
        // segments are handed back with a count of 2.
        if (iCount == 2) {
            if (CCharacter* hit = cast(start2, end2)) {
                engine::Log::Info("Diagonal 2: {} - {}", i, hit->gameObject()->Name());
                return true;
            }
        }
    }
    engine::Log::Info("*** No Diagonal ");
    return false;
}

CCharacterGroup* CCharacterMatrix::GetGroup(std::uint32_t characterID) const {
    for (const auto& group : m_CharacterGroup) {
        if (group->iCharacterID() == characterID) {
            return group.get();
        }
    }
    return nullptr;
}

// Matches by type id and not by searching the lists, so a character without data belongs to no
// group.
CCharacterGroup* CCharacterMatrix::GroupOf(const CCharacter& character) const {
    return character.pData() ? GetGroup(character.pData()->id) : nullptr;
}

CCharacterGroup* CCharacterMatrix::SelectedGroup() const {
    CCharacter* selected = m_pLastCharacterDeleted.Get();
    return selected ? GroupOf(*selected) : nullptr;
}

// Adds the root's position alone, which fits as long as the root is neither rotated nor scaled.
// With the root at OFFSET, row 1, column 2 is at (-0.43, 2.04). Without a root the local position
// is returned.
engine::Vector3 CCharacterMatrix::GetWorldPosAt(int row, int colum) const {
    const engine::Transform* root = m_pRoot.Get();
    return (root ? root->Position() : engine::Vector3()) + GetLocalPosAt(row, colum);
}

// Takes indices outside the grid as well, which DrawLine uses for its end points. The negative y
// spacing makes higher rows lie lower.
engine::Vector3 CCharacterMatrix::GetLocalPosAt(int row, int colum) {
    return {SPACING.x * static_cast<float>(colum), SPACING.y * static_cast<float>(row), 0};
}

void CCharacterMatrix::ShowRoot() {
    if (engine::Transform* root = m_pRoot.Get()) {
        root->gameObject().SetActive(true);
    }
}
