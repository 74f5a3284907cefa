#pragma once
// One item of the skin shop: its id, icon and 3D preview, how it is obtained (coins, a rewarded
// video, free), and what it changes on the ball: a ball skin's material on the ball's body, a
// trail's colours and material on the ball's trail.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "game/economy/InventorySet.h"

struct InventoryItem {
    InventorySet ItemSet = InventorySet::Balls;  // set by the shop to its collection's set
    std::string ItemId;
    std::string Icon;  // sprite path
    engine::AssetRef<engine::Template> DisplayModel;
    bool ByRV = false;
    bool Free = false;
    int Cost = 100;
    bool IsItemBought = false;  // run-time mirror of ownership
    engine::AssetRef<engine::Material> SkinMaterial;  // ball body (Balls) or trail (Trails); none keeps the look
    std::vector<engine::Vec4> TrailGradient;          // trail colours, new to old (Trails)

    void Fields(engine::FieldVisitor& f);
};
