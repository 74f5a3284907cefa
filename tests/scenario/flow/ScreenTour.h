#pragma once
// Every screen a player can open, in the order a player meets them: the merge screen with its
// stats, the settings, missions and upgrades popups, the skin shop, then a level's start, play,
// success and fail screens. `at(name)` runs on each one as it is shown.
#include <functional>
#include <string>

#include "tests/scenario/flow/FlowRun.h"

namespace screentour {

struct Shape {
    int w, h;
    engine::SafeInsets insets;  // pixels
};
// 9:16, 9:20 and 9:21 phones with a notch and a home bar, a 3:4 tablet, a 16:9 landscape window
// and a 20:9 phone on its side with the notch at the side, in pixels (top, right, bottom, left).
inline const Shape SHAPES[] = {{720, 1280, {}},
                               {1080, 2400, {132, 0, 102, 0}},
                               {1080, 2520, {140, 0, 110, 0}},
                               {768, 1024, {48, 0, 40, 0}},
                               {1280, 720, {0, 96, 42, 96}},
                               {2400, 1080, {0, 132, 63, 132}}};
inline std::string ShapeName(const Shape& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

inline const std::string SETTINGS = "VexloSDK/SettingsManager/SettingsCanvas/SettingsButton";
inline const std::string MISSIONS = "VexloSDK/MissionManager/EntryCanvas/MissionsButton";
inline const std::string MISSIONS_CLOSE = "VexloSDK/MissionManager/MissionCanvas/Card/Close";
inline const std::string UPGRADES = "VexloSDK/UpgradeSystemManager/EntryCanvas/UpgradesButton";
inline const std::string UPGRADES_CLOSE = "VexloSDK/UpgradeSystemManager/UpgradeCanvas/Card/Close";
inline const std::string SKINS = "VexloSDK/InventoryController/EntryCanvas/SkinsButton";

inline void Tour(FlowRun& run, const std::function<void(const std::string&)>& at) {
    // A level past the first three, so the merge screen shows its whole board and stats.
    run.levels().PostCurrentLevel(5);
    run.rt->scenes().LoadScene(1);
    run.RunFor(1.5f);
    at("merge");

    run.TapUI(SETTINGS);
    at("settings");
    run.TapUI(SETTINGS);

    ASSERT_TRUE(run.Active(MISSIONS));
    run.TapUI(MISSIONS, 1.f);
    at("missions");
    run.TapUI(MISSIONS_CLOSE, 1.f);

    ASSERT_TRUE(run.Active(UPGRADES));
    run.TapUI(UPGRADES, 1.f);
    at("upgrades");
    run.TapUI(UPGRADES_CLOSE, 1.f);

    ASSERT_TRUE(run.Active(SKINS));
    run.TapUI(SKINS, 1.5f);
    at("shop");
    run.TapUI("ShopCanvas/Back", 1.5f);

    run.PressPlay();
    run.RunFor(1.f);
    at("start");

    run.FirstTouch();
    run.RunFor(0.5f);
    at("game");

    run.PlaceBall(run.FinishPoint());
    run.RunFor(2.5f);
    at("success");

    run.TapUI("VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton", 1.5f);
    run.PressPlay();
    run.FirstTouch();
    run.PlaceBall(engine::Vec3(0.f, -14.f, 10.f));
    run.RunFor(1.5f);
    at("fail");
}

}  // namespace screentour
