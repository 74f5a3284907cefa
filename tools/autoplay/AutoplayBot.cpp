/*
 * Plays the game through the input system with one simulated finger, and keeps a result for each
 * level it wins. Input() is the step: it watches the ball first, so wins, deaths and shots are
 * counted even in the middle of a gesture, then either carries on the finger's gesture or starts a
 * new one, trying menu buttons, then the bonus shot, then a hook shot. A gesture spans several
 * calls and its waits are counted in frames, while play is timed on the game clock. An empty ball
 * reference means a newly loaded scene: the attempt's flags are reset, but the results and an
 * unfinished level's record stay.
 */
#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WalkOrder.h"
#include "engine/core/Transform.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallFreezeAim.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeManager.h"
#include "game/track/BonusPlatform.h"
#include "tools/autoplay/BonusShotPlanner.h"

namespace tetherdash {

namespace {

// Down, move and up must carry the same source, or the up would not end the touch that the down
// began.
constexpr int64_t SOURCE = engine::InputSystem::CODE_SOURCE;

// Where the aiming finger may land: the middle of the screen first.
const engine::Vec2 AIM_STARTS[] = {{360.f, 760.f}, {360.f, 560.f}, {200.f, 760.f}, {520.f, 760.f}};

double Now() {
    return engine::GameTime().time;
}

uint64_t Frame() {
    return engine::GameTime().frameCount;
}

// 0 when there is no level manager, so Observe's "saved level moved on" test does not take a
// missing manager for a win.
int SavedLevelNumber() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    GameLevelManager* levels = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    return levels ? levels->CurrentLevelNumber() : 0;
}

bool PlayingSpaceVisit() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    GameLevelManager* levels = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    return levels && levels->IsPlayingRocketLevel();
}

// The hook holds on to a surface: the rope is whole and the hook stopped, joined to it.
bool IsHanging(const Ball& ball) {
    // A missing rope, hook or body counts as not hanging, which puts ShouldFire on its free-fall
    // wait.
    const RopeController* rope = ball.SpawnedRopeController();
    const BallHook* hook = ball.BallHook.Get();
    return rope && !rope->IsRopeBroken && hook && !hook->isShooting() && hook->rb() &&
           !hook->rb()->isKinematic();
}

}  // namespace

void AutoplayBot::Log(const char* what) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("bot").Str("do", what);
}

// Lays the UI out at most once per Input(), which clears m_uiLaidOut; later looks in the same step
// reuse that layout. The flag is set even if the layout was already current, to spare the check.
const engine::Graphic* AutoplayBot::UiAt(engine::UISystem& ui, const engine::Vec2& point,
                                         uint32_t layerMask) const {
    if (!m_uiLaidOut && !ui.LayoutIsCurrent()) ui.Layout();
    m_uiLaidOut = true;
    return ui.RaycastLaidOut(point, layerMask);
}

// Takes the first match in the order RefreshButtons stored. The list can be some frames old, so a
// reference may have gone empty and each state is checked afresh.
engine::Button* AutoplayBot::FindShownButton(const char* name) const {
    engine::UISystem* ui = engine::Runtime::Get().GetSubsystem<engine::UISystem>();
    if (!ui) return nullptr;
    for (const engine::Ref<engine::Button>& ref : m_buttons) {
        engine::Button* button = ref.Get();
        if (!button || button->gameObject()->name != name || !button->IsInteractable()) continue;
        // A finger can only land on what is shown: a hidden screen's button needs no look.
        if (!button->gameObject()->activeInHierarchy()) continue;
        auto* rect = button->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // On show means a finger at its middle would land on it, nothing else on top.
        const engine::Graphic* hit = UiAt(*ui, rect->ScreenRect().center(), ~0u);
        // The topmost graphic may be a label or icon inside the button, so ancestry is tested, not
        // identity.
        if (hit && hit->transform()->IsChildOf(button->transform())) return button;
    }
    return nullptr;
}

