#pragma once

// Row ids of the scene table.
struct SceneID {
    static constexpr unsigned HOME_SCENE = 1;
    static constexpr unsigned GAME_SCENE = 2;
};
