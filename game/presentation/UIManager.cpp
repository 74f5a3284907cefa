/*
 * Switches groups of UI objects on and off by screen, using two maps built in Init: screen type to
 * objects, and scene index to opening screen. A loaded level and a finished scene switch both lead
 * to SetupDefaulCanvas, which looks up the active scene and passes its screen to ShowCanvasScreen.
 * Init has to run first, because a type absent from the map is ignored. The event subscriptions
 * last while the component is enabled and are made only once VexloSDK is initialized.
 */
#include "game/presentation/UIManager.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/framework/ManagerListTools.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/IUIObject.h"
#include "game/presentation/ScreenManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(UIManager)

void UIManager::Fields(engine::FieldVisitor& f) {
    f("m_UIModuleConfig", m_UIModuleConfig);
    f("m_ScreenManager", m_ScreenManager);
    f("m_CanvasParent", m_CanvasParent);
    f("m_StartingCanvasType", m_StartingCanvasType);
    f("m_SceneToCanvasTypeConfig", m_SceneToCanvasTypeConfig);
    f("m_GameRefreshButton", m_GameRefreshButton);
    f("m_UIObjects", m_UIObjects);
    f("UIObjectToAdd", UIObjectToAdd);
    f("ScreenTypeToTest", ScreenTypeToTest);
}

std::vector<std::string> UIManager::GetFilteredTypeList() {
    return Vexlo::Tech::GetFilteredTypeList<IUIObject>();
}

bool UIManager::AddUIObject() {
    engine::Transform* parent = m_CanvasParent.Get();
    // A throwaway instance shows whether the named type is an IUIObject before anything is added
    // to the scene. A null probe fails the cast as well, and the unique_ptr frees the instance on
    // return.
    const std::unique_ptr<engine::Component> probe =
        engine::TypeRegistry::Get().CreateComponent(UIObjectToAdd);
    if (!parent || !dynamic_cast<IUIObject*>(probe.get())) {
        engine::Log::Error("UIManager: '", UIObjectToAdd,
                           "' is not a UI object type, or there is no canvas parent");
        return false;
    }
    engine::GameObject* child = engine::GameObject::Create(UIObjectToAdd);
    child->transform()->SetParent(parent, false);
    child->AddComponent<engine::RectTransform>();
    child->AddComponent(UIObjectToAdd);
    // The list is rebuilt last, when the new object is under the canvas parent and carries its
    // component, so the search can find it.
    LoadConfigurations();
    return true;
}

void UIManager::LoadConfigurations() {
    // Clearing comes before the parent check, so a manager without a canvas parent ends up with an
    // empty list.
    m_UIObjects.clear();
    engine::Transform* parent = m_CanvasParent.Get();
    if (!parent) return;
    for (IUIObject* object : parent->gameObject()->GetComponentsInChildren<IUIObject>(true))
        m_UIObjects.emplace_back(object);
}

void UIManager::Init() {
    // The list is the editor's work; content may leave it out and let the canvas say it.
    if (m_UIObjects.empty()) LoadConfigurations();
    m_ScreenToUIObjects.clear();
    for (const auto& ref : m_UIObjects) {
        IUIObject* object = ref.Get();
        if (!object) continue;
        // An object naming two screens is entered under both, while the search keeps one that is
        // listed twice, or names a screen twice, from being entered twice under it.
        for (ScreenType type : object->ApplicableCanvasScreens()) {
            auto& set = m_ScreenToUIObjects[type];
            if (std::find(set.begin(), set.end(), ref) == set.end()) set.push_back(ref);
        }
        // Everything starts hidden, so a later ShowCanvasScreen has only the current screen's
        // objects to turn off.
        object->Hide();
    }
    m_SceneIndexToCanvasType.clear();
    // Plain assignment means that the last row wins when two rows name the same scene.
    for (const SceneToCanvasConfig& c : m_SceneToCanvasTypeConfig)
        m_SceneIndexToCanvasType[c.SceneBuildIndex] = c.CanvasType;
    // Init can come before or after this manager is enabled; either way it listens once.
    if (isActiveAndEnabled()) Subscribe();
}

