#pragma once
// The end-of-level multiplier meter: a pointer swings over zones marked X2, X3 ...; stopping it
// multiplies the level's winnings through a rewarded video. The plain winnings are paid by the
// success screen already, so a granted video adds the multiplied part beyond them; declining,
// or a video closed without its reward, adds nothing more than the meter's small coin burst.
// Where no video can be had, the multiply choice shows as unavailable. The meter opens on its own
// over the success screen a moment after a level from m_FromLevel on is won.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CoinCollectEffect;

class MultiplierMeter : public engine::Component {
public:
    static constexpr const char* PLACEMENT = "End_Level_Winnings";
    int m_RewardedBurst = 60;  // coins of the burst paid with a watched video's multiple
    int m_DeclinedBurst = 40;  // coins of the burst paid when the video is skipped or declined

    struct Zone {
        int multiplier = 2;
        engine::Ref<engine::Text> text;
        int angleToZone = 45;  // the zone covers pointer angles up to this many degrees
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Opens the panel for the level's winnings and starts the swing.
    void Show();
    bool isShown() const;

    void CollectMultiplier();
    void Decline();
    void Stop();
    void DisableButtons();
    int GetActiveMultipier() const;
    // The zone under a pointer angle a (degrees, 0 .. 180): the first of the first three whose
    // angle reaches a, else the last.
    int ZoneForAngle(float a) const;

    void SetCoinsEarnedInLevel(int coins) { coinsEarnedInLevel = coins; }
    int activeZoneIndex() const { return activeZone; }
    bool stopped() const { return m_Stop; }

private:
    void Swing(bool forward);
    void OnGameEnd(const std::any& data);
    void Rewarded();
    void Closed();

    engine::Ref<engine::Transform> transform_Pointer;
    float m_ForwardTime = 1.f;
    float m_BackwardTime = 1.f;
    engine::Ease m_ForwardEase = engine::Ease::InOutSine;
    engine::Ease m_BackwardEase = engine::Ease::InOutSine;
    std::vector<Zone> zones;
    engine::Ref<engine::Text> m_CoinValue;
    engine::Ref<engine::Text> m_ActualCoinsValue;
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Ref<engine::Button> m_MultiplierButton;
    engine::Ref<engine::Button> m_NoThanksButton;
    engine::Ref<engine::Text> m_MultiplierLabel;
    bool m_TakeLevelReward = true;  // coinsEarnedInLevel from the level flow's reward
    engine::Ref<engine::GameObject> m_Panel;
    float m_ShowAfterWin = 1.3f;  // seconds after the win (the reward is summed at 1 s)
    int m_FromLevel = 3;
    float m_HideAfterClose = 1.5f;
    engine::Subscription m_GameEnd;

    int activeZone = 0;
    engine::Tween pointerTween;
    int coinsEarnedInLevel = 0;
    int pickedMultiplier = 2;
    bool m_Stop = false;
    bool m_WasUserRewarded = false;
    bool m_Asked = false;
};
