#pragma once

#include "core/singleton.h"
#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The program-wide registry of named pictures: loads them from the shipped texture containers,
// takes those fetched elsewhere, and answers every look-up by name. Sprites are never removed.
// Main thread only.
class CTextureDynamic : public Singleton<CTextureDynamic> {
public:
    // The container of a shipped picture, {0} being its name.
    static constexpr std::string_view TEXTUREPATH = "resources/textures/{0}.tex";
    // The pictures the effect templates, the item effects and the character's hide mask are drawn
    // with.
    static constexpr std::string_view EFFECT_TEXTURES[] = {
        "Dissolve",       "E_RingThin",  "E_RingThick", "E_HideMask",  "E_Dot",       "E_Star",
        "E_Sparkle",      "E_Glow",      "E_Hole",      "E_Zeus",      "E_Chick",     "E_Chicken",
        "E_ShootingStar", "E_StarTrail", "HI-01_01_01", "HI-01_02_01", "HI-01_03_02", "HI-02_02_03",
        "I-1_item_01",    "I-1_item_02", "I-1_item_03",
    };

    // Called once the picture has arrived (stored or not).
    using Loaded = std::function<void()>;

    // Requests the shipped picture `name`; once it arrives it is stored under `name` and then
    // `loaded` runs.
    void LoadTexture(const std::string& name, Loaded loaded = nullptr);
    // A loaded picture: makes its sprite (the whole picture, pivot at the centre) and stores it
    // under `interim`, replacing any earlier one. Anything but a picture stores nothing.
    void LoadObjectCompleted(const std::string& interim,
                             const std::shared_ptr<const engine::Asset>& obj);
    // Stores a picture fetched elsewhere under `s`, as above.
    void AddSprite(const std::string& s, std::shared_ptr<engine::Texture> tex);
    // The sprite stored under `s`; logs "Not fount sprite " and the name when there is none.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(std::string_view s) const;
    // The same without the log, for callers that only ask.
    [[nodiscard]] std::shared_ptr<engine::Sprite> FindSprite(std::string_view s) const;

    // The character pictures of every row of the character table and the countdown pictures,
    // once per run; the effect pictures first.
    void LoadAllCharacterTexture();
    // The effect pictures; `allLoaded` runs once every one of them has arrived (at once when
    // they all have already).
    void LoadEffectTextures(Loaded allLoaded = nullptr);
    // Makes this registry the one the template builder finds sprites in.
    static void UseAsSpriteResolver();

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> m_textures;
    bool m_CharacterLoaded = false;
};
