/*
 * Checks for each row class that every cell lands in the right field, and how the lookup functions
 * built on the tables answer when a row is absent. Most tests install a small text with
 * InitDataMap, fetch one row by id and compare its fields; the values of neighbouring columns
 * mostly differ, so swapped columns show up. Tables are static per row class, so the tests that
 * expect a lookup to fail before an install, or a null dataMap(), rely on starting without a
 * table.
 */
#include "data/csv_character.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_localization.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/game_config.h"
#include "data/localization.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

namespace CSV {
namespace {

// The header names only two of the 13 columns: cells are assigned by position, and the header text
// is not compared with the fields.
TEST(CSVStage, ReadsEveryColumn) {
    ASSERT_TRUE(CSVStage::InitDataMap(
        "id\tsStageName\n"
        "7\tSeventh\t70\tS-1_planet_03\t48.5\t4~5\t3\t7~7~6\t1\t2\t12~18\t3~1~2\t-1.32~2.04\n"));
    auto stage = CSVStage::GetStage(7);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->id, 7u);
    EXPECT_EQ(stage->sStageName, "Seventh");
    EXPECT_EQ(stage->iLevel, 70);
    EXPECT_EQ(stage->sIconPath, "S-1_planet_03");
    EXPECT_FLOAT_EQ(stage->fTime, 48.5f);
    EXPECT_EQ(stage->vSize, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(stage->iCharacterTypeMax, 3);
    EXPECT_EQ(stage->iCharacterPerType, (std::vector<std::int32_t>{7, 7, 6}));
    EXPECT_EQ(stage->eObstructive, eObstructiveType::ShuffleChick);
    EXPECT_EQ(stage->iObstructiveCount, 2);
    EXPECT_EQ(stage->fObstructiveTimeList, (std::vector<float>{12.0f, 18.0f}));
    EXPECT_EQ(stage->iOrder, (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_EQ(stage->vOffset, (engine::Vector3{-1.32f, 2.04f, 0.0f}));
}

// A lone "8" makes a list with one item. The final cell is "0\r", so the zero form of the offset
// must be recognised despite the carriage return.
TEST(CSVStage, ZeroOffsetAndASingleTimingAreAccepted) {
    ASSERT_TRUE(CSVStage::InitDataMap(
        "id\n1\tFirst\t1\tS-1_planet_01\t30\t3~2\t2\t3~3\t3\t1\t8\t0\t0\r\n"));
    auto stage = CSVStage::GetStage(1);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->vOffset, engine::Vector3{});
    EXPECT_EQ(stage->fObstructiveTimeList, (std::vector<float>{8.0f}));
    EXPECT_EQ(stage->eObstructive, eObstructiveType::GrayCloud);
}

// Without a table, a lookup gives null and logs, just as it does for an id that is not in the
// table. A negative id is logged as it was passed, -1, not as the unsigned 4294967295.
TEST(CSVStage, GetStageOfAMissingIdIsNullAndLogged) {
    engine::LogCapture capture;
    EXPECT_EQ(CSVStage::GetStage(1), nullptr);
    ASSERT_TRUE(
        CSVStage::InitDataMap("id\n1\tFirst\t1\tS-1_planet_01\t30\t3~2\t2\t3~3\t0\t0\t0\t0\t0\n"));
    EXPECT_EQ(CSVStage::GetStage(2), nullptr);
    EXPECT_EQ(CSVStage::GetStage(-1), nullptr);
    EXPECT_EQ(capture.Count("GetStage error, no stage 1"), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GetStage error, no stage 2"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GetStage error, no stage -1"));
}

// The hex pairs give the expected fractions: 80, 60, 40 are 128, 96, 64; A7 and 26 are 167 and 38;
// d6 and 99 are 214 and 153. Lower-case digits and the carriage return after the last colour are
// accepted.
TEST(CSVCharacter, ReadsEveryColumn) {
    ASSERT_TRUE(
        CSVCharacter::InitDataMap("id\n5\tLeo\tC_05_Leo\tC_00_Cell_Fire\tC_04_Remove_Leo"
                                  "\t806040\tFFA726\tffd699\r\n"));
    auto leo = CSVCharacter::dataMap()->Find(5);
    ASSERT_TRUE(leo);
    EXPECT_EQ(leo->sName, "Leo");
    EXPECT_EQ(leo->sIcon, "C_05_Leo");
    EXPECT_EQ(leo->sDefaultBackground, "C_00_Cell_Fire");
    EXPECT_EQ(leo->sEffectRemoveIcon, "C_04_Remove_Leo");
    EXPECT_EQ(leo->hideColor, (engine::Color{128 / 255.0f, 96 / 255.0f, 64 / 255.0f, 1}));
    EXPECT_EQ(leo->C_02_Star_Color, (engine::Color{1, 167 / 255.0f, 38 / 255.0f, 1}));
    EXPECT_EQ(leo->C_03_Dot_Color, (engine::Color{1, 214 / 255.0f, 153 / 255.0f, 1}));
}

// The two rows together put both an empty cell and a "0" in each of the three colour columns, the
// last one of row 1 with a carriage return.
TEST(CSVCharacter, EmptyOrZeroColoursAreOpaqueWhite) {
    ASSERT_TRUE(CSVCharacter::InitDataMap("id\n1\tA\ta\tb\tc\t\t0\t0\r\n2\tB\ta\tb\tc\t0\t\t\n"));
    for (std::uint32_t id : {1u, 2u}) {
        auto row = CSVCharacter::dataMap()->Find(id);
        EXPECT_EQ(row->hideColor, engine::Color::White());
        EXPECT_EQ(row->C_02_Star_Color, engine::Color::White());
        EXPECT_EQ(row->C_03_Dot_Color, engine::Color::White());
    }
}

// A malformed colour is fatal, unlike a malformed number, which falls back to 0: "FFF" is too
// short and "XX0000" has characters that are not hex digits. Both installs fail, so dataMap()
// stays null.
TEST(CSVCharacter, BadHexColourFailsTheText) {
    engine::LogCapture capture;
    EXPECT_FALSE(CSVCharacter::InitDataMap("id\n1\tA\ta\tb\tc\tFFF\t0\t0\n"));
    EXPECT_FALSE(CSVCharacter::InitDataMap("id\n1\tA\ta\tb\tc\t0\tXX0000\t0\n"));
    EXPECT_EQ(CSVCharacter::dataMap(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Table character: row 1, cell 6 (C_02_Star_Color): expected hex "
                                 "colour (RRGGBB, or empty or \"0\" for white), found \"XX0000\""));
}

TEST(CSVItem, ReadsEveryColumn) {
    ASSERT_TRUE(CSVItem::InitDataMap("id\n3\tBlack Hole\tI-1_item_03\t2\n"));
    auto item = CSVItem::dataMap()->Find(3);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sName, "Black Hole");
    EXPECT_EQ(item->sIcon, "I-1_item_03");
    EXPECT_EQ(item->eKind, eItemKind::BlackHole);
}

// The iOS and Android units sit in adjacent columns, so the distinct values "ia" and "va" prove
// that the getters read the Android ones. Each getter also logs the unit it returns.
TEST(CSVGameConfig, ReadsEveryColumnAndAnswersTheAndroidUnits) {
    ASSERT_TRUE(CSVGameConfig::InitDataMap("id\n1\t4\tassets\tpool\tii\tia\tvi\tva\tnote\n"));
    auto config = CGameConfig::GameConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->iVersion, 4);
    EXPECT_EQ(config->sServerAsset, "assets");
    EXPECT_EQ(config->sCognitoPoolId, "pool");
    EXPECT_EQ(config->sInterstitial_ID_iOS, "ii");
    EXPECT_EQ(config->sInterstitial_ID_Android, "ia");
    EXPECT_EQ(config->sVideo_ID_iOS, "vi");
    EXPECT_EQ(config->sVideo_ID_Android, "va");
    EXPECT_EQ(config->sDes, "note");
    engine::LogCapture capture;
    EXPECT_EQ(CGameConfig::GetInterstitialID(), "ia");
    EXPECT_EQ(CGameConfig::GetRewardBasedID(), "va");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "GetInterstitialID ia"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "GetRewardBasedID va"));
}

