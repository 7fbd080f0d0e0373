#pragma once

#include "core/singleton.h"
#include "engine/core/event.h"
#include "player/account_type.h"
#include "player/base_storage.h"
#include "player/device_type.h"
#include "player/ordered_dictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The player's progress and settings between runs, kept in the engine's preference store.
// Main thread only.
class CPlayerData : public Singleton<CPlayerData> {
public:
    // Settings of this device only.
    class CLocalSetting {
    public:
        // Music and sound effects are on.
        bool bMusic = false;
    };

    // Stage id or item id to a best score or an item count, in the order the entries came.
    using CIdDictionary = COrderedDictionary<std::uint32_t, std::int32_t>;

    // Raised when loading, or the first start's creation, has finished.
    engine::Event<> OnLoadDataCompleted;
    // Raised when the storage has written the data into the store.
    engine::Event<> OnSaveDataCompleted;

    std::string sUserID;
    ::eAccountType eAccountType = ::eAccountType::Guest;
    // The stage the home galaxy opens on.
    std::uint32_t iLastStageSelected = 0;
    // The highest stage id that may be played.
    std::uint32_t iStageUnlocked = 0;
    CIdDictionary scoreDict;
    CIdDictionary itemDict;
    ::eDeviceType eDeviceType = ::eDeviceType::iOS;
    std::string sToken;
    CLocalSetting localSetting;

    // A fresh setting and the local storage; called once, right before LoadData.
    void Init();
    // Creates and saves the data on a first start, else loads it and the music setting.
    void LoadData();
    // Writes every key and commits them to disk as one save. False when there is no storage yet
    // or the store could not commit (it logs why; the previous save is then kept).
    bool SaveData();
    [[nodiscard]] bool IsFirstLogin() const;
    // The first start's data; marks the player data as created and raises OnLoadDataCompleted.
    void Create();

    // The best score of `stage`; 0 when none.
    [[nodiscard]] std::int32_t GetScore(std::uint32_t stage) const;
    // Keeps `score` when the stage has none yet or `score` beats it.
    void SetScore(std::uint32_t stage, std::int32_t score);
    // The count of `itemID`; 0 when none.
    [[nodiscard]] std::int32_t GetItemAmount(std::uint32_t itemID) const;
    // Adds `amount` (negative to spend); the count saturates at the limits of a 32-bit integer.
    void AddItem(std::uint32_t id, std::int32_t amount);
    // The ids of `itemTableIds` (the item table's ids, in table order) whose count is below
    // Constants::MAX_ITEM.
    [[nodiscard]] std::vector<std::uint32_t> GetItemNotMax(
        const std::vector<std::uint32_t>& itemTableIds) const;

    // "id:value;" per entry, in the dictionary's order.
    [[nodiscard]] std::string ScoreToString() const;
    [[nodiscard]] std::string ItemToString() const;
    // Replace the dictionary with one read from such a text; malformed entries are logged and
    // left out.
    void InitScore(std::string_view text);
    void InitItem(std::string_view text);

    void LoadDataCompleted();
    void SaveDataCompleted();

private:
    void LoadLocalSetting();
    void SaveLocalSetting();

    std::unique_ptr<IBaseStorage> m_Storage;
};
