/*
 * Chooses one obstacle from the playing stage's data at construction and passes the battle's
 * events on to it. Every path through the constructor leaves a handle, if only the one that stands
 * for no obstacle, so callers need not treat such stages apart. Dispose drops the handle, and
 * events that come later are ignored.
 */
#include "gameplay/obstructive_manager.h"

#include "engine/log/log.h"
#include "gameplay/doubt_zeus.h"
#include "gameplay/gray_cloud.h"
#include "gameplay/none_obstructive.h"
#include "gameplay/shuffle_chick.h"
#include "gameplay/shuffle_chicken.h"
#include "gameplay/stage_manager.h"

CObstructiveManager::CObstructiveManager(IBattle& battle) {
    const auto& stage = CStageManager::Instance().playingStage();
    if (!stage) {
        // The type keeps its initial None here, so the switch below makes the empty obstacle.
        engine::Log::Error("No playing stage: the battle plays without an obstructive");
    } else {
        m_eObstructiveType = stage->eObstructive;
    }
    // Each case returns, so the code after the switch sees only values that no case took. A new
    // type needs its own case; with no default label, the compiler can warn when one is missing.
    switch (m_eObstructiveType) {
        case eObstructiveType::None:
            m_ObstructiveHandle = std::make_unique<CNoneObstructive>(battle);
            return;
        case eObstructiveType::ShuffleChick:
            m_ObstructiveHandle = std::make_unique<CShuffleChick>(battle);
            return;
        case eObstructiveType::DoubtZeus:
            m_ObstructiveHandle = std::make_unique<CDoubtZeus>(battle);
            return;
        case eObstructiveType::GrayCloud:
            m_ObstructiveHandle = std::make_unique<CGrayCloud>(battle);
            return;
        case eObstructiveType::ShuffleChicken:
            m_ObstructiveHandle = std::make_unique<CShuffleChicken>(battle);
            return;
    }
    engine::Log::Error("Unknown obstructive type {} of stage {}: the battle plays without one",
                       static_cast<int>(m_eObstructiveType), stage ? stage->id : 0);
    // Set back so that ObstructiveType() agrees with the obstacle really made.
    m_eObstructiveType = eObstructiveType::None;
    m_ObstructiveHandle = std::make_unique<CNoneObstructive>(battle);
}

void CObstructiveManager::BeginPlay() {
    if (m_ObstructiveHandle) {
        m_ObstructiveHandle->BeginPlay();
    }
}

void CObstructiveManager::Mistake(CCharacter& character) {
    if (m_ObstructiveHandle) {
        m_ObstructiveHandle->Mistake(character);
    }
}

void CObstructiveManager::Update() {
    if (m_ObstructiveHandle) {
        m_ObstructiveHandle->Update();
    }
}

void CObstructiveManager::Dispose() {
    if (m_ObstructiveHandle) {
        m_ObstructiveHandle->Dispose();
        // A second Dispose then finds no handle and does nothing.
        m_ObstructiveHandle.reset();
    }
}
