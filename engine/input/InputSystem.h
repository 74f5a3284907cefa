#pragma once
// Touches, the left mouse button and scripted touches as one stream of fingers, reported early in
// the frame (before any Update): finger down, update (every frame while held, the down frame
// included) and up. Also developer keys and "a pointer went down this frame".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Finger.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"

union SDL_Event;

namespace engine {

class InputSystem final : public Subsystem {
public:
    using FingerHandler = std::function<void(const Finger&)>;
    using ListenerId = uint64_t;
    // Sources of fingers other than SDL touches (whose finger ids are >= 0).
    static constexpr int64_t MOUSE_SOURCE = -1;
    static constexpr int64_t SCRIPT_SOURCE = -2;
    static constexpr int64_t CODE_SOURCE = -3;
    static constexpr int ORDER = -50;

    int Order() const override { return ORDER; }
    void Input() override;

    // Called by the runner for every polled SDL event (window runs).
    void HandleEvent(const SDL_Event& event);
    // Scripted touches, fed by game time; they go through the same path as real ones.
    void SetScript(InputScript script);
    void LoadScript(const std::string& path) { SetScript(InputScript::Load(path)); }
    bool scriptFinished() const { return m_scriptNext >= m_script.entries().size(); }

    // Raw pointer reports in reference pixels, queued for the next Input phase (bots, tests).
    void PointerDown(int64_t source, const Vec2& referencePoint);
    void PointerMove(int64_t source, const Vec2& referencePoint);
    void PointerUp(int64_t source);

    // Listeners; the id removes one. Safe to add or remove from inside a handler.
    ListenerId OnFingerDown(FingerHandler handler) { return Add(m_onDown, std::move(handler)); }
    ListenerId OnFingerUpdate(FingerHandler handler) { return Add(m_onUpdate, std::move(handler)); }
    ListenerId OnFingerUp(FingerHandler handler) { return Add(m_onUp, std::move(handler)); }
    void RemoveListener(ListenerId id);
    // A token that removes listener `id` when dropped (safe after this system is gone).
    [[nodiscard]] Subscription Hold(ListenerId id) {
        return m_subscriptions.Make([this, id] { RemoveListener(id); });
    }

    // Fingers of this frame: held ones and those lifted this frame.
    const std::vector<Finger>& fingers() const { return m_fingers; }
    const Finger* FindFinger(int index) const;
    // A touch, click or scripted press started this frame (no UI filter).
    bool primaryPointerPressedThisFrame() const { return m_pressedThisFrame; }
    // Keys that went down this frame (SDL key codes, e.g. SDLK_c).
    bool KeyPressedThisFrame(int32_t sdlKeycode) const;
    // Marks a key as pressed for the next frame (tests, tools).
    void PressKey(int32_t sdlKeycode) { m_pendingKeys.push_back(sdlKeycode); }

    // The drawable size in pixels; the UI and conversions read it from here. Mouse events come
    // in window units, which differ from pixels on high-density screens (0: the same).
    const Screen& screen() const { return m_screen; }
    void SetScreenSize(int width, int height, int windowWidth = 0, int windowHeight = 0);
    // The safe area's insets in pixels; kept through resizes until set again.
    void SetSafeArea(const SafeInsets& insets) { m_screen.safeArea = insets; }

    // The tap rule: lifted within maxSeconds of going down, never further than maxDistance
    // reference pixels from where it went down.
    void SetTapRule(float maxSeconds, float maxDistance) {
        m_tapMaxSeconds = maxSeconds;
        m_tapMaxDistance = maxDistance;
    }

private:
    struct Listener {
        ListenerId id = 0;
        FingerHandler handler;
    };
    struct RawEvent {
        enum class Type { Down, Move, Up } type = Type::Down;
        int64_t source = 0;
        Vec2 position{0.f};
        uint64_t notBeforeFrame = 0;
    };
    struct Slot {
        int64_t source = 0;
        int fingerIndex = 0;
    };

    ListenerId Add(std::vector<Listener>& list, FingerHandler handler);
    void Dispatch(std::vector<Listener>& list, const Finger& finger);
    void FeedScript(double now, uint64_t frame);
    void ProcessRaw(uint64_t frame);
    Finger* FingerOf(int64_t source);
    bool OverGui(const Vec2& referencePoint) const;

    Screen m_screen;
    Vec2 m_windowSize{720.f, 1280.f};  // mouse coordinates are in window units, not drawable pixels
    InputScript m_script;
    size_t m_scriptNext = 0;
    std::vector<RawEvent> m_raw;
    std::vector<RawEvent> m_deferred;
    std::vector<Finger> m_fingers;
    std::vector<Slot> m_slots;  // source of each held finger, parallel to m_fingers
    std::vector<Listener> m_onDown, m_onUpdate, m_onUp;
    struct PendingAdd {
        std::vector<Listener>* list = nullptr;
        Listener listener;
    };
    std::vector<PendingAdd> m_pendingAdds;  // added from inside a handler: joins after the dispatch
    std::vector<int32_t> m_pendingKeys, m_keys;
    ListenerId m_nextListener = 1;
    int m_dispatching = 0;
    bool m_removedWhileDispatching = false;
    bool m_pressedThisFrame = false;
    bool m_mouseHeld = false;
    float m_tapMaxSeconds = 0.25f;
    float m_tapMaxDistance = 25.f;
    SubscriptionSource m_subscriptions;
};

}  // namespace engine
