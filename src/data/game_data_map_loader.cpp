/*
 * Requests the start-up tables from DataMapManager, pairing each row type with its own file name.
 */
#include "data/game_data_map_loader.h"

#include "data/csv_character.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"

void CGameDataMapLoader::LoadFile() {
    DataMapManager& manager = DataMapManager::Instance();
    manager.LoadDataMap<CSV::CSVScene>(CSV::CSVScene::fileName);
    manager.LoadDataMap<CSV::CSVMap>(CSV::CSVMap::fileName);
    manager.LoadDataMap<CSV::CSVItem>(CSV::CSVItem::fileName);
    // With server storage only the scene, map and item tables are requested here; without it, all
    // six are.
    if (!m_bUseServerStorage) {
        manager.LoadDataMap<CSV::CSVGameConfig>(CSV::CSVGameConfig::fileName);
        manager.LoadDataMap<CSV::CSVStage>(CSV::CSVStage::fileName);
        manager.LoadDataMap<CSV::CSVCharacter>(CSV::CSVCharacter::fileName);
    }
}
