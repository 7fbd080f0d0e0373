#pragma once

// The preference keys of the player data.
struct LumoraPlayerPref {
    static constexpr const char* FirstLogin = "FirstLogin";
    static constexpr const char* ID = "UserID";
    static constexpr const char* AccountType = "AccountType";
    static constexpr const char* CurrentStage = "LastStageSelected";
    static constexpr const char* StageUnlocked = "StageUnlocked";
    static constexpr const char* Score = "Score";
    static constexpr const char* Item = "Item";
    static constexpr const char* DeviceType = "Device";
    static constexpr const char* Token = "Token";
    static constexpr const char* SettingMusic = "SettingMusic";
    // Declared for push notifications; nothing is ever stored under it.
    static constexpr const char* SettingPushnotification = "SettingPushNotification";
};
