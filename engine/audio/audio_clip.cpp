#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

// Safe after the device has closed: the mixer then has no channels left to halt.
void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(std::string name, double length, Chunk chunk)
    : m_name(std::move(name)), m_length(length), m_chunk(std::move(chunk)) {}

}  // namespace engine