void UIManager::OnEnable() {
    Subscribe();
}

void UIManager::OnDisable() {
    m_Subscriptions.clear();
}

void UIManager::Subscribe() {
    // The list doubles as the subscribed flag: it stops a second subscription when both Init and
    // OnEnable get here, and OnDisable empties it so that the next OnEnable subscribes again.
    if (!m_Subscriptions.empty()) return;
    VexloSDK* sdk = VexloSDK::Existing();
    if (!sdk || !sdk->isSDKInitialized()) return;  // Init subscribes once the registry is up
    if (!m_ScreenManager) m_ScreenManager = sdk->GetManager<ScreenManager>();
    if (EventManager* events = sdk->GetManager<EventManager>())
        m_Subscriptions.push_back(
            events->Listen(Bindings::Events::OnLevelLoaded, {this, &UIManager::OnLevelLoaded}));
    if (ScreenManager* screens = m_ScreenManager.Get())
        m_Subscriptions.push_back(
            screens->OnAfterSwitchScene.Subscribe({this, &UIManager::OnAfterSwitchScene}));
}

void UIManager::OnLevelLoaded(const std::any&) {
    SetupDefaulCanvas();
}

void UIManager::OnAfterSwitchScene() {
    SetupDefaulCanvas();
}

void UIManager::SetupDefaulCanvas() {
    // A scene without a row in the table keeps the screen that is already showing.
    auto it = m_SceneIndexToCanvasType.find(ActiveSceneIndex());
    if (it != m_SceneIndexToCanvasType.end()) ShowCanvasScreen(it->second);
}

void UIManager::SetShown(IUIObject* object, bool shown) {
    if (!object) return;
    if (shown) {
        object->Show();
    } else {
        object->Hide();
    }
}

void UIManager::ShowCanvasScreen(ScreenType type) {
    auto next = m_ScreenToUIObjects.find(type);
    if (next == m_ScreenToUIObjects.end()) return;
    // Hiding has to come before showing: an object on both screens gets Hide and then Show and
    // ends up shown, while the reverse order would leave it hidden. Asking for the current screen
    // again runs the same two passes over its own objects.
    auto current = m_ScreenToUIObjects.find(m_CurrentScreenType);
    if (current != m_ScreenToUIObjects.end())
        for (const auto& object : current->second) SetShown(object.Get(), false);
    // The new type is stored before the Show calls, so an object that reads CurrentScreenType()
    // while being shown gets the new screen.
    m_CurrentScreenType = type;
    for (const auto& object : next->second) SetShown(object.Get(), true);
    engine::Runtime::Get().events().Write("screen").Str("show", *engine::EnumName(type));
}

void UIManager::ShowCanvasScreenAfter(ScreenType type, float seconds) {
    Helper::ExecuteAfter(seconds, Helper::Action(this, [this, type] { ShowCanvasScreen(type); }));
}

void UIManager::HideCanvasScreen(ScreenType type) {
    auto it = m_ScreenToUIObjects.find(type);
    if (it == m_ScreenToUIObjects.end()) return;
    // m_CurrentScreenType keeps its value even when that very screen is hidden here;
    // ShowCanvasScreen with the same type brings its objects back.
    for (const auto& object : it->second) SetShown(object.Get(), false);
}

void UIManager::ShowGameRefreshButton() {
    IUIObject* button = m_GameRefreshButton.Get();
    // The IsShown test makes repeated calls harmless: Show runs only when the button is hidden,
    // and the counterpart below mirrors this for Hide.
    if (button && !button->IsShown()) button->Show();
}

void UIManager::HideGameRefreshButton() {
    IUIObject* button = m_GameRefreshButton.Get();
    if (button && button->IsShown()) button->Hide();
}

}  // namespace Vexlo::Tech
