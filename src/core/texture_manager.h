#pragma once

#include "engine/math/vector.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>

// An atlas as the texture manager knows it: registered, then loaded with its texture.
struct TextureData {
    std::shared_ptr<engine::Texture> texture;
    bool bLoaded = false;
};

// The UI atlases by path and the sprites cut from them. Owned by the root behaviour. It keeps
// the sprites it cuts; the textures are the loaders', so Dispose only lets go of them.
class TextureManager {
public:
    // Registers the atlas, not yet loaded; nothing when it is registered already.
    void AddTexture(const std::string& atlasPath);
    // Marks a registered atlas loaded with its texture; logs and does nothing for an atlas that
    // was never registered.
    void SetTexture(const std::string& atlasPath, std::shared_ptr<engine::Texture> tex);
    // Null when the atlas is not registered or not loaded.
    [[nodiscard]] std::shared_ptr<engine::Texture> GetTexture(const std::string& atlasPath) const;
    // The sprite cached under atlasPath + "/" + spriteName; otherwise, once the atlas has its
    // texture, cuts it (rectangle in pixels, 100 pixels per unit), names it spriteName and
    // caches it. Null, and nothing cached, without a texture or when the cut fails.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(const std::string& atlasPath,
                                                            const std::string& spriteName,
                                                            engine::Vector2 pivot,
                                                            engine::PixelRect rect,
                                                            engine::SpriteBorder border);
    // Forgets every texture, then empties both maps.
    void Dispose();

private:
    std::map<std::string, TextureData> m_TextureDict;
    std::map<std::string, std::shared_ptr<engine::Sprite>> m_SpriteDict;
};
