/*
 * Keeps atlas textures by path and cuts sprites from them on demand. An atlas goes through
 * AddTexture, then SetTexture, and only then can GetSprite cut from it; cut sprites are cached and
 * shared between callers until Dispose.
 */
#include "core/texture_manager.h"

#include "engine/log/log.h"

void TextureManager::AddTexture(const std::string& atlasPath) {
    // try_emplace leaves an existing entry alone, so registering twice does not lose a loaded
    // texture.
    m_TextureDict.try_emplace(atlasPath);
}

void TextureManager::SetTexture(const std::string& atlasPath,
                                std::shared_ptr<engine::Texture> tex) {
    auto found = m_TextureDict.find(atlasPath);
    if (found == m_TextureDict.end()) {
        engine::Log::Error("TextureManager: the atlas {} is not registered", atlasPath);
        return;
    }
    found->second.texture = std::move(tex);
    found->second.bLoaded = true;
}

std::shared_ptr<engine::Texture> TextureManager::GetTexture(const std::string& atlasPath) const {
    auto found = m_TextureDict.find(atlasPath);
    if (found == m_TextureDict.end() || !found->second.bLoaded) {
        return nullptr;
    }
    return found->second.texture;
}

std::shared_ptr<engine::Sprite> TextureManager::GetSprite(const std::string& atlasPath,
                                                          const std::string& spriteName,
                                                          engine::Vector2 pivot,
                                                          engine::PixelRect rect,
                                                          engine::SpriteBorder border) {
    // Rectangle, pivot and border are not part of the key: they count only for the first
    // successful cut, and later calls with the same names get that sprite.
    const std::string key = atlasPath + "/" + spriteName;
    auto cached = m_SpriteDict.find(key);
    if (cached != m_SpriteDict.end()) {
        return cached->second;
    }
    auto texture = GetTexture(atlasPath);
    // Failures are not cached, so the same call can succeed once SetTexture has run.
    if (!texture) {
        return nullptr;
    }
    auto sprite = engine::Sprite::Create(std::move(texture), rect, pivot,
                                         engine::Sprite::kDefaultPixelsPerUnit, border);
    if (!sprite) {
        return nullptr;
    }
    sprite->SetName(spriteName);
    m_SpriteDict.emplace(key, sprite);
    return sprite;
}

void TextureManager::Dispose() {
    for (auto& [path, data] : m_TextureDict) {
        data.texture.reset();
    }
    // Atlases must be registered again after this before SetTexture accepts them.
    m_TextureDict.clear();
    m_SpriteDict.clear();
}
