#pragma once
// One tab of the skin shop (a configuration asset): its set, its items and its looks.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "game/economy/InventoryItem.h"

class InventoryCollection : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnLoaded() override;

    ::InventorySet InventorySet = ::InventorySet::Balls;
    ::CollectionCategory CollectionCategory = ::CollectionCategory::ESSENTIAL;
    bool ComingSoon = false;
    std::string TabButtonSprite;
    std::string PanelSprite;
    std::vector<InventoryItem> InventoryItems;
};
