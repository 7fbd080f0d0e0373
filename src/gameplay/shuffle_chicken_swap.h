#pragma once

#include "gameplay/chacter_swap.h"

#include <memory>
#include <vector>

class CCharacter;
class IBattle;

// The chicken's shuffle of the grid: every visible character, in a Fisher-Yates order, swaps
// with the next one of another type after it; all swaps start together.
class CShuffleChickenSwap {
public:
    explicit CShuffleChickenSwap(IBattle& battle);

    void Swap();
    // Fisher-Yates: entry i changes places with a uniformly drawn entry of [i, n).
    static void Shuffle(std::vector<CCharacter*>& list);
    static void Swap(std::vector<CCharacter*>& list, std::size_t i, std::size_t j);
    // Pairs each entry with the first one after it of another type and starts those swaps, in
    // list order.
    void StartSwaps(const std::vector<CCharacter*>& list);
    void Update() {}
    // Forgets the swaps of the last shuffle.
    void Dispose();

    // The swaps of the last shuffle, in the order they started.
    std::vector<std::unique_ptr<ChacterSwap>> m_SwapList;

private:
    IBattle& m_pGameController;
};
