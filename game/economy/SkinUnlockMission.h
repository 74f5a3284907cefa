#pragma once
// Counts skins obtained in the shop (bought, unlocked by video or given by the free-skin
// progress), up to its goal.
#include "engine/core/Subscription.h"
#include "game/economy/IMission.h"

struct InventoryItem;

class SkinUnlockMission : public IMission {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemBought(InventoryItem* item);

    engine::Subscription m_Subscription;
};
