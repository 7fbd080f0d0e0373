#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A decoded sound: its name, its length in seconds, and, when a sound card is open, the samples
// the mixer plays. Clips are shared (`AudioClipPtr`): a voice keeps its clip alive while it plays.
class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    AudioClip(std::string name, double length, Chunk chunk = nullptr);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] double Length() const { return m_length; }

private:
    friend class MixerAudioDevice;

    std::string m_name;
    double m_length;
    Chunk m_chunk;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
