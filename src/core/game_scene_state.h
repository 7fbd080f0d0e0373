#pragma once

// What the application is showing. Story is never entered.
enum class eGameSceneState { LOADING = 0, FloorScene = 1, GameScene = 2, Story = 3 };
