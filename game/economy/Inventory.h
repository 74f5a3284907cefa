#pragma once
// The skin shop's catalogue (a configuration asset): its collections in tab order.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Assets.h"
#include "game/economy/InventoryCollection.h"

class Inventory : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& f) override;

    std::string m_CurrencyImage;
    std::vector<engine::AssetRef<InventoryCollection>> m_InventoryCollections;
};
