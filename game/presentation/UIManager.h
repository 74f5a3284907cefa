#pragma once
// The screens of the 2D interface. Every IUIObject under the canvas parent names the screens it
// belongs to; showing a screen hides the objects of the current one and shows its own, so
// exactly one screen's objects are on (an object on both stays on). Each scene may name the
// screen it opens with; that screen is shown again after every scene switch and level load.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/framework/Bindings.h"
#include "game/framework/IVexloManager.h"
#include "game/presentation/SceneToCanvasConfig.h"
#include "game/presentation/UIModuleConfig.h"

namespace engine {
class Transform;
}

namespace Vexlo::Tech {

class EventManager;
class IUIObject;
class ScreenManager;

class UIManager : public engine::Component, public IVexloManager {
public:
    using ScreenType = Bindings::GameCanvasScreenTypes;

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hides the current screen's objects and shows those of `type`; nothing when no object
    // lists `type` (the previous screen stays).
    void ShowCanvasScreen(ScreenType type);
    // The same after `seconds` of game time (slow motion stretches the wait).
    void ShowCanvasScreenAfter(ScreenType type, float seconds);
    // Hides the objects of `type`; the current screen stays as it was.
    void HideCanvasScreen(ScreenType type);
    void ShowGameRefreshButton();
    void HideGameRefreshButton();
    // Shows the screen the active scene opens with, when the table names one.
    void SetupDefaulCanvas();
    void OnLevelLoaded(const std::any& data);
    void OnAfterSwitchScene();

    // Fills the managed list with every UI object under the canvas parent, hidden ones too, in
    // hierarchy order.
    void LoadConfigurations();
    void LoadConfiguration() {}
    // Editor aids: add a UI object of the type named in UIObjectToAdd under the canvas parent (and
    // list it), the UI object types content can name, and show ScreenTypeToTest.
    bool AddUIObject();
    static std::vector<std::string> GetFilteredTypeList();
    void TestCanvasScreen() { ShowCanvasScreen(ScreenTypeToTest); }

    std::string UIObjectToAdd;
    ScreenType ScreenTypeToTest = ScreenType::StartScreen;

    ScreenType CurrentScreenType() const { return m_CurrentScreenType; }
    const std::vector<engine::Ref<IUIObject>>& UIObjects() const { return m_UIObjects; }
    IUIObject* GameRefreshButton() const { return m_GameRefreshButton.Get(); }

private:
    void Subscribe();
    static void SetShown(IUIObject* object, bool shown);

    engine::AssetRef<UIModuleConfig> m_UIModuleConfig;
    engine::Ref<ScreenManager> m_ScreenManager;
    engine::Ref<engine::Transform> m_CanvasParent;
    ScreenType m_StartingCanvasType = ScreenType::StartScreen;  // not read
    std::vector<SceneToCanvasConfig> m_SceneToCanvasTypeConfig;
    engine::Ref<IUIObject> m_GameRefreshButton;
    ScreenType m_CurrentScreenType = ScreenType::StartScreen;
    std::vector<engine::Ref<IUIObject>> m_UIObjects;
    // Each screen's objects, each listed once.
    std::map<ScreenType, std::vector<engine::Ref<IUIObject>>> m_ScreenToUIObjects;
    std::map<int, ScreenType> m_SceneIndexToCanvasType;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace Vexlo::Tech
