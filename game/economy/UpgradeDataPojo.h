#pragma once
// What OnUpgrade carries (as a const UpgradeDataPojo*): the bought upgrade's index and its data.
class Upgrade;

struct UpgradeDataPojo {
    int index = 0;
    const Upgrade* data = nullptr;
    int level = 0;  // the level just reached
};
