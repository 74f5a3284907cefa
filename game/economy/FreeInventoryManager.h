#pragma once
// The free-skin progress: every level won (but game level 2) fills a bar on the success screen
// one step towards the next free skin; the last step obtains and equips it and the bar moves on
// to the next entry. Saved under "FreeInventoryManager_Key" after every step.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace engine
class InventoryController;
struct InventoryItem;

class FreeInventoryManager : public engine::Component {
public:
    static constexpr const char* KEY = Vexlo::Tech::StorageKeys::FREE_INVENTORY_MANAGER;
    static constexpr int LEVEL_WITHOUT_PROGRESS = 2;

    struct UnlockData {
        std::string ItemKey;
        int UnlockSteps = 5;
        void Fields(engine::FieldVisitor& f);
    };
    struct Payload {
        int CurrentIndex = 0;
        std::vector<int> AvailableIndexes;
        float CurrentProgress = 0.f;
        bool NoMoreFreeStuff = false;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Init();
    void OnDestroy() override;

    // One step towards the current free skin, shown on the panel.
    void ShowPanelAndIncrement();
    void ShowPanel();
    void HidePanel();
    void Btn_Continue();
    void Btn_EquipItem();

    const Payload& payload() const { return m_Payload; }
    // The percent the bar shows.
    int ShownPercent() const;

private:
    Payload DefaultPayload() const;
    InventoryItem* NextItem() const;
    void Load();
    void Setup();
    void UpdateDisplay();
    void FinishStep();
    void Save();
    void OnLevelLoaded(const std::any& data);
    void OnGameEnd(const std::any& data);
    int CurrentLevelNumber() const;

    std::vector<UnlockData> m_FreeInventoryUnlockDatas;
    engine::Ref<engine::GameObject> m_UIPanel;
    std::vector<engine::Ref<engine::UIImage>> m_ProgressImages;
    engine::Ref<engine::Text> m_ProgressTM;
    engine::Ref<engine::Button> m_ContinueButton;
    engine::Ref<engine::Button> m_EquipButton;
    engine::Ref<engine::GameObject> m_UnlockFX;
    engine::Ref<InventoryController> m_InventoryController;
    float m_ShowAfterWin = 1.6f;  // seconds after the win: the success screen is up
    Payload m_Payload;
    InventoryItem* m_CurrentItem = nullptr;
    std::vector<engine::Subscription> m_Subscriptions;
};
