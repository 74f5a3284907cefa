#pragma once
// One card of the mission panel: the mission's name, its reward, a progress bar with its percent,
// a chest icon (where the stars and coins fly from) and the collect button, live only once the
// bar is full.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class IMission;

class MissionUIElem : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Shows `mission` and makes it Active or ReadyForCollection by its count.
    void AssignMission(IMission& mission);
    // The entry (slide in from the left, fade in) and exit (slide out to the right, then gone).
    void PlayEntry();
    void PlayExit(engine::Object* alsoDestroy);

    int AssignedMissionID = -1;
    engine::Ref<engine::Text> MissionNameText;
    engine::Ref<engine::Text> CoinRewardText;
    engine::Ref<engine::Text> PercentCompleteText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RectTransform> ChestIconRectTransform;
    engine::Ref<engine::Button> m_CollectButton;

private:
    engine::RectTransform* Rect() const;
};
