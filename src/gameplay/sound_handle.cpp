/*
 * Ties a sound to its owner through a record shared by the handle and the start callback. Stop
 * marks the record and lets go of it; the callback reads the mark once the index arrives.
 */
#include "gameplay/sound_handle.h"

#include "services/sound_manager.h"

CSoundHandle::~CSoundHandle() {
    Stop();
}

void CSoundHandle::Play(int id, bool bLoop) {
    Stop();
    auto playing = std::make_shared<Playing>();
    m_Playing = playing;
    // Holds the record, not this handle, so the answer is handled even once the owner is gone.
    auto started = [playing](int index) {
        if (playing->stopped) {
            CSoundManager::Instance().StopSound(index);
        } else {
            playing->index = index;
        }
    };
    if (bLoop) {
        CSoundManager::Instance().PlaySoundLoop(id, started);
    } else {
        CSoundManager::Instance().PlaySound(id, started);
    }
}

void CSoundHandle::Stop() {
    if (!m_Playing) {
        return;
    }
    m_Playing->stopped = true;
    // A negative index means the start has not been reported yet; the mark set above then leaves
    // the stopping to the callback.
    if (m_Playing->index >= 0) {
        CSoundManager::Instance().StopSound(m_Playing->index);
    }
    m_Playing.reset();
}

int CSoundHandle::SoundIndex() const {
    return m_Playing ? m_Playing->index : -1;
}