void AutoplayBot::RefreshButtons() {
    // The buttons a walk over every object would find, in its order, from the list of live
    // buttons: most objects hold none.
    m_found.clear();
    for (engine::Button* button : engine::Button::All()) {
        if (!button->gameObject()) continue;
        const std::string& name = button->gameObject()->name;
        if ((name == PLAY_BUTTON || name == NEXT_BUTTON || name == RETRY_BUTTON) && engine::InWalk(*button))
            m_found.push_back(button);
    }
    // The order decides which of two buttons with the same name FindShownButton tries first.
    std::sort(m_found.begin(), m_found.end(),
              [](const engine::Button* a, const engine::Button* b) { return engine::WalkOrderLess(*a, *b); });
    // m_found is scratch space with raw pointers, good only within this call; m_buttons keeps
    // references that can be tested after a button is destroyed.
    m_buttons.clear();
    for (engine::Button* button : m_found) m_buttons.emplace_back(button);
    m_buttonsFrame = Frame();
}

// True means this step belongs to a button, even if it is only waiting to press it, so Input()
// must not aim. False means none of the three is on show.
bool AutoplayBot::PressVisibleButton() {
    // Screens come and go with the scene; a look for new buttons now and then is enough.
    if (m_buttonsFrame == 0 || Frame() - m_buttonsFrame >= BUTTON_REFRESH_FRAMES) RefreshButtons();
    const bool goal = m_levelsToPlay > 0 && static_cast<int>(m_results.size()) >= m_levelsToPlay;
    // The order is the priority when several are on show: next, then retry, then play.
    for (const char* name : {NEXT_BUTTON, RETRY_BUTTON, PLAY_BUTTON}) {
        engine::Button* button = FindShownButton(name);
        if (!button) continue;
        // A different button on show restarts the settling count; the same one seen again keeps
        // its first frame.
        if (m_shownButton != name) {
            m_shownButton = name;
            m_buttonSeenFrame = Frame();
        }
        if (goal && name == std::string(NEXT_BUTTON)) {
            // The last level asked for is won and its success screen is up: the run is over.
            m_finished = true;
            return true;
        }
        if (Frame() - m_buttonSeenFrame < BUTTON_SETTLE_FRAMES) return true;
        // The pause runs from the last press of any of the three buttons; 0 stands for no press
        // yet.
        if (m_buttonPressedFrame && Frame() - m_buttonPressedFrame < BUTTON_REPEAT_FRAMES) return true;
        // LevelFinished sets the count back to 1, so two retries before the next win make that win
        // attempt 3.
        if (name == std::string(RETRY_BUTTON)) ++m_pendingAttempts;
        m_buttonPressedFrame = Frame();
        m_input->PointerDown(SOURCE, button->GetComponent<engine::RectTransform>()->ScreenRect().center());
        m_finger = Finger::UiDown;
        m_fingerFrame = Frame();
        Log(name);
        return true;
    }
    // Forgetting the name makes the same button settle again when it next appears.
    m_shownButton.clear();
    return false;
}

// Leaves `point` untouched on false. Without a UI system nothing can be in the way and the first
// start is taken.
bool AutoplayBot::AimStart(engine::Vec2& point) const {
    engine::UISystem* ui = engine::Runtime::Get().GetSubsystem<engine::UISystem>();
    for (const engine::Vec2& p : AIM_STARTS) {
        if (ui && UiAt(*ui, p, ui->overUiLayerMask())) continue;
        point = p;
        return true;
    }
    return false;  // a screen on top (a wipe, a prompt): a touch now would press it instead
}

bool AutoplayBot::ShouldFire(Ball& ball) {
    if (!ball.canPlay() || !ball.hasGameStarted()) return false;
    if (!ball.IsInState<BallReadyToAim>() && !ball.IsInState<BallSliding>()) return false;
    // Holds back the shots after the level's first until the wait has passed; the first itself is
    // not delayed.
    if (m_current.shots > 0 && Now() - m_firstShotAt < m_waitAfterFirstShot) return false;
    const double inState = Now() - m_stateSince;
    if (!IsHanging(ball)) return inState >= FREE_FALL_RETRY_SECONDS;
    // Swing on the hold until it has carried the ball forward, then let go toward the next.
    const engine::Vec3 hold = ball.BallHook->transform()->position();
    const engine::Vec3 p = ball.transform()->position();
    const engine::Vec3 v = ball.BallRB ? ball.BallRB->velocity() : engine::Vec3(0.f);
    // With the hold at z 20, the ball must be at 20 + SWING_PAST_HOLD or beyond and still moving
    // forward; on the backward swing it keeps hanging.
    if (p.z >= hold.z + SWING_PAST_HOLD && v.z > 0.f) return true;
    // Looks where the ball will be after DANGER_LOOKAHEAD seconds at its present velocity, to let
    // go before it gets there.
    if (m_planner.DangerNear(p + v * DANGER_LOOKAHEAD, DANGER_RADIUS)) return true;
    // Without this limit a ball that never swings past its hold would hang for good.
    return inState >= MAX_HANG_SECONDS;
}

