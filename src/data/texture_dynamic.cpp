/*
 * Turns loaded pictures into sprites and keeps them in one map by name. A request runs from
 * LoadTexture through LoadObjectCompleted to AddSprite, and look-ups read the same map, so a name
 * yields null until its picture has arrived. The two bulk loaders only issue such requests.
 */
#include "data/texture_dynamic.h"

#include "core/constants.h"
#include "core/load_helper.h"
#include "data/csv_character.h"
#include "engine/log/log.h"
#include "engine/prefab/prefab_builder.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

void CTextureDynamic::LoadTexture(const std::string& name, Loaded loaded) {
    LoadHelper::LoadObject(
        name, fmt::format(fmt::runtime(TEXTUREPATH), name), ThreadPriority::Normal,
        [loaded = std::move(loaded)](const std::string& interim, LoadedObject obj) {
            // Stored before the callback runs, so the callback can already look the sprite up. The
            // callback also runs when the asset holds no picture, so LoadEffectTextures still
            // counts that arrival.
            Instance().LoadObjectCompleted(interim, obj);
            if (loaded) {
                loaded();
            }
        },
        false, true);
}

void CTextureDynamic::LoadObjectCompleted(const std::string& interim,
                                          const std::shared_ptr<const engine::Asset>& obj) {
    const engine::TextureData* data = obj ? obj->Texture() : nullptr;
    if (!data) {
        engine::Log::Error("CTextureDynamic: no picture for {}", interim);
        return;
    }
    AddSprite(interim, engine::Texture::Create(interim, data->width, data->height, data->pixels));
}

void CTextureDynamic::AddSprite(const std::string& s, std::shared_ptr<engine::Texture> tex) {
    if (!tex) {
        return;
    }
    auto sprite = engine::Sprite::Create(std::move(tex));
    if (!sprite) {
        return;
    }
    sprite->SetName(s);
    m_textures.insert_or_assign(s, std::move(sprite));
}

std::shared_ptr<engine::Sprite> CTextureDynamic::GetSprite(std::string_view s) const {
    auto sprite = FindSprite(s);
    if (!sprite) {
        engine::Log::Info("Not fount sprite {}", s);
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> CTextureDynamic::FindSprite(std::string_view s) const {
    auto found = m_textures.find(s);
    return found == m_textures.end() ? nullptr : found->second;
}

void CTextureDynamic::LoadAllCharacterTexture() {
    LoadEffectTextures();
    if (m_CharacterLoaded) {
        return;
    }
    // Set before the requests go out, and even when there is no table, so the character table has
    // to be installed before the first call.
    m_CharacterLoaded = true;
    if (auto table = CSV::CSVCharacter::dataMap()) {
        for (const auto& row : *table) {
            LoadTexture(row->sDefaultBackground);
            LoadTexture(row->sIcon);
            LoadTexture(row->sEffectRemoveIcon);
        }
    }
    for (std::string_view name : Constants::COUNTDOWN_TEXT) {
        LoadTexture(std::string(name));
    }
}

void CTextureDynamic::LoadEffectTextures(Loaded allLoaded) {
    // Collected before any request, so the counter starts at the full number even if a request
    // completes at once. With 21 names and 18 stored, it starts at 3 and the third arrival runs
    // allLoaded.
    std::vector<std::string> missing;
    for (std::string_view name : EFFECT_TEXTURES) {
        if (!FindSprite(name)) {
            missing.emplace_back(name);
        }
    }
    if (missing.empty()) {
        if (allLoaded) {
            allLoaded();
        }
        return;
    }
    auto left = std::make_shared<std::size_t>(missing.size());
    for (const std::string& name : missing) {
        LoadTexture(name, [left, allLoaded] {
            if (--*left == 0 && allLoaded) {
                allLoaded();
            }
        });
    }
}

// Uses FindSprite and not GetSprite, so a name that is not stored gives the builder null without a
// log line.
void CTextureDynamic::UseAsSpriteResolver() {
    engine::PrefabBuilder::Default().SetSpriteResolver(
        [](std::string_view name) { return Instance().FindSprite(name); });
}
