#pragma once
// The upgrade shop: a panel of up to six buttons, each buying the next level of one upgrade for
// coins at a price that follows the upgrade's growth rule. Levels and prices are saved per upgrade
// ("upgrades" + index); a purchase takes the coins and stores the new level in one save commit,
// animates its button, bursts particles and raises OnUpgrade. The game reads the bought levels
// through GetEffect. The panel opens from its entry button between levels and closes at play.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "engine/data/EnumTraits.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeDataPojo.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class DBManager;
class EventManager;
class HapticManager;
class ParticleManager;
}  // namespace Vexlo::Tech
class CurrencyManager;
class GameLevelManager;
class PurchaseMessageUI;
class UpgradeButton;

enum class NoOfButtons : int32_t { ONE = 1, TWO = 2, THREE = 3, FOUR = 4, FIVE = 5, SIX = 6 };
ENGINE_ENUM(NoOfButtons, ONE, TWO, THREE, FOUR, FIVE, SIX)

class UpgradeSystemManager : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    static constexpr const char* KEY_PREFIX = Vexlo::Tech::StorageKeys::UPGRADES_PREFIX;

    // The saved record of one upgrade; its field names are the stored form.
    struct Payload {
        float Cost = 0.f;  // the current price
        int Level = 0;     // levels bought, from 0
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnDestroy() override;

    int GetUpgradeLvlOf(int index) const;
    float GetUpgradeCostOf(int index) const;
    float GetUpgradeMultiplierOf(int index) const;
    int GetMaxLvlOf(int index) const;
    int upgradeCount() const { return static_cast<int>(m_UpgradeInstances.size()); }
    // The summed effect of every upgrade of `effect`: level x effect per level.
    float GetEffect(UpgradeEffect effect) const;

    // The panel: opened with its buttons popping in, closed with them shrinking one by one.
    void Show();
    void Hide(bool animate);
    bool isShown() const;
    // The panel's entry button, shown by the level flow between levels.
    void ShowButton();
    void HideButton();

    // Wipes the records that allow it, writes the save and loads again.
    void Reset();
    // Bound to button `index`: buys the next level when the coins cover it.
    void OnUpgradeButtonClick(int index);

    UpgradeButton* buttonAt(int index) const;
    static std::string DBKey(int index) { return KEY_PREFIX + std::to_string(index); }

private:
    void Load();
    void SetupButtonCosts(int index, int level);
    void SaveRecords();
    void UpdateButtonStatus();
    void DeactivatePanel();
    void OnGameStartOrEnd(const std::any& data);
    void OnLevelLoaded(const std::any& data);
    void PlayButtonAnimation(int index);
    void PlayBurst(int index);
    void ReadLevelNumber();
    bool SecondLevelOnwards() const { return m_CurrentLevelNumber > 1; }

    bool m_isEnabled = true;
    NoOfButtons m_noOfButtons = NoOfButtons::THREE;
    engine::AssetRef<engine::Template> m_buttonTemplate;
    std::vector<engine::AssetRef<Upgrade>> upgradesReference;
    engine::Ref<engine::Transform> m_ContentParent;
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::GameObject> m_EntryButton;
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<PurchaseMessageUI> m_PurchaseMessage;
    // Where the purchase burst plays, and its rotation.
    engine::Vec3 m_BurstPosition{0.f, 4.78f, 22.85f};
    engine::Vec3 m_BurstRotation{-90.f, 0.f, 0.f};

    std::vector<engine::Ref<engine::GameObject>> upgradeList;
    std::vector<engine::Ref<UpgradeButton>> upgradeButtonsList;
    std::vector<Upgrade> m_UpgradeInstances;
    std::vector<Payload> m_UpgradePayloads;
    int m_CurrentLevelNumber = 1;
    UpgradeDataPojo m_LastPurchase;

    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    std::vector<engine::Subscription> m_Subscriptions;
};
