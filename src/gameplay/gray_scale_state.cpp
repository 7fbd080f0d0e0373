/*
 * Sets the owner's grey scale to 1 on entry, ignoring the arguments.
 */
#include "gameplay/gray_scale_state.h"

#include "gameplay/character.h"

void CGrayScaleState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    m_Owner.SetGrayScale(1);
}
