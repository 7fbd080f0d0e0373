/*
 * Holds the player's progress in memory, fills it at start-up and moves it to and from the
 * preference store. LoadData branches on the first-login key: an empty key leads through Create
 * and SaveData, a set one through the storage object made by Init. The storage covers the stored
 * fields, while the music setting is read and written here. Scores and items share one pair of
 * text helpers, so both lists have the same format and the same tolerance for damage. Init has to
 * come before LoadData, since both paths need the storage.
 */
#include "player/player_data.h"

#include "core/constants.h"
#include "engine/log/log.h"
#include "engine/store/player_prefs.h"
#include "player/local_storage.h"
#include "player/lumora_player_pref.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::size_t kMaxQuotedPieces = 5;
constexpr std::int32_t kFirstStartItemCount = 2;
constexpr std::uint32_t kFirstStartItems[] = {1, 2, 3};

// Succeeds only when the number fills the whole text: "12" parses, while "", "12a", " 12" and an
// out-of-range number fail. A failure can still change `value`, as "12a" leaves 12 in it, so read
// it only after true.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

std::string ToListString(const CPlayerData::CIdDictionary& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        text += std::to_string(key) + ":" + std::to_string(value) + ";";
    }
    return text;
}

// Reads "id:value;" entries; a later entry with the same id overwrites an earlier one. Pieces that
// do not parse are left out and logged, so a damaged store still loads what it can.
CPlayerData::CIdDictionary FromListString(std::string_view text, std::string_view key) {
    CPlayerData::CIdDictionary dictionary;
    std::size_t dropped = 0;
    std::string quoted;
    while (!text.empty()) {
        std::size_t cut = text.find(';');
        std::string_view piece = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (piece.empty()) {
            continue;
        }
        std::size_t colon = piece.find(':');
        std::string_view idText = piece.substr(0, colon);
        std::string_view valueText =
            colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1);
        // A second colon ends the value: "4:7:9" is read as id 4 with value 7 and does not count
        // as malformed.
        valueText = valueText.substr(0, valueText.find(':'));
        std::uint32_t id = 0;
        std::int32_t value = 0;
        if (colon != std::string_view::npos && ParseWhole(idText, id) &&
            ParseWhole(valueText, value)) {
            dictionary.Set(id, value);
            continue;
        }
        // Only the first five dropped pieces are quoted, which bounds the log line; with seven
        // dropped, the message gives the count 7, five quotes and ", ...".
        if (dropped < kMaxQuotedPieces) {
            quoted += (dropped ? ", \"" : "\"") + std::string(piece) + "\"";
        }
        ++dropped;
    }
    if (dropped > 0) {
        engine::Log::Error("Stored list \"{}\": left out {} malformed entries: {}{}", key, dropped,
                           quoted, dropped > kMaxQuotedPieces ? ", ..." : "");
    }
    return dictionary;
}

}  // namespace

void CPlayerData::Init() {
    localSetting = CLocalSetting();
    m_Storage = std::make_unique<CLocalStorage>();
}

void CPlayerData::LoadData() {
    if (IsFirstLogin()) {
        // Create raises OnLoadDataCompleted before SaveData runs, so subscribers see the new data
        // before it is committed.
        Create();
        SaveData();
        return;
    }
    if (!m_Storage) {
        engine::Log::Error("Player data cannot load before Init");
        return;
    }
    m_Storage->LoadData();
    LoadLocalSetting();
}

bool CPlayerData::SaveData() {
    // A pause or quit can ask for a save before Init has run; returning here keeps the default
    // field values from replacing what the store holds.
    if (!m_Storage) {
        return false;
    }
    m_Storage->SaveData();
    SaveLocalSetting();
    return engine::PlayerPrefs::Save();
}

bool CPlayerData::IsFirstLogin() const {
    return engine::PlayerPrefs::GetString(LumoraPlayerPref::FirstLogin).empty();
}

void CPlayerData::Create() {
    iStageUnlocked = 1;
    // Assigned, not copied from a literal: g++ 12 at -O3 warns falsely (-Wrestrict) on a
    // one-character literal assignment.
    sUserID.assign(1, '0');
    eAccountType = ::eAccountType::Guest;
    iLastStageSelected = 1;
    scoreDict.Clear();
    itemDict.Clear();
    for (std::uint32_t id : kFirstStartItems) {
        itemDict.Set(id, kFirstStartItemCount);
    }
    eDeviceType = ::eDeviceType::iOS;
    sToken.clear();
    localSetting.bMusic = true;
    // From here on IsFirstLogin is false, since the key is no longer empty; the commit in SaveData
    // then covers it along with the other fields.
    engine::PlayerPrefs::SetString(LumoraPlayerPref::FirstLogin, "False");
    LoadDataCompleted();
}

std::int32_t CPlayerData::GetScore(std::uint32_t stage) const {
    const std::int32_t* score = scoreDict.Find(stage);
    return score ? *score : 0;
}

void CPlayerData::SetScore(std::uint32_t stage, std::int32_t score) {
    const std::int32_t* stored = scoreDict.Find(stage);
    // An equal score changes nothing, and a first score is stored even when it is 0 or negative.
    if (stored == nullptr || score > *stored) {
        scoreDict.Set(stage, score);
    }
}

std::int32_t CPlayerData::GetItemAmount(std::uint32_t itemID) const {
    const std::int32_t* count = itemDict.Find(itemID);
    return count ? *count : 0;
}

void CPlayerData::AddItem(std::uint32_t id, std::int32_t amount) {
    // The sum is made in 64 bits because 2147483647 + 1 would overflow a 32-bit integer, which is
    // undefined behaviour; the clamp then stores 2147483647. The lower limit is not zero: 2 plus
    // -5 stores -3.
    std::int64_t sum = std::int64_t{GetItemAmount(id)} + amount;
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    itemDict.Set(id, static_cast<std::int32_t>(sum));
}

std::vector<std::uint32_t> CPlayerData::GetItemNotMax(
    const std::vector<std::uint32_t>& itemTableIds) const {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : itemTableIds) {
        if (GetItemAmount(id) < Constants::MAX_ITEM) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::string CPlayerData::ScoreToString() const {
    return ToListString(scoreDict);
}

std::string CPlayerData::ItemToString() const {
    return ToListString(itemDict);
}

void CPlayerData::InitScore(std::string_view text) {
    scoreDict = FromListString(text, LumoraPlayerPref::Score);
}

void CPlayerData::InitItem(std::string_view text) {
    itemDict = FromListString(text, LumoraPlayerPref::Item);
}

void CPlayerData::LoadDataCompleted() {
    if (OnLoadDataCompleted.HasSubscribers()) {
        OnLoadDataCompleted.Invoke();
    }
}

void CPlayerData::SaveDataCompleted() {
    if (OnSaveDataCompleted.HasSubscribers()) {
        OnSaveDataCompleted.Invoke();
    }
}

void CPlayerData::LoadLocalSetting() {
    // A missing key reads as 1, so music is on by default; a stored value other than 1 turns it
    // off.
    localSetting.bMusic = engine::PlayerPrefs::GetInt(LumoraPlayerPref::SettingMusic, 1) == 1;
}

void CPlayerData::SaveLocalSetting() {
    engine::PlayerPrefs::SetInt(LumoraPlayerPref::SettingMusic, localSetting.bMusic ? 1 : 0);
}
