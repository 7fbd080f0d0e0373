#pragma once

#include <memory>

// One sound effect that its owner may stop: started looping or once through the sound manager,
// which reports the source's index only once the sound has loaded. A stop that comes first
// (or the owner's end) stops the sound the moment it starts instead, so nothing loops on.
class CSoundHandle {
public:
    CSoundHandle() = default;
    ~CSoundHandle();
    CSoundHandle(const CSoundHandle&) = delete;
    CSoundHandle& operator=(const CSoundHandle&) = delete;

    // Stops the sound playing now, then plays effect `id`.
    void Play(int id, bool bLoop);
    // Stops the sound when one was started; nothing otherwise.
    void Stop();
    // The source's index, or -1 when nothing plays or the index has not arrived yet.
    [[nodiscard]] int SoundIndex() const;

private:
    struct Playing {
        int index = -1;
        bool stopped = false;
    };
    std::shared_ptr<Playing> m_Playing;
};
