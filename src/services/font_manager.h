#pragma once

#include "core/singleton.h"

// The game's text fonts by family name. For now it loads no font (text drawing comes with the
// panels), so Init does nothing.
class CFontManager : public Singleton<CFontManager> {
public:
    void Init() {}
};
