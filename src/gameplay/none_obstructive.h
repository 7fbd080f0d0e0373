/*
 * Fills the obstacle's place, adding nothing but its class name to the base.
 */
#pragma once

#include "gameplay/base_obstructive.h"

// A stage without an obstacle.
class CNoneObstructive : public CBaseObstructive {
public:
    using CBaseObstructive::CBaseObstructive;

    [[nodiscard]] std::string_view ClassName() const override { return "CNoneObstructive"; }
};