void AutoplayBot::SetPlan(const Ball& ball, const HookPlan& plan) {
    m_plan = plan;
    const bool styleB = ball.IS_ABTEST_CONTROLSTYLE_T1;
    const engine::FloatingJoystick* stick = styleB ? ball.Joystick2.Get() : ball.Joystick.Get();
    const float radius = stick ? stick->radius() : 100.f;
    const engine::Vec3& d = plan.direction;
    // Style A is a slingshot (drag away from the target); style B drags toward it. Screen y
    // runs down.
    const engine::Vec2 toward(d.z, -d.y);
    // World z becomes screen x and world x is dropped. For direction (0, 0.6, 0.8) `toward` is
    // (0.8, -0.6), right and up; with radius 100, style A drags (-80, 60) times DRAG_SHARE, left
    // and down.
    m_drag = (styleB ? toward : -toward) * (radius * DRAG_SHARE);
}

// Nothing is pressed until both a free start point and a plan exist, so an early return leaves the
// finger free for another try.
void AutoplayBot::StartAim(Ball& ball) {
    engine::Vec2 start(0.f);
    if (!AimStart(start)) return;
    const HookPlan plan = m_planner.Plan(ball.transform()->position(), m_holdRank);
    if (!plan.found) return;  // nothing in reach yet: look again next frame
    SetPlan(ball, plan);
    m_fingerStart = start;
    m_input->PointerDown(SOURCE, m_fingerStart);
    m_finger = Finger::AimDown;
    m_fingerFrame = Frame();
}

// Makes at most one move per call: UiDown to Free, or AimDown to AimDrag to Free. The ball may be
// null if the scene went away mid-gesture; the finger is still lifted, so no touch is left down.
void AutoplayBot::StepFinger(Ball* ball) {
    const uint64_t frames = Frame() - m_fingerFrame;
    switch (m_finger) {
        case Finger::UiDown:
            m_input->PointerUp(SOURCE);
            m_finger = Finger::Free;
            m_fingerFrame = Frame();
            return;
        case Finger::AimDown:
            if (frames < DRAG_AFTER_FRAMES) return;
            // Time runs slow now: plan again from here, closer to where the shot will leave.
            if (ball) {
                const HookPlan again = m_planner.Plan(ball->transform()->position(), m_holdRank);
                // If the second look finds no hold, the drag from the first plan stands.
                if (again.found) SetPlan(*ball, again);
            }
            m_input->PointerMove(SOURCE, m_fingerStart + m_drag);
            m_finger = Finger::AimDrag;
            m_fingerFrame = Frame();
            return;
        case Finger::AimDrag:
            // The drag stays in place for HOLD_FRAMES before the release.
            if (frames < HOLD_FRAMES) return;
            m_input->PointerUp(SOURCE);
            m_finger = Finger::Free;
            m_fingerFrame = Frame();
            if (ball) {
                engine::EventLog& log = engine::Runtime::Get().events();
                if (log.enabled())
                    log.Write("bot")
                        .Str("do", "shot")
                        .Vec("target", m_plan.point)
                        .Str("hold", m_plan.ground ? "ground" : "overhead");
            }
            return;
        case Finger::Free:
            return;
    }
}

void AutoplayBot::LevelFinished(Ball&) {
    // Set first of all, this stops Observe from counting the same win twice; the next scene load
    // clears it.
    m_levelDone = true;
    m_current.seconds = Now() - m_levelStart;
    m_current.multiplier = BonusPlatformHit();
    m_current.attempts = m_pendingAttempts;
    m_pendingAttempts = 1;
    // The number of results is what the level goal is compared with, so a level must be pushed
    // once only.
    m_results.push_back(m_current);
    m_lastWin = Now();
    // Tells Observe to begin a new record at the next start; after a loss it stays false and the
    // old record goes on.
    m_freshLevel = true;
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("bot")
            .Str("do", "finish")
            .Int("level", m_current.number)
            .Num("seconds", m_current.seconds)
            .Int("shots", m_current.shots)
            .Int("deaths", m_current.deaths)
            .Int("attempts", m_current.attempts)
            .Int("rank", m_current.rank)
            .Int("multiplier", m_current.multiplier);
    std::printf("autoplay: level %d finished in %.2f game seconds, %d shots, %d deaths, attempt %d", m_current.number,
                m_current.seconds, m_current.shots, m_current.deaths, m_current.attempts);
    if (m_current.rank > 0) std::printf(", race rank %d", m_current.rank);
    if (m_current.multiplier > 0) std::printf(", bonus x%d", m_current.multiplier);
    std::printf("\n");
}

