#pragma once
// What a worn skin changes on a ball model: a ball skin's material on the model's body (the
// child "Body", else the model's first renderer), a trail's colours and material on its trails.
namespace engine {
class GameObject;
}
struct InventoryItem;

class SkinLook {
public:
    static void ApplyBall(engine::GameObject* model, const InventoryItem& skin);
    static void ApplyTrail(engine::GameObject* root, const InventoryItem& trail);
};