// The configuration is read from the row with id 1 only; a row with id 2 does not stand in for it.
// The three failed calls, one before the install and two after, log the same message once each,
// since GetRewardBasedID looks the row up through the same check and then returns an empty text.
TEST(CSVGameConfig, MissingRowOneIsNullAndLogged) {
    engine::LogCapture capture;
    EXPECT_EQ(CGameConfig::GameConfig(), nullptr);
    ASSERT_TRUE(CSVGameConfig::InitDataMap("id\n2\t4\t\t\t\t\t\t\t\n"));
    EXPECT_EQ(CGameConfig::GameConfig(), nullptr);
    EXPECT_EQ(CGameConfig::GetRewardBasedID(), "");
    EXPECT_EQ(capture.Count("GameConfig error, the game configuration has no row 1"), 3);
}

// Shared by the two row classes with the same columns. A failed ASSERT leaves only this function,
// so the calling test still runs its remaining lines.
template <class T>
void ExpectSceneColumns() {
    ASSERT_TRUE(T::InitDataMap("id\n2\t5\tGame\t2\t3\t1\tGameScene\t2\ticon\n"));
    auto row = T::dataMap()->Find(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->iMapInfo, 5u);
    EXPECT_EQ(row->sMapName, "Game");
    EXPECT_EQ(row->eType, 2);
    EXPECT_EQ(row->iLevel, 3);
    EXPECT_EQ(row->iNextMapID, 1u);
    EXPECT_EQ(row->sPath, "GameScene");
    EXPECT_EQ(row->iMusicTypeID, 2u);
    EXPECT_EQ(row->sIconPath, "icon");
}

TEST(CSVScene, ReadsEveryColumn) {
    ExpectSceneColumns<CSVScene>();
}

// Filling the CSVMap table must leave the CSVScene one null: the two classes have the same columns
// but do not share their static table.
TEST(CSVMap, ReadsEveryColumnIntoItsOwnTable) {
    ExpectSceneColumns<CSVMap>();
    EXPECT_EQ(CSVScene::dataMap(), nullptr);
}

// The row is found through FarAway, so that enumerator must equal 101, the only id installed.
// GetText returns sText, not the default text. For an unknown id it returns an empty string, while
// GetData returns null and logs the id.
TEST(CLocalization, ReadsEveryColumnAndGivesEmptyTextForUnknownIds) {
    engine::LogCapture capture;
    EXPECT_EQ(CLocalization::GetText(101), "");
    ASSERT_TRUE(CSVLocalization::InitDataMap("id\n101\tnote\tdefault\tshown\n"));
    auto row = CLocalization::GetData(static_cast<std::uint32_t>(Localization_ID::FarAway));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sDescription, "note");
    EXPECT_EQ(row->sDefaultText, "default");
    EXPECT_EQ(row->sText, "shown");
    EXPECT_EQ(CLocalization::GetText(101), "shown");
    EXPECT_EQ(CLocalization::GetText(102), "");
    EXPECT_EQ(CLocalization::GetData(102), nullptr);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "CLocalization.GetData error, no text 102"));
}

}  // namespace
}  // namespace CSV
