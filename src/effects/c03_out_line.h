#pragma once

#include "core/pool_manager.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

#include <vector>

class CCharacter;

// A ring of dots that bursts outward around a character when it comes back after a mistake.
// The ring's dots are copied once and reused by every later ring of the same effect object.
class CC03OutLine {
public:
    static constexpr float totalTime = 0.3f;
    // Start and end radius of the ring.
    static constexpr float m_fMinDis = 0.85f;
    static constexpr float m_fMaxDis = 0.9f;
    static constexpr int m_iMaxDot = 22;
    // Degrees between dots.
    static constexpr float m_fAngle = 360.0f / m_iMaxDot;

    CC03OutLine() = default;
    ~CC03OutLine();
    CC03OutLine(const CC03OutLine&) = delete;
    CC03OutLine& operator=(const CC03OutLine&) = delete;

    // Shows the ring at the owner in its star colour.
    void Show(const CCharacter& owner);
    // Puts the ring away; a second call does nothing.
    void Hide();
    // Forgets the ring without hiding it.
    void Dispose();
    // A point of the circle of `radius` at `angle` degrees.
    [[nodiscard]] static engine::Vector3 GetLocalPos(float angle, float radius);

    // The ring's dots, for the current call only.
    [[nodiscard]] const std::vector<engine::Ref<engine::SpriteRenderer>>& Dots() const {
        return m_listDots;
    }

private:
    void CreateDots(const CCharacter& owner);

    PoolManager::Entry m_pSubEffect{nullptr};
    engine::Ref<engine::Transform> m_DotRoot;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_listDots;
    engine::Ref<engine::Transform> m_pRoot;
};
