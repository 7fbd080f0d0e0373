/*
 * Default reaction to a mistake, for obstacles without their own.
 */
#include "gameplay/base_obstructive.h"

#include "engine/log/log.h"

void CBaseObstructive::Mistake(CCharacter& character) {
    static_cast<void>(character);
    engine::Log::Info("Mistake {}", ClassName());
}
