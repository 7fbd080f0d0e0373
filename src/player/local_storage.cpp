/*
 * Copies the player data to and from PlayerPrefs under one key per field. SaveData and LoadData
 * must agree on keys and formats: stage numbers go as signed integers, the device as its name,
 * scores and items as text that CPlayerData writes and reads itself. Both finish by telling
 * CPlayerData that they are done.
 */
#include "player/local_storage.h"

#include "engine/log/log.h"
#include "engine/store/player_prefs.h"
#include "player/lumora_player_pref.h"
#include "player/player_data.h"

#include <string>

using engine::PlayerPrefs;

void CLocalStorage::SaveData() {
    CPlayerData& data = CPlayerData::Instance();
    PlayerPrefs::SetString(LumoraPlayerPref::ID, data.sUserID);
    PlayerPrefs::SetInt(LumoraPlayerPref::AccountType,
                        static_cast<std::int32_t>(data.eAccountType));
    // The stage number is unsigned in memory; the cast to signed here and the cast back on loading
    // give the same value again.
    PlayerPrefs::SetInt(LumoraPlayerPref::CurrentStage,
                        static_cast<std::int32_t>(data.iLastStageSelected));
    PlayerPrefs::SetInt(LumoraPlayerPref::StageUnlocked,
                        static_cast<std::int32_t>(data.iStageUnlocked));
    PlayerPrefs::SetString(LumoraPlayerPref::Score, data.ScoreToString());
    PlayerPrefs::SetString(LumoraPlayerPref::Item, data.ItemToString());
    PlayerPrefs::SetString(LumoraPlayerPref::DeviceType, DeviceTypeName(data.eDeviceType));
    PlayerPrefs::SetString(LumoraPlayerPref::Token, data.sToken);
    data.SaveDataCompleted();
}

void CLocalStorage::LoadData() {
    CPlayerData& data = CPlayerData::Instance();
    data.sUserID = PlayerPrefs::GetString(LumoraPlayerPref::ID);
    data.eAccountType =
        static_cast<eAccountType>(PlayerPrefs::GetInt(LumoraPlayerPref::AccountType, 0));
    // Without saved data, the last selected and the unlocked stage both start at 1.
    data.iLastStageSelected =
        static_cast<std::uint32_t>(PlayerPrefs::GetInt(LumoraPlayerPref::CurrentStage, 1));
    data.iStageUnlocked =
        static_cast<std::uint32_t>(PlayerPrefs::GetInt(LumoraPlayerPref::StageUnlocked, 1));
    data.InitScore(PlayerPrefs::GetString(LumoraPlayerPref::Score));
    data.InitItem(PlayerPrefs::GetString(LumoraPlayerPref::Item));
    // The default covers a missing key; a stored text that is neither exact name goes to the error
    // branch and also ends as iOS.
    std::string device = PlayerPrefs::GetString(LumoraPlayerPref::DeviceType, "iOS");
    if (auto type = ParseDeviceType(device)) {
        data.eDeviceType = *type;
    } else {
        engine::Log::Error("Stored device \"{}\" is no device kind; taken as iOS", device);
        data.eDeviceType = eDeviceType::iOS;
    }
    data.sToken = PlayerPrefs::GetString(LumoraPlayerPref::Token);
    // Comes last, so all fields are set when CPlayerData hears of the load.
    data.LoadDataCompleted();
}
