#pragma once
// Every persisted and per-run key of the game, with where it lives. Owners return these from
// their DBKey(); keeping them together shows at a glance that no two owners share a key.

namespace Vexlo::Tech {

struct StorageKeys {
    // Save file (DBManager payloads).
    static constexpr const char* GAME_LEVEL_MANAGER = "GameLevelManager_DB_Key";
    static constexpr const char* PALETTE_MANAGER = "PaletteManager_Payload";
    static constexpr const char* LIFE_UI_PANEL = "LifeUIPanel_Key";
    static constexpr const char* GAME_SETTING_PAYLOAD_KEY = "GAME_SETTING_PAYLOAD_KEY";
    static constexpr const char* INVENTORY_CONTROLLER = "InventoryController_DBKey";
    static constexpr const char* FREE_INVENTORY_MANAGER = "FreeInventoryManager_Key";
    static constexpr const char* UPGRADES_PREFIX = "upgrades";  // + the upgrade's index
    static constexpr const char* KEY_PREFIX_MERGE_LOCATIONS = "KEY_PREFIX_MERGE_LOCATIONS";
    static constexpr const char* MISSION_DB = "MissionDB";
    static constexpr const char* ROCKET_LEVEL_HELPER = "RocketLevelHelper_Key";
    static constexpr const char* DUMMY = "Dummy";

    // Save file, one balance per currency, each written straight to disk when it changes.
    static constexpr const char* KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_ =
        "KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_";  // + the currency's name ("Coin")

    // Preferences store.
    static constexpr const char* MISSIONS_COMPLETED = "MissionsCompleted";
    static constexpr const char* TIME_PLAYED = "TimePlayed";
    static constexpr const char* HP_KEY_PALETTE_INDEX = "HP_KEY_PALETTE_INDEX";
    static constexpr const char* KEY_CONVERTED_ON_SHOP_ONCE = "KEY_CONVERTED_ON_SHOP_ONCE";

    // Session records (SessionManager).
    static constexpr const char* CHECKPOINT_MANAGER_SESSION_KEY = "CheckpointManager_Session_Key";
    static constexpr const char* KEY_ROCKET_LEVEL_SESSION_DATA = "KEY_ROCKET_LEVEL_SESSION_DATA";
    static constexpr const char* SESSION_KEY_ROCKET_LEVEL_PAYLOAD = "SESSION_KEY_ROCKET_LEVEL_PAYLOAD";
    static constexpr const char* SESSION_KEY_ROCKET_HISTORY_PAYLOAD = "SESSION_KEY_ROCKET_HISTORY_PAYLOAD";
    static constexpr const char* SESSION_KEY_TREASURE_HISTORY_PAYLOAD =
        "SESSION_KEY_TREASURE_HISTORY_PAYLOAD";

    // Session flags.
    static constexpr const char* SESSION_KEY_SHOULD_LOAD_ROCKET_LEVEL =
        "SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL";
    static constexpr const char* SESSION_KEY_IS_EXITING_ROCKET_LEVEL = "SESSION_KEY_IS_EXITING_ROCKET_LEVEL";
};

}  // namespace Vexlo::Tech
