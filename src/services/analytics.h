#pragma once

#include "core/singleton.h"

// The analytics events. For now there is no analytics sink: Init sets nothing up and no event
// is recorded.
class CAnalytics : public Singleton<CAnalytics> {
public:
    void Init() {}
};
