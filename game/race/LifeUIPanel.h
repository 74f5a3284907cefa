#pragma once
// The row of hearts: one item per possible life, the held ones shown active. The number of lives
// is saved, so it carries over from level to level and across runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine {
class UIImage;
}
namespace Vexlo::Tech {
class DBManager;
}
class LifeUIItem;

class LifeUIPanel : public engine::Component {
public:
    struct Payload {
        int CurrentLife = 0;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;

    // Loads the saved lives and shows them.
    void Init();
    // One life more or less, kept within 0 .. the number of items, saved at once.
    void AddLife();
    void ReduceLife();
    bool HasLife() const { return m_CurrentPayload.CurrentLife > 0; }
    void BuildUI();
    // The item a new life lands on: the first with no life, the latest held one otherwise.
    engine::Transform* GetLatestLifeTransform() const;

    static std::string DBKey() { return Vexlo::Tech::StorageKeys::LIFE_UI_PANEL; }
    static Payload DefaultPayload() { return {}; }

    int CurrentLife() const { return m_CurrentPayload.CurrentLife; }
    int MaxLives() const { return static_cast<int>(m_LifeUIOrdered.size()); }

private:
    void ChangeLifeBy(int delta);

    std::vector<engine::Ref<LifeUIItem>> m_LifeUIOrdered;
    // Shows the worn ball skin's icon beside the hearts.
    engine::Ref<engine::UIImage> m_BallSkinIcon;
    // Says how lives are won while none is held (empty hearts alone explain nothing).
    engine::Ref<engine::GameObject> m_NoLifeHint;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    Payload m_CurrentPayload;
};
