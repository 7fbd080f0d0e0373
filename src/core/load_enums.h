#pragma once

// State of one load request.
enum class eLoadState {
    LOADSTATE_NONE = 0,
    LOADSTATE_READY = 1,
    LOADSTATE_ENCRYPT = 2,
    LOADSTATE_DOING = 3,
    LOADSTATE_INIT = 4,
    LOADSTATE_COMPLETE = 5,
};

// Sub-state of a scene request while its scene is brought up.
enum class eLoadLevelState { None = 0, Start = 1, Loading = 2, Completed = 3 };

// State of a loading batch.
enum class eLoadingState { None = 0, AddUrl = 1, Loading = 2, Completed = 3 };

// What a batch step loads (argument of LoadingBase::SetLoadingContent).
enum class eResourceType { RESOURCE_NONE = 0, RESOURCE_STATICDATA = 1 };
