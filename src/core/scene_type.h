#pragma once

// Which scene a switch goes to. STORY has no scene behind it.
enum class eSceneType { HOME = 1, GAME = 2, STORY = 3 };
