/*
 * Gathers the active characters of all groups, puts them in random order and starts swaps between
 * unlike ones. Swap() drives this: Shuffle reorders the list, then StartSwaps pairs its entries.
 * The started swaps stay in m_SwapList until the next shuffle or Dispose.
 */
#include "gameplay/shuffle_chicken_swap.h"

#include "engine/math/random.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"

#include <utility>

namespace {

// A character without data counts as unlike all others, so it can still be paired.
bool SameType(const CCharacter& a, const CCharacter& b) {
    return a.pData() && b.pData() && a.pData()->id == b.pData()->id;
}

}  // namespace

CShuffleChickenSwap::CShuffleChickenSwap(IBattle& battle) : m_pGameController(battle) {}

void CShuffleChickenSwap::Swap() {
    // Comes before the matrix check, so the swaps of the last shuffle go even when there is no
    // matrix.
    m_SwapList.clear();
    const CCharacterMatrix* matrix = m_pGameController.characterMatrix();
    if (!matrix) {
        return;
    }
    std::vector<CCharacter*> list;
    for (const auto& group : matrix->GetAllGroup()) {
        for (CCharacter* c : group->GetActiveCharacter()) {
            list.push_back(c);
        }
    }
    Shuffle(list);
    StartSwaps(list);
}

void CShuffleChickenSwap::Shuffle(std::vector<CCharacter*>& list) {
    const auto n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        Swap(list, static_cast<std::size_t>(i),
             static_cast<std::size_t>(engine::Random::Range(i, n)));
    }
}

void CShuffleChickenSwap::Swap(std::vector<CCharacter*>& list, std::size_t i, std::size_t j) {
    std::swap(list[i], list[j]);
}

void CShuffleChickenSwap::StartSwaps(const std::vector<CCharacter*>& list) {
    // A character can be in several swaps: types A, A, B start 0 with 2 and then 1 with 2. Writing
    // index + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t index = 0; index + 1 < list.size(); ++index) {
        for (std::size_t other = index + 1; other < list.size(); ++other) {
            if (!SameType(*list[index], *list[other])) {
                auto& swap = m_SwapList.emplace_back(
                    std::make_unique<ChacterSwap>(*list[index], *list[other]));
                swap->Swap();
                break;
            }
        }
    }
}

void CShuffleChickenSwap::Dispose() {
    m_SwapList.clear();
}
