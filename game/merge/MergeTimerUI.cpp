/*
 * Counts a chest's time down and swaps the timer for the open sign at the end. Init resets the
 * state and starts the count, Update takes off the frame time, and both the natural end and
 * UnlockChestManually finish in ShowOpenSign. WriteTime is the one place that changes the label.
 */
#include "game/merge/MergeTimerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextMesh.h"

ENGINE_COMPONENT(MergeTimerUI)

void MergeTimerUI::Fields(engine::FieldVisitor& f) {
    f("m_TimerText", m_TimerText);
    f("m_TimerParent", m_TimerParent);
    f("m_OpenTextParent", m_OpenTextParent);
}

void MergeTimerUI::Init(engine::Camera* mainCam, float time, int coinAmt) {
    m_mainCam = mainCam;
    m_CountDownTime = time;
    m_UnlockTime = time;
    m_CoinAmt = coinAmt;
    if (engine::GameObject* open = m_OpenTextParent.Get()) open->SetActive(false);
    if (engine::GameObject* timer = m_TimerParent.Get()) timer->SetActive(true);
    m_CountDownCompleted = false;
    WriteTime();
    StartCountDown();
}

void MergeTimerUI::StartCountDown() {
    m_CountDownStarted = true;
}

// Changes the time left only: GetUnlockTime still returns the length given to Init, and a stopped
// countdown is not restarted.
void MergeTimerUI::SetUnlockTime(float time) {
    m_CountDownTime = time;
    WriteTime();
}

// Clearing the started flag keeps Update from counting on and finishing a second time. The time
// left stays as it was.
void MergeTimerUI::UnlockChestManually() {
    m_CountDownStarted = false;
    m_CountDownCompleted = true;
    ShowOpenSign();
}

void MergeTimerUI::Update() {
    if (!m_CountDownStarted) return;
    m_CountDownTime -= engine::GameTime().deltaTime;
    WriteTime();
    // The label floors the time, so it reads "00:00" during the last second, while the sign waits
    // until the time has really run out.
    if (m_CountDownTime <= 0.f) {
        m_CountDownStarted = false;
        m_CountDownCompleted = true;
        ShowOpenSign();
    }
}

void MergeTimerUI::ShowOpenSign() {
    if (engine::GameObject* timer = m_TimerParent.Get()) timer->SetActive(false);
    if (engine::GameObject* open = m_OpenTextParent.Get()) open->SetActive(true);
}

void MergeTimerUI::WriteTime() {
    // The label reads whole seconds: rewrite it only when those change, so a counting frame does
    // not build a new string.
    const int shown = static_cast<int>(std::floor(std::max(m_CountDownTime, 0.f)));
    // The field starts at -1, which no clamped time can equal, so the first call does write the
    // label.
    if (shown == m_ShownSeconds) return;
    m_ShownSeconds = shown;
    if (engine::TextMesh* text = m_TimerText.Get()) text->text = FormatTime(m_CountDownTime);
}

// Minutes are not split into hours: 3725 s gives m = 62 and s = 5, which reads "62:05". Negative
// times read "00:00".
std::string MergeTimerUI::FormatTime(float seconds) {
    const float t = std::max(seconds, 0.f);
    const int m = static_cast<int>(std::floor(t / 60.f));
    const int s = static_cast<int>(std::floor(std::fmod(t, 60.f)));
    std::string out;
    if (m < 10) out += "0";
    out += std::to_string(m) + ":";
    if (s < 10) out += "0";
    out += std::to_string(s);
    return out;
}
