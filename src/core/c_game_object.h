#pragma once

#include "core/base_object.h"

#include <string>

// A BaseObject made from an object template: characters, stars, clouds, effects, the
// shooting-star entity. The template is loaded once per path and cached; every object of that
// path gets its own copy.
class CGameObject : public BaseObject {
public:
    explicit CGameObject(std::string sPath);

    void LoadObject() override;
    // Logs "Not found " and the interim for a template that did not load, leaving the object
    // unmade; otherwise copies the template as the scene object. Then the base.
    void LoadObjectCompleted(const std::string& interim,
                             std::shared_ptr<const engine::Asset> asset) override;
    void DestroyObject(eObjectDestroyType type) override;

    // Sets BornPosition and BornRotation (and so the live transform).
    virtual void SetTranform(engine::Vector3 vPos, engine::Quaternion qRotation);
    virtual void SetPath(std::string sPath);
};