// Only gain along z counts. m_bestZ stays put on smaller gains, so slow creeping adds up and still
// counts once it reaches STUCK_PROGRESS.
void AutoplayBot::WatchProgress(const Ball& ball) {
    const float z = ball.transform()->position().z;
    if (z >= m_bestZ + STUCK_PROGRESS) {
        m_bestZ = z;
        m_bestZSince = Now();
        m_holdRank = 0;
    } else if (Now() - m_bestZSince >= STUCK_SECONDS) {
        // Restarting the clock raises the rank by one per STUCK_SECONDS, so three such spans
        // without progress give rank 3. The planner gets the rank with its next plan, and real
        // progress returns it to 0.
        m_bestZSince = Now();
        ++m_holdRank;
        Log("try another hold");
    }
}

void AutoplayBot::Observe(Ball& ball) {
    // Comes before the win checks, so that a lost race sets m_raceLost in time to block them. The
    // rank test records a race once.
    if (m_levelStarted && !m_levelDone && m_current.rank == 0 && ball.PlayerFinishPosition > 0) RaceFinished(ball);
    if (m_levelStarted && !m_levelDone && !m_raceLost) {
        WatchProgress(ball);
        // A bonus run ends on its platform; a race is won before its bonus run or hard stop.
        if (ball.StartedBonus() && BonusPlatformHit() > 0) {
            LevelFinished(ball);
            // Returning here leaves a change of state to the next call, where m_levelDone keeps it
            // from being counted as another win.
            return;
        }
        // A win that ends another way still moves the saved level on.
        if (SavedLevelNumber() > m_current.number && ball.PlayerFinishPosition == 0 && !ball.StartedBonus()) {
            LevelFinished(ball);
            return;
        }
    }
    // From here on only a change of state matters: a ball that stays in BallShoot for many frames
    // is one shot.
    const std::optional<std::type_index> state = ball.CurrentState();
    if (state == m_lastState) return;
    m_lastState = state;
    m_stateSince = Now();
    if (!state) return;
    // The level starts with the first BallReadyToAim after a load; states before that are not
    // counted.
    if (!m_levelStarted && *state == typeid(BallReadyToAim)) {
        m_levelStarted = true;
        m_bestZ = ball.transform()->position().z;
        m_bestZSince = Now();
        m_holdRank = 0;
        // A retry goes on counting the level's time, shots and deaths from its first attempt.
        if (m_freshLevel) {
            m_freshLevel = false;
            m_levelStart = Now();
            m_current = LevelResult{};
            m_current.number = SavedLevelNumber();
        }
    }
    if (!m_levelStarted || m_levelDone) return;
    if (*state == typeid(BallShoot)) {
        // Shots carry over a retry, so this is the level's first shot, not the attempt's.
        if (m_current.shots == 0) m_firstShotAt = Now();
        ++m_current.shots;
        ++m_totalShots;
    }
    if (*state == typeid(BallKill)) {
        ++m_current.deaths;
        ++m_totalDeaths;
    }
    // A ball also reaching this state after a lost race does not make it a win.
    if (*state == typeid(BallFinish) && !m_raceLost) {
        // A space visit's finish sends the ball back to the main level, which goes on.
        if (PlayingSpaceVisit())
            Log("space visit done");
        else
            LevelFinished(ball);
    }
}

// 0 means no platform was hit, which is why callers test for more than 0.
int AutoplayBot::BonusPlatformHit() const {
    for (const BonusPlatform* platform : engine::Runtime::Get().FindObjectsOfType<BonusPlatform>())
        if (platform->WasHit()) return platform->Multiplier;
    return 0;
}

