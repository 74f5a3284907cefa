#pragma once
// A chest's countdown label: a world-space text that counts the remaining time down each frame
// and, once it reaches zero, swaps to the open-me sign. One per chest, parented to the chest.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

class MergeTimerUI : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Update() override;

    // Starts counting `time` seconds down for a chest paying `coinAmt`.
    void Init(engine::Camera* mainCam, float time, int coinAmt);
    void StartCountDown();
    // Sets the remaining time (seconds).
    void SetUnlockTime(float time);
    // Ripe at once.
    void UnlockChestManually();
    int GetCoinAmt() const { return m_CoinAmt; }
    // The countdown length, whole seconds.
    int GetUnlockTime() const { return static_cast<int>(m_UnlockTime); }
    // Remaining whole seconds.
    int GetCurrentTime() const { return static_cast<int>(m_CountDownTime); }
    bool CountDownCompleted() const { return m_CountDownCompleted; }

    // "MM:SS" of a remaining time: 125.4 s reads "02:05".
    static std::string FormatTime(float seconds);

private:
    void ShowOpenSign();
    void WriteTime();

    engine::Ref<engine::TextMesh> m_TimerText;
    engine::Ref<engine::GameObject> m_TimerParent;     // shown while counting
    engine::Ref<engine::GameObject> m_OpenTextParent;  // shown once ripe
    engine::Ref<engine::Camera> m_mainCam;
    float m_CountDownTime = 0.f;  // seconds left
    float m_UnlockTime = 0.f;     // seconds the countdown was started with
    bool m_CountDownStarted = false;
    bool m_CountDownCompleted = false;
    int m_CoinAmt = 0;
    int m_ShownSeconds = -1;  // the whole seconds on the label now
};
