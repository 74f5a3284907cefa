#pragma once
// --autoplay: a player made of code. Each frame, just before the input system reads its fingers,
// it looks at the game the way a player looks at the screen (the ball, the level around it, the
// buttons on show) and answers with finger reports on the same path a touch takes: it presses
// Play, drags the aiming stick toward the hold it picked and lets go, and goes on through the
// success (Next) and fail (Retry) screens. It never moves the ball or writes game state itself.
// Its only clock is game time and frame counts, so a headless run repeats exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputSystem.h"
#include "tools/autoplay/HookPlanner.h"

class Ball;
namespace engine {
class Button;
class Graphic;
class UISystem;
}  // namespace engine

namespace tetherdash {

class AutoplayBot final : public engine::Subsystem {
public:
    // Just before the input system, so its reports are read in the same frame.
    static constexpr int ORDER = engine::InputSystem::ORDER - 10;
    // Frames between putting the finger down and dragging, and of holding the drag before the
    // release (the aim marker needs a few slowed physics steps to settle).
    static constexpr int DRAG_AFTER_FRAMES = 1;
    static constexpr int HOLD_FRAMES = 6;
    // How far the drag goes, as a share of the stick's radius.
    static constexpr float DRAG_SHARE = 0.8f;
    // Frames a button must stay on show before it is pressed, and between presses of it.
    static constexpr int BUTTON_SETTLE_FRAMES = 20;
    static constexpr int BUTTON_REPEAT_FRAMES = 60;
    // While hanging from a hold: fire again once the swing carries the ball this far past the
    // hold, or after this many game seconds on it, whichever comes first.
    static constexpr float SWING_PAST_HOLD = 1.5f;
    static constexpr float MAX_HANG_SECONDS = 1.6f;
    // Hanging, the ball lets go at once when its course this many game seconds ahead comes
    // within DANGER_RADIUS of something deadly (a shot also stops the ball).
    static constexpr float DANGER_LOOKAHEAD = 0.25f;
    static constexpr float DANGER_RADIUS = 1.6f;
    // A ball that gains less than STUCK_PROGRESS along the race in STUCK_SECONDS of game time
    // tries the next best hold instead of the best, and so on, until it moves on again.
    static constexpr float STUCK_PROGRESS = 1.f;
    static constexpr double STUCK_SECONDS = 2.5;
    // A ball falling free (no hold) waits this long before it tries again.
    static constexpr float FREE_FALL_RETRY_SECONDS = 0.1f;
    // After the last level asked for is won the run ends when its success screen offers Next,
    // or this many game seconds later (the win shows and pays its reward meanwhile).
    static constexpr double LAST_WIN_SECONDS = 3.0;
    // Frames between looks for the buttons below among the scene's objects.
    static constexpr int BUTTON_REFRESH_FRAMES = 30;
    // Buttons the bot presses, by object name.
    static constexpr const char* PLAY_BUTTON = "PlayButton";
    static constexpr const char* NEXT_BUTTON = "NextButton";
    static constexpr const char* RETRY_BUTTON = "RetryButton";

    // What one level took.
    struct LevelResult {
        int number = 0;        // the saved level number it was played at
        double seconds = 0.0;  // game time from the ball's first readiness (first attempt) to the finish
        int shots = 0;
        int deaths = 0;
        int attempts = 1;
        int rank = 0;        // place in the race (0: not a race)
        int multiplier = 0;  // the bonus platform landed on (0: no bonus shot)
    };

    // levelsToPlay <= 0: go on until the run ends.
    // waitAfterFirstShot: game seconds the bot hangs after the first shot of each level before it
    // plays on (the race has started with that first touch). takeRockets: rides rockets it meets.
    explicit AutoplayBot(int levelsToPlay = 0, double waitAfterFirstShot = 0.0, bool takeRockets = true)
        : m_levelsToPlay(levelsToPlay), m_waitAfterFirstShot(waitAfterFirstShot) {
        m_planner.takeRockets = takeRockets;
    }

    int Order() const override { return ORDER; }
    void Input() override;

    // True once the levels asked for were won and the last win has shown.
    bool finished() const { return m_finished; }
    const std::vector<LevelResult>& results() const { return m_results; }
    // One line: levels won of those asked, total shots and deaths.
    std::string Summary() const;

private:
    enum class Finger { Free, UiDown, AimDown, AimDrag };

    void Observe(Ball& ball);
    void WatchProgress(const Ball& ball);
    void StepFinger(Ball* ball);
    bool PressVisibleButton();
    void RefreshButtons();
    void StartAim(Ball& ball);
    // Takes a plan and the drag that aims it with the stick in use.
    void SetPlan(const Ball& ball, const HookPlan& plan);
    bool ShouldFire(Ball& ball);
    // A point for the aiming finger that no UI element covers; false when there is none.
    bool AimStart(engine::Vec2& point) const;
    engine::Button* FindShownButton(const char* name) const;
    // The UI element under a point. The UI is laid out at most once per Input, and only when
    // its last layout no longer holds: nothing the bot does between its looks changes it.
    const engine::Graphic* UiAt(engine::UISystem& ui, const engine::Vec2& point, uint32_t layerMask) const;
    void LevelFinished(Ball& ball);
    // The race standings placed the ball: a lost race is played again from the fail screen.
    void RaceFinished(const Ball& ball);
    // In the bonus aim: taps once the swinging aim points at the best platform in reach.
    bool TryBonusShot(Ball& ball);
    // The multiplier of the bonus platform the hook landed on (0: none yet).
    int BonusPlatformHit() const;
    int racesRun() const { return m_racesRun; }
    int racesWon() const { return m_racesWon; }
    void Log(const char* what) const;

    int m_levelsToPlay = 0;
    double m_waitAfterFirstShot = 0.0;
    double m_firstShotAt = 0.0;
    bool m_finished = false;
    HookPlanner m_planner;
    engine::InputSystem* m_input = nullptr;

    // The finger.
    Finger m_finger = Finger::Free;
    uint64_t m_fingerFrame = 0;  // frame of its last report
    engine::Vec2 m_fingerStart{0.f};
    engine::Vec2 m_drag{0.f};
    HookPlan m_plan;

    mutable bool m_uiLaidOut = false;  // during this Input

    // Buttons.
    std::vector<engine::Ref<engine::Button>> m_buttons;
    std::vector<engine::Button*> m_found;  // scratch of RefreshButtons
    uint64_t m_buttonsFrame = 0;
    std::string m_shownButton;
    uint64_t m_buttonSeenFrame = 0;
    uint64_t m_buttonPressedFrame = 0;

    // The ball being played and what it is doing.
    engine::Ref<Ball> m_ball;
    std::optional<std::type_index> m_lastState;
    double m_stateSince = 0.0;
    bool m_levelStarted = false;  // the ball of this scene load became ready
    bool m_freshLevel = true;     // no attempt of the level being played has started yet
    bool m_levelDone = false;
    double m_levelStart = 0.0;
    double m_lastWin = 0.0;
    // Progress along the race, for telling a stuck ball.
    float m_bestZ = 0.f;
    double m_bestZSince = 0.0;
    int m_holdRank = 0;
    LevelResult m_current;
    int m_pendingAttempts = 1;
    std::vector<LevelResult> m_results;
    int m_totalShots = 0;
    int m_racesRun = 0;
    int m_racesWon = 0;
    bool m_raceLost = false;  // this attempt lost its race
    int m_bestBonus = -1;     // the best multiplier of this bonus aim (-1: not read yet)
    int m_totalDeaths = 0;
};

}  // namespace tetherdash