void AutoplayBot::RaceFinished(const Ball& ball) {
    m_current.rank = ball.PlayerFinishPosition;
    ++m_racesRun;
    m_racesWon += m_current.rank == 1;
    // Blocks wins and progress watching until the next load. A lost race adds no result; the
    // level's record waits for the retry.
    m_raceLost = m_current.rank > 1;
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("bot").Str("do", "race").Int("rank", m_current.rank);
    if (m_raceLost) std::printf("autoplay: level %d race lost in place %d\n", m_current.number, m_current.rank);
}

// Waits for the moving aim: the hook's flight is worked out along the present aim in each step,
// and the touch comes when it would reach a platform as good as the best one.
bool AutoplayBot::TryBonusShot(Ball& ball) {
    if (!ball.IsInState<BallFreezeAim>() || ball.BonusTouched() || !ball.BonusAim || !ball.BallHook) return false;
    const MergeManager* merge = ball.MergeManager();
    const engine::Vec2 power = ball.BonusShotSpeedAndDash(merge ? merge->GetCurrentHighestLevelNumber() : 0);
    const BonusHookFlight flight{power.x, power.y, ball.BallHook->Gravity};
    const engine::Vec3 from = ball.BonusAim->transform()->position();
    // -1 means not worked out yet; the value is then kept until the next scene load.
    if (m_bestBonus < 0) m_bestBonus = BonusShotPlanner::BestMultiplier(from, flight);
    const engine::Vec3 aim = ball.BonusAim->transform()->forward();
    // With a best of 5, an aim that would hit 3 waits and one that would hit 5 shoots. With a best
    // of 0 there is nothing to wait for and the shot goes at once.
    if (m_bestBonus > 0 && BonusShotPlanner::PlatformHit(from, aim, flight) < m_bestBonus) return false;
    m_input->PointerDown(SOURCE, engine::Vec2(360.f, 640.f));
    m_finger = Finger::UiDown;  // lifted on the next frame
    m_fingerFrame = Frame();
    Log("bonus shot");
    return true;
}

void AutoplayBot::Input() {
    m_uiLaidOut = false;
    if (m_finished) return;
    // Ends the run by time if the next button, which normally ends it, has not shown up after the
    // last win.
    if (m_levelsToPlay > 0 && static_cast<int>(m_results.size()) >= m_levelsToPlay &&
        Now() - m_lastWin >= LAST_WIN_SECONDS) {
        m_finished = true;
        return;
    }
    if (!m_input) m_input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>();
    if (!m_input) return;
    if (!m_ball) {
        // A new load of the game scene: a new ball and a new level.
        m_ball = engine::Runtime::Get().FindObjectOfType<Ball>();
        // The stored buttons belong to the old scene; this finds the new ones without waiting for
        // the refresh interval.
        if (m_ball) RefreshButtons();
        m_lastState.reset();
        m_levelStarted = m_levelDone = false;
        m_raceLost = false;
        m_bestBonus = -1;
        // Only these two are cleared, since a retry keeps the record's time, shots and deaths. A
        // rank left over would stop the new race from being recorded.
        m_current.rank = m_current.multiplier = 0;
    }
    Ball* ball = m_ball.Get();
    if (ball) Observe(*ball);
    if (m_finger != Finger::Free) {
        StepFinger(ball);
        return;
    }
    // A finger lifted this frame goes down again next frame at the earliest.
    if (Frame() == m_fingerFrame) return;
    // Buttons come first, so a screen that is up holds off any shot behind it.
    if (PressVisibleButton()) return;
    if (ball && !m_levelDone && TryBonusShot(*ball)) return;
    if (ball && !m_levelDone && ShouldFire(*ball)) StartAim(*ball);
}

// Wins are the stored results, so lost races show only in the race part, which is left out if no
// race was run: "autoplay: won 2 of 3 levels, 14 shots, 1 deaths, won 1 of 2 races".
std::string AutoplayBot::Summary() const {
    char line[160];
    const int won = static_cast<int>(m_results.size());
    if (m_levelsToPlay > 0)
        std::snprintf(line, sizeof line, "autoplay: won %d of %d levels, %d shots, %d deaths", won,
                      m_levelsToPlay, m_totalShots, m_totalDeaths);
    else
        std::snprintf(line, sizeof line, "autoplay: won %d levels, %d shots, %d deaths", won, m_totalShots,
                      m_totalDeaths);
    if (m_racesRun > 0) {
        char races[64];
        std::snprintf(races, sizeof races, ", won %d of %d races", m_racesWon, m_racesRun);
        return std::string(line) + races;
    }
    return line;
}

}  // namespace tetherdash
